#include "print/linux_devices/destinations/quiet_write.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace lw::destinations {

ssize_t WriteWithoutBrokenPipeSignal(int descriptor, const void* bytes, size_t length) {
    sigset_t brokenPipe;
    sigset_t previous;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    sigprocmask(SIG_BLOCK, &brokenPipe, &previous);
    sigset_t pendingBefore;
    sigpending(&pendingBefore);
    const ssize_t written = write(descriptor, bytes, length);
    const int writeError = errno;
    // A reader that goes away in the middle of a write leaves it short, with
    // SIGPIPE raised all the same; one already gone fails it with EPIPE.
    const bool readerWent = (written < 0 && writeError == EPIPE) ||
                            (written >= 0 && static_cast<size_t>(written) < length);
    if (readerWent && sigismember(&previous, SIGPIPE) == 0 &&
        sigismember(&pendingBefore, SIGPIPE) == 0) {
        // The write raised SIGPIPE while it was held back: take it, so that
        // it is not delivered once it is let through again.
        const timespec noWait{0, 0};
        while (sigtimedwait(&brokenPipe, nullptr, &noWait) < 0 && errno == EINTR) {
        }
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    errno = writeError;
    return written;
}

}  // namespace lw::destinations
