#pragma once
// The product's fixed texts and the rules that place the two data files beside the program.
// Pure logic: no toolkit, no OS.
#include <string>
#include <string_view>

namespace quillmere {

struct ProductConstantsRecord {
    std::string ProductTitle;
    std::string ProductVersion;
    std::string VersionLine;
    std::string CopyrightLine;
    std::string SettingsFileName;
    std::string LibraryFileName;
    std::string NoteText;
};

// The texts, made fresh; the start-up step stores them in ProductConstants.
ProductConstantsRecord MakeProductConstants();

// Program-wide, made once at start-up and read-only afterwards. Empty until then.
} // namespace quillmere

extern quillmere::ProductConstantsRecord ProductConstants;

namespace quillmere {

// The directory part of a program path without its trailing separator ("/" or "\"), keeping a
// drive prefix such as "C:". A path without a directory gives the drive alone, or "".
std::string ProgramDirectoryOf(std::string_view modulePath);

// directory + "/" + fileName.
std::string PathBeside(std::string_view directory, std::string_view fileName);

} // namespace quillmere
