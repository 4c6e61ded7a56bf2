/*
 * Add opens a group at every 64th object with the file's length then. Set stores an offset as its
 * distance from its group's start plus one, so that 0 marks an unset slot.
 */
#include "print/documents/pdf/object_offsets.h"

#include <cstddef>
#include <limits>

namespace lw::pdf {

void ObjectOffsets::Add(uint64_t length) {
    if (static_cast<int64_t>(distances_.size()) % kPerGroup == 0) {
        groupStarts_.push_back(length);
    }
    distances_.push_back(0);
}

void ObjectOffsets::Set(int64_t index, uint64_t offset) {
    const uint64_t distance = offset - groupStarts_[static_cast<size_t>(index / kPerGroup)];
    // Distances of UINT32_MAX or more, which the added one would overflow, go to far_.
    if (distance < std::numeric_limits<uint32_t>::max()) {
        distances_[static_cast<size_t>(index)] = static_cast<uint32_t>(distance + 1);
    } else {
        far_[index] = offset;
    }
}

uint64_t ObjectOffsets::At(int64_t index) const {
    if (const uint32_t distance = distances_[static_cast<size_t>(index)]; distance != 0) {
        return groupStarts_[static_cast<size_t>(index / kPerGroup)] + distance - 1;
    }
    const auto far = far_.find(index);
    return far == far_.end() ? 0 : far->second;
}

}  // namespace lw::pdf
