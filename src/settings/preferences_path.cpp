// Where the IDE's preferences file is looked for.
#include <array>

#include "settings/editor_prefs.h"
#include "support/environment.h"
#include "support/line_reader.h"
#include "support/user_folders.h"

namespace lw {

namespace {

// The folder identifier of the user's application-data folder, the only one
// this platform can locate.
constexpr int32_t kApplicationDataFolder = 26;

}  // namespace

std::string SpecialFolderPath(int32_t folderId) {
    return folderId == kApplicationDataFolder ? ApplicationDataFolder() : "";
}

std::string PreferencesPath() {
    const std::string applicationDataPath =
        SpecialFolderPath(kApplicationDataFolder) + "PureBasic" + kFolderSeparator +
        "PureBasic.prefs";
    // A file in the current directory always wins; a directory of any of these
    // names also counts as found, and then gives the defaults.
    const std::array<std::string, 4> candidates = {
        "PureBasic.prefs",
        EnvironmentValue("PB_TOOL_Preferences"),
        applicationDataPath,
        IdeOwnPreferencesPath(),
    };
    for (const std::string& candidate : candidates) {
        if (!candidate.empty() && PathSize(candidate) != -1) {
            return candidate;
        }
    }
    return applicationDataPath;
}

}  // namespace lw
