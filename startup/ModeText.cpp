/*
 * Turns the command line into a mode in two steps: the arguments are joined into one text, then
 * ChooseMode looks at its first two characters. Only the preview mode carries a number, which
 * SwitchNumber reads from a fixed position in the same text.
 */
#include "startup/ModeText.h"

using namespace quillmere;

namespace quillmere {

namespace {

bool IsAtolSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Folds ASCII letters only, so the result does not depend on the locale.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string ModeTextFromArguments(int argc, const char* const* argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            text += ' ';
        text += argv[i];
    }
    return text;
}

} // namespace quillmere

std::int32_t SwitchNumber(std::string_view modeText) {
    // The prefix is skipped unchecked: "/p 1234" and "/p:1234" both give 1234, while "/p1234"
    // gives 234.
    constexpr std::size_t numberStart = 3;
    if (modeText.size() <= numberStart)
        return 0;
    std::string_view rest = modeText.substr(numberStart);
    std::size_t i = 0;
    while (i < rest.size() && IsAtolSpace(rest[i]))
        ++i;
    bool negative = false;
    if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) {
        negative = rest[i] == '-';
        ++i;
    }
    // Unsigned arithmetic gives the 32-bit wrap-around without undefined behaviour.
    std::uint32_t value = 0;
    for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i)
        value = value * 10u + static_cast<std::uint32_t>(rest[i] - '0');
    // Negation is done unsigned too: "-5" becomes 4294967291, which converts to -5. Without a
    // sign, "4294967295" wraps to -1.
    if (negative)
        value = 0u - value;
    return static_cast<std::int32_t>(value);
}

namespace quillmere {

ModeChoice ChooseMode(std::string_view modeText) {
    if (modeText.empty() || (modeText[0] != '/' && modeText[0] != '-'))
        return {Mode::SettingsDialog, 0};
    if (modeText.size() < 2)
        return {Mode::Nothing, 0};
    // One letter decides and the rest of the word is ignored, so "/show" starts the slideshow.
    switch (Lower(modeText[1])) {
    case 'c':
        return {Mode::SettingsDialog, 0};
    case 's':
        return {Mode::Slideshow, 0};
    case 'p':
        return {Mode::PreviewApplet, SwitchNumber(modeText)};
    case 'a':
        (void)SwitchNumber(modeText); // read and not used
        return {Mode::Nothing, 0};
    default:
        return {Mode::Nothing, 0};
    }
}

} // namespace quillmere
