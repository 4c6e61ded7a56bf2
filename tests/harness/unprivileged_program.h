// The program as an unprivileged user runs it, for tests about files whose
// rights stop that user. A test run by root runs it as the user "nobody",
// whom rights stop as they stop anyone but root; any other test runs it as
// its own user. "nobody" may not enter the build folder (a checkout in a home
// folder only its owner enters), so it gets a copy of the program and its
// dialog module in a folder of its own that every user may enter.
#pragma once

#include <sys/types.h>

#include <string>

namespace lw::test {

class UnprivilegedProgram {
  public:
    UnprivilegedProgram();
    ~UnprivilegedProgram();
    UnprivilegedProgram(const UnprivilegedProgram&) = delete;
    UnprivilegedProgram& operator=(const UnprivilegedProgram&) = delete;

    // Why the program cannot be run so here; empty when it can. A test that
    // finds a reason skips with it.
    const std::string& Problem() const { return problem_; }
    // The program to run.
    const std::string& Path() const { return program_; }
    // Whether it runs as another user, as Uid() and Gid().
    bool AsOtherUser() const { return asOtherUser_; }
    uid_t Uid() const { return uid_; }
    gid_t Gid() const { return gid_; }
    // The shell words that run a command as that user: empty when it is the
    // test's own.
    std::string ShellPrefix() const;

  private:
    std::string problem_;
    std::string program_;
    std::string copyFolder_;  // removed with the object
    bool asOtherUser_ = false;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
};

}  // namespace lw::test
