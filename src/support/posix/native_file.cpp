#include "support/native_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef __linux__
#include <sys/statfs.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace lw {

namespace {

// The file systems whose files the kernel makes as they are read (/proc,
// /sys): they state a size of 0 or 4096 whatever they hold, and some never end.
bool IsKernelMadeFile([[maybe_unused]] int fd) {
#ifdef __linux__
    constexpr long kProcMagic = 0x9fa0;
    constexpr long kSysfsMagic = 0x62656572;
    struct statfs system {};
    if (fstatfs(fd, &system) != 0) {
        return false;
    }
    const long type = static_cast<long>(system.f_type);
    return type == kProcMagic || type == kSysfsMagic;
#else
    return false;  // elsewhere the size stated when opened bounds what is read
#endif
}

bool IsReadableRegularFile(int fd, const struct stat& info) {
    return S_ISREG(info.st_mode) && !IsKernelMadeFile(fd);
}

}  // namespace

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
    if (fstat(fd, &info) != 0 || !IsReadableRegularFile(fd, info)) {
        return nullptr;
    }
    file->unreadOfStatedSize_ = static_cast<uint64_t>(info.st_size);
    return file;
}

std::string NativeFile::WhyNotOpened(const std::string& path) {
    if (!IsUsablePath(path)) {
        return WhyPathIsUnusable(path);
    }
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int openError = errno;
        // A socket cannot be opened at all; it is no file to print either.
        struct stat info {};
        if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
            return "it is not a regular file";
        }
        return std::strerror(openError);
    }
    struct stat info {};
    const bool known = fstat(fd, &info) == 0;
    const int statError = errno;
    const bool readable = known && IsReadableRegularFile(fd, info);
    close(fd);
    if (!known) {
        return std::strerror(statError);
    }
    if (S_ISDIR(info.st_mode)) {
        return "it is a folder";
    }
    if (!readable) {
        return "it is not a regular file";
    }
    return "";
}

NativeFile::~NativeFile() {
    close(static_cast<int>(handle_));
}

size_t NativeFile::Read(char* buffer, size_t capacity) {
    capacity = static_cast<size_t>(std::min<uint64_t>(capacity, unreadOfStatedSize_));
    if (capacity == 0) {
        return 0;
    }
    ssize_t count;
    do {
        count = read(static_cast<int>(handle_), buffer, capacity);
    } while (count < 0 && errno == EINTR);
    if (count <= 0) {
        return 0;
    }
    unreadOfStatedSize_ -= static_cast<uint64_t>(count);
    return static_cast<size_t>(count);
}

int64_t NativeFile::Size() const {
    struct stat info {};
    if (fstat(static_cast<int>(handle_), &info) != 0) {
        return -1;
    }
    return static_cast<int64_t>(info.st_size);
}

std::optional<int64_t> NativeFile::ModifiedSeconds() const {
    struct stat info {};
    if (fstat(static_cast<int>(handle_), &info) != 0) {
        return std::nullopt;
    }
    return static_cast<int64_t>(info.st_mtime);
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
