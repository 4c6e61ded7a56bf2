/*
 * Finds and opens Windows printers through GDI and the spooler, and measures their paper.
 * DefaultPrinterName reads the profile's device entry, PrinterExists only opens and closes a
 * spooler handle, PrinterNamed creates a device context that the returned PrinterDevice carries
 * with an empty page selection, and PaperOf turns such a context's device capabilities into a
 * PageGeometry.
 */
#include "print/windows_devices/printer_device.h"

#include <winspool.h>

#include <algorithm>
#include <cmath>

namespace lw::windows_devices {

namespace {

// The profile's entries are at most this long.
constexpr DWORD kProfileEntrySize = 2048;

}  // namespace

std::wstring DefaultPrinterName() {
    wchar_t entry[kProfileEntrySize] = {};
    // The empty default leaves the buffer empty when the profile has no device entry, and substr
    // of an empty string then gives an empty name.
    GetProfileStringW(L"windows", L"device", L"", entry, kProfileEntrySize);
    const std::wstring device(entry);
    return device.substr(0, device.find(L','));
}

bool PrinterExists(const std::wstring& name) {
    HANDLE printer = nullptr;
    // OpenPrinterW takes a non-const name, so a writable copy is passed.
    std::wstring writable = name;
    if (!OpenPrinterW(writable.data(), &printer, nullptr)) {
        return false;
    }
    ClosePrinter(printer);
    return true;
}

std::optional<PrinterDevice> PrinterNamed(const std::wstring& name) {
    if (name.empty()) {
        return std::nullopt;
    }
    // The "WINSPOOL" driver name asks GDI for a context on a spooled printer; the empty name was
    // refused above.
    const HDC context = CreateDCW(L"WINSPOOL", name.c_str(), nullptr, nullptr);
    if (context == nullptr) {
        return std::nullopt;
    }
    return PrinterDevice{context, name, {}};
}

documents::PageGeometry PaperOf(HDC printer) {
    // Each resolution is clamped to at least 1, so a context reporting zero cannot cause a
    // division by zero below.
    const double pixelsPerInchX = std::max(GetDeviceCaps(printer, LOGPIXELSX), 1);
    const double pixelsPerInchY = std::max(GetDeviceCaps(printer, LOGPIXELSY), 1);
    // Printer pixels are rescaled to document pixels and rounded to the nearest: 300 pixels at 600
    // per inch are half an inch, then multiplied by kDevicePixelsPerInch.
    const auto documentPixels = [](int printerPixels, double pixelsPerInch) {
        return static_cast<int32_t>(
            std::lround(printerPixels * documents::kDevicePixelsPerInch / pixelsPerInch));
    };
    // The paper size is the physical size over the resolution, times kPointsPerInch: 5100 pixels
    // at 600 per inch give 8.5 inches. The offsets and the printable area are given in document
    // pixels instead.
    return {GetDeviceCaps(printer, PHYSICALWIDTH) * documents::kPointsPerInch / pixelsPerInchX,
            GetDeviceCaps(printer, PHYSICALHEIGHT) * documents::kPointsPerInch / pixelsPerInchY,
            documentPixels(GetDeviceCaps(printer, PHYSICALOFFSETX), pixelsPerInchX),
            documentPixels(GetDeviceCaps(printer, PHYSICALOFFSETY), pixelsPerInchY),
            documentPixels(GetDeviceCaps(printer, HORZRES), pixelsPerInchX),
            documentPixels(GetDeviceCaps(printer, VERTRES), pixelsPerInchY)};
}

}  // namespace lw::windows_devices
