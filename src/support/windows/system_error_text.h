// A Windows error code in the system's own words.
#pragma once

#include <windows.h>

#include <string>

namespace lw {

// "The system cannot find the file specified", without the closing full stop
// and line end; the number when the system has no text for it.
std::string SystemErrorText(DWORD error);

}  // namespace lw
