// What the fuzz targets share: a failed property stops the run as a crash, so
// that libFuzzer keeps the input; the readers under test take paths, so each
// input is written to one scratch file that the process reuses.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace lw::fuzz {

// Stops the process, which libFuzzer reports as a crash with this input.
[[noreturn]] inline void Fail(const char* property) {
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

inline void Check(bool holds, const char* property) {
    if (!holds) {
        Fail(property);
    }
}

// One file per process, rewritten for every input and
// removed when the process ends.
class ScratchFile {
  public:
    static const std::string& Write(std::string_view bytes) {
        static ScratchFile file;
        const int fd = open(file.path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        Check(fd >= 0, "the scratch file opens");
        size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t count = write(fd, bytes.data() + written, bytes.size() - written);
            Check(count > 0, "the scratch file takes the input");
            written += static_cast<size_t>(count);
        }
        close(fd);
        return file.path_;
    }

  private:
    ScratchFile() {
        path_ = Folder() + "/lw-fuzz-XXXXXX";
        const int fd = mkstemp(path_.data());
        Check(fd >= 0, "a scratch file can be made");
        close(fd);
    }
    ~ScratchFile() { unlink(path_.c_str()); }

    // TMPDIR when set; else memory, where rewriting a file for every input
    // costs microseconds instead of the milliseconds of a disk's journal.
    static std::string Folder() {
        const char* folder = std::getenv("TMPDIR");
        if (folder != nullptr && *folder != '\0') {
            return folder;
        }
        return access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    }

    std::string path_;
};

// One line of a file as the line reader splits it: LF, CR LF, a lone CR and
// NUL each end a line; the last line may have no terminator. Written apart
// from the reader, so that the targets compare two independent splits.
struct SplitLine {
    std::string_view text;
    std::string_view terminator;
};

inline std::vector<SplitLine> SplitLines(std::string_view bytes) {
    std::vector<SplitLine> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r' &&
               bytes[end] != '\0') {
            ++end;
        }
        size_t next = end;
        if (next < bytes.size()) {
            next +=
                bytes[next] == '\r' && next + 1 < bytes.size() && bytes[next + 1] == '\n' ? 2 : 1;
        }
        lines.push_back({bytes.substr(start, end - start), bytes.substr(end, next - end)});
        start = next;
    }
    return lines;
}

}  // namespace lw::fuzz
