#include "print/documents/printer_font.h"

#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "print/print_surface.h"
#include "support/text_decoding.h"
#include "support/wide_characters.h"

namespace lw::documents {

namespace {

// Size 0 asks for the platform's default height: 10 points at 600 pixels per inch.
constexpr double kDefaultEmPixels = 83;
// About 1.4 m on paper, far beyond any page.
constexpr double kLargestEmPixels = 32768;
// Where a face gives no strike-out line, it lies a quarter em above the baseline.
constexpr double kDefaultStrikeOutHeight = 0.25;
// How many characters beyond ASCII a font remembers the glyph of.
constexpr size_t kMostOtherCharacters = 4096;

struct CellMetrics {
    double ascent = 0;
    double descent = 0;
};

// The cell as Windows measures it: by the face's OS/2 "win" ascent and
// descent, which cover every glyph of the face, else by its ascender and
// descender; in units of the em.
CellMetrics CellInEms(FT_Face face) {
    const double unitsPerEm = face->units_per_EM;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        return {os2->usWinAscent / unitsPerEm, os2->usWinDescent / unitsPerEm};
    }
    return {face->ascender / unitsPerEm, -face->descender / unitsPerEm};
}

int32_t ClampedToInt32(double value) {
    return static_cast<int32_t>(std::clamp<double>(std::lround(value),
                                                   std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

}  // namespace

int64_t RequestedHeight(int32_t size) {
    const int64_t product = int64_t{size} * 96;
    const int64_t quotient = (std::abs(product) + 36) / 72;
    return product < 0 ? quotient : -quotient;
}

std::unique_ptr<PrinterFont> PrinterFont::Make(FaceFinder& finder, std::string_view faceName,
                                               int32_t size, int32_t style) {
    return MakeAtHeight(finder, faceName, RequestedHeight(size), style);
}

std::unique_ptr<PrinterFont> PrinterFont::MakeAtHeight(FaceFinder& finder,
                                                       std::string_view faceName,
                                                       int64_t requestedHeight, int32_t style) {
    const FaceRequest request{TextAsUtf8(faceName), (style & FontBold) != 0,
                              (style & FontItalic) != 0};
    std::unique_ptr<FontFace> face = finder.Match(request);
    if (face == nullptr) {
        return nullptr;
    }
    const auto height = static_cast<double>(requestedHeight);
    double emPixels = kDefaultEmPixels;
    if (height < 0) {  // the character height, as on Windows
        emPixels = -height;
    } else if (height > 0) {  // the cell height
        const CellMetrics cell = CellInEms(face->Face());
        const double cellEms = cell.ascent + cell.descent;
        const double cellHeight = std::min(height, kLargestEmPixels);
        emPixels = cellEms > 0 ? cellHeight / cellEms : cellHeight;
    }
    emPixels = std::clamp(emPixels, 1.0, kLargestEmPixels);

    std::unique_ptr<PrinterFont> font(
        new PrinterFont(std::move(face), finder.FallbacksFor(request), emPixels));
    if (request.bold || request.italic) {
        // Every style sits on the baseline of the family's regular face, so
        // that a bold word lines up with its neighbours on a row whatever the
        // ascents of the faces.
        if (const std::unique_ptr<FontFace> regular =
                finder.Match({request.familyUtf8, false, false})) {
            font->baseline_ = ClampedToInt32(CellInEms(regular->Face()).ascent * emPixels);
        }
    }
    font->underlined_ = (style & FontUnderline) != 0;
    font->struckOut_ = (style & FontStrikeOut) != 0;
    if (font->underlined_ || font->struckOut_) {
        font->MeasureRules();
    }
    return font;
}

PrinterFont::PrinterFont(std::unique_ptr<FontFace> face, std::unique_ptr<FallbackFaces> fallbacks,
                         double emPixels)
    : emPixels_(emPixels), face_(std::move(face)), fallbacks_(std::move(fallbacks)) {
    const CellMetrics cell = CellInEms(face_->Face());
    ascent_ = ClampedToInt32(cell.ascent * emPixels_);
    cellHeight_ = ascent_ + ClampedToInt32(cell.descent * emPixels_);
    baseline_ = ascent_;
}

void PrinterFont::MeasureRules() {
    FT_Face face = face_->Face();
    const double scale = emPixels_ / face->units_per_EM;
    double underlinePosition = -0.1 * emPixels_;
    double underlineThickness = emPixels_ / 20;
    double strikeOutPosition = kDefaultStrikeOutHeight * emPixels_;
    double strikeOutThickness = 0;
    if (face->underline_thickness > 0) {
        underlinePosition = face->underline_position * scale;
        underlineThickness = face->underline_thickness * scale;
    }
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
        strikeOutPosition = os2->yStrikeoutPosition * scale;
        strikeOutThickness = os2->yStrikeoutSize * scale;
    }
    underlineThickness = std::max(underlineThickness, 1.0);
    strikeOutThickness =
        strikeOutThickness > 0 ? std::max(strikeOutThickness, 1.0) : underlineThickness;
    underline_ = {-underlinePosition - underlineThickness / 2, underlineThickness};
    strikeOut_ = {-strikeOutPosition - strikeOutThickness / 2, strikeOutThickness};
}

const FontFace& PrinterFont::FaceInSlot(int slot) {
    return slot == 0 ? *face_ : fallbacks_->Face(slot - 1);
}

PrinterFont::CharacterGlyph PrinterFont::Resolve(char32_t c) {
    int slot = 0;
    if (!face_->HasCharacter(c)) {
        // No face has it: the face's own missing-glyph sign.
        slot = 1 + fallbacks_->IndexFor(c);
    }
    const FontFace& face = FaceInSlot(slot);
    const auto index = static_cast<uint32_t>(FT_Get_Char_Index(face.Face(), c));
    if (slot > 0 && IsWideCharacter(c)) {
        // A wide character from a face that stands in takes one em, the
        // square East Asian faces draw it in: rows break alike whichever
        // face a system has for it.
        return {true, slot, index, emPixels_};
    }
    return {true, slot, index,
            AdvanceInFontUnits(face, index) * emPixels_ / face.Face()->units_per_EM};
}

const PrinterFont::CharacterGlyph& PrinterFont::ResolvedGlyph(char32_t c, CharacterGlyph& scratch) {
    if (c < ascii_.size()) {
        CharacterGlyph& glyph = ascii_[c];
        if (!glyph.known) {
            glyph = Resolve(c);
        }
        return glyph;
    }
    if (const auto known = others_.find(c); known != others_.end()) {
        return known->second;
    }
    if (others_.size() >= kMostOtherCharacters) {
        scratch = Resolve(c);
        return scratch;
    }
    return others_.emplace(c, Resolve(c)).first->second;
}

bool PrinterFont::IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

int32_t PrinterFont::Width(std::string_view text, TextEncoding encoding) {
    double advance = 0;
    CharacterGlyph scratch;
    if (IsAscii(text)) {
        for (const char c : text) {
            advance += GlyphFor(static_cast<char32_t>(c), scratch).advance;
        }
    } else {
        DecodeText(text, encoding, characters_);
        for (const char32_t c : characters_) {
            advance += GlyphFor(c, scratch).advance;
        }
    }
    return ClampedToInt32(advance);
}

void PrinterFont::LayOut(std::string_view text, double x, double y, TextEncoding encoding,
                         TextLayout& layout) {
    layout.emPixels = emPixels_;
    layout.baseline = y + baseline_;
    size_t runCount = 0;
    int runSlot = -1;
    // Summed as Width sums it, so that the layout is exactly as wide.
    double advance = 0;
    const auto place = [&](char32_t c) {
        CharacterGlyph scratch;
        const CharacterGlyph& glyph = GlyphFor(c, scratch);
        if (runCount == 0 || glyph.faceSlot != runSlot) {
            if (layout.runs.size() == runCount) {
                layout.runs.emplace_back();
            }
            GlyphRun& run = layout.runs[runCount++];
            run.face = &FaceInSlot(glyph.faceSlot);
            run.glyphs.clear();
            runSlot = glyph.faceSlot;
        }
        layout.runs[runCount - 1].glyphs.push_back({glyph.index, x + advance, c});
        advance += glyph.advance;
    };
    if (IsAscii(text)) {
        for (const char c : text) {
            place(static_cast<char32_t>(c));
        }
    } else {
        DecodeText(text, encoding, characters_);
        for (const char32_t c : characters_) {
            place(c);
        }
    }
    layout.runs.resize(runCount);
    layout.advance = advance;
}

}  // namespace lw::documents
