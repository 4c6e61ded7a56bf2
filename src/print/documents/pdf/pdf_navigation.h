// A PDF's navigation: a named destination "L<n>" where each line begins
// (or, for a book of many files, "<path>:L<n>" and the first file's "L<n>"),
// link annotations, and the outline. Links and outline entries are written
// as they come, packed into object streams, and each page's list of its
// links when the page ends; a link to a line further on is listed then and
// written once its line is known (with nothing to click when it never is).
// What is kept meanwhile is the lines' places, the area of each link that
// waits so, and the links of the page being drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "print/document_navigation.h"
#include "print/documents/page_geometry.h"
#include "print/documents/pdf/line_positions.h"
#include "print/documents/pdf/line_structure.h"
#include "print/documents/pdf/object_series.h"
#include "print/documents/pdf/outline_writer.h"
#include "print/documents/pdf/pdf_output.h"

namespace lw::pdf {

class PdfNavigation final : public DocumentNavigation {
  public:
    // `pages`: the page objects, one reserved as each page begins.
    PdfNavigation(const documents::PageGeometry& page, PdfOutput& output,
                  const ObjectSeries& pages);

    void MarkLine(int32_t page, int32_t lineNumber, int32_t y) override;
    void NameLines(const std::string& prefix, int32_t firstLine, int32_t lastLine) override;
    void AddLink(int32_t page, const PageArea& area, int32_t targetLine) override;
    int32_t AddForwardLink(int32_t page, const PageArea& area) override;
    void SetForwardTarget(int32_t link, int32_t targetLine) override;
    void AddOutlineEntry(int32_t depth, const std::string& title, TextEncoding encoding,
                         int32_t targetLine) override;
    // The lines' texts go to `structure`.
    void BeginSourceLine(std::string_view text, TextEncoding encoding) override;
    void BeginLineText(int32_t page) override;
    void EndLineText() override;
    void SetLanguage(std::string_view tag) override;
    // None: the lines are not tagged.
    void TagLinesIn(LineStructure* structure) { structure_ = structure; }

    // The page being drawn ends: the object of its array of links, for its
    // /Annots, or 0 when it has none.
    int32_t EndPage();
    // Writes the destinations and the rest of the outline, and appends what
    // the catalog must name of them: its own entries, and the name trees of
    // its /Names dictionary, which others add to.
    void Finish(std::string& catalogEntries, std::string& nameTrees);

  private:
    // "[page/XYZ 0 top 0]": the page at the line's row; empty when the line
    // is not in the document.
    std::string Destination(int32_t line) const;
    void AppendDestination(std::string& out, const LinePositions::Position& position) const;
    // Writes link annotation `link` over `area`, leading to `destination`, or
    // nowhere when it is empty.
    void WriteLink(ObjectSeries& series, int32_t link, const PageArea& area,
                   const std::string& destination);
    int32_t WriteDestinations();

    // Lines named "<prefix>L<n>", n from 1 at the first.
    struct NamedLines {
        std::string prefix;
        int32_t firstLine;
        int32_t lastLine;
    };

    documents::PageGeometry page_;
    PdfOutput& output_;
    const ObjectSeries& pages_;
    LinePositions lines_;
    OutlineWriter outline_;
    ObjectSeries annotations_;  // links and the pages' arrays of them
    ObjectSeries forwardLinks_;
    std::vector<PageArea> forwardAreas_;  // by forward link; no width once written
    std::vector<int32_t> pageLinks_;      // of the page being drawn
    std::vector<NamedLines> namedLines_;  // none: every line is "L<n>"
    LineStructure* structure_ = nullptr;
};

}  // namespace lw::pdf
