// The source read from standard input ("-" for its name). The run reads its
// source twice, once for its settings lines and once to print it, and a pipe
// can be read only once: so standard input is first copied whole into a
// temporary file, which goes when the copy does.
#pragma once

#include <string>

namespace lw {

class StandardInputCopy {
  public:
    // Reads standard input to its end into a new temporary file.
    StandardInputCopy();
    ~StandardInputCopy();
    StandardInputCopy(const StandardInputCopy&) = delete;
    StandardInputCopy& operator=(const StandardInputCopy&) = delete;

    // The file that holds what was read; empty when it could not be made.
    const std::string& Path() const { return path_; }
    // Why the copy could not be made.
    const std::string& FailureReason() const { return failureReason_; }

  private:
    std::string path_;
    std::string failureReason_;
};

}  // namespace lw
