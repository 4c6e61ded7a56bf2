#include "support/environment.h"

#include <cstdlib>

namespace lw {

std::string EnvironmentValue(const char* name) {
    const char* value = name != nullptr ? std::getenv(name) : nullptr;
    return value != nullptr ? std::string(value) : std::string();
}

}  // namespace lw
