// Where each line of a document begins, its page and the top of its row, in
// about one byte a line: lines come in runs on a page, and the row tops of
// all pages are few (every page has the same rows), so each line keeps only
// the number of its row top.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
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
    bool Empty() const { return runs_.empty(); }
    // The greatest line added; only when not empty.
    int32_t LastLine() const { return runs_.back().lastLine; }

  private:
    // Lines without a gap on one page.
    struct Run {
        int32_t firstLine;
        int32_t lastLine;
        int32_t page;
        uint32_t firstIndex;  // of its first line's row top number
    };
    // The most row tops kept by number; any further one is kept as it is.
    static constexpr uint32_t kRowTopNumbers = 0xFFFF;

    uint32_t RowTopNumber(int32_t y);

    std::deque<Run> runs_;  // one or so a page, grown without copies
    std::vector<int32_t> rowTops_;  // by number
    std::unordered_map<int32_t, uint32_t> rowTopNumbers_;
    // Each line's row top number: its low byte, and its high byte once more
    // than 256 row tops are known.
    std::deque<uint8_t> low_;
    std::deque<uint8_t> high_;
    std::unordered_map<uint32_t, int32_t> unnumbered_;  // by line index
    uint32_t count_ = 0;
};

}  // namespace lw::pdf
