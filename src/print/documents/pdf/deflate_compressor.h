// Compresses stream data for /FlateDecode with libdeflate, which does at a
// given level what zlib does in about half the time.
#pragma once

#include <string>
#include <string_view>

struct libdeflate_compressor;

namespace lw::pdf {

class DeflateCompressor {
  public:
    explicit DeflateCompressor(int level);
    ~DeflateCompressor();
    DeflateCompressor(const DeflateCompressor&) = delete;
    DeflateCompressor& operator=(const DeflateCompressor&) = delete;

    // `data` as a zlib stream; the result's memory is reused by the next call.
    std::string_view Compress(std::string_view data);

  private:
    libdeflate_compressor* compressor_;
    std::string compressed_;
};

}  // namespace lw::pdf
