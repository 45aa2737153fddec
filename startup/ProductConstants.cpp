/*
 * Builds the fixed product texts and does the string work that places a file beside the program.
 * ProgramDirectoryOf cuts a path down to its directory and PathBeside appends a file name to the
 * result; neither touches the disk.
 */
#include "startup/ProductConstants.h"

using namespace quillmere;

quillmere::ProductConstantsRecord ProductConstants;

namespace quillmere {

ProductConstantsRecord MakeProductConstants() {
    ProductConstantsRecord c;
    c.ProductTitle = "Quillmere";
    c.ProductVersion = "v1.0";
    // Built from the two fields above, so those must be assigned first.
    c.VersionLine = c.ProductTitle + " " + c.ProductVersion;
    c.CopyrightLine = "Copyright (c) 2026 the Quillmere developers. All rights reserved.";
    c.SettingsFileName = "quillmere.cfx";
    c.LibraryFileName = "quillmere.cfl";
    c.NoteText = "\n\n" + c.ProductTitle +
                 " is an absolutely free screensaver. Visit our website below to find more free "
                 "stuff!";
    return c;
}

std::string ProgramDirectoryOf(std::string_view modulePath) {
    std::string_view drive;
    if (modulePath.size() >= 2 && modulePath[1] == ':')
        drive = modulePath.substr(0, 2);
    // The drive is split off so that it survives a path without separators: "C:x.scr" gives "C:".
    std::string_view rest = modulePath.substr(drive.size());
    const std::size_t lastSeparator = rest.find_last_of("\\/");
    std::string directory(drive);
    // The directory part runs up to and including the last separator; that separator is dropped.
    if (lastSeparator != std::string_view::npos)
        directory += rest.substr(0, lastSeparator);
    return directory;
}

// An empty directory still gets the slash, so "" and "a.cfl" give "/a.cfl".
std::string PathBeside(std::string_view directory, std::string_view fileName) {
    std::string path(directory);
    path += '/';
    path += fileName;
    return path;
}

} // namespace quillmere
