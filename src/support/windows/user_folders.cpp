#include "support/user_folders.h"

#include <shlobj.h>
#include <windows.h>

#include "support/windows/wide_text.h"

namespace lw {

// The roaming application-data folder, where the IDE keeps its preferences.
std::string ApplicationDataFolder() {
    wchar_t folder[MAX_PATH];
    if (SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK) {
        return std::string();
    }
    std::string path = Utf8FromWide(folder);
    if (!path.empty() && path.back() != '\\') {
        path += '\\';
    }
    return path;
}

std::string IdeOwnPreferencesPath() {
    return std::string();
}

}  // namespace lw
