// Functions of a library that is not linked in but found at run time.
#pragma once

#include <string>

namespace lw {

// Loads the library at `libraryPath`, a full path (it is never looked for
// elsewhere), and gives the address of its export `name`; nullptr when either
// is missing. A library that was loaded stays loaded until the program ends.
void* LibraryFunction(const std::string& libraryPath, const char* name);

}  // namespace lw
