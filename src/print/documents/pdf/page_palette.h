// A page's fill colours as its indexed colour space /P holds them, in the
// order of their first use: a colour is then set by one small number. At
// most 256; colours beyond are set as RGB.
#pragma once

#include <vector>

#include "print/documents/pdf/byte_buffer.h"
#include "print/print_surface.h"

namespace lw::pdf {

class PagePalette {
  public:
    // The fill colour that a stream's operators have set up to its end.
    struct FillState {
        Color colour = 0;
        bool inPalette = false;
    };

    void Clear() { colours_.clear(); }
    const std::vector<Color>& Colours() const { return colours_; }
    // The index of `colour`, added while there is room; -1 when the palette
    // is full without it.
    int IndexOf(Color colour);
    // Sets the fill colour in `out`, unless `state` holds it already.
    void SetFill(ByteBuffer& out, FillState& state, Color colour);
    // The colour's red, green and blue, each followed by a space.
    static void AppendComponents(ByteBuffer& out, Color colour);

  private:
    std::vector<Color> colours_;
};

}  // namespace lw::pdf
