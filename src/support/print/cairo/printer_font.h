// A font made for the printer: a face at a height in device pixels, its
// metrics, and the glyphs of texts laid out in it. Metrics are unhinted, so a
// text measures exactly as wide as the PDF draws it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "support/print/cairo/font_matching.h"

namespace lw::cairo_backend {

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
    // The advance width of the text, rounded to whole pixels; remembered per text.
    int32_t Width(std::string_view text);
    // The glyphs of the text with the top-left corner of its cell at (x, y).
    TextLayout LayOut(std::string_view text, double x, double y);

    bool Underlined() const { return underlined_; }
    bool StruckOut() const { return struckOut_; }
    const TextRule& Underline() const { return underline_; }
    const TextRule& StrikeOut() const { return strikeOut_; }

  private:
    PrinterFont(std::unique_ptr<MatchedFace> face, const FaceRequest& request, double emPixels);
    cairo_scaled_font_t* FontFor(char32_t c);
    void MeasureRules();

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
    std::unordered_map<std::string, int32_t> widths_;
};

// The height in device pixels that MakeFont asks for: -MulDiv(size, 96, 72),
// 96 standing for the display's pixels per inch. MulDiv rounds halves away
// from zero.
int64_t RequestedHeight(int32_t size);

}  // namespace lw::cairo_backend
