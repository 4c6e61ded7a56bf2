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

#include "print/documents/document_font.h"
#include "support/text_encoding.h"

namespace lw::documents {

class PrinterFont final : public DocumentFont {
  public:
    // `size` in points and `style` as MakeFont takes them, the faces found by
    // `finder`, which must outlive the font; null when no face can be found.
    static std::unique_ptr<PrinterFont> Make(FaceFinder& finder, std::string_view faceName,
                                             int32_t size, int32_t style);
    // The same at `height` device pixels as Windows takes a font's height:
    // negative for the characters' em, positive for the cell, 0 for the
    // platform's default.
    static std::unique_ptr<PrinterFont> MakeAtHeight(FaceFinder& finder, std::string_view faceName,
                                                     int64_t height, int32_t style);
    PrinterFont(const PrinterFont&) = delete;
    PrinterFont& operator=(const PrinterFont&) = delete;

    // Ascent plus descent: the height of every one-line text.
    int32_t CellHeight() const override { return cellHeight_; }
    // The advance width of the text, rounded to whole pixels.
    int32_t Width(std::string_view text, TextEncoding encoding = TextEncoding::Detect) override;
    // Lays the text out into `layout`, the top-left corner of its cell at
    // (x, y); the layout's memory is reused from one text to the next. Its
    // advance rounded is the text's Width.
    void LayOut(std::string_view text, double x, double y, TextEncoding encoding,
                TextLayout& layout) override;

    bool Underlined() const override { return underlined_; }
    bool StruckOut() const override { return struckOut_; }
    const TextRule& Underline() const override { return underline_; }
    const TextRule& StrikeOut() const override { return strikeOut_; }

  private:
    // Where a character is drawn from: the face (0 for the font's own face,
    // else 1 + the index of a fallback face), its glyph and its advance.
    struct CharacterGlyph {
        bool known = false;
        int faceSlot = 0;
        uint32_t index = 0;
        double advance = 0;
    };

    PrinterFont(std::unique_ptr<FontFace> face, std::unique_ptr<FallbackFaces> fallbacks,
                double emPixels);
    const FontFace& FaceInSlot(int slot);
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
    std::unique_ptr<FontFace> face_;
    std::unique_ptr<FallbackFaces> fallbacks_;
    int32_t ascent_ = 0;
    int32_t cellHeight_ = 0;
    // How far below a text's top its baseline lies.
    int32_t baseline_ = 0;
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

}  // namespace lw::documents
