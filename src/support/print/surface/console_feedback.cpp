/*
 * Reports to standard error: messages on a line of their own, and page progress rewritten in place
 * on one line. Progress is shown only when standard error is a terminal, so redirected output gets
 * the messages alone. ShowMessage first closes any progress line, so a message never shares a line
 * with it.
 */
#include "support/print/surface/console_feedback.h"

#include <unistd.h>

#include <cstdio>

namespace lw::surface {

ConsoleFeedback::ConsoleFeedback() : terminal_(isatty(STDERR_FILENO) == 1) {}

void ConsoleFeedback::ShowMessage(const std::string& title, const std::string& text,
                                  const std::string& reason) {
    EndProgress();
    const std::string line = title + ": " + text + (reason.empty() ? "" : " (" + reason + ")") + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void ConsoleFeedback::ShowPage(int32_t pageNumber) {
    if (!terminal_) {
        return;
    }
    std::fprintf(stderr, "\rpage %d", static_cast<int>(pageNumber));
    std::fflush(stderr);
    progressShown_ = true;
}

void ConsoleFeedback::EndProgress() {
    if (progressShown_) {
        std::fputc('\n', stderr);
        std::fflush(stderr);
        progressShown_ = false;
    }
}

}  // namespace lw::surface
