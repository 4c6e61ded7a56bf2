#include "print/windows_devices/output_file.h"

#include <windows.h>

#include <utility>
#include <vector>

#include "print/platform_surface.h"
#include "support/windows/standard_handles.h"
#include "support/windows/system_error_text.h"
#include "support/windows/wide_text.h"

namespace lw::windows_devices {

namespace {

// The longest name a folder entry may have.
constexpr size_t kLongestName = 255;
// Keeps the temporary file's name within that limit.
constexpr size_t kLongestNameInTemporary = 64;
constexpr int kTemporaryNameAttempts = 100;
constexpr DWORD kCopyBlockSize = 64 * 1024;
// Characters that no file name holds; a colon would name a stream of a file.
constexpr wchar_t kNotInFileNames[] = L"<>:\"|?*";
constexpr wchar_t kDeviceNamespace[] = L"\\\\.\\";

// `path` made absolute; a reserved device name such as NUL becomes \\.\NUL.
// Empty when it cannot be.
std::wstring FullPath(const std::wstring& path) {
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return L"";
    }
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) {
        return L"";
    }
    full.resize(length);
    return full;
}

bool CanNameFile(const std::wstring& name) {
    if (name.empty() || name.size() > kLongestName ||
        name.find_first_of(kNotInFileNames) != std::wstring::npos) {
        return false;
    }
    for (const wchar_t c : name) {
        if (c < L' ') {
            return false;
        }
    }
    return true;
}

// A finished job always has bytes; an empty file means the driver wrote
// elsewhere, and must not replace anything.
bool HoldsDocument(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA attributes;
    return GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes) != 0 &&
           (attributes.nFileSizeHigh != 0 || attributes.nFileSizeLow != 0);
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {}

OutputFile::~OutputFile() {
    AbandonJob();
}

std::nullopt_t OutputFile::Fail(DWORD error) {
    error_ = error;
    return std::nullopt;
}

std::string OutputFile::FailureReason() const {
    if (error_ == ERROR_SUCCESS) {
        return "";
    }
    const std::string target =
        path_ == kStandardOutputPath ? "standard output" : "\"" + path_ + "\"";
    return "cannot write " + target + ": " + SystemErrorText(error_);
}

std::optional<std::wstring> OutputFile::BeginJob() {
    AbandonJob();
    error_ = ERROR_SUCCESS;
    if (path_.empty()) {
        return std::nullopt;
    }
    if (path_ == kStandardOutputPath) {
        const HANDLE output = StandardHandle(STD_OUTPUT_HANDLE);
        return output == nullptr ? Fail(ERROR_INVALID_HANDLE) : BeginCopyingJob(output, false);
    }
    const std::wstring target = FullPath(WideFromUtf8(path_));
    if (target.empty()) {
        return Fail(GetLastError());
    }
    if (target.starts_with(kDeviceNamespace)) {
        const HANDLE device =
            CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        return device == INVALID_HANDLE_VALUE ? Fail(GetLastError())
                                              : BeginCopyingJob(device, true);
    }
    const DWORD attributes = GetFileAttributesW(target.c_str());
    // A folder could never be replaced by the finished file, and a read-only
    // file is one the user asked not to be changed.
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    return BeginReplacingJob(target);
}

std::optional<std::wstring> OutputFile::BeginReplacingJob(const std::wstring& target) {
    // Beside the target, so that the finished file can be renamed over it.
    const size_t separator = target.find_last_of(L"\\/");
    const std::wstring folder = target.substr(0, separator + 1);
    const std::wstring name = target.substr(folder.size());
    // The driver opens the file by name, so it must fit a plain path; a name
    // no file can have could never be finished.
    if (!CanNameFile(name)) {
        return Fail(ERROR_INVALID_NAME);
    }
    if (target.size() >= MAX_PATH) {
        return Fail(ERROR_FILENAME_EXCED_RANGE);
    }
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        // Always a new file: Wine's driver does not cut an existing file short.
        std::wstring candidate = folder + name.substr(0, kLongestNameInTemporary) + L"." +
                                 std::to_wstring(GetCurrentProcessId()) + L"-" +
                                 std::to_wstring(jobsBegun_ + attempt) + L".part";
        if (candidate.size() >= MAX_PATH) {
            return Fail(ERROR_FILENAME_EXCED_RANGE);
        }
        const HANDLE file = CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            temporaryPath_ = std::move(candidate);
            targetPath_ = target;
            ++jobsBegun_;
            return temporaryPath_;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) {
            return Fail(GetLastError());
        }
    }
    return Fail(ERROR_FILE_EXISTS);
}

std::optional<std::wstring> OutputFile::BeginCopyingJob(HANDLE destination, bool owned) {
    copyDestination_ = destination;
    ownsCopyDestination_ = owned;
    wchar_t folder[MAX_PATH + 1];
    wchar_t file[MAX_PATH];
    const DWORD folderLength = GetTempPathW(MAX_PATH + 1, folder);
    if (folderLength == 0 || folderLength > MAX_PATH ||
        GetTempFileNameW(folder, L"lw", 0, file) == 0) {
        const DWORD error = GetLastError();
        AbandonJob();
        return Fail(error);
    }
    temporaryPath_ = file;
    ++jobsBegun_;
    return temporaryPath_;
}

bool OutputFile::CopyDocument() const {
    const HANDLE document = CreateFileW(temporaryPath_.c_str(), GENERIC_READ, FILE_SHARE_READ,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (document == INVALID_HANDLE_VALUE) {
        return false;
    }
    std::vector<char> block(kCopyBlockSize);
    bool copied = true;
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(document, block.data(), kCopyBlockSize, &read, nullptr)) {
            copied = false;
            break;
        }
        if (read == 0) {
            break;
        }
        if (!WriteBytes(copyDestination_, {block.data(), read})) {
            copied = false;
            break;
        }
    }
    CloseHandle(document);
    return copied;
}

bool OutputFile::EndJob() {
    bool delivered = false;
    if (temporaryPath_.empty() || !HoldsDocument(temporaryPath_)) {
        Fail(ERROR_NO_DATA);  // the driver wrote nothing there
    } else if (copyDestination_ != nullptr) {
        delivered = CopyDocument();
        if (!delivered) {
            Fail(GetLastError());
        }
    } else if (MoveFileExW(temporaryPath_.c_str(), targetPath_.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
        delivered = true;
        temporaryPath_.clear();  // it is the target now
    } else {
        Fail(GetLastError());
    }
    AbandonJob();
    return delivered;
}

void OutputFile::AbandonJob() {
    if (!temporaryPath_.empty()) {
        DeleteFileW(temporaryPath_.c_str());
        temporaryPath_.clear();
    }
    targetPath_.clear();
    if (ownsCopyDestination_) {
        CloseHandle(copyDestination_);
    }
    copyDestination_ = nullptr;
    ownsCopyDestination_ = false;
}

}  // namespace lw::windows_devices
