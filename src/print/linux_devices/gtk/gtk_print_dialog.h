// The desktop's print dialog: the CUPS printers and "Print to File".
#pragma once

#include "print/linux_devices/desktop/desktop_dialogs.h"

namespace lw::gtk {

// Shows the dialog and waits for the user. True when a printer was confirmed;
// `choice` then says which, with its page set-up and settings. Needs an open
// display.
bool ChoosePrinterInDialog(desktop::PrinterChoice& choice);

}  // namespace lw::gtk
