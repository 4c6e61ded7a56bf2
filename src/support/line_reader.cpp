#include "support/line_reader.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "support/native_file.h"

namespace lw {

namespace {

constexpr int32_t kBlockSize = 4096;

// One open file with the block most recently read from it. The next byte to
// deliver lies at position filled - unread of the block.
struct Reader {
    explicit Reader(std::unique_ptr<NativeFile> openFile) : file(std::move(openFile)) {}

    std::unique_ptr<NativeFile> file;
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
    reader.filled = static_cast<int32_t>(reader.file->Read(reader.block.data(), reader.block.size()));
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

}  // namespace

ReaderHandle ReadFile(const std::string& path) {
    std::unique_ptr<NativeFile> file = NativeFile::OpenRegular(path);
    if (file == nullptr) {
        return 0;
    }
    auto reader = std::make_unique<Reader>(std::move(file));
    ReaderTable& table = OpenReaders();
    const ReaderHandle handle = table.nextHandle++;
    table.readers.emplace(handle, std::move(reader));
    return handle;
}

std::string WhyFileCannotBeRead(const std::string& path) {
    return NativeFile::WhyNotOpened(path);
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
    return reader == nullptr ? -1 : reader->file->Size();
}

void CloseReader(ReaderHandle handle) {
    OpenReaders().readers.erase(handle);
}

void CloseAllReaders() {
    OpenReaders().readers.clear();
}

int64_t PathSize(const std::string& path) {
    return NativePathSize(path);
}

}  // namespace lw
