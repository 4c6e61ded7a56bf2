// Whether two paths lead to one file, however they are spelt.
#pragma once

#include <string>

namespace lw {

// True when both paths name an existing file and it is the same one: the same
// path written differently, a symbolic link to the other, or a hard link.
bool NamesSameFile(const std::string& first, const std::string& second);

}  // namespace lw
