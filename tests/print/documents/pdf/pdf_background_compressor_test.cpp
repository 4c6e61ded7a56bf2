// Pages compressed in batches on a thread of their own: each piece of a batch
// comes back on its own, in order, and inflates to what was added, batch
// after batch, an empty piece and an empty batch included.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "print/documents/pdf/background_compressor.h"

namespace lw::pdf {
namespace {

constexpr int kLevel = 6;

std::string Inflated(std::string_view compressed) {
    std::string data(1 << 16, '\0');
    uLongf length = data.size();
    const int result = uncompress(reinterpret_cast<Bytef*>(data.data()), &length,
                                  reinterpret_cast<const Bytef*>(compressed.data()),
                                  static_cast<uLong>(compressed.size()));
    EXPECT_EQ(result, Z_OK);
    data.resize(length);
    return data;
}

std::string Page(int index) {
    std::string text;
    for (int row = 0; row <= index * 40; ++row) {
        text +=
            "0 -117 Td (page " + std::to_string(index) + " row " + std::to_string(row) + ")Tj\n";
    }
    return text;
}

TEST(BackgroundCompressor, GivesBackEachPieceOfABatchOnItsOwnInOrder) {
    BackgroundCompressor compressor(kLevel);
    const std::vector<std::vector<std::string>> batches = {
        {Page(0), Page(1), Page(2)},
        {Page(3), "", Page(4)},
        {},
        {Page(5)},
    };
    // Each batch is gathered while the one before it is compressed.
    const std::vector<std::string>* compressing = nullptr;
    for (const std::vector<std::string>& batch : batches) {
        for (const std::string& page : batch) {
            compressor.Add(page);
        }
        EXPECT_EQ(compressor.Gathered(), batch.size());
        if (compressing != nullptr) {
            const std::vector<std::string_view>& compressed = compressor.Result();
            ASSERT_EQ(compressed.size(), compressing->size());
            for (size_t k = 0; k < compressed.size(); ++k) {
                EXPECT_EQ(Inflated(compressed[k]), (*compressing)[k]) << k;
            }
        }
        compressor.Begin();
        EXPECT_EQ(compressor.Gathered(), 0u);
        compressing = &batch;
    }
    const std::vector<std::string_view>& last = compressor.Result();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(Inflated(last[0]), Page(5));

    // A batch begun and never asked for is let go with the compressor.
    compressor.Add(Page(6));
    compressor.Begin();
}

}  // namespace
}  // namespace lw::pdf
