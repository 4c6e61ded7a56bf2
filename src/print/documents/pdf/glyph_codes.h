// The codes by which a page's text names the glyphs of a font. Most listings
// draw fewer than 128 glyphs of a face, so those get one byte each: an ASCII
// character's own byte where it is free, then the control bytes but the line
// ends; the rest get two bytes from 0x8000 on. A face with more glyphs than
// those codes can name keeps two bytes throughout, each glyph's index
// (Identity-H).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace lw::pdf {

struct GlyphCode {
    uint16_t value = 0;
    bool twoBytes = true;
};

class GlyphCodes {
  public:
    // `glyphCount`: how many glyphs the face has.
    explicit GlyphCodes(int64_t glyphCount);

    // Two bytes throughout, each glyph's index.
    bool Identity() const { return identity_; }
    // The code of a glyph drawn first for `character`.
    GlyphCode Assign(uint32_t glyph, char32_t character);
    // The codespace ranges of a CMap that reads these codes.
    void AppendCodespace(std::string& out) const;

    // A glyph's code, as a CMap writes it: "<41>", "<8000>".
    static void AppendCode(std::string& out, GlyphCode code);
    // The CMap that maps each code to its glyph's CID, the glyph's index in
    // the face; `glyphs` holds (code, glyph) pairs in the order of the codes.
    std::string EncodingCMap(const std::string& name,
                             const std::vector<std::pair<GlyphCode, uint32_t>>& glyphs) const;

  private:
    bool identity_;
    std::array<bool, 128> oneByteTaken_{};
    uint32_t nextTwoBytes_ = 0x8000;
};

}  // namespace lw::pdf
