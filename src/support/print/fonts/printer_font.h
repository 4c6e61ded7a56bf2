// A font made for the printer: a face at a height in device pixels, its
// metrics, and the glyphs of texts laid out in it. Metrics are unhinted, so a
// text measures exactly as wide as the PDF draws it.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "support/print/fonts/font_matching.h"
#include "support/text_encoding.h"

namespace lw::fonts {

// Glyphs in one cairo font, with the text they stand for (so that text can be
// copied out of the PDF again).
struct GlyphRun {
    cairo_scaled_font_t* font = nullptr;
    std::string utf8;
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
    cairo_text_cluster_flags_t clusterFlags{};
};

struct TextLayout {
    std::vector<GlyphRun> runs;
    double advance = 0;
};

// How far drawn ink reaches left and right, in device pixels; empty (left >
// right) for a text without ink, such as spaces.
struct InkSpan {
    double left = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();

    void Add(const InkSpan& other) {
        left = std::min(left, other.left);
        right = std::max(right, other.right);
    }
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
    ~PrinterFont();
    PrinterFont(const PrinterFont&) = delete;
    PrinterFont& operator=(const PrinterFont&) = delete;

    int32_t Ascent() const { return ascent_; }
    // Ascent plus descent: the height of every one-line text.
    int32_t CellHeight() const { return cellHeight_; }
    // The advance width of the text, rounded to whole pixels.
    int32_t Width(std::string_view text, TextEncoding encoding = TextEncoding::Detect);
    // The glyphs of the text with the top-left corner of its cell at (x, y).
    TextLayout LayOut(std::string_view text, double x, double y,
                      TextEncoding encoding = TextEncoding::Detect);

    // True when every byte of `text` is a printable ASCII character of the
    // face itself. Such a text is one glyph per byte, in ScaledFont(), and is
    // measured and laid out from a table, exactly as LayOut would.
    bool IsPlainAscii(std::string_view text) const;
    cairo_scaled_font_t* ScaledFont() const { return scaled_; }
    // Appends the glyphs of a plain ASCII text, the top-left corner of its
    // cell at (x, y), to `run`, which must be in ScaledFont(); gives the reach
    // of their ink.
    InkSpan AppendPlainAscii(std::string_view text, double x, double y, GlyphRun& run) const;

    bool Underlined() const { return underlined_; }
    bool StruckOut() const { return struckOut_; }
    const TextRule& Underline() const { return underline_; }
    const TextRule& StrikeOut() const { return strikeOut_; }

  private:
    // A printable ASCII character in the face: its glyph, its advance and the
    // reach of its ink from the pen.
    struct AsciiGlyph {
        bool inFace = false;
        unsigned long index = 0;
        double advance = 0;
        InkSpan ink;
    };
    static constexpr char kFirstPrintable = ' ';
    static constexpr char kLastPrintable = '~';

    PrinterFont(std::unique_ptr<MatchedFace> face, const FaceRequest& request, double emPixels);
    cairo_scaled_font_t* FontFor(char32_t c);
    void MeasureRules();
    void MeasureAscii();
    // The advance of `c` in the face itself; none when another face draws it.
    std::optional<double> OwnAdvance(char32_t c);

    double emPixels_;
    std::unique_ptr<MatchedFace> face_;
    cairo_scaled_font_t* scaled_;
    FallbackFaces fallbacks_;
    std::unordered_map<int, cairo_scaled_font_t*> scaledFallbacks_;
    int32_t ascent_ = 0;
    int32_t cellHeight_ = 0;
    bool underlined_ = false;
    bool struckOut_ = false;
    TextRule underline_;
    TextRule strikeOut_;
    std::array<AsciiGlyph, 128> ascii_{};
    // Advances of the other characters met so far, NaN for those the face
    // lacks; a few thousand at most, however many a listing holds.
    std::unordered_map<char32_t, double> otherAdvances_;
};

// The height in device pixels that MakeFont asks for: -MulDiv(size, 96, 72),
// 96 standing for the display's pixels per inch. MulDiv rounds halves away
// from zero.
int64_t RequestedHeight(int32_t size);

}  // namespace lw::fonts
