// A PureBasic project file (.pbp): the XML the IDE writes for a project, of
// which printing needs the project's name and the files it lists, in the
// order of the IDE's project panel.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

struct ProjectFile {
    // The name given in the project's options; empty when it has none.
    std::string name;
    // Each listed file's name as written (relative to the project file's
    // folder, with "\" or "/"), in the order listed.
    std::vector<std::string> files;
};

// The project, or why there is none: a file that cannot be read, or is not
// well-formed XML ("mismatched tag at line 7, column 4"), or is XML of
// another kind.
struct ProjectReading {
    std::optional<ProjectFile> project;
    std::string problem;
};

ProjectReading ReadProjectFile(const std::string& path);
// The same from the file's bytes.
ProjectReading ParseProjectText(std::string_view xml);

}  // namespace lw
