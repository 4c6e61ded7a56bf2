// Compresses one page's content on a thread of its own while the next page is
// drawn: compressing takes less time than drawing, so on a machine with two
// cores a listing takes little more than the drawing alone.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "print/documents/pdf/byte_buffer.h"
#include "print/documents/pdf/deflate_compressor.h"

namespace lw::pdf {

class BackgroundCompressor {
  public:
    explicit BackgroundCompressor(int level);
    ~BackgroundCompressor();
    BackgroundCompressor(const BackgroundCompressor&) = delete;
    BackgroundCompressor& operator=(const BackgroundCompressor&) = delete;

    // Begins compressing `data`, whose bytes it takes in exchange for a
    // buffer of the caller's to reuse. Only one piece is compressed at a
    // time: Result must be called before the next Begin.
    void Begin(ByteBuffer& data);
    // The piece begun last, compressed, once it is; valid until the next Begin.
    std::string_view Result();

  private:
    void Work();

    DeflateCompressor compressor_;
    ByteBuffer input_;
    std::string_view output_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool pending_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace lw::pdf
