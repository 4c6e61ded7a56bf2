// Where each line of a document begins, its page and the top of its row, in
// a few bits a line. Lines come in runs, one after another on a page, and the
// rows of every page are the same fixed pitch apart: a run keeps a bit for
// each row from its first line's to its last line's, set where a line begins,
// after a few bytes that say how it differs from the first run of its block.
// Tops that no pitch fits in fewer bytes are listed instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace lw::pdf {

class LinePositions {
  public:
    struct Position {
        int32_t page = 0;
        int32_t y = 0;
    };

    // `line`, greater than every line added before, begins at `y` on `page`.
    void Add(int32_t line, int32_t page, int32_t y);
    std::optional<Position> Find(int32_t line) const;
    bool Empty() const { return openTops_.empty(); }
    // The greatest line added; only when not empty.
    int32_t LastLine() const { return openFirstLine_ + static_cast<int32_t>(openTops_.size() - 1); }

  private:
    // Closed runs in order, a block of them at a time.
    struct Block {
        int32_t firstLine;
        int32_t page;      // of its first run
        int32_t firstTop;  // of its first run
        uint32_t pitch;    // of its first run; 0 when that lists its tops
        size_t firstRun;   // in runs_
        size_t start;      // in bytes_
    };
    // Where a run begins, from its block's first line and first byte.
    struct RunStart {
        uint16_t line;
        uint16_t byte;
    };

    void CloseRun();
    // The position of the line `index` lines into the run at `at`, run
    // `order` of `block` counted from 0, when the run holds it.
    static std::optional<Position> ReadRun(std::deque<uint8_t>::const_iterator at,
                                           const Block& block, size_t order, int64_t index);

    // The run being added: lines from openFirstLine_ on without a gap, all on
    // openPage_, their row tops increasing. It holds the last line added.
    int32_t openFirstLine_ = 0;
    int32_t openPage_ = 0;
    std::vector<int32_t> openTops_;

    // All grown without copies.
    std::deque<Block> blocks_;
    std::deque<RunStart> runs_;
    std::deque<uint8_t> bytes_;
};

}  // namespace lw::pdf
