// Recognises a fill that would change nothing on the page: a box in the
// colour of the last box painted, lying within it, with no ink drawn on it
// since. The row band painted again before each token of a procedure is such
// a fill; leaving it out keeps the document small and the page the same.
#pragma once

#include <optional>

#include "support/print/surface/pixel_shapes.h"
#include "support/print/fonts/printer_font.h"
#include "support/print/print_surface.h"

namespace lw::cairo_backend {

using surface::PixelRect;
using fonts::InkSpan;

class RepaintFilter {
  public:
    // True when painting `box` in `colour` now would paint over nothing but
    // that same colour.
    bool IsRepaint(const PixelRect& box, Color colour) const;
    // After `box` was painted in `colour`.
    void Painted(const PixelRect& box, Color colour);
    // After text was drawn whose ink reaches across `ink`, at any height.
    void Inked(const InkSpan& ink);
    // After anything else was drawn, or a page begun: the next fill is painted.
    void Forget();

  private:
    struct PaintedBox {
        PixelRect box;
        Color colour = 0;
    };
    std::optional<PaintedBox> last_;
    InkSpan inkSince_;
};

}  // namespace lw::cairo_backend
