// Where in the file each plain object begins, by the order the objects were
// reserved in, in about four bytes each. An object is written after it is
// reserved, mostly soon after: its offset is kept as the distance from the
// length the file had when the first of its group of 64 was reserved, and
// only a distance of 4 GiB or more whole.
#pragma once

#include <cstdint>
#include <deque>
#include <map>

namespace lw::pdf {

class ObjectOffsets {
  public:
    // The next object is reserved when the file holds `length` bytes.
    void Add(uint64_t length);
    // Object `index` (from 0) begins at `offset`, no less than the length
    // the file had when it was reserved.
    void Set(int64_t index, uint64_t offset);
    // The offset set for object `index`; 0 until it is set.
    uint64_t At(int64_t index) const;

  private:
    static constexpr int64_t kPerGroup = 64;

    // Deques: they grow a block at a time, where a vector would double, and
    // copy itself while doing so.
    std::deque<uint64_t> groupStarts_;  // the file's length as each group began
    std::deque<uint32_t> distances_;    // from the group's start, plus one; 0 until set
    std::map<int64_t, uint64_t> far_;   // the offsets too far for a distance
};

}  // namespace lw::pdf
