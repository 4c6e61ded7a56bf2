/*
 * Reports whether standard error is a terminal and writes text to it, flushing so the text appears
 * at once.
 */
#include "support/standard_error.h"

#include <unistd.h>

#include <cstdio>

namespace lw {

bool StandardErrorIsATerminal() {
    return isatty(STDERR_FILENO) == 1;
}

void WriteStandardError(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace lw
