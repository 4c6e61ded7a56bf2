#include "print/windows_devices/printer_device.h"

#include <winspool.h>

namespace lw::windows_devices {

namespace {

// The profile's entries are at most this long.
constexpr DWORD kProfileEntrySize = 2048;

}  // namespace

std::wstring DefaultPrinterName() {
    wchar_t entry[kProfileEntrySize] = {};
    GetProfileStringW(L"windows", L"device", L"", entry, kProfileEntrySize);
    const std::wstring device(entry);
    return device.substr(0, device.find(L','));
}

bool PrinterExists(const std::wstring& name) {
    HANDLE printer = nullptr;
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
    const HDC context = CreateDCW(L"WINSPOOL", name.c_str(), nullptr, nullptr);
    if (context == nullptr) {
        return std::nullopt;
    }
    return PrinterDevice{context, name, {}};
}

}  // namespace lw::windows_devices
