/*
 * Asks the system whether standard error goes to a terminal.
 */
#include "toolkit/Terminal.h"

#include <unistd.h>

bool ErrorStreamIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}
