#include "support/file_identity.h"

#include <sys/stat.h>

namespace lw {

bool NamesSameFile(const std::string& first, const std::string& second) {
    struct stat firstInfo {};
    struct stat secondInfo {};
    if (first.empty() || second.empty() || stat(first.c_str(), &firstInfo) != 0 ||
        stat(second.c_str(), &secondInfo) != 0) {
        return false;
    }
    return firstInfo.st_dev == secondInfo.st_dev && firstInfo.st_ino == secondInfo.st_ino;
}

}  // namespace lw
