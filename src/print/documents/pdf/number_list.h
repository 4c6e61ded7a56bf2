// A rising sequence of numbers, such as object numbers, kept as runs of
// numbers one after another: a run takes a byte or a few whatever its
// length, its gap from the run before and, when it holds more than one
// number, its length, seven bits to a byte. Every 64th run is also kept
// whole, so that any number is found after reading at most 63 runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace lw::pdf {

class NumberList {
    // A run of the list: the index of its first number, that number, how
    // many it holds, and the position of the run after it.
    struct Cursor {
        int64_t index;
        int32_t first;
        int64_t count;
        size_t next;
    };

  public:
    // `number` must be above the last one appended.
    void Append(int32_t number);
    int64_t Size() const { return size_; }
    // The number appended `index`-th (from 0); `index` below Size().
    int32_t At(int64_t index) const;
    // The index of `number`, -1 when the list does not hold it.
    int64_t IndexOf(int32_t number) const;

    // Reads the list in order from a given index on; good until the next
    // Append.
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
        Cursor run_{};  // the one that holds the number
        int32_t number_ = 0;
    };

  private:
    static constexpr int64_t kRunsPerCheckpoint = 64;

    struct Checkpoint {
        uint32_t index;     // of the run's first number: rising, they are fewer than 2^32
        int32_t first;      // the run's first number
        uint32_t position;  // of the run
    };
    struct Run {
        uint32_t gap;  // from the last number of the run before
        int64_t count;
    };

    // Writes the open run after the others.
    void CloseRun();
    // Reads the run at `position`, moving it past it; at the end of the
    // written runs, the open run.
    Run ReadRun(size_t& position) const;
    Cursor AtCheckpoint(const Checkpoint& checkpoint) const;
    // Moves `cursor` to the run after its own; there must be one.
    void ToNextRun(Cursor& cursor) const;

    // Deques: they grow a block at a time, where a vector would double, and
    // copy itself while doing so, holding up to three times its bytes.
    std::deque<Checkpoint> checkpoints_;
    std::deque<uint8_t> runs_;
    int64_t size_ = 0;
    int64_t runsBegun_ = 0;  // the open one too
    // The last run, written only once a number comes that does not follow
    // it, and the last number of the run before it.
    int32_t openFirst_ = 0;
    int64_t openCount_ = 0;
    int32_t closedLast_ = 0;
};

}  // namespace lw::pdf
