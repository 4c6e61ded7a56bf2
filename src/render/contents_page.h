// The contents of a book of many files: the book's title, then a row for each
// file with its size, its lines and the page it begins on, or why it is not
// printed. Drawn as listing rows are, in the editor's font, on pages with the
// frame and footer of every page, words in the footer's language.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/print_context.h"

namespace lw {

struct ContentsEntry {
    enum class Status { Printed, NotSource, Missing, OutsideFolder };
    std::string name;  // UTF-8
    Status status = Status::Printed;
    // Of a printed file.
    int64_t size = 0;
    int32_t lines = 0;
    int32_t firstPage = 0;
};

// Draws the contents from the top of the page begun, whose frame and footer
// are drawn, onto further pages as they fill: a row of each entry, in order.
// In a document that can be navigated, the row of each printed file is a
// link to where it begins: gives each entry's forward link (0 for none), for
// DocumentNavigation::SetForwardTarget once the file's first line is known.
std::vector<int32_t> DrawContents(PrintContext& context, const std::string& title,
                                  const std::vector<ContentsEntry>& entries);

}  // namespace lw
