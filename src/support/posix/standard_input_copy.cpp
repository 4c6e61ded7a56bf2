/*
 * Copies all of standard input into a temporary file in TMPDIR or /tmp when constructed, so that
 * it can later be opened by path, and deletes that file when destroyed. On failure the partial
 * file is removed, path_ stays empty and failureReason_ says why.
 */
#include "support/standard_input_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace lw {

namespace {

// Copies everything `from` holds into `to`; the errno of the first failure, or 0.
int CopyToEnd(int from, int to) {
    // Input is moved in 64 KiB blocks.
    std::vector<char> block(1 << 16);
    for (;;) {
        const ssize_t got = read(from, block.data(), block.size());
        if (got == 0) {
            return 0;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // A short write continues from the unwritten rest of the block, and EINTR retries without
        // moving on.
        for (ssize_t written = 0; written < got;) {
            const ssize_t put =
                write(to, block.data() + written, static_cast<size_t>(got - written));
            if (put < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return errno;
            }
            written += put;
        }
    }
}

}  // namespace

StandardInputCopy::StandardInputCopy() {
    const char* folder = std::getenv("TMPDIR");
    std::string name = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") +
                       "/listwright-stdin-XXXXXX";
    const int copy = mkstemp(name.data());
    if (copy < 0) {
        failureReason_ =
            "cannot make a temporary file for standard input: " + std::string(std::strerror(errno));
        return;
    }
    const int error = CopyToEnd(STDIN_FILENO, copy);
    // close is checked too, because a write error may show only there. A copy error is reported in
    // place of close's errno.
    if (close(copy) != 0 || error != 0) {
        failureReason_ =
            "cannot copy standard input: " + std::string(std::strerror(error != 0 ? error : errno));
        unlink(name.c_str());
        return;
    }
    // path_ is set only on full success, and the destructor tests exactly that before unlinking.
    path_ = std::move(name);
}

StandardInputCopy::~StandardInputCopy() {
    if (!path_.empty()) {
        unlink(path_.c_str());
    }
}

}  // namespace lw
