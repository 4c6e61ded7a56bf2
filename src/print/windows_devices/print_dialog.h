// The printer that the user chooses in the system's print dialog.
#pragma once

#include <optional>
#include <string>

#include "print/windows_devices/printer_device.h"

namespace lw::windows_devices {

// What the print dialog gave: the printer confirmed with the pages chosen,
// and for "Print to file" the file named in the dialog that follows it.
struct DialogChoice {
    std::optional<PrinterDevice> printer;
    std::string outputFile;  // UTF-8; empty unless "Print to file" was ticked
    // Without a printer: why the dialog could not be shown; empty when the
    // user cancelled either dialog.
    std::string whyNot;
};

// Shows the print dialog, owned by the foreground window; when "Print to
// file" is ticked there, then asks for the file (`suggestedName` offered).
// Copies and collation stay in the device settings of the printer's context.
DialogChoice ChoosePrinterInDialog(const std::wstring& suggestedName);

}  // namespace lw::windows_devices
