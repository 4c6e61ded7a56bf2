#include "print/documents/pdf/number_list.h"

#include <algorithm>

namespace lw::pdf {

void NumberList::Append(int32_t number) {
    if (size_ % kPerCheckpoint == 0) {
        checkpoints_.push_back({number, static_cast<uint32_t>(gaps_.size())});
    } else {
        auto gap = static_cast<uint32_t>(number - last_);
        while (gap >= 0x80) {
            gaps_.push_back(static_cast<uint8_t>(gap | 0x80));
            gap >>= 7;
        }
        gaps_.push_back(static_cast<uint8_t>(gap));
    }
    last_ = number;
    ++size_;
}

int32_t NumberList::ReadGap(size_t& position) const {
    uint32_t gap = 0;
    for (int shift = 0;; shift += 7) {
        const uint8_t byte = gaps_[position++];
        gap |= static_cast<uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            return static_cast<int32_t>(gap);
        }
    }
}

int32_t NumberList::At(int64_t index) const {
    return Reader(*this, index).Number();
}

int64_t NumberList::IndexOf(int32_t number) const {
    const auto after =
        std::upper_bound(checkpoints_.begin(), checkpoints_.end(), number,
                         [](int32_t wanted, const Checkpoint& c) { return wanted < c.number; });
    if (after == checkpoints_.begin()) {
        return -1;
    }
    for (Reader reader(*this, (after - checkpoints_.begin() - 1) * kPerCheckpoint);
         !reader.Done() && reader.Number() <= number; reader.Next()) {
        if (reader.Number() == number) {
            return reader.Index();
        }
    }
    return -1;
}

NumberList::Reader::Reader(const NumberList& list, int64_t index) : list_(&list), index_(index) {
    if (Done()) {
        return;
    }
    const Checkpoint& checkpoint = list.checkpoints_[static_cast<size_t>(index / kPerCheckpoint)];
    number_ = checkpoint.number;
    position_ = checkpoint.position;
    for (int64_t skipped = index % kPerCheckpoint; skipped > 0; --skipped) {
        number_ += list.ReadGap(position_);
    }
}

void NumberList::Reader::Next() {
    ++index_;
    if (Done()) {
        return;
    }
    if (index_ % kPerCheckpoint == 0) {
        number_ = list_->checkpoints_[static_cast<size_t>(index_ / kPerCheckpoint)].number;
    } else {
        number_ += list_->ReadGap(position_);
    }
}

}  // namespace lw::pdf
