// Where the IDE's preferences file is looked for.
#include <array>

#include "settings/editor_prefs.h"
#include "support/environment.h"
#include "support/line_reader.h"

namespace lw {

namespace {

// The folder identifier of the user's application-data folder, the only one
// this platform can locate.
constexpr int32_t kApplicationDataFolder = 26;

std::string WithTrailingSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

// Where the IDE itself keeps its preferences on Linux and macOS; none without a home.
std::string IdeOwnPreferencesPath() {
    const std::string home = EnvironmentValue("HOME");
    return home.empty() ? "" : WithTrailingSlash(home) + ".purebasic/purebasic.prefs";
}

}  // namespace

std::string SpecialFolderPath(int32_t folderId) {
    if (folderId != kApplicationDataFolder) {
        return "";
    }
    const std::string configHome = EnvironmentValue("XDG_CONFIG_HOME");
    if (!configHome.empty()) {
        return WithTrailingSlash(configHome);
    }
    const std::string home = EnvironmentValue("HOME");
    if (!home.empty()) {
        return WithTrailingSlash(home) + ".config/";
    }
    return "";
}

std::string PreferencesPath() {
    const std::string applicationDataPath =
        SpecialFolderPath(kApplicationDataFolder) + "PureBasic/PureBasic.prefs";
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
