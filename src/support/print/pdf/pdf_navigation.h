// A PDF's navigation: a named destination "L<n>" where each line begins,
// link annotations, and the outline. Links and outline entries are written as
// they come, packed into object streams; each page names an array of its
// links that is written at the end, since a link to a definition further on
// only comes then. What is kept meanwhile is about a byte per line and four
// per link, never a page's content.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "support/print/destinations/page_geometry.h"
#include "support/print/document_navigation.h"
#include "support/print/pdf/line_positions.h"
#include "support/print/pdf/outline_writer.h"
#include "support/print/pdf/pdf_output.h"

namespace lw::pdf {

class PdfNavigation final : public DocumentNavigation {
  public:
    // `pageObjects`: the object of each page begun so far, in order.
    PdfNavigation(const destinations::PageGeometry& page, PdfOutput& output,
                  const std::vector<int32_t>& pageObjects);

    void MarkLine(int32_t page, int32_t lineNumber, int32_t y) override;
    void AddLink(int32_t page, const PageArea& area, int32_t targetLine) override;
    void AddOutlineEntry(int32_t depth, const std::string& title, TextEncoding encoding,
                         int32_t targetLine) override;

    // Reserves the annotation array of the page just begun.
    void ReserveAnnotations();
    // The annotation array of the page at `index` (from 0), for its /Annots.
    int32_t Annotations(size_t index) const { return annotationArrays_[index]; }
    // Writes the annotation arrays, the destinations and the rest of the
    // outline, and appends what the catalog must name of them.
    void Finish(std::string& catalogEntries);

  private:
    // "[page/XYZ 0 top 0]": the page at the line's row; empty when the line
    // is not in the document.
    std::string Destination(int32_t line) const;
    void AppendDestination(std::string& out, const LinePositions::Position& position) const;
    // Ends the link lists of the pages before `page`.
    void ReachPage(int32_t page);
    void WriteAnnotationArrays();
    int32_t WriteDestinations();

    destinations::PageGeometry page_;
    PdfOutput& output_;
    const std::vector<int32_t>& pageObjects_;
    LinePositions lines_;
    OutlineWriter outline_;
    // The links of the pages in order: each page's end in `links_`.
    std::deque<int32_t> links_;
    std::vector<uint32_t> linksEnd_;
    std::vector<std::pair<int32_t, int32_t>> lateLinks_;  // page, link: to pages gone by
    std::vector<int32_t> annotationArrays_;               // by page, from the first
};

}  // namespace lw::pdf
