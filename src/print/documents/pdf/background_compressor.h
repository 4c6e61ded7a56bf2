// Compresses pages' content on a thread of its own while the next pages are
// drawn: compressing takes less time than drawing, so on a machine with two
// cores a listing takes little more than the drawing alone. The pages go in
// batches: waking the thread costs about what compressing a page does.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "print/documents/pdf/byte_buffer.h"
#include "print/documents/pdf/deflate_compressor.h"

namespace lw::pdf {

class BackgroundCompressor {
  public:
    explicit BackgroundCompressor(int level);
    ~BackgroundCompressor();
    BackgroundCompressor(const BackgroundCompressor&) = delete;
    BackgroundCompressor& operator=(const BackgroundCompressor&) = delete;

    // Adds a copy of `piece` to the batch being gathered.
    void Add(std::string_view piece);
    // How many pieces the batch being gathered holds.
    size_t Gathered() const { return gatheredEnds_.size(); }
    // Begins compressing the batch gathered, and gathers the next. Only one
    // batch is compressed at a time: Result must be called before the next
    // Begin.
    void Begin();
    // The pieces of the batch begun last, each compressed on its own, in the
    // order they were added, once they are; valid until the next Begin.
    const std::vector<std::string_view>& Result();

  private:
    void Work();

    DeflateCompressor compressor_;
    ByteBuffer gathered_;
    std::vector<size_t> gatheredEnds_;  // of each piece in gathered_
    // The batch begun last, and what the thread makes of it.
    ByteBuffer input_;
    std::vector<size_t> inputEnds_;
    std::string output_;
    std::vector<size_t> outputEnds_;
    std::vector<std::string_view> results_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool pending_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace lw::pdf
