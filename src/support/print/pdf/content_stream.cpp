#include "support/print/pdf/content_stream.h"

#include <array>
#include <cmath>

#include "support/print/pdf/number_format.h"
#include "support/print/pdf/pdf_strings.h"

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

void ContentStream::BeginPage(const std::string& transform, const surface::PixelRect& paper) {
    bytes_.clear();
    inverts_ = false;
    palette_.clear();
    paletteIndex_.clear();
    fillInPalette_ = false;
    inText_ = false;
    inString_ = false;
    fill_ = kBlack;
    stroke_ = kBlack;
    font_ = 0;
    emPixels_ = 0;
    thickened_ = false;
    lineWidth_ = 1;
    lastFillEnd_ = 0;
    bytes_ += transform;
    FillRects({&paper, 1}, kWhite);
}

const std::string& ContentStream::Bytes() {
    EndText();
    return bytes_;
}

void ContentStream::HandOver(std::string& buffer) {
    EndText();
    bytes_.swap(buffer);
}

void ContentStream::EndText() {
    if (inText_) {
        bytes_ += "ET\n";
        inText_ = false;
    }
}

void ContentStream::AppendColour(Color colour) {
    // Each of the 256 levels of a component as four decimals, formatted once.
    static const std::array<std::string, 256> kLevels = [] {
        std::array<std::string, 256> levels;
        for (size_t level = 0; level < levels.size(); ++level) {
            AppendDecimal(levels[level], static_cast<double>(level) / 255.0, 4);
            levels[level] += ' ';
        }
        return levels;
    }();
    for (const int shift : {0, 8, 16}) {
        bytes_ += kLevels[static_cast<size_t>((colour >> shift) & 0xFF)];
    }
}

void ContentStream::SetFill(Color colour) {
    if (colour == fill_) {
        return;
    }
    fill_ = colour;
    auto known = paletteIndex_.find(colour);
    if (known == paletteIndex_.end() && palette_.size() < kPaletteSize) {
        known = paletteIndex_.emplace(colour, static_cast<int>(palette_.size())).first;
        palette_.push_back(colour);
    }
    if (known == paletteIndex_.end()) {
        AppendColour(colour);
        bytes_ += "rg\n";
        fillInPalette_ = false;
        return;
    }
    if (!fillInPalette_) {
        bytes_ += "/P cs\n";
        fillInPalette_ = true;
    }
    AppendInteger(bytes_, known->second);
    bytes_ += " sc\n";
}

void ContentStream::SetStroke(Color colour) {
    if (colour != stroke_) {
        AppendColour(colour);
        bytes_ += "RG\n";
        stroke_ = colour;
    }
}

void ContentStream::AppendRects(std::span<const surface::PixelRect> rects) {
    for (const surface::PixelRect& rect : rects) {
        // The transform turns y upwards: a box's corner is its lower one.
        AppendInteger(bytes_, rect.x);
        bytes_ += ' ';
        AppendInteger(bytes_, -(rect.y + rect.height));
        bytes_ += ' ';
        AppendInteger(bytes_, rect.width);
        bytes_ += ' ';
        AppendInteger(bytes_, rect.height);
        // One rectangle per fill: renderers snap a lone rectangle's edges to
        // the pixel grid, which keeps every pixel edge exact.
        bytes_ += " re f\n";
    }
}

void ContentStream::FillRects(std::span<const surface::PixelRect> rects, Color colour) {
    // The very box just filled, in its colour, with nothing drawn since,
    // would change no pixel.
    if (rects.size() == 1 && bytes_.size() == lastFillEnd_ && rects[0] == lastFill_ &&
        colour == fill_) {
        return;
    }
    EndText();
    SetFill(colour);
    AppendRects(rects);
    lastFill_ = rects.back();
    lastFillEnd_ = bytes_.size();
}

void ContentStream::InvertRects(std::span<const surface::PixelRect> rects) {
    EndText();
    inverts_ = true;
    // White in difference mode turns every colour into its inverse.
    bytes_ += "/Invert gs\n";
    SetFill(kWhite);
    AppendRects(rects);
    bytes_ += "/Paint gs\n";
}

