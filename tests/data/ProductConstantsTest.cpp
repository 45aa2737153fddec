#include "data/ProductConstants.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

TEST(ProductConstants, TextsAreTheProductsOwn) {
    const ProductConstantsRecord c = MakeProductConstants();
    EXPECT_EQ(c.ProductTitle, "Quillmere");
    EXPECT_EQ(c.ProductVersion, "v1.0");
    EXPECT_EQ(c.VersionLine, "Quillmere v1.0");
    EXPECT_EQ(c.SettingsFileName, "quillmere.cfx");
    EXPECT_EQ(c.LibraryFileName, "quillmere.cfl");
    EXPECT_EQ(c.NoteText,
              "\n\nQuillmere is an absolutely free screensaver. Visit our website below "
              "to find more free stuff!");
    EXPECT_FALSE(c.CopyrightLine.empty());
    EXPECT_EQ(c.CopyrightLine.find('\n'), std::string::npos);
}

} // namespace
