// The logical structure of a listing: one paragraph element for each source
// line, its /ActualText the line's exact text, holding every marked-content
// sequence its text was drawn in (a line wrapped over rows or pages has
// several); all else on the pages is marked as artifact by the content.
// An element is written, packed, once its line is over, and a page's list of
// elements by marked-content id when the page ends: what is kept meanwhile
// is the line being drawn, and which pages hold a line's text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "print/documents/pdf/number_list.h"
#include "print/documents/pdf/object_series.h"
#include "print/documents/pdf/pdf_output.h"
#include "support/text_encoding.h"

namespace lw::pdf {

class LineStructure {
  public:
    // `pages`: the page objects, one reserved as each page begins.
    LineStructure(PdfOutput& output, const ObjectSeries& pages);

    // Source line `text`, read as `encoding`, is drawn next.
    void BeginSourceLine(std::string_view text, TextEncoding encoding);
    // The texts drawn from now until EndLineText are the line's own.
    void BeginLineText() { inLineText_ = true; }
    void EndLineText() { inLineText_ = false; }
    // Which line the text drawn now belongs to, counted from 1; 0 when it
    // belongs to none.
    int64_t TextOwner() const { return inLineText_ ? lineSerial_ : 0; }
    // The line begun last, counted from 1, whose texts may still come.
    int64_t LineBeingDrawn() const { return lineSerial_; }
    // Opens a new marked-content sequence of the line's text on page `page`
    // (counted from 0, the page being drawn): its BDC operator.
    std::string NewSequence(int64_t page);

    // The language of the text, as "en"; empty when not known.
    void SetLanguage(std::string_view tag) { language_ = tag; }

    // The page being drawn ends: whether it holds a line's text, and so has
    // its number of the parent tree.
    bool EndPage();
    // Writes the last element, the parent tree and the root, and appends
    // what the catalog must name of them.
    void Finish(std::string& catalogEntries);

  private:
    struct Sequence {
        int64_t page;
        int32_t id;
    };
    void WriteElement();
    int32_t Root();
    // The object of page `page` (from 0).
    int32_t PageObject(int64_t page);

    PdfOutput& output_;
    const ObjectSeries& pages_;
    UnlistedSeries elements_;    // one for each line, in order
    ObjectSeries parentArrays_;  // each page's elements by marked-content id
    int32_t root_ = 0;
    int64_t lastPage_ = -1;
    int32_t lastPageObject_ = 0;
    std::string language_;
    bool inLineText_ = false;
    int64_t lineSerial_ = 0;
    // What the lines since the last that was copied leave to the next: their
    // spaces and tabs, and their line ends.
    std::string carried_;
    bool blank_ = false;  // the line has nothing but spaces and tabs
    std::string blankText_;
    bool copiedBefore_ = false;     // a line's actual text is in the document
    bool pageJoinPending_ = false;  // a page ended since the last actual text
    std::u32string characters_;     // the line's, decoded
    std::string actualText_;        // the line's, as a PDF string; empty when it has none
    int32_t element_ = 0;           // of the line, once it has a sequence
    std::vector<Sequence> sequences_;
    std::vector<int32_t> pageElements_;  // of the page being drawn, by marked-content id
    int32_t pagesEnded_ = 0;
    // The pages (from 0) that hold a line's text, each with its array of
    // parentArrays_ in turn.
    NumberList pagesWithText_;
};

}  // namespace lw::pdf
