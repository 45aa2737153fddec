#pragma once
// The text rules of the error box. No Qt.
#include <string>
#include <string_view>

namespace quillmere {

// The message as the error box shows it: a "." is appended when the message is not empty and its
// last character has a code above that of ".".
std::string ErrorBoxText(std::string_view message);

// The application title before any window sets one: the program file's name without directory, cut
// at its first ".", every character after the first in lower case.
std::string DefaultApplicationTitle(std::string_view programPath);

} // namespace quillmere
