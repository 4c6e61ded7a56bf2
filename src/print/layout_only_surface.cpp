/*
 * Returns where a text would end, measured in the job's own fonts, and draws nothing.
 */
#include "print/layout_only_surface.h"

namespace lw {

int32_t LayoutOnlySurface::DrawTextAt(int32_t x, int32_t, std::string_view text,
                                      std::optional<Color>) {
    return x + job_.MeasureTextWidth(text);
}

}  // namespace lw
