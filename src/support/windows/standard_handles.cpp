/*
 * Sends text to the standard handles. StandardHandle turns an invalid handle into null. WriteText
 * picks characters for a console and bytes for anything else. Both writers loop in pieces of at
 * most 1 MiB until everything is out.
 */
#include "support/windows/standard_handles.h"

#include <algorithm>
#include <string>

#include "support/windows/wide_text_decoding.h"

namespace lw {

namespace {

// The largest piece handed to one write call, which counts in DWORD.
constexpr size_t kLargestWrite = 1 << 20;

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    // Only a console handle has a console mode, so success means a console.
    return GetConsoleMode(handle, &mode) != 0;
}

bool WriteConsoleCharacters(HANDLE handle, std::wstring_view characters) {
    while (!characters.empty()) {
        const auto count = static_cast<DWORD>(std::min(characters.size(), kLargestWrite));
        DWORD written = 0;
        // A write that reports 0 characters ends the loop instead of repeating it forever.
        if (!WriteConsoleW(handle, characters.data(), count, &written, nullptr) || written == 0) {
            return false;
        }
        characters.remove_prefix(written);
    }
    return true;
}

}  // namespace

HANDLE StandardHandle(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

bool WriteBytes(HANDLE handle, std::string_view bytes) {
    if (handle == nullptr) {
        return false;
    }
    while (!bytes.empty()) {
        const auto count = static_cast<DWORD>(std::min(bytes.size(), kLargestWrite));
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), count, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

bool WriteText(HANDLE handle, std::string_view bytes) {
    if (handle == nullptr) {
        return false;
    }
    if (IsConsole(handle)) {
        // The encoding is detected for each text: valid UTF-8 is read as UTF-8, anything else in
        // the ANSI code page.
        return WriteConsoleCharacters(handle, WideFromText(bytes));
    }
    return WriteBytes(handle, bytes);
}

}  // namespace lw
