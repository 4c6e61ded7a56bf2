// A printer taken for printing: a device context from its driver, through
// the spooler.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "print/documents/page_geometry.h"
#include "print/page_selection.h"

namespace lw::windows_devices {

struct PrinterDevice {
    HDC context = nullptr;
    std::wstring name;    // as the spooler knows the printer
    PageSelection pages;  // the pages to print, as the print dialog chose them
};

// The name of the system's default printer: what comes before the first comma
// of the profile's "device" entry ("name,driver,port"), the whole entry when
// it holds no comma; empty when there is no default printer.
std::wstring DefaultPrinterName();

// Whether the spooler knows a printer called `name`.
bool PrinterExists(const std::wstring& name);

// The printer called `name`; none when no device context can be had for it.
std::optional<PrinterDevice> PrinterNamed(const std::wstring& name);

// The paper and printable area of the printer whose context is `printer`, in
// the pixels of the documents the program writes itself.
documents::PageGeometry PaperOf(HDC printer);

}  // namespace lw::windows_devices
