// The printer that the user chooses in the system's print dialog.
#pragma once

#include <optional>

#include "support/print/gdi/printer_device.h"

namespace lw::gdi_backend {

// Shows the print dialog, owned by the foreground window, and gives the
// printer confirmed there with the pages chosen; none when it was cancelled,
// and also none, with a line on standard error that says why, when it cannot
// be shown. Copies and collation stay in the device settings of the printer's
// context.
std::optional<PrinterDevice> ChoosePrinterInDialog();

}  // namespace lw::gdi_backend
