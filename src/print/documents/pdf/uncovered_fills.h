// The boxes of a page that fills painted in one colour and that nothing has
// been drawn over since: filling such a box again in its colour changes no
// pixel, so that fill need not be written. The layout repaints a row's band
// from every token on to the right margin; this is what finds those fills.
// Only the latest few boxes are kept, and a box partly drawn over keeps only
// the strips of it right of and below what covered it, where text goes on;
// so a fill may be written that could have been left out, never the other
// way round.
#pragma once

#include <array>
#include <cstddef>

#include "print/documents/pixel_shapes.h"
#include "print/print_surface.h"

namespace lw::pdf {

class UncoveredFills {
  public:
    void Clear() { count_ = 0; }
    // True when `box` lies within a box painted in `colour` and uncovered since.
    bool Repaints(const documents::PixelRect& box, Color colour) const;
    // `box` filled in `colour`: it covers what other colours painted within
    // `reach`, as far as a reader may widen the box to whole pixels of its own.
    void Fill(const documents::PixelRect& box, const documents::PixelRect& reach, Color colour);
    // Something else drawn within `area`: text, an inversion, a rule.
    void Cover(const documents::PixelRect& area);

  private:
    struct Painted {
        documents::PixelRect box;
        Color colour = 0;
    };
    // Enough for a row's band and the strips that its tokens leave of it,
    // few enough that looking through them costs little per fill.
    static constexpr size_t kMostKept = 4;

    // Replaces the painted boxes that meet `area`, unless they are in
    // `keptColour`, by their strips beside it.
    void CoverExcept(const documents::PixelRect& area, const Color* keptColour);
    // Adds a box as the latest, letting the earliest go when all are taken.
    void Add(const Painted& painted);

    std::array<Painted, kMostKept> painted_;  // the latest last
    size_t count_ = 0;
};

}  // namespace lw::pdf
