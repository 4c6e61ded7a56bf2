// The message box with which the tool reports a failure on the desktop.
#pragma once

#include <string>

namespace lw::windows_devices {

// Shows the title and text in a modal box with one OK button and waits until
// it is closed. The program's other windows on this thread wait with it; the
// box belongs to the foreground window when that is one of the program's. The
// texts are the program's bytes, shown as the printed page shows them.
void ShowMessageBox(const std::string& title, const std::string& text);

}  // namespace lw::windows_devices
