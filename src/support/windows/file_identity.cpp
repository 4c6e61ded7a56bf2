#include "support/file_identity.h"

#include <windows.h>

#include <optional>

#include "support/windows/wide_text.h"

namespace lw {

namespace {

struct FileIdentity {
    DWORD volume;
    DWORD indexHigh;
    DWORD indexLow;
};

// The volume and file index of what `path` names, following links.
std::optional<FileIdentity> IdentityOf(const std::string& path) {
    // Asking for no access still opens a file others hold; a folder needs the
    // backup-semantics flag.
    const HANDLE handle =
        CreateFileW(WideFromUtf8(path).c_str(), 0,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileInformationByHandle(handle, &info) != 0;
    CloseHandle(handle);
    if (!known) {
        return std::nullopt;
    }
    return FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

}  // namespace

bool NamesSameFile(const std::string& first, const std::string& second) {
    if (first.empty() || second.empty()) {
        return false;
    }
    const std::optional<FileIdentity> a = IdentityOf(first);
    const std::optional<FileIdentity> b = IdentityOf(second);
    return a && b && a->volume == b->volume && a->indexHigh == b->indexHigh &&
           a->indexLow == b->indexLow;
}

}  // namespace lw
