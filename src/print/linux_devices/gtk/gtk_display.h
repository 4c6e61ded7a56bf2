// GTK's start, on the first dialog the program needs.
#pragma once

#include <string>

namespace lw::gtk {

// Empty once GTK runs on a display; else why no display can be opened. GTK is
// started only once: later calls give the first answer.
std::string OpenDisplay();

// Handles what the display still has to do (closing a dialog's window, say),
// so that nothing of a dialog stays on the screen while the program goes on.
void FinishPendingEvents();

}  // namespace lw::gtk
