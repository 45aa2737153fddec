#pragma once

namespace quillmere {

// Whether a command-line tool talks to a person: progress is shown only on a terminal.

// True when the standard error stream is a terminal.
bool ErrorStreamIsTerminal();

} // namespace quillmere
