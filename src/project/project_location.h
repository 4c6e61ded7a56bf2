// Which project file a folder named as the source stands for. The IDE names
// the current project to its tools by its folder (%PROJECT) on the command
// line and by its file (PB_TOOL_Project) in their environment.
#pragma once

#include <string>

namespace lw {

struct ProjectChoice {
    std::string path;     // the project file; empty when there is none to choose
    std::string problem;  // why not
};

// `ideProject` (the IDE's current project file, empty when none) when it lies
// in `folder`; else the only project file in `folder`.
ProjectChoice ProjectInFolder(const std::string& folder, const std::string& ideProject);

}  // namespace lw
