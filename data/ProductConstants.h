#pragma once
// The product's fixed texts, the names of the two data files among them (FileLocations.h places
// the files). Pure logic: no toolkit, no OS.
#include <string>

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

} // namespace quillmere

// Program-wide, made once at start-up and read-only afterwards. Empty until then.
extern quillmere::ProductConstantsRecord ProductConstants;
