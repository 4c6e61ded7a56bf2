/*
 * Picks the project file that a folder stands for. The IDE's current project wins when its folder
 * names the same file as the given folder. Otherwise the folder must hold exactly one .pbp entry;
 * finding none or several both give a problem and no path.
 */
#include "project/project_location.h"

#include <algorithm>

#include "project/listed_files.h"
#include "support/file_identity.h"
#include "support/folder_entries.h"
#include "support/text.h"
#include "support/user_folders.h"

namespace lw {

ProjectChoice ProjectInFolder(const std::string& folder, const std::string& ideProject) {
    if (!ideProject.empty()) {
        const std::string_view ideFolder = FolderPart(ideProject);
        // A project named without a folder lies in the current folder, so "." is compared instead.
        if (NamesSameFile(ideFolder.empty() ? "." : std::string(ideFolder), folder)) {
            return {ideProject, ""};
        }
    }
    std::vector<std::string> projects;
    for (const std::string& name : FolderEntries(folder)) {
        if (IsProjectPath(name)) {
            projects.push_back(name);
        }
    }
    if (projects.empty()) {
        return {"", "no project file (.pbp) in this folder"};
    }
    if (projects.size() > 1) {
        // The names are sorted so that the message does not depend on the order in which the
        // folder is read.
        std::sort(projects.begin(), projects.end());
        std::string names;
        for (const std::string& name : projects) {
            names += names.empty() ? "" : ", ";
            names += name;
        }
        return {"", "several project files in this folder (" + names + "): name one of them"};
    }
    // A folder that already ends in either separator gets none added, so "C:\src\" and "shop.pbp"
    // join directly.
    const bool endsInSeparator = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
    return {folder + (endsInSeparator ? "" : std::string(1, kFolderSeparator)) + projects.front(),
            ""};
}

}  // namespace lw
