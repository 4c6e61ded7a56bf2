// Where the printer's driver writes a job that prints into a file (OUTPUT=).
// A file is replaced only by a complete job: the driver writes a new
// temporary file beside it, renamed over it once the job has ended well, so a
// failed job leaves nothing behind and an older file is replaced whole. A
// device (NUL, COM1, a pipe, any path under \\.\) would be destroyed by
// replacing it, and standard output ("-") cannot be replaced at all: the
// driver writes a temporary file, and the finished document is copied into
// the device or standard output.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace lw::windows_devices {

class OutputFile {
  public:
    // `path` as the command line gave it, in UTF-8.
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Prepares a job: the absolute path for the driver to write to (the
    // spooler does not share the program's current folder). None when the job
    // cannot begin: the target is a folder, a name no file can have, a device
    // that cannot be opened, or there is no standard output.
    std::optional<std::wstring> BeginJob();
    // Delivers what the driver has finished writing. False when it cannot be
    // delivered; nothing of the job is then left.
    bool EndJob();
    // Drops an unfinished job, leaving nothing of it behind.
    void AbandonJob();
    // Why the last BeginJob or EndJob that failed failed; empty when it
    // did not or the system gave no reason.
    std::string FailureReason() const;
    // The path as it was given.
    const std::string& Path() const { return path_; }

  private:
    // Keeps `error` as why the job failed; gives no path for the driver.
    std::nullopt_t Fail(DWORD error);
    std::optional<std::wstring> BeginReplacingJob(const std::wstring& target);
    // `destination` is closed with the job when `owned`.
    std::optional<std::wstring> BeginCopyingJob(HANDLE destination, bool owned);
    bool CopyDocument() const;

    std::string path_;
    std::wstring temporaryPath_;
    std::wstring targetPath_;           // the file the finished document replaces
    HANDLE copyDestination_ = nullptr;  // or where it is copied to
    bool ownsCopyDestination_ = false;
    int32_t jobsBegun_ = 0;
    DWORD error_ = ERROR_SUCCESS;
};

}  // namespace lw::windows_devices
