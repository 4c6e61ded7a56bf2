/*
 * Lists the names in a folder in the order readdir gives them, leaving out '.' and '..'; a folder
 * that cannot be opened yields an empty list.
 */
#include "support/folder_entries.h"

#include <dirent.h>

#include <cstring>

namespace lw {

std::vector<std::string> FolderEntries(const std::string& path) {
    std::vector<std::string> names;
    DIR* folder = opendir(path.c_str());
    if (folder == nullptr) {
        return names;
    }
    while (const dirent* entry = readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            names.emplace_back(entry->d_name);
        }
    }
    closedir(folder);
    return names;
}

}  // namespace lw
