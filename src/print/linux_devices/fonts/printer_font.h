// A font made for the printer: a face at a height in device pixels, its
// metrics, and the glyphs of texts laid out in it. Advances are the face's
// own, unhinted and unrounded, so a text measures exactly as wide as any
// document draws it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "print/linux_devices/fonts/font_matching.h"
#include "support/text_encoding.h"

namespace lw::fonts {

// One glyph of a face with its pen position on the baseline, in device
// pixels, and the character it stands for.
struct PlacedGlyph {
    uint32_t index = 0;
    double x = 0;
    char32_t character = 0;
};

// Consecutive glyphs of one face.
struct GlyphRun {
    const MatchedFace* face = nullptr;
    std::vector<PlacedGlyph> glyphs;
};

// A text laid out: its runs on one baseline, at one em size, in device pixels.
struct TextLayout {
    double emPixels = 0;
    double baseline = 0;
    double advance = 0;
    std::vector<GlyphRun> runs;
};

// A line drawn through or under text: its top relative to the baseline (y
// downwards) and its thickness, in device pixels.
struct TextRule {
    double top = 0;
    double thickness = 0;
};

class PrinterFont {
  public:
    // `size` in points and `style` as MakeFont takes them; null when no face
    // can be found.
    static std::unique_ptr<PrinterFont> Make(std::string_view faceName, int32_t size,
                                             int32_t style);
    PrinterFont(const PrinterFont&) = delete;
    PrinterFont& operator=(const PrinterFont&) = delete;

    int32_t Ascent() const { return ascent_; }
    // Ascent plus descent: the height of every one-line text.
    int32_t CellHeight() const { return cellHeight_; }
    // The advance width of the text, rounded to whole pixels.
    int32_t Width(std::string_view text, TextEncoding encoding = TextEncoding::Detect);
    // Lays the text out into `layout`, the top-left corner of its cell at
    // (x, y); the layout's memory is reused from one text to the next. Its
    // advance rounded is the text's Width.
    void LayOut(std::string_view text, double x, double y, TextEncoding encoding,
                TextLayout& layout);

    bool Underlined() const { return underlined_; }
    bool StruckOut() const { return struckOut_; }
    const TextRule& Underline() const { return underline_; }
    const TextRule& StrikeOut() const { return strikeOut_; }

  private:
    // Where a character is drawn from: the face (0 for the font's own face,
    // else 1 + the index of a fallback face), its glyph and its advance.
    struct CharacterGlyph {
        bool known = false;
        int faceSlot = 0;
        uint32_t index = 0;
        double advance = 0;
    };

    PrinterFont(std::unique_ptr<MatchedFace> face, const FaceRequest& request, double emPixels);
    const MatchedFace& FaceInSlot(int slot);
    CharacterGlyph Resolve(char32_t c);
    const CharacterGlyph& GlyphFor(char32_t c, CharacterGlyph& scratch) {
        if (c < ascii_.size() && ascii_[c].known) {
            return ascii_[c];
        }
        return ResolvedGlyph(c, scratch);
    }
    const CharacterGlyph& ResolvedGlyph(char32_t c, CharacterGlyph& scratch);
    // True when every byte of `text` is ASCII, one character each.
    static bool IsAscii(std::string_view text);
    void MeasureRules();

    double emPixels_;
    std::unique_ptr<MatchedFace> face_;
    FallbackFaces fallbacks_;
    int32_t ascent_ = 0;
    int32_t cellHeight_ = 0;
    bool underlined_ = false;
    bool struckOut_ = false;
    TextRule underline_;
    TextRule strikeOut_;
    std::array<CharacterGlyph, 128> ascii_{};
    // The other characters met so far; a few thousand at most, however many
    // a listing holds.
    std::unordered_map<char32_t, CharacterGlyph> others_;
    std::u32string characters_;
};

// The height in device pixels that MakeFont asks for: -MulDiv(size, 96, 72),
// 96 standing for the display's pixels per inch. MulDiv rounds halves away
// from zero.
int64_t RequestedHeight(int32_t size);

// The advance of glyph `index` of `face` in font units, with what a made bold
// adds to it; the unit is 1/units_per_EM of the em.
double AdvanceInFontUnits(const MatchedFace& face, uint32_t index);

}  // namespace lw::fonts
