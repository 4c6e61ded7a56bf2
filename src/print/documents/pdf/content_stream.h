// The operators of one page's content, written straight into a buffer in
// device pixels: the page's one transform (which turns y upwards, so a
// device pixel's y is written negated) makes every box and text position a
// whole number. It writes the least that paints the page as drawn:
// - the graphics state is followed, so that colour, font and text position
//   are written only when they change; a fill colour is a number in the
//   page's palette;
// - a fill that would only paint again what an earlier fill of its colour
//   painted, with nothing drawn there since, is left out, and boxes of one
//   colour that meet edge to edge are one fill;
// - text waits in one text object, and fills that do not meet its ink are
//   written before it, so that a page's rows are one text object;
// - a text on the line where the last one ended goes on from the pen, shifted
//   by what parts it from its place (a number in a TJ array, often none), so
//   that a row is placed once and the next row's move is the same each time;
// - spaces that leave no ink go on where the text before them ended when
//   that is within half a pixel of their place, unshifted: readers find the
//   same words in the same places.
// A tagged page marks its fills as artifacts, and its texts as the one who
// draws them says: in marked-content sequences inside the text object.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "print/documents/page_document.h"
#include "print/documents/pdf/byte_buffer.h"
#include "print/documents/pdf/glyph_codes.h"
#include "print/documents/pdf/page_palette.h"
#include "print/documents/pdf/uncovered_fills.h"
#include "print/documents/pixel_shapes.h"
#include "print/print_surface.h"

namespace lw::pdf {

// A glyph as a text shows it: its code, and the character it stands for when
// that is not what the font's map says, else 0.
struct ShownGlyph {
    GlyphCode code;
    char32_t actualText = 0;
};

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
    // glyph outlines and its snapping of boxes to whole pixels may change
    // pixels beyond them.
    explicit ContentStream(double smoothedReach, bool tagged = false)
        : smoothedReach_(smoothedReach), tagged_(tagged) {}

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
    const std::vector<Color>& Palette() const { return palette_.Colours(); }

    void FillRects(std::span<const documents::PixelRect> rects, Color colour);
    void InvertRects(std::span<const documents::PixelRect> rects);
    void FillArea(const documents::Area& area, Color colour);

    // A text: BeginText, its runs of glyphs, EndText. `ink` holds the ink of
    // all its glyphs, none when they leave none; `spaces` when its characters
    // are all spaces.
    void BeginText(const std::optional<documents::Area>& ink, bool spaces);
    // A run of glyphs from (x, baseline) on; when `continued`, it goes on
    // where the text's last run ended, without being placed.
    void BeginGlyphs(const GlyphStyle& style, Color colour, double x, double baseline,
                     bool continued);
    void Glyphs(std::span<const ShownGlyph> glyphs);
    // The text ends where its glyphs take a reader's pen: at `penX` on its
    // baseline.
    void EndText(double penX);

    // Who the marked-content sequence open in the text is for, as OpenMark
    // said; -1 when none is open.
    int64_t MarkOwner() const { return markOwner_; }
    // Ends the sequence open, and opens one for `owner` with `operations`
    // (BMC or BDC, each with its line end), `levels` of them nested, for the
    // texts that follow.
    void OpenMark(int64_t owner, std::string_view operations, int levels);
    // Ends the sequence open, if any.
    void EndMark();
    // Marks nothing from now on: the document has no tags.
    void LeaveUntagged() { tagged_ = false; }

  private:
    void SetTextFill(Color colour);
    void SetStroke(Color colour);
    static void AppendRect(ByteBuffer& out, const documents::PixelRect& rect);
    // The pixels that drawing within `area`, smoothed, may change.
    documents::PixelRect SmoothedPixels(const documents::Area& area) const;
    // The whole pixels within `reach` of `area`.
    static documents::PixelRect Widened(const documents::Area& area, double reach);
    // How many pixels across a box must be for any reader at any resolution
    // to draw it as it is, no wider: twice the smoothed reach.
    int64_t LeastSure() const;

    // A box to fill, held back so that the next box can join it.
    void Fill(const documents::PixelRect& box, Color colour);
    void WriteHeldBox();
    // Writes the waiting text first when `area` meets its ink.
    void BeforeDrawingOver(const documents::PixelRect& area);
    // Writes the held box and the waiting text.
    void WriteAll();
    void WriteText();

    void OpenText();
    // Ends the marked-content sequence open in the text, if any, unless it
    // lies around text objects.
    void CloseMark();
    // Ends the sequence that lies around text objects, if any.
    void EndMarkAroundText();
    // Writes the waiting text with its open line's sequence moved before it,
    // around the text objects that follow until the line ends.
    void WriteTextAroundMark();
    // Marks the fills that follow as artifacts, and ends that before a text.
    void MarkFills();
    void EndFillMark();
    // Opens a string, in a TJ array after the pen's shift when one waits.
    void OpenString();
    // Ends the open string, before any other operator of the text.
    void CloseString();
    // Shifts the pen by about `distance` pixels along the line, within the
    // open string's TJ array or before the next string; gives the distance
    // it shifts it.
    double ShiftPen(double distance);
    void Place(double x, double baseline, double slant);
    void AppendCode(GlyphCode code);
    void GlyphWithActualText(GlyphCode code, char32_t character);

    double smoothedReach_;
    bool tagged_;
    bool fillsMarked_ = false;
    int64_t markOwner_ = -1;
    int markLevels_ = 0;
    // The open sequence: where its operators lie in the waiting text, where
    // the text line began then, and whether it lies around text objects.
    size_t markStart_ = 0;
    size_t markOperationsEnd_ = 0;
    double markLineX_ = 0;
    double markLineY_ = 0;
    double markLineSlant_ = 0;
    bool markAroundText_ = false;
    ByteBuffer bytes_;
    PagePalette::FillState fill_;
    bool inverts_ = false;
    PagePalette palette_;
    UncoveredFills uncovered_;

    bool holding_ = false;
    documents::PixelRect heldBox_;
    Color heldColour_ = 0;

    // The text object that waits, and the boxes of its ink, one for each row.
    ByteBuffer text_;
    bool inText_ = false;
    std::vector<documents::PixelRect> textInk_;
    // The colour the text needs at its start, which is set when it is written.
    std::optional<Color> textEntryColour_;
    PagePalette::FillState textFill_;
    bool inString_ = false;
    bool inArray_ = false;
    size_t stringStart_ = 0;  // where the open string (or its array) begins
    // The shift the next string begins with, in thousandths of the em.
    double penShift_ = 0;
    // Text state, which fills leave as it is.
    Color stroke_ = 0;
    int32_t font_ = 0;
    double emPixels_ = 0;
    bool thickened_ = false;
    double lineWidth_ = 1;
    // The origin and shear of the text line matrix while in a text object.
    double lineX_ = 0;
    double lineY_ = 0;
    double lineSlant_ = 0;
    // The text being drawn: whether it leaves ink, whether it may go on from
    // the last text's end, its baseline, how far from its own place it was
    // set, and whether a glyph of it was written.
    bool inkless_ = false;
    bool floating_ = false;
    double baseline_ = 0;
    double shift_ = 0;
    bool wroteGlyph_ = false;
    // Where the last text's pen stands, when known.
    std::optional<double> penX_;
    double penBaseline_ = 0;
};

}  // namespace lw::pdf
