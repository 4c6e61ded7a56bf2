/*
 * Records the page and row top at which each line begins, for line numbers that only increase, and
 * looks them up again. Add extends runs of consecutive lines on one page and stores each line's
 * row top number in low and high byte deques. RowTopNumber gives repeated row tops a shared
 * number. Find binary-searches the runs and turns a line's index back into a row top.
 */
#include "support/print/pdf/line_positions.h"

#include <algorithm>

namespace lw::pdf {

uint32_t LinePositions::RowTopNumber(int32_t y) {
    if (const auto known = rowTopNumbers_.find(y); known != rowTopNumbers_.end()) {
        return known->second;
    }
    // Numbers 0 to 0xFFFE are handed out; once all are taken, the marker 0xFFFF tells Add to keep
    // y itself in unnumbered_.
    if (rowTops_.size() >= kRowTopNumbers) {
        return kRowTopNumbers;  // kept as it is
    }
    const auto number = static_cast<uint32_t>(rowTops_.size());
    rowTops_.push_back(y);
    rowTopNumbers_.emplace(y, number);
    return number;
}

void LinePositions::Add(int32_t line, int32_t page, int32_t y) {
    // Lines not above the last one are ignored, and count_ stops at UINT32_MAX so line indexes
    // stay within 32 bits.
    if ((!runs_.empty() && line <= runs_.back().lastLine) || count_ == UINT32_MAX) {
        return;
    }
    if (runs_.empty() || runs_.back().page != page ||
        int64_t{runs_.back().lastLine} + 1 != line) {
        runs_.push_back({line, line, page, count_});
    } else {
        runs_.back().lastLine = line;
    }
    const uint32_t number = RowTopNumber(y);
    if (number == kRowTopNumbers) {
        unnumbered_.emplace(count_, y);
    }
    // The first number above 255 back-fills high_ with zeros for every earlier line, so both
    // deques keep the same length.
    if (number > 0xFF && high_.empty()) {
        high_.assign(low_.size(), 0);
    }
    low_.push_back(static_cast<uint8_t>(number & 0xFF));
    if (!high_.empty()) {
        high_.push_back(static_cast<uint8_t>(number >> 8));
    }
    ++count_;
}

std::optional<LinePositions::Position> LinePositions::Find(int32_t line) const {
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), line,
                                        [](int32_t wanted, const Run& run) {
                                            return wanted < run.firstLine;
                                        });
    if (after == runs_.begin()) {
        return std::nullopt;
    }
    const Run& run = *(after - 1);
    if (line > run.lastLine) {
        return std::nullopt;
    }
    const uint32_t index = run.firstIndex + static_cast<uint32_t>(line - run.firstLine);
    const uint32_t number = low_[index] | (high_.empty() ? 0u : uint32_t{high_[index]} << 8);
    const int32_t y = number == kRowTopNumbers ? unnumbered_.at(index) : rowTops_[number];
    return Position{run.page, y};
}

}  // namespace lw::pdf
