// The files a project lists, as a book of its sources prints them: where each
// is read, and whether it prints.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "project/project_file.h"

namespace lw {

enum class ListedFileKind {
    Source,         // a PureBasic source (.pb, .pbi, .pbf) that can be read: printed
    Other,          // a file of another kind: named in the contents only
    Missing,        // a source that cannot be read
    OutsideFolder,  // named outside the project file's folder tree: never read
};

struct ListedFile {
    // As the project lists it, with "/" between folders and nothing that
    // climbs or stays: "lib/stock.pbi".
    std::string listedPath;
    // Where it is read: the project file's folder, then `listedPath`.
    std::string path;
    ListedFileKind kind = ListedFileKind::Source;
    // Why a missing source cannot be read, in the system's words.
    std::string problem;
};

// Each file the project lists, once, in the project's order.
std::vector<ListedFile> ListedFiles(const std::string& projectPath, const ProjectFile& project);

// The name the project gives itself, or its file's name without ".pbp".
std::string ProjectTitle(const std::string& projectPath, const ProjectFile& project);

// Whether `path` names a project file: its name ends in ".pbp", in any case.
bool IsProjectPath(std::string_view path);
// Whether `path` names a PureBasic source: ".pb", ".pbi" or ".pbf", in any case.
bool IsSourcePath(std::string_view path);

}  // namespace lw
