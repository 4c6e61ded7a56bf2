// The operating system's side of reading files: the one kind of file the tool
// reads is a regular disk file, opened read-only. Paths are UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace lw {

class NativeFile {
  public:
    // `path` opened for reading, others may read it too; none when it cannot be
    // opened or is not a regular disk file (a folder, a pipe, a device, a
    // socket or a file of the system's own, such as /proc's, would hang or
    // never end). Opening never waits and never creates anything.
    static std::unique_ptr<NativeFile> OpenRegular(const std::string& path);
    // Why OpenRegular gives none for `path`, in the system's words where it
    // has them ("No such file or directory"); empty when it would open now.
    static std::string WhyNotOpened(const std::string& path);
    ~NativeFile();
    NativeFile(const NativeFile&) = delete;
    NativeFile& operator=(const NativeFile&) = delete;

    // Up to `capacity` bytes into `buffer`: how many arrived, 0 at the end of
    // the file or after a failed read.
    size_t Read(char* buffer, size_t capacity);
    // The file's size now, -1 when it cannot be asked.
    int64_t Size() const;
    // When the file was last written, in seconds since 1970-01-01 00:00:00
    // UTC; none when it cannot be asked.
    std::optional<int64_t> ModifiedSeconds() const;

  private:
    explicit NativeFile(intptr_t handle) : handle_(handle) {}
    intptr_t handle_;
    // Reading ends after the size the file stated when it was opened: what
    // others append meanwhile is not read, and a file that only claims to be
    // regular cannot be read without end. Where an open file cannot be
    // written by others, nothing limits it.
    uint64_t unreadOfStatedSize_ = UINT64_MAX;
};

// What `path` names: the size of a file, -2 for a folder (trailing separators
// allowed), -1 when nothing is there.
int64_t NativePathSize(const std::string& path);

// Texts cannot hold NUL; a path with one would name a different, shorter path.
inline bool IsUsablePath(const std::string& path) {
    return !path.empty() && path.find('\0') == std::string::npos;
}

// Why a path that is not usable names no file; empty for a usable one.
inline std::string WhyPathIsUnusable(const std::string& path) {
    if (path.empty()) {
        return "no file was named";
    }
    return path.find('\0') != std::string::npos ? "the name holds a NUL byte" : "";
}

}  // namespace lw
