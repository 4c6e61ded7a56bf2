// The message box on the desktop, beside the message line on standard error.
#pragma once

#include <string>

namespace lw::desktop {

// Shows the title and text, and under it the reason when there is one, in a
// modal box with one OK button and waits until it is closed; does nothing
// when no display can be opened. The texts are the program's bytes, shown as
// the printed page shows them.
void ShowMessageBox(const std::string& title, const std::string& text, const std::string& reason);

}  // namespace lw::desktop
