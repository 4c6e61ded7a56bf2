// Compresses data for /FlateDecode that is made piece by piece, handing the
// compressed bytes on as they come, so that no whole is ever held: zlib's
// deflate, for a stream whose whole would cost memory in proportion to the
// document, such as the cross-reference stream. The same input always gives
// the same bytes, so that a stream can be compressed once to learn its
// length and again to write it.
#pragma once

#include <zlib.h>

#include <functional>
#include <string>
#include <string_view>

namespace lw::pdf {

class StreamingDeflate {
  public:
    // At zlib's `level`; `sink` takes each piece of the compressed stream in
    // turn.
    StreamingDeflate(int level, std::function<void(std::string_view)> sink);
    ~StreamingDeflate();
    StreamingDeflate(const StreamingDeflate&) = delete;
    StreamingDeflate& operator=(const StreamingDeflate&) = delete;

    void Add(std::string_view data);
    // Ends the stream and hands on the rest of it.
    void Finish();

  private:
    void Run(int flush);

    std::function<void(std::string_view)> sink_;
    z_stream stream_{};
    std::string piece_;
};

}  // namespace lw::pdf
