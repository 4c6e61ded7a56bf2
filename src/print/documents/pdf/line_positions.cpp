#include "print/documents/pdf/line_positions.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace lw::pdf {

namespace {

// A run closes at this many lines, so that a lookup reads about a page of it.
constexpr size_t kRunLinesAtMost = 200;
// Runs written against one first run, their starts kept in 16 bits.
constexpr size_t kRunsPerBlock = 64;
// Every number written is below 2^35, so takes at most five bytes, and a run
// keeps bits only when they take no more bytes than its list would: each run
// of a block begins within 16 bits of the block's first byte.
constexpr size_t kRunBytesAtMost = 5 * (4 + kRunLinesAtMost - 1);
static_assert((kRunsPerBlock - 1) * kRunBytesAtMost <= UINT16_MAX);

// Signed numbers as unsigned ones, small either side of zero kept small.
uint64_t ZigZag(int64_t value) {
    return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
}

int64_t UnZigZag(uint64_t value) {
    return static_cast<int64_t>((value >> 1) ^ (0 - (value & 1)));
}

// Numbers take seven bits a byte, low bits first; a top bit set says more
// bytes follow.
void PutNumber(std::deque<uint8_t>& out, uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<uint8_t>(value));
}

size_t NumberSize(uint64_t value) {
    size_t size = 1;
    for (; value >= 0x80; value >>= 7) {
        ++size;
    }
    return size;
}

uint64_t GetNumber(std::deque<uint8_t>::const_iterator& at) {
    uint64_t value = 0;
    for (unsigned shift = 0;; shift += 7) {
        const uint8_t byte = *at++;
        value |= uint64_t{byte & 0x7Fu} << shift;
        if (byte < 0x80) {
            return value;
        }
    }
}

}  // namespace

void LinePositions::Add(int32_t line, int32_t page, int32_t y) {
    if (!openTops_.empty()) {
        if (line <= LastLine()) {
            return;
        }
        if (page != openPage_ || line - 1 != LastLine() || y <= openTops_.back() ||
            openTops_.size() == kRunLinesAtMost) {
            CloseRun();
        }
    }
    if (openTops_.empty()) {
        openFirstLine_ = line;
        openPage_ = page;
    }
    openTops_.push_back(y);
}

// A run is written as:
//   its page less its block's first page and its order in the block;
//   its first top less its block's first top;
//   0 when its tops are listed, or else 1 + its pitch less its block's pitch;
//   the number of its tops listed, or of its rows;
//   then the steps from each top to the next less one, or a bit a row, the
//   lowest bit of a byte first, set where a line begins.
// Signed numbers are zigzagged.
void LinePositions::CloseRun() {
    const int32_t firstTop = openTops_.front();
    // The greatest pitch that has every top on a row, and the bytes the tops
    // would take as a list.
    int64_t pitch = 0;
    size_t listSize = 0;
    for (size_t i = 1; i < openTops_.size(); ++i) {
        const int64_t step = int64_t{openTops_[i]} - openTops_[i - 1];
        pitch = std::gcd(pitch, step);
        listSize += NumberSize(static_cast<uint64_t>(step - 1));
    }
    const uint64_t rows =
        pitch == 0 ? 1 : static_cast<uint64_t>((int64_t{openTops_.back()} - firstTop) / pitch) + 1;
    const bool keepsRows = pitch != 0 && (rows + 7) / 8 <= listSize;

    if (blocks_.empty() || runs_.size() - blocks_.back().firstRun == kRunsPerBlock ||
        int64_t{openFirstLine_} - blocks_.back().firstLine > UINT16_MAX) {
        blocks_.push_back({openFirstLine_, openPage_, firstTop,
                           keepsRows ? static_cast<uint32_t>(pitch) : 0, runs_.size(),
                           bytes_.size()});
    }
    const Block& block = blocks_.back();
    const size_t order = runs_.size() - block.firstRun;
    runs_.push_back({static_cast<uint16_t>(openFirstLine_ - block.firstLine),
                     static_cast<uint16_t>(bytes_.size() - block.start)});

    PutNumber(bytes_, ZigZag(openPage_ - (int64_t{block.page} + static_cast<int64_t>(order))));
    PutNumber(bytes_, ZigZag(int64_t{firstTop} - block.firstTop));
    if (keepsRows) {
        PutNumber(bytes_, 1 + ZigZag(pitch - block.pitch));
        PutNumber(bytes_, rows);
        const size_t bits = bytes_.size();
        bytes_.resize(bits + (rows + 7) / 8);
        for (const int32_t top : openTops_) {
            const auto row = static_cast<uint64_t>((int64_t{top} - firstTop) / pitch);
            bytes_[bits + row / 8] |= static_cast<uint8_t>(1u << (row % 8));
        }
    } else {
        PutNumber(bytes_, 0);
        PutNumber(bytes_, openTops_.size());
        for (size_t i = 1; i < openTops_.size(); ++i) {
            PutNumber(bytes_, static_cast<uint64_t>(int64_t{openTops_[i]} - openTops_[i - 1] - 1));
        }
    }
    openTops_.clear();
}

