/*
 * Writes messages and a page progress line to standard error, ending a shown progress line before
 * each message.
 */
#include "print/console_feedback.h"

#include "support/standard_error.h"

namespace lw {

ConsoleFeedback::ConsoleFeedback() : terminal_(StandardErrorIsATerminal()) {}

void ConsoleFeedback::ShowMessage(const std::string& title, const std::string& text,
                                  const std::string& reason) {
    EndProgress();
    WriteStandardError(title + ": " + text + (reason.empty() ? "" : " (" + reason + ")") + "\n");
}

void ConsoleFeedback::ShowPage(int32_t pageNumber) {
    if (!terminal_) {
        return;
    }
    // The carriage return rewrites the same line, so each page number replaces the last.
    WriteStandardError("\rpage " + std::to_string(pageNumber));
    progressShown_ = true;
}

void ConsoleFeedback::EndProgress() {
    if (progressShown_) {
        WriteStandardError("\n");
        progressShown_ = false;
    }
}

}  // namespace lw
