// A rising sequence of object numbers, kept in about a byte each: the gap to
// the number before, seven bits to a byte, and every 64th number whole, so
// that any one is found after reading at most 63 gaps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace lw::pdf {

class NumberList {
  public:
    // `number` must be above the last one appended.
    void Append(int32_t number);
    int64_t Size() const { return size_; }
    // The number appended `index`-th (from 0); `index` below Size().
    int32_t At(int64_t index) const;
    // The index of `number`, -1 when the list does not hold it.
    int64_t IndexOf(int32_t number) const;

    // Reads the list in order from a given index on.
    class Reader {
      public:
        Reader(const NumberList& list, int64_t index);
        bool Done() const { return index_ >= list_->size_; }
        int32_t Number() const { return number_; }
        int64_t Index() const { return index_; }
        void Next();

      private:
        const NumberList* list_;
        int64_t index_;
        size_t position_ = 0;  // of the next gap
        int32_t number_ = 0;
    };

  private:
    static constexpr int64_t kPerCheckpoint = 64;

    struct Checkpoint {
        int32_t number;
        uint32_t position;  // of the gap after it
    };

    // Reads the gap at `position`, moving it past it.
    int32_t ReadGap(size_t& position) const;

    // Deques: they grow a block at a time, where a vector would double, and
    // copy itself while doing so, holding up to three times its bytes.
    std::deque<Checkpoint> checkpoints_;
    std::deque<uint8_t> gaps_;
    int64_t size_ = 0;
    int32_t last_ = 0;
};

}  // namespace lw::pdf
