/*
 * Checks how a program path is cut down to its directory, first on a table of fixed strings and
 * then for the running test program. The second part finds the executable independently and
 * expects both data files beside it.
 */
#include "data/FileLocations.h"
#include "data/ProductConstants.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace quillmere;

namespace {

// One row: a full program path and the directory expected from it, without a trailing separator.
struct DirectoryCase {
    const char* modulePath;
    const char* directory;
};

class ProgramDirectoryTable : public testing::TestWithParam<DirectoryCase> {};

// A file directly under the root and a bare file name both give "", so the result alone does not
// tell them apart.
TEST_P(ProgramDirectoryTable, DropsTheFileNameAndTrailingSeparator) {
    EXPECT_EQ(ProgramDirectoryOf(GetParam().modulePath), GetParam().directory);
}

// On Linux "\" and ":" are ordinary characters of a folder's name.
INSTANTIATE_TEST_SUITE_P(Examples, ProgramDirectoryTable,
                         testing::Values(DirectoryCase{"/home/ann/.local/lib/quillmere/quillmere",
                                                       "/home/ann/.local/lib/quillmere"},
                                         DirectoryCase{"/quillmere", ""},
                                         DirectoryCase{"/opt/x.y.z/saver.bin", "/opt/x.y.z"},
                                         DirectoryCase{"/opt/back\\slash/quillmere",
                                                       "/opt/back\\slash"},
                                         DirectoryCase{"/opt/q\\quillmere", "/opt"},
                                         DirectoryCase{"/C:/savers/x", "/C:/savers"},
                                         DirectoryCase{"quillmere", ""}, DirectoryCase{"", ""}));

TEST(FileLocations, DataFilesLieBesideTheRealProgramUnderTheProductsNames) {
    // The file names come from this record, whose texts are empty until stored.
    ProductConstants = MakeProductConstants();
    // On Linux this link points to the running executable, so the expected folder does not depend
    // on the working directory.
    const std::string here = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    EXPECT_EQ(ProgramDirectory(), here);
    EXPECT_EQ(LibraryPath(), here + "/quillmere.cfl");
    EXPECT_EQ(SettingsPath(), here + "/quillmere.cfx");
}

} // namespace
