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

// The volume and file index of the file open as `handle`.
std::optional<FileIdentity> IdentityOfHandle(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(handle) != FILE_TYPE_DISK || GetFileInformationByHandle(handle, &info) == 0) {
        return std::nullopt;
    }
    return FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

// The volume and file index of what `path` names, following links.
std::optional<FileIdentity> IdentityOf(const std::string& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    // Asking for no access still opens a file others hold; a folder needs the
    // backup-semantics flag.
    const HANDLE handle = CreateFileW(WideFromUtf8(path).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    const std::optional<FileIdentity> identity = IdentityOfHandle(handle);
    CloseHandle(handle);
    return identity;
}

bool SameIdentity(const std::optional<FileIdentity>& a, const std::optional<FileIdentity>& b) {
    return a && b && a->volume == b->volume && a->indexHigh == b->indexHigh &&
           a->indexLow == b->indexLow;
}

}  // namespace

bool NamesSameFile(const std::string& first, const std::string& second) {
    return SameIdentity(IdentityOf(first), IdentityOf(second));
}

bool StandardOutputIsFile(const std::string& path) {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE) {
        return false;
    }
    return SameIdentity(IdentityOfHandle(output), IdentityOf(path));
}

}  // namespace lw
