/*
 * Polls the spooler for one job's status until the job stops being queued, so a caller can tell
 * whether a spooled job ended well. StateOf reads the job's level-1 record with two GetJobW calls,
 * the first for its size and the second for the data, and WaitForSpooledJob calls it every 100 ms.
 * A failed job is deleted before the printer handle is closed.
 */
#include "print/windows_devices/spooled_job.h"

#include <windows.h>
#include <winspool.h>

#include <vector>

namespace lw::windows_devices {

namespace {

constexpr DWORD kPollMilliseconds = 100;
// StateOf tests these bits before the finished ones, so a job with both an error bit and a printed
// bit counts as failed.
constexpr DWORD kFailedStatus = JOB_STATUS_ERROR | JOB_STATUS_DELETING | JOB_STATUS_DELETED;
constexpr DWORD kFinishedStatus = JOB_STATUS_PRINTED | JOB_STATUS_COMPLETE;

enum class JobState { Queued, Finished, Failed };

JobState StateOf(HANDLE printer, DWORD jobId) {
    DWORD needed = 0;
    // The sizing call passes no buffer; a zero size in return is taken to mean the job is no
    // longer in the queue.
    GetJobW(printer, jobId, 1, nullptr, 0, &needed);
    if (needed == 0) {
        return JobState::Finished;  // no longer in the queue
    }
    std::vector<BYTE> record(needed);
    if (!GetJobW(printer, jobId, 1, record.data(), needed, &needed)) {
        return JobState::Finished;  // it left the queue in between
    }
    const DWORD status = reinterpret_cast<const JOB_INFO_1W*>(record.data())->Status;
    if ((status & kFailedStatus) != 0) {
        return JobState::Failed;
    }
    return (status & kFinishedStatus) != 0 ? JobState::Finished : JobState::Queued;
}

}  // namespace

bool WaitForSpooledJob(const std::wstring& printerName, int32_t jobId) {
    HANDLE printer = nullptr;
    std::wstring name = printerName;
    if (!OpenPrinterW(name.data(), &printer, nullptr)) {
        return true;
    }
    const auto job = static_cast<DWORD>(jobId);
    JobState state = StateOf(printer, job);
    // The loop has no time limit: a job that stays queued keeps it polling.
    while (state == JobState::Queued) {
        Sleep(kPollMilliseconds);
        state = StateOf(printer, job);
    }
    if (state == JobState::Failed) {
        SetJobW(printer, job, 0, nullptr, JOB_CONTROL_DELETE);
    }
    ClosePrinter(printer);
    return state == JobState::Finished;
}

}  // namespace lw::windows_devices
