// Colours as the print surface takes them (0x00BBGGRR) set as cairo's source.
#pragma once

#include <cairo.h>

#include "print/print_surface.h"

namespace lw::postscript {

inline void SetSourceColour(cairo_t* cairo, Color colour) {
    cairo_set_source_rgb(cairo, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                         ((colour >> 16) & 0xFF) / 255.0);
}

}  // namespace lw::postscript
