/*
 * Decides whether two paths, or a path and standard output, name one file by comparing the device
 * and inode numbers that stat and fstat report; an empty path or a failed stat gives false.
 */
#include "support/file_identity.h"

#include <sys/stat.h>
#include <unistd.h>

namespace lw {

bool NamesSameFile(const std::string& first, const std::string& second) {
    struct stat firstInfo {};
    struct stat secondInfo {};
    if (first.empty() || second.empty() || stat(first.c_str(), &firstInfo) != 0 ||
        stat(second.c_str(), &secondInfo) != 0) {
        return false;
    }
    // Equal device and inode mean one file even when it is reached through a link or a different
    // spelling.
    return firstInfo.st_dev == secondInfo.st_dev && firstInfo.st_ino == secondInfo.st_ino;
}

bool StandardOutputIsFile(const std::string& path) {
    struct stat output {};
    struct stat file {};
    if (path.empty() || fstat(STDOUT_FILENO, &output) != 0 || stat(path.c_str(), &file) != 0) {
        return false;
    }
    return output.st_dev == file.st_dev && output.st_ino == file.st_ino;
}

}  // namespace lw
