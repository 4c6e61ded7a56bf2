// The argument and environment vectors that execve and posix_spawn take.
#pragma once

#include <string>
#include <vector>

namespace lw::test {

// Pointers to each text, ended by a null pointer; valid while `texts` lives
// unchanged.
inline std::vector<char*> NullTerminatedPointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace lw::test
