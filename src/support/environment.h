// The few facts about the process's surroundings that settings need.
#pragma once

#include <string>

namespace lw {

// The variable's value; the empty text when it is unset.
std::string EnvironmentValue(const char* name);

}  // namespace lw
