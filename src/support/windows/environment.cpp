/*
 * Reads the process environment through the wide Windows calls and hands values back as UTF-8.
 */
#include "support/environment.h"

#include <windows.h>

#include <cwchar>

#include "support/windows/wide_text.h"

namespace lw {

bool StartedByTheIde() {
    wchar_t* block = GetEnvironmentStringsW();
    if (block == nullptr) {
        return false;
    }
    bool found = false;
    // NAME=value entries one after another, each ended by a NUL; an empty one ends the block.
    for (const wchar_t* entry = block; *entry != L'\0' && !found; entry += wcslen(entry) + 1) {
        // The match ignores case and looks at the first eight characters, so any variable whose
        // name starts with PB_TOOL_ counts.
        found = _wcsnicmp(entry, L"PB_TOOL_", 8) == 0;
    }
    FreeEnvironmentStringsW(block);
    return found;
}

std::string EnvironmentValue(const char* name) {
    if (name == nullptr) {
        return std::string();
    }
    const std::wstring wideName = WideFromUtf8(name);
    // With no buffer, the call gives the size including the closing NUL, so 0 means the variable
    // is unset.
    const DWORD needed = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (needed == 0) {
        return std::string();
    }
    std::wstring value(needed, L'\0');
    const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), needed);
    // On success the length leaves out the NUL, so "abc" needs 4 and reads 3; in any other case
    // the text comes back empty.
    value.resize(length < needed ? length : 0);
    return Utf8FromWide(value);
}

}  // namespace lw
