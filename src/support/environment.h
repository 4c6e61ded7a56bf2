// The few facts about the process's surroundings that settings need.
#pragma once

#include <string>

namespace lw {

// The variable's value; the empty text when it is unset.
std::string EnvironmentValue(const char* name);

// Whether the PureBasic IDE started the program: it sets its PB_TOOL_
// variables for every tool it starts.
bool StartedByTheIde();

}  // namespace lw
