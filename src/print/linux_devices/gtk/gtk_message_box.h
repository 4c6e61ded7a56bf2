// The message box with which the program reports a failure on the desktop.
#pragma once

#include <string>

namespace lw::gtk {

// A modal box with the title, the text, the reason under it when there is
// one, one OK button and no icon, in the middle of the screen; returns once
// it is closed. Needs an open display.
void ShowMessageBox(const std::string& title, const std::string& text, const std::string& reason);

}  // namespace lw::gtk
