#include "toolkit/process/Terminal.h"

#include <unistd.h>

namespace quillmere {

bool ErrorStreamIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

} // namespace quillmere
