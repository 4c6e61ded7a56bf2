// A PDF outline written as its entries come, so that memory holds only the
// entries on the path to the latest one, however many there are. An entry is
// written once its children and its next sibling are known. An entry that
// leads nowhere (its line is not in the document) is left out, unless
// entries below it lead somewhere: it then stays as their heading.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "print/documents/pdf/object_series.h"
#include "print/documents/pdf/pdf_output.h"

namespace lw::pdf {

class OutlineWriter {
  public:
    explicit OutlineWriter(PdfOutput& output) : output_(output), entries_(output) {}

    // The next entry, `depth` levels below the top (at most one deeper than
    // the entry before); `destination` is "[page ...]", or empty for none.
    void Add(int32_t depth, std::u32string title, std::string destination);
    // Writes what is left and the outline's root: its object, or 0 when no
    // entry was kept.
    int32_t Finish();

  private:
    struct Entry {
        int32_t object = 0;  // 0 until it is kept
        int32_t parent = 0;
        int32_t previous = 0;
        int32_t first = 0;
        int32_t last = 0;
        int64_t below = 0;  // kept entries below it
        std::u32string title;
        std::string destination;
    };
    // The entries of one depth on the path to the latest entry.
    struct Level {
        bool hasOpen = false;  // its children may still come
        Entry open;
        bool hasWaiting = false;  // kept and closed, waiting for its next sibling
        Entry waiting;
    };

    // Keeps the open entry of `depth`, and those above it.
    void Keep(size_t depth);
    // Closes the open entries of `depth` and below, the deepest first.
    void CloseFrom(size_t depth);
    void Write(const Entry& entry, int32_t next);

    PdfOutput& output_;
    ObjectSeries entries_;
    std::vector<Level> levels_;
    int32_t root_ = 0;
    int32_t rootFirst_ = 0;
    int32_t rootLast_ = 0;
    int64_t kept_ = 0;
};

}  // namespace lw::pdf
