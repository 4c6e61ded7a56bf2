/*
 * Lists the names in a folder as UTF-8 through a wildcard search, leaving out the dot entries.
 */
#include "support/folder_entries.h"

#include <windows.h>

#include "support/windows/wide_text.h"

namespace lw {

std::vector<std::string> FolderEntries(const std::string& path) {
    std::vector<std::string> names;
    std::wstring pattern = WideFromUtf8(path);
    // A backslash is added only when none ends the path: "C:\src" searches "C:\src\*", and an
    // empty path searches "*".
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') {
        pattern += L'\\';
    }
    pattern += L'*';
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
    // A missing or unreadable folder gives the same empty list as an empty folder.
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::wstring_view name = entry.cFileName;
        if (name != L"." && name != L"..") {
            names.push_back(Utf8FromWide(name));
        }
    } while (FindNextFileW(search, &entry) != 0);
    FindClose(search);
    return names;
}

}  // namespace lw
