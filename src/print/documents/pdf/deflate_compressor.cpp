/*
 * Wraps one libdeflate compressor, which is allocated at the given level and freed with the
 * object, and one buffer that every Compress call reuses for its result.
 */
#include "print/documents/pdf/deflate_compressor.h"

#include <libdeflate.h>

#include <new>

namespace lw::pdf {

DeflateCompressor::DeflateCompressor(int level) : compressor_(libdeflate_alloc_compressor(level)) {
    if (compressor_ == nullptr) {
        throw std::bad_alloc();
    }
}

DeflateCompressor::~DeflateCompressor() {
    libdeflate_free_compressor(compressor_);
}

std::string_view DeflateCompressor::Compress(std::string_view data) {
    // Sizing the buffer to libdeflate's bound for this input lets the whole zlib stream fit in one
    // call.
    compressed_.resize(libdeflate_zlib_compress_bound(compressor_, data.size()));
    const size_t length = libdeflate_zlib_compress(compressor_, data.data(), data.size(),
                                                   compressed_.data(), compressed_.size());
    // The view points into compressed_, so it is valid only until the next Compress or until the
    // object is destroyed.
    return std::string_view(compressed_).substr(0, length);
}

}  // namespace lw::pdf
