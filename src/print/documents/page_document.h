// A document being made of pages, as the print surface draws it: the surface
// works out which pixels and glyphs each operation covers, a document turns
// them into its format and hands the bytes to the job's destination as it
// goes. Everything is drawn in the order it comes. Coordinates are device
// pixels from the printable area's top-left corner, y downwards.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "print/documents/document_font.h"
#include "print/documents/pixel_shapes.h"
#include "print/print_surface.h"

namespace lw::documents {

// A rectangle of any size and place, such as a rule under text.
struct Area {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

class PageDocument {
  public:
    // Dropping a document that is not finished writes nothing more.
    virtual ~PageDocument() = default;

    virtual void FillPixels(std::span<const PixelRect> rects, Color colour) = 0;
    // Turns the colour of each pixel into its opposite.
    virtual void InvertPixels(std::span<const PixelRect> rects) = 0;
    virtual void FillArea(const Area& area, Color colour) = 0;
    // The text laid out from its origin, drawn with that origin at (x, y).
    virtual void ShowText(const documents::TextLayout& text, double x, double y, Color colour) = 0;
    // Ends the page and begins the next one, white.
    virtual void NextPage() = 0;
    // Ends the last page and the document: false when anything of it could
    // not be made or handed over.
    virtual bool Finish() = 0;
    // What the document can hold for navigating it; null when nothing, the
    // rule for formats without links and bookmarks.
    virtual DocumentNavigation* Navigation() { return nullptr; }
    // What the job prints, told as the document begins, with its texts in
    // UTF-8; a format that carries nothing of it ignores it, which is the rule.
    virtual void DescribeJob(const JobSources& /*sources*/) {}
    // What the finished document had to leave out of what it was to carry,
    // each in words for the user.
    virtual std::vector<std::string> Omissions() const { return {}; }
};

}  // namespace lw::documents
