#include "print/documents/pdf/compressed_source.h"

#include <vector>

#include "print/documents/pdf/streaming_deflate.h"
#include "support/native_file.h"

namespace lw::pdf {

namespace {

constexpr size_t kPieceSize = 64 * 1024;

}  // namespace

CompressedSource CompressSource(const std::string& path, int level, const std::atomic<bool>& stop) {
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
    StreamingDeflate deflate(level, [&](std::string_view compressed) {
        kept = kept && scratch->Write(compressed);
        source.compressedSize += static_cast<int64_t>(compressed.size());
    });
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
