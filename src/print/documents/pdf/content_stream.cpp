#include "print/documents/pdf/content_stream.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "print/documents/pdf/number_format.h"
#include "print/documents/pdf/pdf_strings.h"

namespace lw::pdf {

namespace {

constexpr Color kWhite = 0xFFFFFF;
constexpr Color kBlack = 0;
constexpr size_t kPaletteSize = 256;
// A made bold is thickened by 1/24 em, as FreeType does it: a stroke of that
// width around the outline.
constexpr double kThickening = 1.0 / 24;

bool IsWhole(double value) {
    return value == std::floor(value);
}

}  // namespace

void ContentStream::BeginPage(const std::string& transform, const documents::PixelRect& paper) {
    bytes_.Clear();
    inverts_ = false;
    palette_.clear();
    fillInPalette_ = false;
    inText_ = false;
    inString_ = false;
    fill_ = kBlack;
    stroke_ = kBlack;
    font_ = 0;
    emPixels_ = 0;
    thickened_ = false;
    lineWidth_ = 1;
    uncovered_.Clear();
    bytes_.Append(transform);
    FillRects({&paper, 1}, kWhite);
}

std::string_view ContentStream::Bytes() {
    EndText();
    return bytes_.View();
}

void ContentStream::HandOver(ByteBuffer& buffer) {
    EndText();
    bytes_.Swap(buffer);
}

void ContentStream::EndText() {
    if (inText_) {
        bytes_.Append("ET\n");
        inText_ = false;
    }
}

void ContentStream::AppendColour(Color colour) {
    // Each of the 256 levels of a component as four decimals, formatted once.
    static const std::array<std::string, 256> kLevels = [] {
        std::array<std::string, 256> levels;
        for (size_t level = 0; level < levels.size(); ++level) {
            pdf::AppendDecimal(levels[level], static_cast<double>(level) / 255.0, 4);
            levels[level] += ' ';
        }
        return levels;
    }();
    for (const int shift : {0, 8, 16}) {
        bytes_.Append(kLevels[static_cast<size_t>((colour >> shift) & 0xFF)]);
    }
}

void ContentStream::SetFill(Color colour) {
    if (colour == fill_) {
        return;
    }
    fill_ = colour;
    auto index = std::find(palette_.begin(), palette_.end(), colour);
    if (index == palette_.end() && palette_.size() < kPaletteSize) {
        palette_.push_back(colour);
        index = palette_.end() - 1;
    }
    if (index == palette_.end()) {
        AppendColour(colour);
        bytes_.Append("rg\n");
        fillInPalette_ = false;
        return;
    }
    if (!fillInPalette_) {
        bytes_.Append("/P cs\n");
        fillInPalette_ = true;
    }
    bytes_.AppendInteger(index - palette_.begin());
    bytes_.Append(" sc\n");
}

void ContentStream::SetStroke(Color colour) {
    if (colour != stroke_) {
        AppendColour(colour);
        bytes_.Append("RG\n");
        stroke_ = colour;
    }
}

void ContentStream::AppendRect(const documents::PixelRect& rect) {
    // The transform turns y upwards: a box's corner is its lower one.
    bytes_.AppendInteger(rect.x);
    bytes_.Append(' ');
    bytes_.AppendInteger(-(rect.y + rect.height));
    bytes_.Append(' ');
    bytes_.AppendInteger(rect.width);
    bytes_.Append(' ');
    bytes_.AppendInteger(rect.height);
    // One rectangle per fill: renderers snap a lone rectangle's edges to the
    // pixel grid, which keeps every pixel edge exact.
    bytes_.Append(" re f\n");
}

documents::PixelRect ContentStream::SmoothedPixels(const documents::Area& area) const {
    const auto left = static_cast<int64_t>(std::floor(area.x - smoothedReach_));
    const auto top = static_cast<int64_t>(std::floor(area.y - smoothedReach_));
    const auto right = static_cast<int64_t>(std::ceil(area.x + area.width + smoothedReach_));
    const auto bottom = static_cast<int64_t>(std::ceil(area.y + area.height + smoothedReach_));
    return {left, top, right - left, bottom - top};
}

void ContentStream::FillRects(std::span<const documents::PixelRect> rects, Color colour) {
    for (const documents::PixelRect& rect : rects) {
        if (uncovered_.Repaints(rect, colour)) {
            continue;
        }
        EndText();
        SetFill(colour);
        AppendRect(rect);
        uncovered_.Fill(rect, colour);
    }
}

void ContentStream::InvertRects(std::span<const documents::PixelRect> rects) {
    EndText();
    inverts_ = true;
    // White in difference mode turns every colour into its inverse.
    bytes_.Append("/Invert gs\n");
    SetFill(kWhite);
    for (const documents::PixelRect& rect : rects) {
        AppendRect(rect);
        uncovered_.Cover(rect);
    }
    bytes_.Append("/Paint gs\n");
}

void ContentStream::CoverInk(const documents::Area& ink) {
    uncovered_.Cover(SmoothedPixels(ink));
}

void ContentStream::FillArea(const documents::Area& area, Color colour) {
    uncovered_.Cover(SmoothedPixels(area));
    EndText();
    SetFill(colour);
    bytes_.AppendDecimal(area.x);
    bytes_.Append(' ');
    bytes_.AppendDecimal(-(area.y + area.height));
    bytes_.Append(' ');
    bytes_.AppendDecimal(area.width);
    bytes_.Append(' ');
    bytes_.AppendDecimal(area.height);
    bytes_.Append(" re\nf\n");
}

void ContentStream::Place(double x, double baseline, double slant) {
    const bool whole = slant == 0 && IsWhole(x) && IsWhole(baseline);
    if (!inText_) {
        bytes_.Append("BT\n");
        inText_ = true;
        // A new text object begins at the origin, upright.
        lineX_ = 0;
        lineY_ = 0;
        lineSlant_ = 0;
    }
    if (whole && lineSlant_ == 0 && IsWhole(lineX_) && IsWhole(lineY_)) {
        // A move from the last line's start; y runs upwards.
        bytes_.AppendInteger(static_cast<int64_t>(x - lineX_));
        bytes_.Append(' ');
        bytes_.AppendInteger(static_cast<int64_t>(lineY_ - baseline));
        bytes_.Append(" Td\n");
    } else {
        // A made slant shears the glyphs as FreeType does.
        bytes_.Append("1 0 ");
        bytes_.AppendDecimal(slant);
        bytes_.Append(" 1 ");
        bytes_.AppendDecimal(x);
        bytes_.Append(' ');
        bytes_.AppendDecimal(-baseline);
        bytes_.Append(" Tm\n");
    }
    lineX_ = x;
    lineY_ = baseline;
    lineSlant_ = slant;
}

void ContentStream::BeginGlyphs(const GlyphStyle& style, Color colour, double x, double baseline,
                                bool continued) {
    SetFill(colour);
    if (style.thickened != thickened_) {
        bytes_.Append(style.thickened ? "2 Tr\n" : "0 Tr\n");
        thickened_ = style.thickened;
    }
    if (thickened_) {
        SetStroke(colour);
        const double width = style.emPixels * kThickening;
        if (width != lineWidth_) {
            bytes_.AppendDecimal(width);
            bytes_.Append(" w\n");
            lineWidth_ = width;
        }
    }
    if (style.font != font_ || style.emPixels != emPixels_) {
        bytes_.Append("/F");
        bytes_.AppendInteger(style.font);
        bytes_.Append(' ');
        bytes_.AppendDecimal(style.emPixels);
        bytes_.Append(" Tf\n");
        font_ = style.font;
        emPixels_ = style.emPixels;
    }
    if (!continued || !inText_ || style.slant != lineSlant_) {
        Place(x, baseline, style.slant);
    }
}

void ContentStream::CloseString() {
    if (inString_) {
        bytes_.Append(")Tj\n");
        inString_ = false;
    }
}

void ContentStream::AppendCode(uint32_t code) {
    // Two bytes, big-endian, as Identity-H reads them; a literal string holds
    // any byte but these, which are escaped.
    static constexpr auto kEscapes = [] {
        std::array<char, 256> escapes{};
        escapes['('] = '(';
        escapes[')'] = ')';
        escapes['\\'] = '\\';
        escapes['\r'] = 'r';
        return escapes;
    }();
    char* out = bytes_.Room(4);
    char* next = out;
    for (const auto byte :
         {static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code)}) {
        if (kEscapes[byte] != 0) {
            *next++ = '\\';
            *next++ = kEscapes[byte];
        } else {
            *next++ = static_cast<char>(byte);
        }
    }
    bytes_.Advance(static_cast<size_t>(next - out));
}

void ContentStream::Glyph(uint32_t code) {
    if (!inString_) {
        bytes_.Append('(');
        inString_ = true;
    }
    AppendCode(code);
}

void ContentStream::GlyphWithActualText(uint32_t code, char32_t character) {
    CloseString();
    std::string span = "/Span <</ActualText ";
    AppendTextString(span, std::u32string_view(&character, 1));
    span += ">> BDC (";
    bytes_.Append(span);
    AppendCode(code);
    bytes_.Append(")Tj EMC\n");
}

void ContentStream::EndGlyphs() {
    CloseString();
}

}  // namespace lw::pdf
