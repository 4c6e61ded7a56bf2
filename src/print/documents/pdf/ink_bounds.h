// Where a text's ink lies on the page, in device pixels, y downwards: the
// union of its glyphs' ink boxes, each placed, scaled and sheared as drawn.
#pragma once

#include <algorithm>
#include <limits>

#include "print/documents/page_document.h"
#include "print/documents/pdf/embedded_font.h"

namespace lw::pdf {

class InkBounds {
  public:
    // A glyph whose origin is at (x, baseline), its ink at `scale` pixels a
    // thousandth of the em, sheared by `slant`.
    void Add(const EmbeddedFont::Ink& ink, double x, double baseline, double scale, double slant) {
        if (ink.right < ink.left) {
            return;
        }
        // The shear moves a point by `slant` times its height over the baseline.
        const double lowShift = slant * ink.bottom * scale;
        const double highShift = slant * ink.top * scale;
        left_ = std::min(left_, x + ink.left * scale + std::min(lowShift, highShift));
        right_ = std::max(right_, x + ink.right * scale + std::max(lowShift, highShift));
        top_ = std::min(top_, baseline - ink.top * scale);
        bottom_ = std::max(bottom_, baseline - ink.bottom * scale);
    }
    bool Empty() const { return right_ < left_; }
    documents::Area Area() const { return {left_, top_, right_ - left_, bottom_ - top_}; }

  private:
    double left_ = std::numeric_limits<double>::infinity();
    double top_ = std::numeric_limits<double>::infinity();
    double right_ = -std::numeric_limits<double>::infinity();
    double bottom_ = -std::numeric_limits<double>::infinity();
};

}  // namespace lw::pdf
