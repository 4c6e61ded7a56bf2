/*
 * Turns a Windows error code into the system's message as UTF-8.
 */
#include "support/windows/system_error_text.h"

#include "support/windows/wide_text.h"

namespace lw {

std::string SystemErrorText(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // The system allocates the buffer; a failed lookup leaves length 0 and the buffer null.
    std::wstring text(buffer != nullptr ? buffer : L"", length);
    LocalFree(buffer);
    // For example, "Access is denied.\r\n" becomes "Access is denied".
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' ||
                             text.back() == L' ' || text.back() == L'.')) {
        text.pop_back();
    }
    return text.empty() ? "error " + std::to_string(error) : Utf8FromWide(text);
}

}  // namespace lw
