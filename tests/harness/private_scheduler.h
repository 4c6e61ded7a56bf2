// A CUPS scheduler of the test's own (see the private-cups script beside
// this file), started for one test and stopped after it. Clients of this
// process reach it through CUPS_SERVER; the user's and the system's default
// printer settings are kept out of the way.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "harness/poppler.h"

namespace lw::test {

class PrivateScheduler {
  public:
    PrivateScheduler();
    ~PrivateScheduler();
    PrivateScheduler(const PrivateScheduler&) = delete;
    PrivateScheduler& operator=(const PrivateScheduler&) = delete;

    // Empty when the scheduler runs with its queue; else why it cannot.
    const std::string& Problem() const { return problem_; }
    const std::string& Queue() const { return queue_; }
    const std::string& Folder() const { return folder_.Path(); }

    // Stops the scheduler's process (SIGSTOP): it still accepts connections
    // but answers nothing.
    void Pause();
    void Stop();
    // The PDF files cups-pdf has written, once no job is left to print.
    std::vector<std::string> WaitForPrintedFiles(std::chrono::seconds patience) const;
    // The scheduler's error log, to explain a failure.
    std::string ErrorLog() const;
    // The attributes of the newest job on any queue, printed or not, each as
    // IPP writes it in text ("copies" -> "2"); none when there is no job.
    std::map<std::string, std::string> NewestJobAttributes() const;

  private:
    int RunScript(const std::string& command) const;

    TemporaryFolder folder_;
    std::string queue_;
    pid_t pid_ = -1;
    std::string problem_;
};

}  // namespace lw::test
