/*
 * Pins the product texts and the path rules without touching the disk. The texts are compared as
 * literals, so a change to a title or file name has to be made here as well. Each path row runs
 * through ProgramDirectoryOf and then PathBeside, as a caller would chain them.
 */
#include "startup/ProductConstants.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

TEST(ProductConstants, TextsAreTheProductsOwn) {
    const ProductConstantsRecord c = MakeProductConstants();
    EXPECT_EQ(c.ProductTitle, "Quillmere");
    EXPECT_EQ(c.ProductVersion, "v1.0");
    // Composed from title and version, so it changes with either of them.
    EXPECT_EQ(c.VersionLine, "Quillmere v1.0");
    EXPECT_EQ(c.SettingsFileName, "quillmere.cfx");
    EXPECT_EQ(c.LibraryFileName, "quillmere.cfl");
    EXPECT_EQ(c.NoteText,
              "\n\nQuillmere is an absolutely free screensaver. Visit our website below "
              "to find more free stuff!");
    EXPECT_FALSE(c.CopyrightLine.empty());
    // The notice must stay on a single line, unlike the note text, which opens with two line
    // breaks.
    EXPECT_EQ(c.CopyrightLine.find('\n'), std::string::npos);
}

// One row: the program path, its directory, and the library path built from that directory.
struct LocationCase {
    const char* modulePath;
    const char* directory;
    const char* libraryPath;
};

class ProgramDirectoryTable : public testing::TestWithParam<LocationCase> {};

TEST_P(ProgramDirectoryTable, DropsTheFileNameAndTrailingSeparator) {
    const LocationCase& c = GetParam();
    EXPECT_EQ(ProgramDirectoryOf(c.modulePath), c.directory);
    EXPECT_EQ(PathBeside(ProgramDirectoryOf(c.modulePath), "quillmere.cfl"), c.libraryPath);
}

// The joining slash is "/" even after a backslash path: "C:\x.scr" gives "C:", then
// "C:/quillmere.cfl". Without a directory the result starts at the root.
INSTANTIATE_TEST_SUITE_P(
    Examples, ProgramDirectoryTable,
    testing::Values(LocationCase{"/home/ann/.local/lib/quillmere/quillmere",
                                 "/home/ann/.local/lib/quillmere",
                                 "/home/ann/.local/lib/quillmere/quillmere.cfl"},
                    LocationCase{"/quillmere", "", "/quillmere.cfl"},
                    LocationCase{"/opt/x.y.z/saver.bin", "/opt/x.y.z", "/opt/x.y.z/quillmere.cfl"},
                    LocationCase{"C:\\Savers\\x.scr", "C:\\Savers", "C:\\Savers/quillmere.cfl"},
                    LocationCase{"C:\\x.scr", "C:", "C:/quillmere.cfl"},
                    LocationCase{"\\\\server\\share\\savers\\x.scr", "\\\\server\\share\\savers",
                                 "\\\\server\\share\\savers/quillmere.cfl"},
                    LocationCase{"quillmere", "", "/quillmere.cfl"},
                    LocationCase{"", "", "/quillmere.cfl"}));

} // namespace
