// A PDF's navigation: a named destination "L<n>" where each line begins,
// link annotations, and the outline. Pages are written as they end, before
// links to definitions further on are known, so each page names an array of
// annotations that is written at the end with everything else kept here: a
// few numbers per line and per link, never a page's content.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/print/destinations/page_geometry.h"
#include "support/print/document_navigation.h"
#include "support/print/pdf/pdf_output.h"

namespace lw::pdf {

class PdfNavigation final : public DocumentNavigation {
  public:
    explicit PdfNavigation(const destinations::PageGeometry& page) : page_(page) {}

    void MarkLine(int32_t page, int32_t lineNumber, int32_t y) override;
    void AddLink(int32_t page, const PageArea& area, int32_t targetLine) override;
    void AddOutlineEntry(int32_t depth, const std::string& title, TextEncoding encoding,
                         int32_t targetLine) override;

    // The object of the annotation array of the page being written, for its
    // /Annots entry; 0 while the document has nothing to navigate by.
    int32_t ReserveAnnotations(PdfOutput& output);
    // Writes the annotations, the destinations and the outline, given each
    // page's object in order, and appends what the catalog must name of them.
    void Write(PdfOutput& output, const std::vector<int32_t>& pageObjects,
               std::string& catalogEntries);

  private:
    struct LineStart {
        int32_t line;
        int32_t page;
        int32_t y;
    };
    struct Link {
        int32_t page;
        PageArea area;
        int32_t targetLine;
    };
    struct OutlineEntry {
        int32_t depth;
        std::u32string title;
        int32_t targetLine;
    };

    const LineStart* Find(int32_t line) const;
    // "[page/XYZ 0 top 0]": the page at the line's row.
    bool AppendDestination(std::string& out, int32_t line,
                           const std::vector<int32_t>& pageObjects) const;
    // Each outline entry's parent, kOutlineRoot for those at the top.
    static constexpr size_t kOutlineRoot = SIZE_MAX;
    std::vector<size_t> OutlineParents() const;
    void LeaveOutUnprintedEntries();
    void WriteAnnotations(PdfOutput& output, const std::vector<int32_t>& pageObjects);
    int32_t WriteDestinations(PdfOutput& output, const std::vector<int32_t>& pageObjects);
    int32_t WriteOutline(PdfOutput& output, const std::vector<int32_t>& pageObjects);

    destinations::PageGeometry page_;
    std::vector<LineStart> lines_;  // in increasing line order
    std::vector<Link> links_;
    std::vector<OutlineEntry> outline_;
    std::vector<int32_t> annotationArrays_;  // by page, from the first; 0: none
};

}  // namespace lw::pdf
