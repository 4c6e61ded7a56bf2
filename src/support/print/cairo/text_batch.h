// Texts waiting to be shown. Consecutive texts in one font and colour reach
// cairo as one glyph run: far fewer calls, and far fewer and shorter text
// objects in the document. Whoever draws anything else shows the batch first,
// so that the order of drawing stays as it was asked. The buffers are kept
// from one run to the next, so adding a text allocates nothing.
#pragma once

#include <cairo.h>

#include "support/print/fonts/printer_font.h"
#include "support/print/print_surface.h"

namespace lw::cairo_backend {

using fonts::GlyphRun;

class TextBatch {
  public:
    // The run that the next text in `font` and `colour` is appended to: this
    // batch's own when it holds texts of that font and colour and has room,
    // else an empty one, after what was waiting has been shown on `cairo`.
    GlyphRun& RunFor(cairo_t* cairo, cairo_scaled_font_t* font, Color colour);
    // Shows what is waiting on `cairo` and empties the batch.
    void Show(cairo_t* cairo);
    // Empties the batch without showing it.
    void Discard();

  private:
    GlyphRun run_;
    Color colour_ = 0;
};

}  // namespace lw::cairo_backend
