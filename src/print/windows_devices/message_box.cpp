/*
 * Shows a modal box while the calling thread's other visible, enabled windows are disabled, then
 * enables exactly those windows again. The foreground window is left enabled, and it owns the box
 * only when it belongs to this process.
 */
#include "print/windows_devices/message_box.h"

#include <windows.h>

#include <vector>

#include "support/windows/wide_text_decoding.h"

namespace lw::windows_devices {

namespace {

struct WindowsKeptWaiting {
    HWND foreground = nullptr;
    std::vector<HWND> disabled;
};

// Called once for each window of the thread, and returning TRUE keeps the enumeration going. Only
// windows this call disabled are recorded, so a window that was already disabled stays disabled
// afterwards.
BOOL CALLBACK DisableWhileBoxIsShown(HWND window, LPARAM state) {
    auto* kept = reinterpret_cast<WindowsKeptWaiting*>(state);
    if (window != kept->foreground && IsWindowVisible(window) && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        kept->disabled.push_back(window);
    }
    return TRUE;
}

// The foreground window when it belongs to this process; a box owned by
// another program's window would block that program.
HWND OwnWindowInForeground(HWND foreground) {
    if (foreground == nullptr) {
        return nullptr;
    }
    DWORD process = 0;
    GetWindowThreadProcessId(foreground, &process);
    return process == GetCurrentProcessId() ? foreground : nullptr;
}

}  // namespace

void ShowMessageBox(const std::string& title, const std::string& text) {
    WindowsKeptWaiting kept;
    kept.foreground = GetForegroundWindow();
    EnumThreadWindows(GetCurrentThreadId(), DisableWhileBoxIsShown,
                      reinterpret_cast<LPARAM>(&kept));
    MessageBoxW(OwnWindowInForeground(kept.foreground), WideFromText(text).c_str(),
                WideFromText(title).c_str(), MB_OK);
    for (const HWND window : kept.disabled) {
        EnableWindow(window, TRUE);
    }
}

}  // namespace lw::windows_devices
