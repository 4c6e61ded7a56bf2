// Settings that the IDE keeps inside the source file as comment lines.
#pragma once

#include <string>

namespace lw {

struct SourceSettings {
    std::string EnableBuildCount;
    std::string Markers;
};

// Reads every line of the file at `fileName`; the last occurrence of each setting wins.
void ReadSourceSettings(const std::string& fileName, SourceSettings& settings);

}  // namespace lw
