// Reads a text file line by line, byte for byte as stored: LF, CR LF, a lone CR
// and NUL each end one line. Files are opened read-only and never changed.
#pragma once

#include <cstdint>
#include <string>

namespace lw {

// An opaque non-zero value naming an open reader; 0 names none.
using ReaderHandle = int64_t;

ReaderHandle ReadFile(const std::string& path);
// Why ReadFile gives 0 for `path`, in the system's words where it has them;
// empty when it would open now.
std::string WhyFileCannotBeRead(const std::string& path);
// Non-zero once no byte is left; consumes nothing.
int32_t AtEnd(ReaderHandle handle);
std::string ReadLine(ReaderHandle handle);
// Length of the whole file; -1 for a handle that names no open reader.
int64_t FileLength(ReaderHandle handle);
void CloseReader(ReaderHandle handle);
// Closes every reader still open (at shut-down).
void CloseAllReaders();

// Size of the file at `path`; -1 when nothing is there, -2 for a directory.
int64_t PathSize(const std::string& path);

}  // namespace lw
