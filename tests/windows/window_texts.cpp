// What a window of another program shows, for the dialog tests under Wine:
//
//   window_texts.exe TITLE
//
// finds the visible top-level window titled TITLE and writes, in UTF-8, one
// line "window TITLE" and then one line per visible control in it: its
// class, a space, its text ("Button OK"), and " (disabled)" when it is.
// Exit status 1 when there is no such window. Run in the same Wine session as
// the program whose window it reads.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// The text of a window or control; of the selected item for a combo box.
std::wstring TextOf(HWND window) {
    if (ClassOf(window) == L"ComboBox") {
        const LRESULT item = SendMessageW(window, CB_GETCURSEL, 0, 0);
        if (item == CB_ERR) {
            return L"";
        }
        std::wstring text(static_cast<size_t>(SendMessageW(window, CB_GETLBTEXTLEN, item, 0)) + 1,
                          L'\0');
        text.resize(static_cast<size_t>(SendMessageW(window, CB_GETLBTEXT, item,
                                                     reinterpret_cast<LPARAM>(text.data()))));
        return text;
    }
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

BOOL CALLBACK WriteControl(HWND control, LPARAM) {
    if (IsWindowVisible(control)) {
        std::printf("%s %s%s\n", Utf8(ClassOf(control)).c_str(), Utf8(TextOf(control)).c_str(),
                    IsWindowEnabled(control) ? "" : " (disabled)");
    }
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_texts TITLE\n");
        return 2;
    }
    _setmode(_fileno(stdout), _O_BINARY);  // lines end in "\n" alone
    const HWND window = FindWindowW(nullptr, argv[1]);
    if (window == nullptr || !IsWindowVisible(window)) {
        return 1;
    }
    std::printf("window %s\n", Utf8(TextOf(window)).c_str());
    EnumChildWindows(window, WriteControl, 0);
    return 0;
}
