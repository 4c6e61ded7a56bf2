/*
 * StartedByTheIde scans environ for any entry beginning with "PB_TOOL_". EnvironmentValue gives
 * the empty text both for an unset variable and for a null name.
 */
#include "support/environment.h"

#include <cstdlib>
#include <string_view>

// This is declared by hand because the standard headers included here need not declare environ.
extern char** environ;

namespace lw {

bool StartedByTheIde() {
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::string_view(*variable).starts_with("PB_TOOL_")) {
            return true;
        }
    }
    return false;
}

std::string EnvironmentValue(const char* name) {
    const char* value = name != nullptr ? std::getenv(name) : nullptr;
    return value != nullptr ? std::string(value) : std::string();
}

}  // namespace lw
