// Compresses data for /FlateDecode that is made piece by piece, holding only
// what is compressed so far: zlib's deflate, for a stream whose whole would
// cost memory in proportion to the document, such as the cross-reference
// stream.
#pragma once

#include <zlib.h>

#include <string>
#include <string_view>

namespace lw::pdf {

class StreamingDeflate {
  public:
    StreamingDeflate();
    ~StreamingDeflate();
    StreamingDeflate(const StreamingDeflate&) = delete;
    StreamingDeflate& operator=(const StreamingDeflate&) = delete;

    void Add(std::string_view data);
    // Ends the stream: the whole of it compressed, as a zlib stream.
    std::string_view Finish();

  private:
    void Run(int flush);

    z_stream stream_{};
    std::string compressed_;
};

}  // namespace lw::pdf
