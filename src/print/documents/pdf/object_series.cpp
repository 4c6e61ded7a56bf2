/*
 * Reserve takes numbers from the last block the output opened for the series, opening another when
 * it gives 0; Number finds the block by the index divided by kNumbersPerBlock.
 */
#include "print/documents/pdf/object_series.h"

namespace lw::pdf {

int32_t ObjectSeries::Reserve() {
    int32_t number = blocks_.empty() ? 0 : output_.ReserveInBlock(blocks_.back());
    if (number == 0) {
        blocks_.push_back(output_.OpenPackedBlock());
        number = output_.ReserveInBlock(blocks_.back());
    }
    ++count_;
    return number;
}

int32_t ObjectSeries::Number(int64_t index) const {
    constexpr int32_t kPerBlock = PdfOutput::kNumbersPerBlock;
    return blocks_[static_cast<size_t>(index / kPerBlock)] * kPerBlock +
           static_cast<int32_t>(index % kPerBlock);
}

}  // namespace lw::pdf
