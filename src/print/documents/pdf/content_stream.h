// The operators of one page's content, written straight into a buffer in
// device pixels: the page's one transform (which turns y upwards, so a
// device pixel's y is written negated) makes every box and text position a
// whole number. The graphics state is followed, so that colour, font and
// text position are written only when they change; a fill colour is a
// number in the page's palette. A fill that would only paint again what an
// earlier fill of its colour painted, with nothing drawn there since, is left
// out.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "print/documents/page_document.h"
#include "print/documents/pdf/byte_buffer.h"
#include "print/documents/pdf/uncovered_fills.h"
#include "print/documents/pixel_shapes.h"
#include "print/print_surface.h"

namespace lw::pdf {

// How a run of glyphs is set: its font resource, em size in pixels, the
// shear of a made slant, and whether a made bold thickens it.
struct GlyphStyle {
    int32_t font = 0;  // the font's number among the page resources, /F<font>
    double emPixels = 0;
    double slant = 0;
    bool thickened = false;
};

class ContentStream {
  public:
    // `smoothedReach`: how far, in device pixels, a reader's smoothing of
    // glyph outlines and of areas off the pixel grid may change pixels beyond
    // them.
    explicit ContentStream(double smoothedReach) : smoothedReach_(smoothedReach) {}

    // Begins a page: `transform` is the page's cm operator, which maps device
    // pixels from the printable area's corner, y negated, onto the paper;
    // `paper` the whole paper in device pixels, painted white.
    void BeginPage(const std::string& transform, const documents::PixelRect& paper);
    std::string_view Bytes();
    // Ends the page's content and exchanges its bytes for `buffer`, whose
    // memory the next page reuses.
    void HandOver(ByteBuffer& buffer);
    // True when the page inverted colours: it needs the blend-mode states.
    bool Inverts() const { return inverts_; }
    // The page's fill colours as its indexed colour space /P holds them, in
    // the order of their first use; at most 256, others are set as RGB.
    const std::vector<Color>& Palette() const { return palette_; }

    void FillRects(std::span<const documents::PixelRect> rects, Color colour);
    void InvertRects(std::span<const documents::PixelRect> rects);
    void FillArea(const documents::Area& area, Color colour);
    // The glyphs drawn next have their ink within `ink`.
    void CoverInk(const documents::Area& ink);

    // A run of glyphs from (x, baseline) on; when `continued`, it goes on
    // where the last run in the same style ended, without being placed.
    void BeginGlyphs(const GlyphStyle& style, Color colour, double x, double baseline,
                     bool continued);
    void Glyph(uint32_t code);
    // A glyph whose text is `character`, not what the font's map says.
    void GlyphWithActualText(uint32_t code, char32_t character);
    void EndGlyphs();

  private:
    void EndText();
    void SetFill(Color colour);
    void SetStroke(Color colour);
    void AppendColour(Color colour);
    void AppendRect(const documents::PixelRect& rect);
    // The pixels that drawing within `area`, smoothed, may change.
    documents::PixelRect SmoothedPixels(const documents::Area& area) const;
    void Place(double x, double baseline, double slant);
    void CloseString();
    void AppendCode(uint32_t code);

    double smoothedReach_;
    ByteBuffer bytes_;
    bool inverts_ = false;
    std::vector<Color> palette_;
    bool fillInPalette_ = false;  // the fill colour space is /P
    bool inText_ = false;
    bool inString_ = false;
    Color fill_ = 0;
    Color stroke_ = 0;
    int32_t font_ = 0;
    double emPixels_ = 0;
    bool thickened_ = false;
    double lineWidth_ = 1;
    // The origin and shear of the text line matrix while in a text object.
    double lineX_ = 0;
    double lineY_ = 0;
    double lineSlant_ = 0;
    UncoveredFills uncovered_;
};

}  // namespace lw::pdf
