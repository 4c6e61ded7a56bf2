/*
 * Removes the one unfinished file being guarded when an interrupting or terminating signal ends
 * the process, then lets the signal end it as it would have. Handlers are installed with the first
 * guard, and the path waits in a fixed buffer, since a signal handler may only call functions safe
 * there.
 */
#include "support/print/cairo/unfinished_file.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace lw::cairo_backend {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

char unfinishedPath[PATH_MAX + 1];
volatile sig_atomic_t guarding = 0;
bool handlersInstalled = false;

void RemoveUnfinishedFileAndEnd(int signalNumber) {
    if (guarding != 0) {
        unlink(unfinishedPath);
    }
    // End the way the signal would have ended the program.
    signal(signalNumber, SIG_DFL);
    // The signal is blocked while its handler runs, so the raised one arrives on return and takes
    // the default action.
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
    // A file grown past the size limit then fails its write instead of ending the process.
    signal(SIGXFSZ, SIG_IGN);
}

}  // namespace

void GuardUnfinishedFile(const std::string& path) {
    if (path.size() > PATH_MAX) {
        return;  // no such file can have been opened
    }
    if (!handlersInstalled) {
        InstallHandlers();
        handlersInstalled = true;
    }
    // Off while the path is copied, so a signal arriving midway does not remove a half-copied
    // name.
    guarding = 0;
    std::memcpy(unfinishedPath, path.c_str(), path.size() + 1);
    guarding = 1;
}

void ReleaseUnfinishedFile(const std::string& path) {
    // A release for another path leaves the current guard in place.
    if (guarding != 0 && path == unfinishedPath) {
        guarding = 0;
    }
}

}  // namespace lw::cairo_backend
