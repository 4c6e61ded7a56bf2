// Standard error as the program's messages use it: whether a person reads it
// at a terminal as it is written, and writing a text to it at once.
#pragma once

#include <string_view>

namespace lw {

// Whether standard error is a terminal.
bool StandardErrorIsATerminal();

// Writes `text` to standard error, unbuffered, so that it comes out in order
// with what the program's libraries write there.
void WriteStandardError(std::string_view text);

}  // namespace lw
