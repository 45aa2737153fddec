// The index of fitted pictures: read back as written whatever the paths hold, and any damage
// makes it unusable as a whole rather than half read.
#include "dialog/FittedPictureIndex.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

FittedPictureIndex SampleIndex() {
    FittedPictureIndex index;
    index.areaWidth = 1920;
    index.areaHeight = 1038;
    index.sources["/home/a/Pictures/IMG_1.jpg"] = {{123456, 1700000000123456789}, {98765, 1}};
    index.sources["/home/a/with space/and\\backslash.jpg"] = {{1, -5}, {2, 0xFFFFFFFFFFFFFFFFULL}};
    index.sources["/home/a/new\nline.png"] = {{0, 0}, {0, 0xABCDEF}};
    return index;
}

} // namespace

TEST(FittedPictureIndex, ReadsBackWhatItWrites) {
    const FittedPictureIndex index = SampleIndex();
    const auto read = ParseFittedPictureIndex(FormatFittedPictureIndex(index));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->areaWidth, 1920);
    EXPECT_EQ(read->areaHeight, 1038);
    ASSERT_EQ(read->sources.size(), index.sources.size());
    for (const auto& [path, source] : index.sources) {
        const auto found = read->sources.find(path);
        ASSERT_NE(found, read->sources.end()) << path;
        EXPECT_EQ(found->second.state, source.state) << path;
        EXPECT_EQ(found->second.stream, source.stream) << path;
    }
    EXPECT_TRUE(ParseFittedPictureIndex(FormatFittedPictureIndex({})).has_value());
}

TEST(FittedPictureIndex, DamageMakesItUnusable) {
    const std::string good = FormatFittedPictureIndex(SampleIndex());
    const std::string header = "quillmere fitted pictures 1 1920x1038\n";
    const std::string cases[] = {
        "",
        good.substr(0, good.size() - 1),            // cut before its last newline
        good.substr(0, good.size() / 2),            // cut in a line
        "quillmere fitted pictures 2 1920x1038\n",  // another version
        "quillmere fitted pictures 1 1920\n",       // no area
        "quillmere fitted pictures 1 1920x10x38\n", // a malformed area
        header + "1 2 3 zz /a.jpg\n",               // a hash that is no number
        header + "1 2 3 /a.jpg\n",                  // a field missing
        header + "1 2 3 4 \n",                      // no path
        header + "1 2 3 4 /a\\x.jpg\n",             // an escape it does not write
        header + "1 2 3 4 /a.jpg\\\n",              // an escape cut off
    };
    for (const std::string& text : cases)
        EXPECT_FALSE(ParseFittedPictureIndex(text).has_value()) << text;
}

TEST(FittedPictureIndex, StreamKeysTellStreamsApart) {
    const std::vector<std::uint8_t> a = {1, 2, 3};
    const std::vector<std::uint8_t> b = {1, 2, 4};
    const std::vector<std::uint8_t> longer = {1, 2, 3, 0};
    EXPECT_EQ(StreamKeyOf(a), StreamKeyOf(std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_NE(StreamKeyOf(a), StreamKeyOf(b));
    EXPECT_NE(StreamKeyOf(a), StreamKeyOf(longer));
    EXPECT_EQ(StreamKeyOf(longer).length, 4u);
}
