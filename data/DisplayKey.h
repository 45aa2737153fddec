#pragma once
// One login session's displays as one name, however $DISPLAY spells them. Pure logic.
#include <string>
#include <string_view>

namespace quillmere {

// The X server that `display` ($DISPLAY) names, as Xlib reads it: "[protocol/][host]:N[.S]".
// The screen S is dropped (one server, one session); a local host ("", "unix", "localhost",
// "127.0.0.1", "::1", any protocol "unix/"...) is left out, so ":344", ":344.0", "unix:344" and
// "localhost:344.1" all give "344"; another host keeps its name: "pc7:0" gives "pc7:0". A value
// Xlib would not read as a display (no ":N") is kept as it is; "" stays "".
std::string XDisplayKey(std::string_view display);

} // namespace quillmere
