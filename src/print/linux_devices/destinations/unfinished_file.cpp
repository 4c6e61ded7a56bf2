/*
 * Guards one temporary file at a time against being left behind by an ending signal. Its path sits
 * in a fixed static buffer, and `guarding` marks when that buffer is current. CreateUnfinishedFile
 * installs the handlers on its first call, then creates the file and copies the path while those
 * signals are blocked. ReleaseUnfinishedFile drops the guard. A second CreateUnfinishedFile
 * replaces the guarded path.
 */
#include "print/linux_devices/destinations/unfinished_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lw::destinations {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

char unfinishedPath[PATH_MAX + 1];
volatile sig_atomic_t guarding = 0;
bool handlersInstalled = false;

// Only unlink, signal and raise are used here, all callable from a handler. The raised signal
// stays blocked while the handler runs, so it arrives after the return under the default action
// and ends the program.
void RemoveUnfinishedFileAndEnd(int signalNumber) {
    if (guarding != 0) {
        unlink(unfinishedPath);
    }
    // End the way the signal would have ended the program.
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

void InstallHandlers() {
    for (const int signalNumber : kEndingSignals) {
        struct sigaction current {};
        sigaction(signalNumber, nullptr, &current);
        if (current.sa_handler == SIG_IGN) {
            continue;  // ignored on purpose (nohup), so it stays ignored
        }
        struct sigaction action {};
        action.sa_handler = RemoveUnfinishedFileAndEnd;
        sigemptyset(&action.sa_mask);
        sigaction(signalNumber, &action, nullptr);
    }
    signal(SIGXFSZ, SIG_IGN);
}

}  // namespace

int CreateUnfinishedFile(const std::string& path) {
    // The buffer holds PATH_MAX characters plus the terminator, so a longer path could not be
    // named.
    if (path.size() > PATH_MAX) {
        errno = ENAMETOOLONG;
        return -1;
    }
    if (!handlersInstalled) {
        InstallHandlers();
        handlersInstalled = true;
    }
    sigset_t ending;
    sigset_t previous;
    sigemptyset(&ending);
    for (const int signalNumber : kEndingSignals) {
        sigaddset(&ending, signalNumber);
    }
    sigprocmask(SIG_BLOCK, &ending, &previous);
    // O_EXCL makes creation fail with EEXIST rather than adopt an existing file, which the handler
    // would later delete.
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Saved so that the caller sees open's errno after sigprocmask runs.
    const int openError = errno;
    if (descriptor >= 0) {
        // Cleared while the buffer is rewritten, so a handler never unlinks a half-copied path.
        guarding = 0;
        std::memcpy(unfinishedPath, path.c_str(), path.size() + 1);
        guarding = 1;
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    errno = openError;
    return descriptor;
}

void ReleaseUnfinishedFile(const std::string& path) {
    // A release naming a file other than the guarded one does nothing, so the file that replaced
    // it stays guarded.
    if (guarding != 0 && path == unfinishedPath) {
        guarding = 0;
    }
}

}  // namespace lw::destinations
