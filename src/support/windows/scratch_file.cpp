/*
 * Makes an anonymous temporary file that is written, rewound and read back through one handle.
 * Failures of those calls leave the system's text in failureReason_, while Create returns its
 * reason through whyNot.
 */
#include "support/scratch_file.h"

#include <windows.h>

#include <algorithm>

#include "support/windows/system_error_text.h"

namespace lw {

namespace {

HANDLE AsHandle(intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

std::unique_ptr<ScratchFile> ScratchFile::Create(std::string& whyNot) {
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    // With a unique number of 0, GetTempFileNameW creates the empty file itself, which is why the
    // open below uses TRUNCATE_EXISTING.
    if (GetTempPathW(MAX_PATH + 1, folder) == 0 || GetTempFileNameW(folder, L"lwx", 0, name) == 0) {
        whyNot = SystemErrorText(GetLastError());
        return nullptr;
    }
    // Opened by no one else, and deleted by the system with the last handle.
    const HANDLE handle =
        CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        whyNot = SystemErrorText(GetLastError());
        // Removes the file that GetTempFileNameW created, since no delete-on-close handle exists
        // for it.
        DeleteFileW(name);
        return nullptr;
    }
    return std::unique_ptr<ScratchFile>(new ScratchFile(reinterpret_cast<intptr_t>(handle)));
}

ScratchFile::~ScratchFile() {
    CloseHandle(AsHandle(handle_));
}

bool ScratchFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        // Each call writes at most 2^30 bytes, which fits a DWORD. The loop moves past what was
        // put until everything is written.
        const DWORD wanted = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
        DWORD put = 0;
        if (!WriteFile(AsHandle(handle_), bytes.data(), wanted, &put, nullptr)) {
            failureReason_ = SystemErrorText(GetLastError());
            return false;
        }
        bytes.remove_prefix(put);
    }
    return true;
}

bool ScratchFile::Rewind() {
    LARGE_INTEGER start{};
    // Reading after writing needs the position back at 0.
    if (!SetFilePointerEx(AsHandle(handle_), start, nullptr, FILE_BEGIN)) {
        failureReason_ = SystemErrorText(GetLastError());
        return false;
    }
    return true;
}

size_t ScratchFile::Read(char* buffer, size_t capacity) {
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(capacity, 1u << 30));
    DWORD got = 0;
    if (!ReadFile(AsHandle(handle_), buffer, wanted, &got, nullptr)) {
        failureReason_ = SystemErrorText(GetLastError());
        return 0;
    }
    return got;
}

}  // namespace lw
