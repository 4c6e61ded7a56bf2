#include "print/documents/pdf/content_stream.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "print/documents/pdf/number_format.h"
#include "print/documents/pdf/pdf_strings.h"

namespace lw::pdf {

namespace {

constexpr std::string_view kTextObjectStart = "BT\n";
constexpr Color kWhite = 0xFFFFFF;
constexpr Color kBlack = 0;
// A made bold is thickened by 1/24 em, as FreeType does it: a stroke of that
// width around the outline.
constexpr double kThickening = 1.0 / 24;
// A token begins where the one before it ended, rounded to the pixel: spaces
// that far from their place are set where the last text ended.
constexpr double kInklessSlack = 0.5;
// A token begins where the one before it ended, rounded to the pixel: a
// text this close to the pen goes on from it, shifted. Texts farther apart
// are moved to, as readers that take text out find words apart by moves.
constexpr double kShiftSlack = 1;
// A shift of the pen is written to two decimals of a thousandth of the em.
constexpr double kShiftScale = 100;
// A box thinner than a pixel may be widened by a pixel and snapped by half
// of one: three times the half pixel of the smoothed reach.
constexpr double kThinWidening = 3;

bool IsWhole(double value) {
    return value == std::floor(value);
}

bool Meet(const documents::PixelRect& a, const documents::PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

documents::PixelRect Union(const documents::PixelRect& a, const documents::PixelRect& b) {
    const int64_t left = std::min(a.x, b.x);
    const int64_t top = std::min(a.y, b.y);
    const int64_t right = std::max(a.x + a.width, b.x + b.width);
    const int64_t bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

// True when `a` and `b` meet edge to edge and together are one box, each at
// least `least` pixels across that edge: readers then draw them as one box
// whatever their resolution.
bool Join(const documents::PixelRect& a, const documents::PixelRect& b, int64_t least) {
    if (a.x == b.x && a.width == b.width && a.height >= least && b.height >= least) {
        return a.y + a.height == b.y || b.y + b.height == a.y;
    }
    if (a.y == b.y && a.height == b.height && a.width >= least && b.width >= least) {
        return a.x + a.width == b.x || b.x + b.width == a.x;
    }
    return false;
}

}  // namespace

void ContentStream::BeginPage(const std::string& transform, const documents::PixelRect& paper) {
    bytes_.Clear();
    fill_ = {kBlack, false};
    inverts_ = false;
    palette_.Clear();
    uncovered_.Clear();
    holding_ = false;
    text_.Clear();
    inText_ = false;
    textInk_.clear();
    inString_ = false;
    inArray_ = false;
    penShift_ = 0;
    stroke_ = kBlack;
    font_ = 0;
    emPixels_ = 0;
    thickened_ = false;
    lineWidth_ = 1;
    penX_.reset();
    fillsMarked_ = false;
    markOwner_ = -1;
    markLevels_ = 0;
    markAroundText_ = false;
    bytes_.Append(transform);
    FillRects({&paper, 1}, kWhite);
}

std::string_view ContentStream::Bytes() {
    WriteAll();
    EndMarkAroundText();
    EndFillMark();
    return bytes_.View();
}

void ContentStream::HandOver(ByteBuffer& buffer) {
    WriteAll();
    EndMarkAroundText();
    EndFillMark();
    bytes_.Swap(buffer);
}

void ContentStream::MarkFills() {
    if (tagged_ && !fillsMarked_) {
        bytes_.Append("/Artifact BMC\n");
        fillsMarked_ = true;
    }
}

void ContentStream::EndFillMark() {
    if (fillsMarked_) {
        bytes_.Append("EMC\n");
        fillsMarked_ = false;
    }
}

void ContentStream::OpenMark(int64_t owner, std::string_view operations, int levels) {
    if (markAroundText_) {
        WriteText();
        EndMarkAroundText();
    }
    OpenText();
    CloseMark();
    markStart_ = text_.Size();
    text_.Append(operations);
    markOperationsEnd_ = text_.Size();
    markLineX_ = lineX_;
    markLineY_ = lineY_;
    markLineSlant_ = lineSlant_;
    markOwner_ = owner;
    markLevels_ = levels;
    // The sequence may yet be moved before its text object, into a new one
    // that begins at the line's start: its first text is placed.
    penX_.reset();
}

void ContentStream::EndMark() {
    if (markAroundText_) {
        WriteText();
        EndMarkAroundText();
    } else if (markLevels_ > 0) {
        CloseMark();
    }
}

void ContentStream::CloseMark() {
    CloseString();
    if (markAroundText_) {
        return;
    }
    for (; markLevels_ > 0; --markLevels_) {
        text_.Append("EMC\n");
    }
    markOwner_ = -1;
}

void ContentStream::EndMarkAroundText() {
    if (markAroundText_) {
        EndFillMark();
        bytes_.Append("EMC\n");
        markAroundText_ = false;
        markOwner_ = -1;
    }
}

void ContentStream::WriteTextAroundMark() {
    const std::string_view text = text_.View();
    // The text object holds more than the mark: it ends before the mark.
    if (markStart_ > kTextObjectStart.size()) {
        bytes_.Append(text.substr(0, markStart_));
        bytes_.Append("ET\n");
    }
    bytes_.Append(text.substr(markStart_, markOperationsEnd_ - markStart_));
    bytes_.Append(kTextObjectStart);
    // A new text object begins at the origin: back to where the mark began.
    if (markLineSlant_ != 0 || markLineX_ != 0 || markLineY_ != 0) {
        bytes_.Append("1 0 ");
        bytes_.AppendDecimal(markLineSlant_);
        bytes_.Append(" 1 ");
        bytes_.AppendDecimal(markLineX_);
        bytes_.Append(' ');
        bytes_.AppendDecimal(-markLineY_);
        bytes_.Append(" Tm\n");
    }
    bytes_.Append(text.substr(markOperationsEnd_));
    markAroundText_ = true;
    markLevels_ = 0;
}

void ContentStream::SetTextFill(Color colour) {
    if (!textEntryColour_) {
        // Fills may still be written before the text: the colour it begins
        // with is set when it is.
        textEntryColour_ = colour;
        textFill_ = {colour, palette_.IndexOf(colour) >= 0};
        return;
    }
    if (colour != textFill_.colour) {
        CloseString();
        palette_.SetFill(text_, textFill_, colour);
    }
}

void ContentStream::SetStroke(Color colour) {
    if (colour != stroke_) {
        CloseString();
        PagePalette::AppendComponents(text_, colour);
        text_.Append("RG\n");
        stroke_ = colour;
    }
}

void ContentStream::AppendRect(ByteBuffer& out, const documents::PixelRect& rect) {
    // The transform turns y upwards: a box's corner is its lower one.
    out.AppendInteger(rect.x);
    out.Append(' ');
    out.AppendInteger(-(rect.y + rect.height));
    out.Append(' ');
    out.AppendInteger(rect.width);
    out.Append(' ');
    out.AppendInteger(rect.height);
    // One rectangle per fill: renderers snap a lone rectangle's edges to the
    // pixel grid, which keeps every pixel edge exact.
    out.Append(" re f\n");
}

documents::PixelRect ContentStream::SmoothedPixels(const documents::Area& area) const {
    return Widened(area, smoothedReach_);
}

documents::PixelRect ContentStream::Widened(const documents::Area& area, double reach) {
    const auto left = static_cast<int64_t>(std::floor(area.x - reach));
    const auto top = static_cast<int64_t>(std::floor(area.y - reach));
    const auto right = static_cast<int64_t>(std::ceil(area.x + area.width + reach));
    const auto bottom = static_cast<int64_t>(std::ceil(area.y + area.height + reach));
    return {left, top, right - left, bottom - top};
}

int64_t ContentStream::LeastSure() const {
    return static_cast<int64_t>(std::ceil(2 * smoothedReach_));
}

void ContentStream::FillRects(std::span<const documents::PixelRect> rects, Color colour) {
    for (const documents::PixelRect& rect : rects) {
        // A reader snaps a box's edges to whole pixels, and widens a box
        // thinner than a pixel to a whole one, on either side, which may
        // reach past the box it lies in: such a box is always written.
        const bool sure = rect.width >= LeastSure() && rect.height >= LeastSure();
        if (sure && uncovered_.Repaints(rect, colour)) {
            continue;
        }
        const documents::Area area{static_cast<double>(rect.x), static_cast<double>(rect.y),
                                   static_cast<double>(rect.width),
                                   static_cast<double>(rect.height)};
        const documents::PixelRect reach =
            sure ? SmoothedPixels(area) : Widened(area, kThinWidening * smoothedReach_);
        uncovered_.Fill(rect, reach, colour);
        BeforeDrawingOver(sure ? rect : reach);
        Fill(rect, colour);
    }
}

void ContentStream::Fill(const documents::PixelRect& box, Color colour) {
    if (holding_ && colour == heldColour_ && Join(heldBox_, box, LeastSure())) {
        heldBox_ = Union(heldBox_, box);
        return;
    }
    WriteHeldBox();
    palette_.IndexOf(colour);  // the palette follows the order of first use
    holding_ = true;
    heldBox_ = box;
    heldColour_ = colour;
}

void ContentStream::WriteHeldBox() {
    if (holding_) {
        MarkFills();
        palette_.SetFill(bytes_, fill_, heldColour_);
        AppendRect(bytes_, heldBox_);
        holding_ = false;
    }
}

void ContentStream::BeforeDrawingOver(const documents::PixelRect& area) {
    if (std::any_of(textInk_.begin(), textInk_.end(),
                    [&](const documents::PixelRect& ink) { return Meet(ink, area); })) {
        WriteText();
    }
}

void ContentStream::WriteAll() {
    WriteHeldBox();
    WriteText();
}

void ContentStream::WriteText() {
    if (!inText_) {
        return;
    }
    WriteHeldBox();
    CloseString();
    // A line's text that a fill interrupts stays in one marked-content
    // sequence: readers that copy by the sequence then take the line once,
    // whole, however many text objects it spans.
    const bool aroundText = markLevels_ == 1 && markOwner_ > 0 && !markAroundText_;
    if (!aroundText) {
        CloseMark();
    }
    EndFillMark();
    if (textEntryColour_) {
        palette_.SetFill(bytes_, fill_, *textEntryColour_);
        fill_ = textFill_;
    }
    if (aroundText) {
        WriteTextAroundMark();
    } else {
        bytes_.Append(text_.View());
    }
    bytes_.Append("ET\n");
    text_.Clear();
    inText_ = false;
    textInk_.clear();
    penX_.reset();
}

void ContentStream::InvertRects(std::span<const documents::PixelRect> rects) {
    WriteHeldBox();
    for (const documents::PixelRect& rect : rects) {
        uncovered_.Cover(rect);
        BeforeDrawingOver(rect);
    }
    inverts_ = true;
    MarkFills();
    // White in difference mode turns every colour into its inverse.
    bytes_.Append("/Invert gs\n");
    palette_.SetFill(bytes_, fill_, kWhite);
    for (const documents::PixelRect& rect : rects) {
        AppendRect(bytes_, rect);
    }
    bytes_.Append("/Paint gs\n");
}

void ContentStream::FillArea(const documents::Area& area, Color colour) {
    // Off the pixel grid: smoothed, or snapped and widened as a thin box.
    const documents::PixelRect smoothed = Widened(area, kThinWidening * smoothedReach_);
    uncovered_.Cover(smoothed);
    BeforeDrawingOver(smoothed);
    WriteHeldBox();
    MarkFills();
    palette_.SetFill(bytes_, fill_, colour);
    bytes_.AppendDecimal(area.x);
    bytes_.Append(' ');
    bytes_.AppendDecimal(-(area.y + area.height));
    bytes_.Append(' ');
    bytes_.AppendDecimal(area.width);
    bytes_.Append(' ');
    bytes_.AppendDecimal(area.height);
    bytes_.Append(" re\nf\n");
}

void ContentStream::BeginText(const std::optional<documents::Area>& ink, bool spaces) {
    inkless_ = !ink.has_value();
    floating_ = inkless_ && spaces;
    shift_ = 0;
    wroteGlyph_ = false;
    if (inkless_) {
        return;
    }
    const documents::PixelRect smoothed = SmoothedPixels(*ink);
    uncovered_.Cover(smoothed);
    // One box a row: the ink of texts on the same row joins.
    if (!textInk_.empty() && smoothed.y < textInk_.back().y + textInk_.back().height &&
        textInk_.back().y < smoothed.y + smoothed.height) {
        textInk_.back() = Union(textInk_.back(), smoothed);
    } else {
        textInk_.push_back(smoothed);
    }
}

void ContentStream::OpenText() {
    if (inText_) {
        return;
    }
    text_.Append(kTextObjectStart);
    inText_ = true;
    textEntryColour_.reset();
    // A new text object begins at the origin, upright.
    lineX_ = 0;
    lineY_ = 0;
    lineSlant_ = 0;
}

void ContentStream::OpenString() {
    stringStart_ = text_.Size();
    if (penShift_ != 0) {
        text_.Append('[');
        text_.AppendDecimal(penShift_);
        text_.Append('(');
        penShift_ = 0;
        inArray_ = true;
    } else {
        text_.Append('(');
    }
    inString_ = true;
}

void ContentStream::CloseString() {
    if (inString_) {
        text_.Append(inArray_ ? ")]TJ\n" : ")Tj\n");
        inString_ = false;
        inArray_ = false;
    }
}

void ContentStream::Place(double x, double baseline, double slant) {
    CloseString();
    const bool whole = slant == 0 && IsWhole(x) && IsWhole(baseline);
    if (whole && lineSlant_ == 0 && IsWhole(lineX_) && IsWhole(lineY_)) {
        // A move from the last line's start; y runs upwards.
        text_.AppendInteger(static_cast<int64_t>(x - lineX_));
        text_.Append(' ');
        text_.AppendInteger(static_cast<int64_t>(lineY_ - baseline));
        text_.Append(" Td\n");
    } else {
        // A made slant shears the glyphs as FreeType does.
        text_.Append("1 0 ");
        text_.AppendDecimal(slant);
        text_.Append(" 1 ");
        text_.AppendDecimal(x);
        text_.Append(' ');
        text_.AppendDecimal(-baseline);
        text_.Append(" Tm\n");
    }
    lineX_ = x;
    lineY_ = baseline;
    lineSlant_ = slant;
}

void ContentStream::BeginGlyphs(const GlyphStyle& style, Color colour, double x, double baseline,
                                bool continued) {
    OpenText();
    baseline_ = baseline;
    // A text's first glyphs at about where the last text ended go on from
    // there: a shift of the pen, often none, instead of a move.
    const bool onPenLine = !continued && !wroteGlyph_ && penX_ && baseline == penBaseline_ &&
                           style.slant == lineSlant_ && std::abs(*penX_ - x) <= kShiftSlack;
    // Glyphs without ink need neither colour nor thickening; spaces need not
    // their very place either, they may go on from the pen unshifted.
    if (onPenLine && floating_ && std::abs(*penX_ - x) <= kInklessSlack) {
        shift_ = *penX_ - x;
        continued = true;
    }
    if (!inkless_) {
        SetTextFill(colour);
        if (style.thickened != thickened_) {
            CloseString();
            text_.Append(style.thickened ? "2 Tr\n" : "0 Tr\n");
            thickened_ = style.thickened;
        }
        if (thickened_) {
            SetStroke(colour);
            const double width = style.emPixels * kThickening;
            if (width != lineWidth_) {
                CloseString();
                text_.AppendDecimal(width);
                text_.Append(" w\n");
                lineWidth_ = width;
            }
        }
    }
    if (style.font != font_ || style.emPixels != emPixels_) {
        CloseString();
        text_.Append("/F");
        text_.AppendInteger(style.font);
        text_.Append(' ');
        text_.AppendDecimal(style.emPixels);
        text_.Append(" Tf\n");
        font_ = style.font;
        emPixels_ = style.emPixels;
    }
    if (continued && style.slant == lineSlant_) {
        return;
    }
    if (onPenLine) {
        shift_ = *penX_ + ShiftPen(x - *penX_) - x;
    } else {
        Place(x, baseline, style.slant);
    }
}

double ContentStream::ShiftPen(double distance) {
    // In thousandths of the em, negated, as a number in a TJ array moves the
    // pen; rounded down, so that the glyphs land on their place or a hair
    // past it, never before it: a reader that rounds positions down would
    // take them a whole step back.
    const double thousandths = std::floor(-distance * 1000 / emPixels_ * kShiftScale) / kShiftScale;
    if (thousandths == 0) {
        return 0;  // an open string goes on
    }
    if (inString_) {
        // The open string becomes the first of a TJ array that goes on.
        if (!inArray_) {
            text_.Insert(stringStart_, '[');
            inArray_ = true;
        }
        text_.Append(')');
        text_.AppendDecimal(thousandths);
        text_.Append('(');
    } else {
        penShift_ = thousandths;
    }
    return -thousandths * emPixels_ / 1000;
}

void ContentStream::AppendCode(GlyphCode code) {
    // One byte, or two big-endian; a literal string holds any byte but
    // these, which are escaped: readers take a line end in a string as
    // they please.
    static constexpr auto kEscapes = [] {
        std::array<char, 256> escapes{};
        escapes['('] = '(';
        escapes[')'] = ')';
        escapes['\\'] = '\\';
        escapes['\r'] = 'r';
        escapes['\n'] = 'n';
        return escapes;
    }();
    char* out = text_.Room(4);
    char* next = out;
    const auto append = [&](unsigned char byte) {
        if (kEscapes[byte] != 0) {
            *next++ = '\\';
            *next++ = kEscapes[byte];
        } else {
            *next++ = static_cast<char>(byte);
        }
    };
    if (code.twoBytes) {
        append(static_cast<unsigned char>(code.value >> 8));
    }
    append(static_cast<unsigned char>(code.value & 0xFF));
    text_.Advance(static_cast<size_t>(next - out));
}

void ContentStream::Glyphs(std::span<const ShownGlyph> glyphs) {
    for (const ShownGlyph& glyph : glyphs) {
        if (glyph.actualText != 0) {
            GlyphWithActualText(glyph.code, glyph.actualText);
            continue;
        }
        if (!inString_) {
            OpenString();
        }
        AppendCode(glyph.code);
    }
    wroteGlyph_ = wroteGlyph_ || !glyphs.empty();
}

void ContentStream::GlyphWithActualText(GlyphCode code, char32_t character) {
    CloseString();
    std::string span = "/Span <</ActualText ";
    AppendTextString(span, std::u32string_view(&character, 1));
    span += ">> BDC ";
    text_.Append(span);
    OpenString();
    AppendCode(code);
    CloseString();
    text_.Append("EMC\n");
}

void ContentStream::EndText(double penX) {
    penShift_ = 0;
    if (wroteGlyph_) {
        penX_ = penX + shift_;
        penBaseline_ = baseline_;
    } else {
        penX_.reset();
    }
}

}  // namespace lw::pdf
