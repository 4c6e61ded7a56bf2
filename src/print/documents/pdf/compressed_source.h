// A source file read and compressed for /FlateDecode into a scratch file, a
// piece at a time, so that memory holds none of it whatever its size.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "support/scratch_file.h"

namespace lw::pdf {

struct CompressedSource {
    // The compressed bytes, ready to be read from the start; none when the
    // file could not be read whole or the bytes kept, `problem` then saying why.
    std::unique_ptr<ScratchFile> data;
    int64_t compressedSize = 0;
    int64_t size = 0;
    std::optional<int64_t> modifiedSeconds;  // since 1970, UTC
    std::string problem;
};

// Reads `path` to its end. Gives up with no data as soon as `stop` is set.
CompressedSource CompressSource(const std::string& path, const std::atomic<bool>& stop);

}  // namespace lw::pdf
