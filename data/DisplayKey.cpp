#include "data/DisplayKey.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace quillmere {

namespace {

bool IsLocalHost(std::string_view host) {
    constexpr std::array<std::string_view, 6> local = {"",          "unix", "localhost",
                                                       "127.0.0.1", "::1",  "[::1]"};
    return std::find(local.begin(), local.end(), host) != local.end();
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

} // namespace

std::string XDisplayKey(std::string_view display) {
    std::string_view rest = display;
    // "protocol/host:N": the protocol says how to reach the server, not which one it is.
    std::string_view protocol;
    if (const std::size_t slash = rest.find('/');
        slash != std::string_view::npos && rest.find(':') > slash) {
        protocol = rest.substr(0, slash);
        rest.remove_prefix(slash + 1);
    }
    // The last colon ends the host: IPv6 hosts hold colons of their own ("::1:0"); DECnet's
    // "host::N" keeps its double colon with the host.
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos)
        return std::string(display);
    std::string_view host = rest.substr(0, colon);
    std::string_view number = rest.substr(colon + 1);
    if (const std::size_t dot = number.find('.'); dot != std::string_view::npos) {
        if (!AllDigits(number.substr(dot + 1)))
            return std::string(display);
        number = number.substr(0, dot);
    }
    if (!AllDigits(number))
        return std::string(display);
    // Leading zeros name the same display number: ":0344" is ":344".
    while (number.size() > 1 && number.front() == '0')
        number.remove_prefix(1);
    if (protocol == "unix" || IsLocalHost(host))
        return std::string(number);
    return std::string(host) + ":" + std::string(number);
}

} // namespace quillmere
