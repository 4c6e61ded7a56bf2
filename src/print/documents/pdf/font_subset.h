// A font program cut down by HarfBuzz's subsetter to the glyphs a document
// uses, TrueType and OpenType-CFF alike, without hinting and layout tables:
// a document places every glyph itself.
#pragma once

#include <hb.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lw::pdf {

struct FontSubset {
    std::string program;
    // The subset's glyph for each glyph of the whole font (by index, 0 for
    // those left out); empty when the subset kept the glyph indices.
    std::vector<uint16_t> newGlyphs;
};

// The face `faceIndex` of the font file whose data is `file` with `glyphs`
// (and the missing-glyph sign) only; the glyphs are numbered anew unless
// `keepGlyphIndices`. None when the face cannot be read or subset.
std::optional<FontSubset> SubsetFont(hb_blob_t* file, int faceIndex,
                                     const std::vector<uint32_t>& glyphs, bool keepGlyphIndices);

}  // namespace lw::pdf
