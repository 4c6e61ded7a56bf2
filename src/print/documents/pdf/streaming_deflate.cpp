/*
 * Compresses input with zlib's deflate through one 16 KiB output buffer that is used again and
 * again. Add feeds input without flushing, and Finish ends the stream; both go through Run, which
 * hands each filled part of the buffer to the sink before the buffer is reused. The constructor
 * throws when deflateInit fails, and the destructor releases zlib's state.
 */
#include "print/documents/pdf/streaming_deflate.h"

#include <new>
#include <utility>

namespace lw::pdf {

namespace {

constexpr size_t kPieceSize = 16 * 1024;

}  // namespace

StreamingDeflate::StreamingDeflate(int level, std::function<void(std::string_view)> sink)
    : sink_(std::move(sink)), piece_(kPieceSize, '\0') {
    if (deflateInit(&stream_, level) != Z_OK) {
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

void StreamingDeflate::Finish() {
    // Finish passes no input: a null next_in with zero avail_in lets deflate only drain what it
    // already holds.
    stream_.next_in = nullptr;
    stream_.avail_in = 0;
    Run(Z_FINISH);
}

void StreamingDeflate::Run(int flush) {
    int result = Z_OK;
    // The loop goes on while deflate reports Z_OK and input remains, or, when finishing, until
    // deflate returns Z_STREAM_END; any other result also ends it.
    do {
        stream_.next_out = reinterpret_cast<Bytef*>(piece_.data());
        stream_.avail_out = static_cast<uInt>(piece_.size());
        result = deflate(&stream_, flush);
        const size_t made = piece_.size() - stream_.avail_out;
        if (made > 0) {
            sink_(std::string_view(piece_).substr(0, made));
        }
    } while (result == Z_OK && (stream_.avail_in > 0 || flush == Z_FINISH));
}

}  // namespace lw::pdf
