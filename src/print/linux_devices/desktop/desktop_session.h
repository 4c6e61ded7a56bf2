// The desktop's dialogs, from the GTK module beside the program, loaded and
// started on first use only: printing without a dialog neither needs a
// display nor pays for GTK.
#pragma once

#include <string>

#include "print/linux_devices/desktop/desktop_dialogs.h"

namespace lw::desktop {

// The dialogs, ready to show on an open display; null when they cannot be
// shown, and `whyNot` then says why. Later calls give the first answer.
const desktop::DesktopDialogs* OpenDesktop(std::string& whyNot);

}  // namespace lw::desktop
