// Whether two paths, or standard output and a path, lead to one file,
// however they are spelt.
#pragma once

#include <string>

namespace lw {

// True when both paths name an existing file and it is the same one: the same
// path written differently, a symbolic link to the other, or a hard link.
bool NamesSameFile(const std::string& first, const std::string& second);

// True when the program's standard output is the existing file `path`, as
// after "> path" or ">> path" in a shell.
bool StandardOutputIsFile(const std::string& path);

}  // namespace lw
