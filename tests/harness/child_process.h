// A program started by a test, with variables of the test's choosing, that is
// waited for with a time limit and killed if it outlives its test.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lw::test {

class ChildProcess {
  public:
    // Runs `arguments` (the program first, found on PATH) in `folder`, with the
    // test's environment changed by `variables` (an empty value removes the
    // variable); standard error goes into the file `errorFile`, standard
    // output nowhere.
    ChildProcess(const std::vector<std::string>& arguments, const std::string& folder,
                 const std::map<std::string, std::string>& variables,
                 const std::string& errorFile = "/dev/null");
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    // The exit status once the program has ended within `patience`; none
    // while it still runs (or when it was killed by a signal).
    std::optional<int> WaitForExit(std::chrono::milliseconds patience);
    bool Running();

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

}  // namespace lw::test
