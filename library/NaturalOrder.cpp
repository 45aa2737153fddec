#include "library/NaturalOrder.h"

#include <cstddef>

namespace quillmere {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The digit run starting at `pos`, without its leading zeros; `pos` moves past the run.
std::string_view DigitRun(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == '0' && pos + 1 < text.size() && IsDigit(text[pos + 1]))
        ++pos;
    const std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return text.substr(start, pos - start);
}

// Below 0, 0 or above 0 as `a` sorts before, with or after `b`, ignoring case and leading zeros.
int CompareLoosely(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const std::string_view x = DigitRun(a, i);
            const std::string_view y = DigitRun(b, j);
            if (x.size() != y.size())
                return x.size() < y.size() ? -1 : 1;
            if (const int order = x.compare(y); order != 0)
                return order;
            continue;
        }
        const char x = Lower(a[i++]);
        const char y = Lower(b[j++]);
        if (x != y)
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

} // namespace

bool NaturalLess(std::string_view a, std::string_view b) {
    if (const int order = CompareLoosely(a, b); order != 0)
        return order < 0;
    return a < b;
}

} // namespace quillmere
