// A temporary file of the program's own, for data too large to keep in
// memory: written through once, then read back from its start. No other
// program finds it by name, and the system removes it when it is closed,
// however the program ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace lw {

class ScratchFile {
  public:
    // A new empty file in the system's temporary folder; none when it cannot
    // be made, `whyNot` then telling why in the system's words.
    static std::unique_ptr<ScratchFile> Create(std::string& whyNot);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Appends `bytes`; false when they could not all be written, FailureReason
    // then telling why.
    bool Write(std::string_view bytes);
    // Turns to reading from the start; false when it cannot.
    bool Rewind();
    // Up to `capacity` bytes into `buffer`: how many arrived, 0 at the end or
    // after a failed read.
    size_t Read(char* buffer, size_t capacity);
    const std::string& FailureReason() const { return failureReason_; }

  private:
    explicit ScratchFile(intptr_t handle) : handle_(handle) {}
    intptr_t handle_;
    std::string failureReason_;
};

}  // namespace lw
