#include "support/environment.h"

#include <windows.h>

#include "support/windows/wide_text.h"

namespace lw {

std::string EnvironmentValue(const char* name) {
    if (name == nullptr) {
        return std::string();
    }
    const std::wstring wideName = WideFromUtf8(name);
    const DWORD needed = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (needed == 0) {
        return std::string();
    }
    std::wstring value(needed, L'\0');
    const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), needed);
    value.resize(length < needed ? length : 0);
    return Utf8FromWide(value);
}

}  // namespace lw
