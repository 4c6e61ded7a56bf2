// Writing to a pipe whose reader has gone away: the job fails with its
// message instead of the program being killed by SIGPIPE on the spot.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace lw::destinations {

// write(2), except that a reader that has gone away gives -1 with errno EPIPE
// and no SIGPIPE. A SIGPIPE sent to the program by anyone else still arrives.
ssize_t WriteWithoutBrokenPipeSignal(int descriptor, const void* bytes, size_t length);

}  // namespace lw::destinations
