// A job ended by a signal (Ctrl-C, a closed terminal, kill) must not leave its
// unfinished temporary file behind. A signal handler gets no context, so the
// one file being written is named here for as long as it exists.
#pragma once

#include <string>

namespace lw::destinations {

// Creates `path`, which must not exist yet, as the running job's temporary
// file and returns its descriptor: a signal that ends the program removes it
// first. The ending signals wait while the file is created and named, so none
// can fall in between. Past a file-size limit, writing then fails, so that the
// job ends with its message instead of the program being killed. -1 with
// errno set when the file cannot be created.
int CreateUnfinishedFile(const std::string& path);
// The job that wrote `path` has ended: there is nothing left to remove.
void ReleaseUnfinishedFile(const std::string& path);

}  // namespace lw::destinations
