/*
 * Asks the system whether standard error is a terminal and how wide, treating zero columns as
 * unknown.
 */
#include "platform/posix/Terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace lm {

bool Terminal::StderrIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

int Terminal::StderrColumns() {
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

}  // namespace lm
