/*
 * Copies standard input into a temporary file so it can be opened by path. path_ holds that path
 * only on success, and failureReason_ holds the reason otherwise. The destructor deletes the file.
 */
#include "support/standard_input_copy.h"

#include <windows.h>

#include <vector>

#include "support/windows/system_error_text.h"
#include "support/windows/wide_text.h"

namespace lw {

namespace {

// Copies everything `from` holds into `to`; the error of the first failure, or 0.
DWORD CopyToEnd(HANDLE from, HANDLE to) {
    // Copies 64 KiB at a time until a read gives nothing.
    std::vector<char> block(1 << 16);
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(from, block.data(), static_cast<DWORD>(block.size()), &got, nullptr)) {
            const DWORD error = GetLastError();
            // A pipe whose writer has gone is at its end.
            return error == ERROR_BROKEN_PIPE ? 0 : error;
        }
        if (got == 0) {
            return 0;
        }
        DWORD put = 0;
        if (!WriteFile(to, block.data(), got, &put, nullptr) || put != got) {
            return GetLastError();
        }
    }
}

}  // namespace

StandardInputCopy::StandardInputCopy() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (input == nullptr || input == INVALID_HANDLE_VALUE) {
        failureReason_ = "there is no standard input";
        return;
    }
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    // GetTempFileNameW creates the empty file, so it is opened with TRUNCATE_EXISTING and no
    // sharing while the copy is written.
    if (GetTempPathW(MAX_PATH + 1, folder) == 0 || GetTempFileNameW(folder, L"lws", 0, name) == 0) {
        failureReason_ =
            "cannot make a temporary file for standard input: " + SystemErrorText(GetLastError());
        return;
    }
    const HANDLE copy = CreateFileW(name, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                    FILE_ATTRIBUTE_TEMPORARY, nullptr);
    // The file is not delete-on-close, because the handle closes here and the file has to stay
    // until the destructor.
    DWORD error = copy == INVALID_HANDLE_VALUE ? GetLastError() : CopyToEnd(input, copy);
    // A failed close counts only when the copy itself went well, so the first error is the one
    // reported.
    if (copy != INVALID_HANDLE_VALUE && !CloseHandle(copy) && error == 0) {
        error = GetLastError();
    }
    if (error != 0) {
        failureReason_ = "cannot copy standard input: " + SystemErrorText(error);
        // path_ stays empty, so the destructor has nothing to delete.
        DeleteFileW(name);
        return;
    }
    path_ = Utf8FromWide(name);
}

StandardInputCopy::~StandardInputCopy() {
    if (!path_.empty()) {
        DeleteFileW(WideFromUtf8(path_).c_str());
    }
}

}  // namespace lw
