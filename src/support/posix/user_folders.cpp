#include "support/user_folders.h"

#include "support/environment.h"

namespace lw {

namespace {

std::string WithTrailingSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

}  // namespace

// The desktop's configuration folder stands in for the application-data folder.
std::string ApplicationDataFolder() {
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

// The IDE keeps them under the home folder on Linux and macOS; none without a home.
std::string IdeOwnPreferencesPath() {
    const std::string home = EnvironmentValue("HOME");
    return home.empty() ? "" : WithTrailingSlash(home) + ".purebasic/purebasic.prefs";
}

}  // namespace lw
