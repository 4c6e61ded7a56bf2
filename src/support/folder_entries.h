// The names in a folder, for finding a file of a kind there.
#pragma once

#include <string>
#include <vector>

namespace lw {

// The names of the entries of the folder at `path` (UTF-8, without "." and
// ".."), in the order the system gives them; none when it cannot be read.
std::vector<std::string> FolderEntries(const std::string& path);

}  // namespace lw
