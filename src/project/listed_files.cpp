/*
 * Turns a parsed project's file names into ListedFile records, and recognises project and source
 * files by their extensions. ListedFiles cleans each name against the project file's folder and
 * sorts the file into source, other, missing or outside the folder. It drops any later name that
 * cleans to a path already listed. ProjectTitle and the two path tests share HasExtension.
 */
#include "project/listed_files.h"

#include <algorithm>
#include <unordered_set>

#include "support/native_file.h"
#include "support/text.h"

namespace lw {

namespace {

bool HasExtension(std::string_view name, std::string_view extension) {
    // The name must be strictly longer than the extension, so a bare ".pb" is not a source:
    // something has to come before the extension.
    return name.size() > extension.size() &&
           SameIgnoringAsciiCase(name.substr(name.size() - extension.size()), extension);
}

}  // namespace

std::vector<ListedFile> ListedFiles(const std::string& projectPath, const ProjectFile& project) {
    const std::string folder(FolderPart(projectPath));
    std::vector<ListedFile> files;
    std::unordered_set<std::string> listed;
    for (const std::string& name : project.files) {
        ListedFile file;
        file.listedPath = CleanRelativePath(name);
        // CleanRelativePath gave nothing for this name, so the name is kept as the project wrote
        // it and the file is never opened.
        if (file.listedPath.empty()) {
            // Named as the project wrote it, with the book's separators.
            file.listedPath = ReplaceAll(name, "\\", "/");
            file.kind = ListedFileKind::OutsideFolder;
        } else {
            file.path = folder + file.listedPath;
            if (!IsSourcePath(file.listedPath)) {
                file.kind = ListedFileKind::Other;
            } else if (std::string why = NativeFile::WhyNotOpened(file.path); !why.empty()) {
                file.kind = ListedFileKind::Missing;
                file.problem = std::move(why);
            }
        }
        // Duplicates are judged on listedPath, so two spellings that clean to the same path count
        // once, and the first keeps its place.
        if (listed.insert(file.listedPath).second) {
            files.push_back(std::move(file));
        }
    }
    return files;
}

std::string ProjectTitle(const std::string& projectPath, const ProjectFile& project) {
    if (!project.name.empty()) {
        return project.name;
    }
    std::string_view name = FileNamePart(projectPath);
    if (HasExtension(name, ".pbp")) {
        // Four characters, the length of ".pbp". The match ignores case, so "Shop.PBP" gives
        // "Shop".
        name.remove_suffix(4);
    }
    return std::string(name);
}

bool IsProjectPath(std::string_view path) {
    return HasExtension(FileNamePart(path), ".pbp");
}

bool IsSourcePath(std::string_view path) {
    const std::string_view name = FileNamePart(path);
    return HasExtension(name, ".pb") || HasExtension(name, ".pbi") || HasExtension(name, ".pbf");
}

}  // namespace lw