void ContentStream::FillArea(const surface::Area& area, Color colour) {
    EndText();
    SetFill(colour);
    AppendDecimal(bytes_, area.x);
    bytes_ += ' ';
    AppendDecimal(bytes_, -(area.y + area.height));
    bytes_ += ' ';
    AppendDecimal(bytes_, area.width);
    bytes_ += ' ';
    AppendDecimal(bytes_, area.height);
    bytes_ += " re\nf\n";
}

void ContentStream::Place(double x, double baseline, double slant) {
    const bool whole = slant == 0 && IsWhole(x) && IsWhole(baseline);
    if (!inText_) {
        bytes_ += "BT\n";
        inText_ = true;
        // A new text object begins at the origin, upright.
        lineX_ = 0;
        lineY_ = 0;
        lineSlant_ = 0;
    }
    if (whole && lineSlant_ == 0 && IsWhole(lineX_) && IsWhole(lineY_)) {
        // A move from the last line's start; y runs upwards.
        AppendInteger(bytes_, static_cast<int64_t>(x - lineX_));
        bytes_ += ' ';
        AppendInteger(bytes_, static_cast<int64_t>(lineY_ - baseline));
        bytes_ += " Td\n";
    } else {
        // A made slant shears the glyphs as FreeType does.
        bytes_ += "1 0 ";
        AppendDecimal(bytes_, slant);
        bytes_ += " 1 ";
        AppendDecimal(bytes_, x);
        bytes_ += ' ';
        AppendDecimal(bytes_, -baseline);
        bytes_ += " Tm\n";
    }
    lineX_ = x;
    lineY_ = baseline;
    lineSlant_ = slant;
}

void ContentStream::BeginGlyphs(const GlyphStyle& style, Color colour, double x,
                                double baseline, bool continued) {
    SetFill(colour);
    if (style.thickened != thickened_) {
        bytes_ += style.thickened ? "2 Tr\n" : "0 Tr\n";
        thickened_ = style.thickened;
    }
    if (thickened_) {
        SetStroke(colour);
        const double width = style.emPixels * kThickening;
        if (width != lineWidth_) {
            AppendDecimal(bytes_, width);
            bytes_ += " w\n";
            lineWidth_ = width;
        }
    }
    if (style.font != font_ || style.emPixels != emPixels_) {
        bytes_ += "/F";
        AppendInteger(bytes_, style.font);
        bytes_ += ' ';
        AppendDecimal(bytes_, style.emPixels);
        bytes_ += " Tf\n";
        font_ = style.font;
        emPixels_ = style.emPixels;
    }
    if (!continued || !inText_ || style.slant != lineSlant_) {
        Place(x, baseline, style.slant);
    }
}

void ContentStream::OpenString() {
    if (!inString_) {
        bytes_ += '(';
        inString_ = true;
    }
}

void ContentStream::CloseString() {
    if (inString_) {
        bytes_ += ")Tj\n";
        inString_ = false;
    }
}

void ContentStream::AppendCode(uint32_t code) {
    // Two bytes, big-endian, as Identity-H reads them; a literal string holds
    // any byte but these, which are escaped.
    for (const char byte : {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}) {
        switch (byte) {
            case '(':
            case ')':
            case '\\':
                bytes_ += '\\';
                bytes_ += byte;
                break;
            case '\r':
                bytes_ += "\\r";
                break;
            default:
                bytes_ += byte;
        }
    }
}

void ContentStream::Glyph(uint32_t code) {
    OpenString();
    AppendCode(code);
}

void ContentStream::GlyphWithActualText(uint32_t code, char32_t character) {
    CloseString();
    bytes_ += "/Span <</ActualText ";
    AppendTextString(bytes_, std::u32string_view(&character, 1));
    bytes_ += ">> BDC (";
    AppendCode(code);
    bytes_ += ")Tj EMC\n";
}

void ContentStream::EndGlyphs() {
    CloseString();
}

}  // namespace lw::pdf
