// An X server of the tests' own (Xvfb, on a display number it picks itself)
// with a window manager, so that dialogs get their title bars and focus as on
// a user's desktop; and the xdotool and ImageMagick steps that act on it.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "harness/child_process.h"
#include "harness/poppler.h"

namespace lw::test {

class VirtualDesktop {
  public:
    VirtualDesktop();
    ~VirtualDesktop() = default;
    VirtualDesktop(const VirtualDesktop&) = delete;
    VirtualDesktop& operator=(const VirtualDesktop&) = delete;

    // Empty when the desktop runs; else why it does not.
    const std::string& Problem() const { return problem_; }
    // The value for DISPLAY, such as ":12".
    const std::string& Display() const { return display_; }

    // The id of a visible window whose title matches `titlePattern` (a regular
    // expression), once one appears within `patience`; empty otherwise.
    std::string WaitForWindow(const std::string& titlePattern,
                              std::chrono::milliseconds patience) const;
    // The id of a visible window other than `except` whose class (the
    // program's name, as X knows it) matches `classPattern`, once one appears
    // within `patience`; empty otherwise. For windows without a title.
    std::string WaitForOtherWindowOfClass(const std::string& classPattern,
                                          const std::string& except,
                                          std::chrono::milliseconds patience) const;
    // True once the window is gone from the screen, within `patience`.
    bool WaitUntilClosed(const std::string& window, std::chrono::milliseconds patience) const;
    // Whether the window has the keyboard now.
    bool HasKeyboard(const std::string& window) const;
    // Gives the window the keyboard; true once it has it, within `patience`.
    bool Focus(const std::string& window, std::chrono::milliseconds patience) const;
    // Key presses (xdotool's names: "Return", "alt+p") and typed text go to the
    // window that has the keyboard.
    void PressKeys(const std::string& keys) const;
    void Type(const std::string& text) const;
    // A click of the left button in the middle of the window, as a user puts
    // the keyboard into what a window shows (a document in a viewer).
    void ClickMiddleOf(const std::string& window) const;
    // The text on the clipboard (the CLIPBOARD selection, which ctrl+c fills),
    // as its owner gives it in UTF-8; empty when none owns it or it does not
    // answer within a few seconds.
    std::string Clipboard() const;
    // Puts `text` on the clipboard, owned by an xclip of the desktop's own;
    // true once the clipboard gives it back, within `patience`.
    bool SetClipboard(const std::string& text, std::chrono::milliseconds patience) const;
    // The whole screen as a PNG file.
    bool SaveScreenshot(const std::string& path) const;

  private:
    std::string Tool(const std::string& commandLine) const;

    TemporaryFolder home_;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> windowManager_;
    std::string display_;
    std::string problem_;
};

}  // namespace lw::test
