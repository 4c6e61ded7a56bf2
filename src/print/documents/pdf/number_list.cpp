/*
 * Append gathers numbers that follow one another into an open run; when one does not follow,
 * CloseRun writes that run to runs_ as base-128 numbers. Each 64th run begun also gets a
 * checkpoint of its first index, first number and byte position: At, IndexOf and Reader
 * binary-search the checkpoints and walk on with ToNextRun. ReadRun yields the open run at the end
 * of runs_, so lookups see that run before it is written.
 */
#include "print/documents/pdf/number_list.h"

#include <algorithm>

namespace lw::pdf {

namespace {

// Seven bits per byte, lowest first, with the high bit set on all but the last byte: 300 gives
// 0xAC, then 0x02.
void PutNumber(std::deque<uint8_t>& bytes, uint64_t value) {
    while (value >= 0x80) {
        bytes.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    bytes.push_back(static_cast<uint8_t>(value));
}

uint64_t GetNumber(const std::deque<uint8_t>& bytes, size_t& position) {
    uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
        const uint8_t byte = bytes[position++];
        value |= uint64_t{byte & 0x7Fu} << shift;
        if (byte < 0x80) {
            return value;
        }
    }
}

}  // namespace

void NumberList::Append(int32_t number) {
    ++size_;
    // Compared in 64 bits so that a run ending at the top of int32 does not wrap.
    if (openCount_ > 0 && int64_t{number} == int64_t{openFirst_} + openCount_) {
        ++openCount_;
        return;
    }
    if (openCount_ > 0) {
        CloseRun();
    }
    // Recorded before the run is written: its index is that of this number, and its position is
    // where CloseRun will later put it, the end of runs_ now.
    if (runsBegun_ % kRunsPerCheckpoint == 0) {
        checkpoints_.push_back(
            {static_cast<uint32_t>(size_ - 1), number, static_cast<uint32_t>(runs_.size())});
    }
    ++runsBegun_;
    openFirst_ = number;
    openCount_ = 1;
}

// A run is written as its gap, doubled, plus one when its length follows:
// its length less two.
void NumberList::CloseRun() {
    // Unsigned, so the gap wraps instead of overflowing, and ToNextRun adds it back in the same
    // wrapping way. Example: after a run ending at 10, the run 14, 15, 16 is written as 9 (gap 4
    // doubled, plus one), then 1.
    const uint32_t gap = static_cast<uint32_t>(openFirst_) - static_cast<uint32_t>(closedLast_);
    const bool several = openCount_ > 1;
    PutNumber(runs_, (uint64_t{gap} << 1) | (several ? 1 : 0));
    if (several) {
        PutNumber(runs_, static_cast<uint64_t>(openCount_ - 2));
    }
    closedLast_ = static_cast<int32_t>(openFirst_ + openCount_ - 1);
}

NumberList::Run NumberList::ReadRun(size_t& position) const {
    if (position == runs_.size()) {
        return {static_cast<uint32_t>(openFirst_) - static_cast<uint32_t>(closedLast_), openCount_};
    }
    const uint64_t head = GetNumber(runs_, position);
    const int64_t count =
        (head & 1) != 0 ? static_cast<int64_t>(GetNumber(runs_, position)) + 2 : 1;
    return {static_cast<uint32_t>(head >> 1), count};
}

NumberList::Cursor NumberList::AtCheckpoint(const Checkpoint& checkpoint) const {
    size_t position = checkpoint.position;
    const Run run = ReadRun(position);
    return {int64_t{checkpoint.index}, checkpoint.first, run.count, position};
}

void NumberList::ToNextRun(Cursor& cursor) const {
    const auto last = static_cast<int32_t>(cursor.first + cursor.count - 1);
    const Run run = ReadRun(cursor.next);
    cursor.index += cursor.count;
    cursor.first = static_cast<int32_t>(last + run.gap);
    cursor.count = run.count;
}

int32_t NumberList::At(int64_t index) const {
    return Reader(*this, index).Number();
}

int64_t NumberList::IndexOf(int32_t number) const {
    const auto after =
        std::upper_bound(checkpoints_.begin(), checkpoints_.end(), number,
                         [](int32_t wanted, const Checkpoint& c) { return wanted < c.first; });
    // No checkpoint is at or below `number`: the list is empty or begins above it.
    if (after == checkpoints_.begin()) {
        return -1;
    }
    for (Cursor run = AtCheckpoint(*(after - 1)); number >= run.first; ToNextRun(run)) {
        if (int64_t{number} - run.first < run.count) {
            return run.index + (number - run.first);
        }
        // This is the open run, the last one; ToNextRun needs a run after it.
        if (run.index + run.count == size_) {
            break;
        }
    }
    return -1;
}

NumberList::Reader::Reader(const NumberList& list, int64_t index) : list_(&list), index_(index) {
    if (Done()) {
        return;
    }
    const auto after =
        std::upper_bound(list.checkpoints_.begin(), list.checkpoints_.end(), index,
                         [](int64_t wanted, const Checkpoint& c) { return wanted < c.index; });
    run_ = list.AtCheckpoint(*(after - 1));
    while (index >= run_.index + run_.count) {
        list.ToNextRun(run_);
    }
    number_ = static_cast<int32_t>(run_.first + (index - run_.index));
}

void NumberList::Reader::Next() {
    ++index_;
    if (Done()) {
        return;
    }
    if (index_ < run_.index + run_.count) {
        ++number_;
    } else {
        list_->ToNextRun(run_);
        number_ = run_.first;
    }
}

}  // namespace lw::pdf
