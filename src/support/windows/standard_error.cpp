#include "support/standard_error.h"

#include <windows.h>

#include "support/windows/standard_handles.h"

namespace lw {

// A GUI program has no console of its own: its standard error, when it has
// one, is a file or a pipe that the program starting it reads.
bool StandardErrorIsATerminal() {
    return false;
}

void WriteStandardError(std::string_view text) {
    WriteText(StandardHandle(STD_ERROR_HANDLE), text);
}

}  // namespace lw
