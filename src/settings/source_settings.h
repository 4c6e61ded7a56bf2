// Settings that the IDE keeps inside the source file as comment lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lw {

struct SourceSettings {
    std::string EnableBuildCount;
    std::string Markers;
};

// Reads every line of the file at `fileName`; the last occurrence of each setting wins.
void ReadSourceSettings(const std::string& fileName, SourceSettings& settings);

// The comma-separated marker lines of the source settings, taken one at a
// time in the order written; past the last field every marker is 0.
class MarkerList {
  public:
    explicit MarkerList(std::string_view markers);
    // The integer value of the next field, truncated to 32 bits.
    int32_t TakeNext();

  private:
    std::string_view rest_;
    bool exhausted_ = false;
};

}  // namespace lw
