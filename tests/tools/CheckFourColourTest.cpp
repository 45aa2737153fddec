// `quillmere-library check` on a library of print-workflow pictures: CMYK and YCCK streams decode
// as the program decodes them, so check passes them.
#include "tools/ReportCommands.h"

#include "../data/CmykFixtures.h"
#include "../support/TempDir.h"
#include "data/LibraryFormat.h"
#include "toolkit/files/FileIO.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace quillmere;

namespace {

TEST(CheckCommand, PassesFourColourPictures) {
    using fixtures::FourColour;
    const fixtures::Ink ink{10, 200, 30, 40};
    std::vector<std::vector<std::uint8_t>> pictures;
    for (const FourColour kind :
         {FourColour::AdobeCmyk, FourColour::AdobeYcck, FourColour::PlainCmyk})
        pictures.push_back(fixtures::FourColourJpeg(kind, 24, 16, ink, ink));
    const std::vector<std::span<const std::uint8_t>> entries(pictures.begin(), pictures.end());
    TempDir dir;
    ASSERT_TRUE(WriteFileAtomically(dir / "print.cfl", BuildLibrary(entries)));

    std::ostringstream out, err;
    const ToolContext context{out, err, false};
    EXPECT_EQ(RunCheck(context, dir / "print.cfl"), kExitOk) << out.str() << err.str();
    EXPECT_NE(out.str().find("3 images checked, 0 failed"), std::string::npos) << out.str();
}

} // namespace
