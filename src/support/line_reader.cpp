#include "support/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <map>
#include <memory>

namespace lw {

namespace {

constexpr int32_t kBlockSize = 4096;

// One open file with the block most recently read from it. The next byte to
// deliver lies at position filled - unread of the block.
struct Reader {
    explicit Reader(int descriptor) : fd(descriptor) {}
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader() { close(fd); }

    int fd;
    std::array<char, kBlockSize> block{};
    int32_t unread = 0;
    int32_t filled = 0;
};

// The open readers by handle. Handles count up from 1 and are never given
// twice, so a handle that was closed names nothing again.
struct ReaderTable {
    std::map<ReaderHandle, std::unique_ptr<Reader>> readers;
    ReaderHandle nextHandle = 1;
};

ReaderTable& OpenReaders() {
    static ReaderTable table;
    return table;
}

Reader* FindReader(ReaderHandle handle) {
    const auto& readers = OpenReaders().readers;
    const auto found = readers.find(handle);
    return found != readers.end() ? found->second.get() : nullptr;
}

// Reads the next block. A failed read counts as the end of the file.
bool Refill(Reader& reader) {
    ssize_t count;
    do {
        count = read(reader.fd, reader.block.data(), reader.block.size());
    } while (count < 0 && errno == EINTR);
    reader.filled = count > 0 ? static_cast<int32_t>(count) : 0;
    reader.unread = reader.filled;
    return reader.filled > 0;
}

bool TakeByte(Reader& reader, char& byte) {
    if (reader.unread == 0 && !Refill(reader)) {
        return false;
    }
    byte = reader.block[static_cast<size_t>(reader.filled - reader.unread)];
    --reader.unread;
    return true;
}

// Only valid directly after TakeByte delivered a byte: that byte comes next again.
void ReturnByte(Reader& reader) {
    ++reader.unread;
}

bool EndsLine(char byte) {
    return byte == '\0' || byte == '\n' || byte == '\r';
}

// Texts cannot hold NUL; a path with one would name a different, shorter path.
bool IsUsablePath(const std::string& path) {
    return !path.empty() && path.find('\0') == std::string::npos;
}

}  // namespace

ReaderHandle ReadFile(const std::string& path) {
    if (!IsUsablePath(path)) {
        return 0;
    }
    // Non-blocking so that opening a FIFO cannot wait for a writer; only
    // regular files are accepted, which ignore the flag when reading.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return 0;
    }
    auto reader = std::make_unique<Reader>(fd);
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return 0;
    }
    ReaderTable& table = OpenReaders();
    const ReaderHandle handle = table.nextHandle++;
    table.readers.emplace(handle, std::move(reader));
    return handle;
}

int32_t AtEnd(ReaderHandle handle) {
    Reader* reader = FindReader(handle);
    char byte;
    if (reader == nullptr || !TakeByte(*reader, byte)) {
        return 1;
    }
    ReturnByte(*reader);
    return 0;
}

std::string ReadLine(ReaderHandle handle) {
    Reader* reader = FindReader(handle);
    std::string line;
    if (reader == nullptr) {
        return line;
    }
    for (;;) {
        if (reader->unread == 0 && !Refill(*reader)) {
            return line;  // the last line of a file without a final terminator
        }
        // Append the run of line bytes left in the block in one go.
        const char* next = reader->block.data() + (reader->filled - reader->unread);
        const char* blockEnd = reader->block.data() + reader->filled;
        const char* stop = std::find_if(next, blockEnd, EndsLine);
        line.append(next, stop);
        reader->unread -= static_cast<int32_t>(stop - next);
        if (stop == blockEnd) {
            continue;
        }
        --reader->unread;  // the terminator
        char following;
        if (*stop == '\r' && TakeByte(*reader, following) && following != '\n') {
            ReturnByte(*reader);
        }
        return line;
    }
}

int64_t FileLength(ReaderHandle handle) {
    const Reader* reader = FindReader(handle);
    struct stat info {};
    if (reader == nullptr || fstat(reader->fd, &info) != 0) {
        return -1;
    }
    return static_cast<int64_t>(info.st_size);
}

void CloseReader(ReaderHandle handle) {
    OpenReaders().readers.erase(handle);
}

void CloseAllReaders() {
    OpenReaders().readers.clear();
}

int64_t PathSize(const std::string& path) {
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
