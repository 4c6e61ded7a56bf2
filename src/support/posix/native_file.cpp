#include "support/native_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lw {

std::unique_ptr<NativeFile> NativeFile::OpenRegular(const std::string& path) {
    if (!IsUsablePath(path)) {
        return nullptr;
    }
    // Non-blocking so that opening a FIFO cannot wait for a writer; regular
    // files ignore the flag when reading.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return nullptr;
    }
    std::unique_ptr<NativeFile> file(new NativeFile(fd));
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return nullptr;
    }
    return file;
}

std::string NativeFile::WhyNotOpened(const std::string& path) {
    if (!IsUsablePath(path)) {
        return WhyPathIsUnusable(path);
    }
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return std::strerror(errno);
    }
    struct stat info {};
    const bool known = fstat(fd, &info) == 0;
    const int statError = errno;
    close(fd);
    if (!known) {
        return std::strerror(statError);
    }
    if (S_ISDIR(info.st_mode)) {
        return "it is a folder";
    }
    if (!S_ISREG(info.st_mode)) {
        return "it is not a regular file";
    }
    return "";
}

NativeFile::~NativeFile() {
    close(static_cast<int>(handle_));
}

size_t NativeFile::Read(char* buffer, size_t capacity) {
    ssize_t count;
    do {
        count = read(static_cast<int>(handle_), buffer, capacity);
    } while (count < 0 && errno == EINTR);
    return count > 0 ? static_cast<size_t>(count) : 0;
}

int64_t NativeFile::Size() const {
    struct stat info {};
    if (fstat(static_cast<int>(handle_), &info) != 0) {
        return -1;
    }
    return static_cast<int64_t>(info.st_size);
}

int64_t NativePathSize(const std::string& path) {
    if (!IsUsablePath(path)) {
        return -1;
    }
    // Trailing separators are dropped; a path of separators only is the root.
    const size_t last = path.find_last_not_of('/');
    const std::string trimmed = last == std::string::npos ? "/" : path.substr(0, last + 1);
    struct stat info {};
    if (stat(trimmed.c_str(), &info) != 0) {
        return -1;
    }
    if (S_ISDIR(info.st_mode)) {
        return -2;
    }
    return static_cast<int64_t>(info.st_size);
}

}  // namespace lw
