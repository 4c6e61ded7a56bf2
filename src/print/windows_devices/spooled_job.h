// A job that prints into a file may still be in the spooler's hands after
// EndDoc: a spooled printer's driver only queues the job, and the spooler
// writes the file afterwards. The file is complete once the job has left the
// queue.
#pragma once

#include <cstdint>
#include <string>

namespace lw::windows_devices {

// Waits until the spooler has finished job `jobId` of the printer called
// `printerName`: true once it is printed or gone from the queue; false when
// it failed or is being deleted, and it is then deleted so that it writes
// nothing later. True at once when the queue cannot be read.
bool WaitForSpooledJob(const std::wstring& printerName, int32_t jobId);

}  // namespace lw::windows_devices
