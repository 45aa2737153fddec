/*
 * Checks the layout of the advert text and the domain of the publisher's address; the text is
 * split into lines first, so that each expectation can name its line by index.
 */
#include "dialog/PublisherAdvert.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Drops the newlines but keeps empty lines: "a\n\nb" gives "a", "" and "b", while the newline that
// ends "a\n" adds no empty line after it.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    if (start != text.size())
        lines.emplace_back(text.substr(start)); // an unterminated last line
    return lines;
}

TEST(PublisherAdvert, AdvertHasItsElevenLines) {
    ASSERT_FALSE(AdvertText.empty());
    EXPECT_EQ(AdvertText.back(), '\n');
    EXPECT_EQ(AdvertText.find('\r'), std::string_view::npos);
    const std::vector<std::string> lines = Lines(AdvertText);
    // Must stop the test on a mismatch, since with fewer lines the indexes below would run past
    // the vector.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_NE(lines[0].find("Daywick"), std::string::npos);
    EXPECT_GT(lines[0].size(), 120u);
    EXPECT_EQ(lines[0].back(), ':');
    EXPECT_EQ(lines[1], "");
    for (int i = 2; i <= 7; ++i) {
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].rfind("(*) ", 0), 0u) << i;
        EXPECT_GT(lines[static_cast<std::size_t>(i)].size(), 4u) << i;
    }
    EXPECT_EQ(lines[8], "");
    EXPECT_NE(lines[9].find("Tolvane"), std::string::npos);
    EXPECT_NE(lines[10].find("buttons at the bottom"), std::string::npos);
    EXPECT_NE(lines[10].find("Thank"), std::string::npos);
    for (int i : {0, 9, 10})
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].rfind("(*) ", 0), std::string::npos);
}

TEST(PublisherAdvert, PublisherUrlIsOnAReservedDomain) {
    const std::string url(PublisherUrl);
    EXPECT_EQ(url.rfind("https://", 0), 0u);
    const std::string host = url.substr(8, url.find('/', 8) - 8);
    ASSERT_GE(host.size(), 8u);
    EXPECT_EQ(host.substr(host.size() - 8), ".example");
}

} // namespace
