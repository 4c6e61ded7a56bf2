#include "support/print/gdi/print_dialog.h"

#include <cderr.h>
#include <commdlg.h>

#include <cstdio>
#include <string>

#include "support/print/gdi/standard_handles.h"

namespace lw::gdi_backend {

namespace {

// Why the dialog could not be shown, for the user in a shell: a cancelled
// dialog is not a failure and shows no message.
void ReportDialogFailure(DWORD error) {
    char code[16];
    std::snprintf(code, sizeof(code), "0x%04lX", static_cast<unsigned long>(error));
    const std::string why =
        error == PDERR_NODEFAULTPRN ? "no printer is installed" : std::string("error ") + code;
    WriteText(StandardHandle(STD_ERROR_HANDLE),
              "listwright: the print dialog cannot be shown: " + why + "\n");
}

// The name of the printer the dialog's device names hold.
std::wstring ChosenPrinterName(HGLOBAL deviceNames) {
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(deviceNames));
    if (names == nullptr) {
        return L"";
    }
    std::wstring name(reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset);
    GlobalUnlock(deviceNames);
    return name;
}

}  // namespace

std::optional<PrinterDevice> ChoosePrinterInDialog() {
    PRINTDLGW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = GetForegroundWindow();
    // One range of pages, and no selection, to choose. The page count is not
    // known before the listing is laid out: the range may reach the dialog's
    // largest page number, which stands for the last page.
    dialog.Flags = PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOSELECTION;
    dialog.nCopies = 1;
    dialog.nMinPage = 1;
    dialog.nMaxPage = kWindowsDialogLastPage;
    dialog.nFromPage = 1;
    dialog.nToPage = kWindowsDialogLastPage;
    const bool confirmed = PrintDlgW(&dialog) != 0;
    if (const DWORD error = confirmed ? 0 : CommDlgExtendedError(); error != 0) {
        ReportDialogFailure(error);
    }
    std::optional<PrinterDevice> printer;
    if (confirmed && dialog.hDC != nullptr) {
        printer = PrinterDevice{dialog.hDC, ChosenPrinterName(dialog.hDevNames),
                                (dialog.Flags & PD_PRINTTOFILE) != 0,
                                (dialog.Flags & PD_PAGENUMS) != 0
                                    ? SelectionFromTo(dialog.nFromPage, dialog.nToPage)
                                    : PageSelection{}};
    }
    if (dialog.hDevMode != nullptr) {
        GlobalFree(dialog.hDevMode);
    }
    if (dialog.hDevNames != nullptr) {
        GlobalFree(dialog.hDevNames);
    }
    return printer;
}

}  // namespace lw::gdi_backend
