// Running the listwright program as a child of the test under a watchdog:
// killed once it runs past a time limit, with its exit status, its peak
// memory and its standard error; what it writes into a pipe or a FIFO is
// collected on a thread of the test's own. Also a fingerprint of a folder,
// to tell that a run left every file in it as it was.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "harness/unprivileged_program.h"

namespace lw::test {

struct ProgramLaunch {
    std::string folder;                    // the working folder
    std::vector<std::string> arguments;    // after the program's name
    std::vector<std::string> environment;  // NAME=value, over the test's own environment
    // Runs the program as an unprivileged user runs it; none: the build's own
    // program, as the test's user.
    const UnprivilegedProgram* unprivileged = nullptr;
    std::string errorFile;      // receives standard error
    int outputDescriptor = -1;  // standard output; -1: /dev/null
    long addressSpaceKiB = 0;   // the most memory it may map; 0: no limit
};

struct ProgramEnd {
    bool killedByWatchdog = false;
    int exitStatus = -1;  // when it exited
    int signal = 0;       // when a signal ended it
    long peakKiB = 0;     // the most memory it held at once
};

class WatchedProgram {
  public:
    explicit WatchedProgram(const ProgramLaunch& launch);
    ~WatchedProgram();
    WatchedProgram(const WatchedProgram&) = delete;
    WatchedProgram& operator=(const WatchedProgram&) = delete;

    pid_t Pid() const { return pid_; }
    // True once the program has ended; it has then been waited for.
    bool Ended();
    // Waits for its end; past `limit` from its start it is killed (SIGKILL).
    ProgramEnd Finish(std::chrono::seconds limit);

  private:
    void Reap(int status, long peakKiB);

    pid_t pid_ = -1;
    std::chrono::steady_clock::time_point started_;
    bool ended_ = false;
    ProgramEnd end_;
};

// Reads a pipe, or a FIFO opened without waiting for a writer, until the
// writer has gone. With `leaveEarly`, stops reading and closes it as soon as
// the first bytes came, as a reader does that has seen enough.
class Collector {
  public:
    Collector(int descriptor, bool leaveEarly);
    ~Collector();
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;

    // Waits until it has read what there is to read, and returns all of it.
    std::string Finish();

  private:
    void Read();

    int descriptor_;
    bool leaveEarly_;
    std::atomic<bool> stopping_ = false;
    std::string bytes_;
    std::thread thread_;
};

// What a folder holds, recursively: for a regular file its size, contents
// and modification time; for any entry its type, mode, device and link target.
using FolderFingerprint = std::map<std::string, std::string>;
FolderFingerprint FingerprintFolder(const std::string& folder);

}  // namespace lw::test
