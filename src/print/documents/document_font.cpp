/*
 * Gets a glyph's unscaled, unhinted advance from FreeType, 0 when FreeType fails, and adds
 * units_per_EM/24 for a made bold.
 */
#include "print/documents/document_font.h"

#include FT_ADVANCES_H

namespace lw::documents {

double AdvanceInFontUnits(const FontFace& face, uint32_t index) {
    FT_Fixed advance = 0;
    if (FT_Get_Advance(face.Face(), index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING, &advance) != 0) {
        advance = 0;
    }
    const double widening =
        face.SynthesizedBold() ? face.Face()->units_per_EM * kSynthesizedBoldWidening : 0;
    return static_cast<double>(advance) + widening;
}

}  // namespace lw::documents
