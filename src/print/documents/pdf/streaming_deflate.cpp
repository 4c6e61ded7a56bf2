#include "print/documents/pdf/streaming_deflate.h"

#include <new>

namespace lw::pdf {

namespace {

constexpr size_t kOutputStep = 16 * 1024;

}  // namespace

StreamingDeflate::StreamingDeflate() {
    if (deflateInit(&stream_, Z_BEST_COMPRESSION) != Z_OK) {
        throw std::bad_alloc();
    }
}

StreamingDeflate::~StreamingDeflate() {
    deflateEnd(&stream_);
}

void StreamingDeflate::Add(std::string_view data) {
    // zlib's interface is older than const: it never writes the input.
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream_.avail_in = static_cast<uInt>(data.size());
    Run(Z_NO_FLUSH);
}

std::string_view StreamingDeflate::Finish() {
    stream_.next_in = nullptr;
    stream_.avail_in = 0;
    Run(Z_FINISH);
    return compressed_;
}

void StreamingDeflate::Run(int flush) {
    int result = Z_OK;
    do {
        const size_t used = compressed_.size();
        compressed_.resize(used + kOutputStep);
        stream_.next_out = reinterpret_cast<Bytef*>(compressed_.data() + used);
        stream_.avail_out = static_cast<uInt>(kOutputStep);
        result = deflate(&stream_, flush);
        compressed_.resize(used + kOutputStep - stream_.avail_out);
    } while (result == Z_OK && (stream_.avail_in > 0 || flush == Z_FINISH));
}

}  // namespace lw::pdf
