#pragma once
// The toolkit's error type. Every failure that travels up to the error box (start-up errors to the
// entry's guard, handler errors to the event loop) is one of these; its message is shown as it
// stands, with the error box's full-stop rule applied.
#include <stdexcept>
#include <string>

namespace quillmere {

class ToolkitError : public std::runtime_error {
public:
    explicit ToolkitError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace quillmere
