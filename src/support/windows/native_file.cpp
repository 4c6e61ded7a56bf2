/*
 * Wraps a Windows file handle for reading regular files. The handle is stored as an intptr_t and
 * turned back into a HANDLE on each call. OpenRegular and WhyNotOpened make the same open, so the
 * reason reported for a failure matches what the open met. NativePathSize looks at a path without
 * opening it.
 */
#include "support/native_file.h"

#include <windows.h>

#include <algorithm>

#include "support/windows/system_error_text.h"
#include "support/windows/wide_text.h"

namespace lw {

namespace {

HANDLE AsHandle(intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

}  // namespace

std::unique_ptr<NativeFile> NativeFile::OpenRegular(const std::string& path) {
    if (!IsUsablePath(path)) {
        return nullptr;
    }
    // Others may read it meanwhile, but not write it; a folder cannot be
    // opened this way at all.
    const HANDLE handle = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    // The object owns the handle from here on, so the early return below closes it through the
    // destructor.
    std::unique_ptr<NativeFile> file(new NativeFile(reinterpret_cast<intptr_t>(handle)));
    // A pipe or a device (CON, NUL, COM1) would hang or never end.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        return nullptr;
    }
    return file;
}

std::string NativeFile::WhyNotOpened(const std::string& path) {
    if (!IsUsablePath(path)) {
        return WhyPathIsUnusable(path);
    }
    const std::wstring wide = WideFromUtf8(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    // A folder is recognised by its attributes before the open, which would fail on it anyway.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return "it is a folder";
    }
    const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return SystemErrorText(GetLastError());
    }
    const bool disk = GetFileType(handle) == FILE_TYPE_DISK;
    CloseHandle(handle);
    // An empty reason means the path would open as a regular file.
    return disk ? "" : "it is not a regular file";
}

NativeFile::~NativeFile() {
    CloseHandle(AsHandle(handle_));
}

size_t NativeFile::Read(char* buffer, size_t capacity) {
    // Each read asks for at most 2^30 bytes, which fits a DWORD. A failed read returns 0, the same
    // as the end of the file.
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(capacity, 1u << 30));
    DWORD got = 0;
    if (!::ReadFile(AsHandle(handle_), buffer, wanted, &got, nullptr)) {
        return 0;
    }
    return got;
}

int64_t NativeFile::Size() const {
    LARGE_INTEGER size;
    // -1 stands for a size that cannot be read.
    if (!GetFileSizeEx(AsHandle(handle_), &size)) {
        return -1;
    }
    return size.QuadPart;
}

std::optional<int64_t> NativeFile::ModifiedSeconds() const {
    FILETIME written;
    if (!GetFileTime(AsHandle(handle_), nullptr, nullptr, &written)) {
        return std::nullopt;
    }
    // 100-nanosecond intervals since 1601-01-01 UTC.
    constexpr int64_t kIntervalsPerSecond = 10000000;
    constexpr int64_t kSecondsFrom1601To1970 = 11644473600;
    const int64_t intervals = static_cast<int64_t>(
        (static_cast<uint64_t>(written.dwHighDateTime) << 32) | written.dwLowDateTime);
    // For example, 116444736000000000 intervals is 11644473600 seconds, which gives 0, the start
    // of 1970.
    return intervals / kIntervalsPerSecond - kSecondsFrom1601To1970;
}

int64_t NativePathSize(const std::string& path) {
    if (!IsUsablePath(path)) {
        return -1;
    }
    std::wstring wide = WideFromUtf8(path);
    // A drive: its letter and a colon, with or without a separator.
    if ((wide.size() == 2 || (wide.size() == 3 && IsSeparator(wide[2]))) && wide[1] == L':') {
        const UINT type = GetDriveTypeW((wide.substr(0, 2) + L"\\").c_str());
        return type != DRIVE_UNKNOWN && type != DRIVE_NO_ROOT_DIR ? -2 : -1;
    }
    // Trailing separators are dropped, so "dir\" is asked as "dir"; a path made only of separators
    // becomes empty.
    while (!wide.empty() && IsSeparator(wide.back())) {
        wide.pop_back();
    }
    if (wide.empty()) {
        return -1;
    }
    // Asked by name, never by a directory search, in which * and ? would
    // match some other file.
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) {
        return -1;
    }
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return -2;
    }
    // The size joins the two 32-bit halves.
    return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace lw
