/*
 * Defines the program-wide text record, which starts out empty, and the function that makes a
 * filled one.
 */
#include "data/ProductConstants.h"

quillmere::ProductConstantsRecord ProductConstants;

quillmere::ProductConstantsRecord quillmere::MakeProductConstants() {
    ProductConstantsRecord c;
    // Title and version come first because VersionLine and NoteText are put together from them.
    c.ProductTitle = "Quillmere";
    c.ProductVersion = "v1.0";
    c.VersionLine = c.ProductTitle + " " + c.ProductVersion;
    c.CopyrightLine = "Copyright (c) 2026 the Quillmere developers. All rights reserved.";
    c.SettingsFileName = "quillmere.cfx";
    c.LibraryFileName = "quillmere.cfl";
    c.NoteText = "\n\n" + c.ProductTitle +
                 " is an absolutely free screensaver. Visit our website below to find more free "
                 "stuff!";
    return c;
}
