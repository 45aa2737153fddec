/*
 * Checks two text helpers with tables of input and expected output.
 */
#include "toolkit/ui/ErrorText.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

// A stop is added when the last character's code is above 46, that of '.': '/' is 47, ',' is 44.
TEST(ErrorBoxText, AppendsAFullStopAfterCharactersThatSortAfterIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"JPEG error #53", "JPEG error #53."},
        {"Done.", "Done."},
        {"Why?", "Why?."},  // '?' sorts after '.'
        {"Stop!", "Stop!"}, // '!' sorts before '.'
        {"a,", "a,"},
        {"(x)", "(x)"},
        {"tail/", "tail/."},
        {"", ""},
    };
    for (auto [message, shown] : cases)
        EXPECT_EQ(ErrorBoxText(message), shown) << message;
}

// Folders go first, so the dot in ".local" does not count; the first letter stays and the rest
// become small.
TEST(DefaultApplicationTitle, IsTheFileNameCutAtItsFirstDot) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/ann/.local/lib/quillmere/quillmere", "quillmere"},
        {"/opt/QUILLMERE.SCR", "Quillmere"},
        {"/opt/My.Saver.bin", "My"},
        {"relative/ABC", "Abc"},
        {"", ""},
    };
    for (auto [path, title] : cases)
        EXPECT_EQ(DefaultApplicationTitle(path), title) << path;
}

} // namespace
