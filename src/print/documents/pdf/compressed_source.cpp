#include "print/documents/pdf/compressed_source.h"

#include <vector>

#include "print/documents/pdf/deflate_compressor.h"
#include "print/documents/pdf/streaming_deflate.h"
#include "support/native_file.h"

namespace lw::pdf {

namespace {

// Measured on a 50,000-line listing's source (2.4 MB): libdeflate, which
// needs the whole file at once, gives 682 KB at level 6 in 0.045 s; zlib,
// which takes it a piece at a time, 672 KB at level 6 in 0.10 s and 703 KB at
// level 5 in 0.057 s. A file up to kLargestWhole is read whole for
// libdeflate, a larger one is streamed through zlib, so that memory holds
// no more than that of any file.
constexpr int64_t kLargestWhole = 4 * 1024 * 1024;
constexpr int kWholeLevel = 6;
constexpr int kStreamedLevel = 6;
constexpr size_t kPieceSize = 64 * 1024;

}  // namespace

CompressedSource CompressSource(const std::string& path, const std::atomic<bool>& stop) {
    CompressedSource source;
    const std::unique_ptr<NativeFile> file = NativeFile::OpenRegular(path);
    if (file == nullptr) {
        source.problem = "cannot read it (" + NativeFile::WhyNotOpened(path) + ")";
        return source;
    }
    // The size when opened is what is read: a file that grows meanwhile is
    // read no further, one that shrinks or cannot be read is not attached.
    const int64_t statedSize = file->Size();
    source.modifiedSeconds = file->ModifiedSeconds();
    std::string whyNoScratch;
    std::unique_ptr<ScratchFile> scratch = ScratchFile::Create(whyNoScratch);
    if (scratch == nullptr) {
        source.problem = "cannot make a temporary file (" + whyNoScratch + ")";
        return source;
    }
    bool kept = true;
    const auto keep = [&](std::string_view compressed) {
        kept = kept && scratch->Write(compressed);
        source.compressedSize += static_cast<int64_t>(compressed.size());
    };
    if (statedSize >= 0 && statedSize <= kLargestWhole) {
        std::string whole(static_cast<size_t>(statedSize), '\0');
        while (source.size < statedSize) {
            const size_t got = file->Read(whole.data() + source.size,
                                          static_cast<size_t>(statedSize - source.size));
            if (got == 0) {
                break;
            }
            source.size += static_cast<int64_t>(got);
        }
        if (stop) {
            return {};
        }
        DeflateCompressor compressor(kWholeLevel);
        keep(compressor.Compress(whole));
    } else {
        StreamingDeflate deflate(kStreamedLevel, keep);
        std::vector<char> piece(kPieceSize);
        while (kept) {
            if (stop) {
                return {};
            }
            const size_t got = file->Read(piece.data(), piece.size());
            if (got == 0) {
                break;
            }
            source.size += static_cast<int64_t>(got);
            deflate.Add({piece.data(), got});
        }
        deflate.Finish();
    }
    if (!kept || !scratch->Rewind()) {
        source.problem = "cannot keep it in a temporary file (" + scratch->FailureReason() + ")";
    } else if (source.size != statedSize) {
        source.problem = "it could not be read to its end";
    } else {
        source.data = std::move(scratch);
    }
    return source;
}

}  // namespace lw::pdf
