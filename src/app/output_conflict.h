// Printing into a file the run reads would destroy it: the source, or the
// IDE's preferences in use. Such an output is refused before anything is
// written, however it is spelt, through links, and for standard output too.
#pragma once

#include <string>

namespace lw {

// Why the job's output `output` (a path as the user named it, "-" for
// standard output, empty for a printer) is a file the run reads; empty when
// it is none.
std::string OutputConflict(const std::string& output, const std::string& sourcePath,
                           const std::string& preferencesPath);

}  // namespace lw
