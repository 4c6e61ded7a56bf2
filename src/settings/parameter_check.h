// What a person at a shell is told about the command line. The parser takes
// what it understands and passes over the rest without a word, as the IDE,
// which passes only well-formed parameters, expects; a person who mistyped
// one would otherwise never know, and a mistyped destination would send the
// job to paper where a file was asked for.
#pragma once

#include <string>
#include <vector>

namespace lw {

struct ParameterProblem {
    std::string message;  // names the parameter, what was not understood, what was meant
    // The parameter asks for output or a destination that was not
    // understood: printing anyway would put the job where it was not wanted.
    bool refusesRun = false;
};

// Every parameter not understood, in the order given: an unknown key, a value
// that is none of its key's values, a parameter beginning with "-" (other
// than "-", the source read from standard input), a second file name, and
// any parameter past the ten that are read.
std::vector<ParameterProblem> CheckCommandLine(const std::vector<std::string>& parameters);

}  // namespace lw
