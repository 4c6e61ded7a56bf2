// What a print job tells the user on standard error: message lines, and a
// progress line with the page being printed when standard error is a terminal.
#pragma once

#include <cstdint>
#include <string>

namespace lw {

class ConsoleFeedback {
  public:
    ConsoleFeedback();

    // One line, "title: text", with " (reason)" when there is a reason.
    void ShowMessage(const std::string& title, const std::string& text, const std::string& reason);
    // Overwrites the progress line with "page N".
    void ShowPage(int32_t pageNumber);
    // Ends the progress line, so that later output starts on a line of its own.
    void EndProgress();
    // Whether standard error is a terminal, where a person reads it.
    bool OnTerminal() const { return terminal_; }

  private:
    bool terminal_;
    bool progressShown_ = false;
};

}  // namespace lw
