#pragma once
// The desktop's "open" operation for a web address.
#include <functional>
#include <string>

namespace quillmere {

// Hands `address` to the desktop, which opens it in the user's web browser. Returns at once; any
// failure is the desktop's to show, and nothing is reported to the caller.
void ShellOpen(const std::string& address);

// Replaces what ShellOpen does with `handler` (tests count the calls without starting a browser);
// an empty handler brings back the desktop.
using ShellOpenHandler = std::function<void(const std::string&)>;
void SetShellOpenHandler(ShellOpenHandler handler);

} // namespace quillmere
