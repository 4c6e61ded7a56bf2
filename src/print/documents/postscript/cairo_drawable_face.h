// A face that Cairo can draw: the platform's font source makes its faces so
// where documents are drawn by Cairo.
#pragma once

#include <cairo.h>

namespace lw::postscript {

class CairoDrawableFace {
  public:
    virtual ~CairoDrawableFace() = default;

    // The face as Cairo draws it, with its made bold or slant: a new
    // reference, for the caller to destroy.
    virtual cairo_font_face_t* NewCairoFace() const = 0;
};

}  // namespace lw::postscript