std::optional<LinePositions::Position> LinePositions::ReadRun(
    std::deque<uint8_t>::const_iterator at, const Block& block, size_t order, int64_t index) {
    const int64_t page = block.page + static_cast<int64_t>(order) + UnZigZag(GetNumber(at));
    const int64_t firstTop = block.firstTop + UnZigZag(GetNumber(at));
    const uint64_t pitchField = GetNumber(at);
    const uint64_t count = GetNumber(at);
    if (pitchField == 0) {
        if (static_cast<uint64_t>(index) >= count) {
            return std::nullopt;
        }
        int64_t top = firstTop;
        for (int64_t step = 0; step < index; ++step) {
            top += static_cast<int64_t>(GetNumber(at)) + 1;
        }
        return Position{static_cast<int32_t>(page), static_cast<int32_t>(top)};
    }
    const int64_t pitch = block.pitch + UnZigZag(pitchField - 1);
    // The line's row: the `index`th set bit, counted from 0.
    int64_t before = index;
    for (uint64_t row = 0; row < count; row += 8, ++at) {
        for (unsigned bits = *at; bits != 0; bits &= bits - 1, --before) {
            if (before == 0) {
                const auto lineRow = static_cast<int64_t>(row) + std::countr_zero(bits);
                return Position{static_cast<int32_t>(page),
                                static_cast<int32_t>(firstTop + lineRow * pitch)};
            }
        }
    }
    return std::nullopt;
}

std::optional<LinePositions::Position> LinePositions::Find(int32_t line) const {
    if (openTops_.empty() || line > LastLine()) {
        return std::nullopt;
    }
    if (line >= openFirstLine_) {
        return Position{openPage_, openTops_[static_cast<size_t>(int64_t{line} - openFirstLine_)]};
    }
    const auto afterBlock = std::upper_bound(
        blocks_.begin(), blocks_.end(), line,
        [](int32_t wanted, const Block& block) { return wanted < block.firstLine; });
    if (afterBlock == blocks_.begin()) {
        return std::nullopt;
    }
    const Block& block = *(afterBlock - 1);
    const auto blockRuns = runs_.begin() + static_cast<std::ptrdiff_t>(block.firstRun);
    const auto blockEnd = afterBlock == blocks_.end()
                              ? runs_.end()
                              : runs_.begin() + static_cast<std::ptrdiff_t>(afterBlock->firstRun);
    const int64_t offset = int64_t{line} - block.firstLine;
    const auto afterRun =
        std::upper_bound(blockRuns, blockEnd, offset,
                         [](int64_t wanted, const RunStart& run) { return wanted < run.line; });
    const RunStart& run = *(afterRun - 1);
    return ReadRun(bytes_.begin() + static_cast<std::ptrdiff_t>(block.start + run.byte), block,
                   static_cast<size_t>(afterRun - 1 - blockRuns), offset - run.line);
}

}  // namespace lw::pdf
