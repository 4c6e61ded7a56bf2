// What a printed document can hold beyond its pages, for a reader to move
// about in it: a destination where each line begins, links from a place on a
// page to a line, and an outline (bookmarks) of lines. A back end that has no
// such thing (a printer, PostScript) offers none, and its pages are the same
// either way: nothing here draws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/text_encoding.h"

namespace lw {

// A rectangle on a page in device pixels, as the drawing operations place it.
struct PageArea {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

class DocumentNavigation {
  public:
    virtual ~DocumentNavigation() = default;

    // Source line `lineNumber` begins at `y` on page `page` (counted from 1, as
    // the pages are begun): a destination named "L<lineNumber>". Lines are
    // marked once each, in increasing order.
    virtual void MarkLine(int32_t page, int32_t lineNumber, int32_t y) = 0;
    // Lines `firstLine` to `lastLine` are named "<prefix>L<n>" too, n counted
    // from 1 at `firstLine`: the lines of one file of a book of many, whose
    // lines are counted through the book. Once this is called, only the lines
    // it is called for are named, each by every name it is given.
    virtual void NameLines(const std::string& prefix, int32_t firstLine, int32_t lastLine) = 0;
    // `area` on page `page`, the page being drawn, leads to where line
    // `targetLine` begins, which has been marked (a link to a line not marked
    // is dropped).
    virtual void AddLink(int32_t page, const PageArea& area, int32_t targetLine) = 0;
    // A link from `area` on page `page`, the page being drawn, to a line that
    // comes later: a number for SetForwardTarget, or 0 when it is dropped.
    virtual int32_t AddForwardLink(int32_t page, const PageArea& area) = 0;
    // Forward link `link` leads to where `targetLine` begins, now marked; a
    // line not marked, or no call at all before the document ends, leaves it
    // leading nowhere.
    virtual void SetForwardTarget(int32_t link, int32_t targetLine) = 0;
    // The next entry of the outline, in order, nested `depth` levels below the
    // top (0 is the top), leading to where `targetLine` begins. `title` is read
    // as `encoding` says.
    virtual void AddOutlineEntry(int32_t depth, const std::string& title, TextEncoding encoding,
                                 int32_t targetLine) = 0;

    // Source line `text`, read as `encoding`, is drawn next. Its own texts are those drawn between
    // BeginLineText and EndLineText; whatever else is drawn meanwhile (a page's frame, a band) is
    // no part of it.
    virtual void BeginSourceLine(std::string_view text, TextEncoding encoding) = 0;
    // A text of the line is drawn next, on page `page`.
    virtual void BeginLineText(int32_t page) = 0;
    virtual void EndLineText() = 0;
    // The language of the listing's text, as "en"; empty when not known.
    virtual void SetLanguage(std::string_view tag) = 0;
};

}  // namespace lw
