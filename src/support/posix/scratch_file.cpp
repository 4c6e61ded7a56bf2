/*
 * Makes a temporary file with no name, into which bytes are written and then read back. Create
 * builds a unique name in TMPDIR or /tmp, opens it close-on-exec and unlinks it at once, so the
 * data lasts only as long as the descriptor. Callers Write, then Rewind, then Read, and a failed
 * call leaves its strerror text in failureReason_.
 */
#include "support/scratch_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace lw {

std::unique_ptr<ScratchFile> ScratchFile::Create(std::string& whyNot) {
    const char* folder = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp.
    std::string name = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") +
                       "/listwright-scratch-XXXXXX";
    // mkostemp rewrites the six X's in place, which is why the name is a mutable string.
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        whyNot = std::strerror(errno);
        return nullptr;
    }
    // Nameless from now on: it goes with the last descriptor.
    unlink(name.c_str());
    return std::unique_ptr<ScratchFile>(new ScratchFile(fd));
}

ScratchFile::~ScratchFile() {
    close(static_cast<int>(handle_));
}

bool ScratchFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take fewer bytes than asked; the loop resumes from what remains, and EINTR
        // retries.
        const ssize_t put = write(static_cast<int>(handle_), bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            failureReason_ = std::strerror(errno);
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(put));
    }
    return true;
}

bool ScratchFile::Rewind() {
    if (lseek(static_cast<int>(handle_), 0, SEEK_SET) != 0) {
        failureReason_ = std::strerror(errno);
        return false;
    }
    return true;
}

size_t ScratchFile::Read(char* buffer, size_t capacity) {
    ssize_t count;
    do {
        count = read(static_cast<int>(handle_), buffer, capacity);
    } while (count < 0 && errno == EINTR);
    // End of data and failure both return 0, told apart only by failureReason_.
    if (count < 0) {
        failureReason_ = std::strerror(errno);
        return 0;
    }
    return static_cast<size_t>(count);
}

}  // namespace lw
