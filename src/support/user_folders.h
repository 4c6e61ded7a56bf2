// Where the user's own settings live on this platform.
#pragma once

#include <string>

namespace lw {

#ifdef _WIN32
inline constexpr char kFolderSeparator = '\\';
#else
inline constexpr char kFolderSeparator = '/';
#endif

// The user's application-data folder, ending in a separator; empty when the
// platform cannot locate it.
std::string ApplicationDataFolder();

// Where the PureBasic IDE itself keeps its preferences on this platform when
// that is outside the application-data folder; empty when it is not.
std::string IdeOwnPreferencesPath();

}  // namespace lw
