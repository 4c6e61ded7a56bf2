#include "print/windows_devices/print_dialog.h"

#include <cderr.h>
#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "support/windows/wide_text.h"

namespace lw::windows_devices {

namespace {

// Why the dialog could not be shown; a cancelled dialog is not a failure.
std::string DialogFailure(DWORD error) {
    char code[16];
    std::snprintf(code, sizeof(code), "0x%04lX", static_cast<unsigned long>(error));
    return "the print dialog cannot be shown: " + (error == PDERR_NODEFAULTPRN
                                                       ? std::string("no printer is installed")
                                                       : std::string("error ") + code);
}

// The file to print into, asked for as Windows programs do after "Print to
// file": a name that exists is replaced only once the user agreed, and a
// read-only file is not offered. Empty when the user cancelled.
std::string AskForOutputFile(HWND owner, const std::wstring& suggestedName) {
    std::wstring file(32768, L'\0');
    suggestedName.copy(file.data(), std::min(suggestedName.size(), file.size() - 1));
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = L"All files (*.*)\0*.*\0";
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrTitle = L"Print to File";
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_NOREADONLYRETURN | OFN_PATHMUSTEXIST |
                   OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    if (GetSaveFileNameW(&dialog) == 0) {
        return "";
    }
    file.resize(file.find(L'\0'));
    return Utf8FromWide(file);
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

DialogChoice ChoosePrinterInDialog(const std::wstring& suggestedName) {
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
    DialogChoice choice;
    const bool confirmed = PrintDlgW(&dialog) != 0;
    if (const DWORD error = confirmed ? 0 : CommDlgExtendedError(); error != 0) {
        choice.whyNot = DialogFailure(error);
    }
    if (confirmed && dialog.hDC != nullptr) {
        const bool printToFile = (dialog.Flags & PD_PRINTTOFILE) != 0;
        if (printToFile) {
            choice.outputFile = AskForOutputFile(dialog.hwndOwner, suggestedName);
        }
        if (!printToFile || !choice.outputFile.empty()) {
            choice.printer = PrinterDevice{dialog.hDC, ChosenPrinterName(dialog.hDevNames),
                                           (dialog.Flags & PD_PAGENUMS) != 0
                                               ? SelectionFromTo(dialog.nFromPage, dialog.nToPage)
                                               : PageSelection{}};
        } else {
            DeleteDC(dialog.hDC);  // the file dialog was cancelled
        }
    }
    if (dialog.hDevMode != nullptr) {
        GlobalFree(dialog.hDevMode);
    }
    if (dialog.hDevNames != nullptr) {
        GlobalFree(dialog.hDevNames);
    }
    return choice;
}

}  // namespace lw::windows_devices
