/*
 * Turns a face name, a point size and style bits into a cairo font scaled for 600-pixel-per-inch
 * device space with unhinted metrics, and lays text out in it. Make matches the face and derives
 * the em size from the requested height. The constructor then measures the cell and fills a table
 * of printable ASCII glyphs. Plain ASCII text is measured and placed from that table. Other text
 * is decoded, split into runs by the face that draws each character (the own face or a fallback),
 * and shaped by cairo run by run. Width uses cached per-character advances, and falls back to a
 * full layout when another face is involved.
 */
#include "support/print/fonts/printer_font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "support/print/destinations/page_geometry.h"
#include "support/print/fonts/text_decoding.h"
#include "support/print/print_surface.h"

namespace lw::fonts {

namespace {

// Size 0 asks for the platform's default height: 10 points at 600 pixels per inch.
constexpr double kDefaultEmPixels = 83;
// About 1.4 m on paper; beyond this cairo's fixed-point coordinates would overflow.
constexpr double kLargestEmPixels = 32768;
// Where a face gives no strike-out line, it lies a quarter em above the baseline.
constexpr double kDefaultStrikeOutHeight = 0.25;
// How many characters beyond ASCII a font remembers the advance of.
constexpr size_t kMostOtherCharacters = 4096;

cairo_scaled_font_t* CreateScaledFont(cairo_font_face_t* face, double emPixels) {
    cairo_matrix_t fontMatrix;
    // The font matrix makes the em emPixels device pixels wide. With hinting of both outlines and
    // metrics off, advances stay fractional.
    cairo_matrix_init_scale(&fontMatrix, emPixels, emPixels);
    // The surface's own scale from device pixels to points, so that the font
    // can be drawn on it directly.
    cairo_matrix_t deviceMatrix;
    cairo_matrix_init_scale(&deviceMatrix, destinations::kPointsPerDevicePixel, destinations::kPointsPerDevicePixel);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    // The caller owns the font and must check its status: cairo returns an error object rather
    // than null when creation fails.
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &fontMatrix, &deviceMatrix, options);
    cairo_font_options_destroy(options);
    return font;
}

struct CellMetrics {
    double ascent = 0;
    double descent = 0;
};

// The cell as Windows measures it: by the face's OS/2 "win" ascent and
// descent, which cover every glyph of the face, else by the ascent and descent
// cairo reports. Unhinted, in device pixels.
CellMetrics MeasureCell(cairo_scaled_font_t* font, double emPixels) {
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(font, &extents);
    CellMetrics cell{extents.ascent, extents.descent};
    // A locked face must be unlocked again; the early return is taken only when no face was
    // locked.
    FT_Face face = cairo_ft_scaled_font_lock_face(font);
    if (face == nullptr) {
        return cell;
    }
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF. A zero win ascent plus descent
    // would give an empty cell, so such faces keep cairo's extents.
    if (FT_IS_SCALABLE(face) && face->units_per_EM > 0 && os2 != nullptr &&
        os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        const double scale = emPixels / face->units_per_EM;
        // Font units scale linearly to pixels: at 2048 units per em and 100 pixels, a win ascent
        // of 1854 becomes about 90.5 pixels.
        cell = {os2->usWinAscent * scale, os2->usWinDescent * scale};
    }
    cairo_ft_scaled_font_unlock_face(font);
    return cell;
}

// The em size whose cell (ascent + descent) is `cellHeight` pixels high.
double EmForCellHeight(cairo_font_face_t* face, double cellHeight) {
    cairo_scaled_font_t* probe = CreateScaledFont(face, cellHeight);
    const CellMetrics cell = MeasureCell(probe, cellHeight);
    cairo_scaled_font_destroy(probe);
    const double probeCell = cell.ascent + cell.descent;
    // The cell grows in proportion to the em, so one probe at em = cellHeight is enough. If the
    // probe's cell is 115 pixels for a wanted 100, the em becomes 100 * 100 / 115, about 87. An
    // empty probe cell keeps the em equal to the cell height.
    return probeCell > 0 ? cellHeight * cellHeight / probeCell : cellHeight;
}

struct SingleGlyph {
    unsigned long index = 0;
    cairo_text_extents_t extents{};
};

// The glyph of the one character in `utf8`, as cairo lays the character out
// in `font`; none when it does not come out as one glyph.
std::optional<SingleGlyph> MeasureGlyph(cairo_scaled_font_t* font, std::string_view utf8) {
    cairo_glyph_t* glyphs = nullptr;
    int glyphCount = 0;
    std::optional<SingleGlyph> glyph;
    // Only a character that maps to exactly one glyph is kept, so callers never store a ligature
    // or a decomposed character as one advance.
    if (cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.data(), static_cast<int>(utf8.size()),
                                         &glyphs, &glyphCount, nullptr, nullptr,
                                         nullptr) == CAIRO_STATUS_SUCCESS &&
        glyphCount == 1) {
        glyph = SingleGlyph{glyphs[0].index, {}};
        cairo_scaled_font_glyph_extents(font, glyphs, 1, &glyph->extents);
    }
    // The glyph array is freed on every path, including when the conversion failed and left it
    // null.
    cairo_glyph_free(glyphs);
    return glyph;
}

int32_t ClampedToInt32(double value) {
    // The lround result is clamped as a double, so huge cells and widths end at the int32 limits
    // instead of being converted while out of range.
    return static_cast<int32_t>(std::clamp<double>(std::lround(value),
                                                   std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

}  // namespace

int64_t RequestedHeight(int32_t size) {
    // 64-bit arithmetic keeps size * 96 from overflowing for any int32 size, and adding 36 before
    // dividing by 72 rounds to the nearest pixel. Size 10 gives (960 + 36) / 72 = 13 and returns
    // -13; size -10 returns +13.
    const int64_t product = int64_t{size} * 96;
    const int64_t quotient = (std::abs(product) + 36) / 72;
    return product < 0 ? quotient : -quotient;
}

std::unique_ptr<PrinterFont> PrinterFont::Make(std::string_view faceName, int32_t size,
                                               int32_t style) {
    // Only the bold and italic bits reach fontconfig; underline and strike-out are kept on the
    // font and do not affect matching.
    const FaceRequest request{TextAsUtf8(faceName), (style & FontBold) != 0,
                              (style & FontItalic) != 0};
    std::unique_ptr<MatchedFace> face = MatchFace(request);
    if (face == nullptr) {
        return nullptr;
    }
    // A height of zero keeps the default em. A negative height is the em itself. A positive height
    // is a whole cell: it is capped first, so the probe font stays in range, and then converted to
    // an em.
    const auto height = static_cast<double>(RequestedHeight(size));
    double emPixels = kDefaultEmPixels;
    if (height < 0) {  // the character height, as on Windows
        emPixels = -height;
    } else if (height > 0) {  // the cell height
        emPixels = EmForCellHeight(face->CairoFace(), std::min(height, kLargestEmPixels));
    }
    // Clamping to at least 1 keeps a tiny height from producing a zero-scale font matrix.
    emPixels = std::clamp(emPixels, 1.0, kLargestEmPixels);

    std::unique_ptr<PrinterFont> font(new PrinterFont(std::move(face), request, emPixels));
    // The status is checked after construction because the constructor cannot report failure. A
    // failed scaled font also leaves the ASCII table empty, since MeasureAscii returns early.
    if (cairo_scaled_font_status(font->scaled_) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    font->underlined_ = (style & FontUnderline) != 0;
    font->struckOut_ = (style & FontStrikeOut) != 0;
    // Rule metrics are measured only when a line is to be drawn.
    if (font->underlined_ || font->struckOut_) {
        font->MeasureRules();
    }
    return font;
}

// The members are declared in this initialisation order, so face_ is set before scaled_ is created
// from it.
PrinterFont::PrinterFont(std::unique_ptr<MatchedFace> face, const FaceRequest& request,
                         double emPixels)
    : emPixels_(emPixels),
      face_(std::move(face)),
      scaled_(CreateScaledFont(face_->CairoFace(), emPixels)),
      fallbacks_(request) {
    const CellMetrics cell = MeasureCell(scaled_, emPixels);
    // Ascent and descent are rounded separately, and the cell height is their sum: 90.5 and 21.2
    // give 91 + 21 = 112.
    ascent_ = ClampedToInt32(cell.ascent);
    cellHeight_ = ascent_ + ClampedToInt32(cell.descent);
    MeasureAscii();
}

void PrinterFont::MeasureAscii() {
    if (cairo_scaled_font_status(scaled_) != CAIRO_STATUS_SUCCESS) {
        return;
    }
    // Only bytes from space to tilde are tried. Control characters and bytes 128 and above stay
    // out of the table and take the general path.
    for (char c = kFirstPrintable; c <= kLastPrintable; ++c) {
        if (!face_->HasCharacter(static_cast<char32_t>(c))) {
            continue;
        }
        // Characters the face lacks were skipped, so every table entry is drawn by scaled_ itself.
        // A glyph without width, such as the space, keeps an empty ink span.
        if (const std::optional<SingleGlyph> glyph = MeasureGlyph(scaled_, {&c, 1})) {
            AsciiGlyph& entry = ascii_[static_cast<unsigned char>(c)];
            entry.inFace = true;
            entry.index = glyph->index;
            entry.advance = glyph->extents.x_advance;
            if (glyph->extents.width > 0) {
                entry.ink = {glyph->extents.x_bearing,
                             glyph->extents.x_bearing + glyph->extents.width};
            }
        }
    }
}

bool PrinterFont::IsPlainAscii(std::string_view text) const {
    return std::all_of(text.begin(), text.end(), [this](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // An empty text counts as plain ASCII.
        return byte < ascii_.size() && ascii_[byte].inFace;
    });
}

InkSpan PrinterFont::AppendPlainAscii(std::string_view text, double x, double y,
                                      GlyphRun& run) const {
    const double baseline = y + ascent_;
    InkSpan ink;
    // The pen moves as cairo moves it when it turns text into glyphs, so the
    // glyphs stand exactly where LayOut would put them.
    double penX = x;
    run.utf8.append(text);
    for (const char c : text) {
        const AsciiGlyph& glyph = ascii_[static_cast<unsigned char>(c)];
        run.glyphs.push_back({glyph.index, penX, baseline});
        // Each byte is one cluster of one byte and one glyph. That holds only because every byte
        // here is a table character.
        run.clusters.push_back({1, 1});
        // Empty ink spans are skipped, so spaces do not widen the reach.
        if (glyph.ink.left <= glyph.ink.right) {
            ink.Add({penX + glyph.ink.left, penX + glyph.ink.right});
        }
        penX += glyph.advance;
    }
    return ink;
}

PrinterFont::~PrinterFont() {
    // The fallback fonts are created by FontFor and owned here. scaled_ is destroyed in the body,
    // before the members go.
    for (auto& [index, font] : scaledFallbacks_) {
        cairo_scaled_font_destroy(font);
    }
    cairo_scaled_font_destroy(scaled_);
}

void PrinterFont::MeasureRules() {
    // These are the defaults when the face gives no metrics: the underline sits a tenth of an em
    // below the baseline and is a twentieth of an em thick. In FreeType's convention y grows
    // upwards, so "below" is negative.
    double underlinePosition = -0.1 * emPixels_;
    double underlineThickness = emPixels_ / 20;
    double strikeOutPosition = kDefaultStrikeOutHeight * emPixels_;
    double strikeOutThickness = 0;
    FT_Face face = cairo_ft_scaled_font_lock_face(scaled_);
    if (face != nullptr && FT_IS_SCALABLE(face) && face->units_per_EM > 0) {
        const double scale = emPixels_ / face->units_per_EM;
        if (face->underline_thickness > 0) {
            underlinePosition = face->underline_position * scale;
            underlineThickness = face->underline_thickness * scale;
        }
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        if (os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
            strikeOutPosition = os2->yStrikeoutPosition * scale;
            strikeOutThickness = os2->yStrikeoutSize * scale;
        }
    }
    if (face != nullptr) {
        cairo_ft_scaled_font_unlock_face(scaled_);
    }
    // Neither rule is thinner than one device pixel, and a face without a strike-out size gets a
    // strike-out as thick as its underline.
    underlineThickness = std::max(underlineThickness, 1.0);
    strikeOutThickness =
        strikeOutThickness > 0 ? std::max(strikeOutThickness, 1.0) : underlineThickness;
    // TextRule measures downwards from the baseline to the rule's top, so the centre position is
    // negated and half the thickness taken off. A position of -7.3 and a thickness of 4.9 give a
    // top about 4.85 below the baseline.
    underline_ = {-underlinePosition - underlineThickness / 2, underlineThickness};
    strikeOut_ = {-strikeOutPosition - strikeOutThickness / 2, strikeOutThickness};
}

cairo_scaled_font_t* PrinterFont::FontFor(char32_t c) {
    // The requested face wins whenever it has the character, so fallbacks draw only what it lacks.
    if (face_->HasCharacter(c)) {
        return scaled_;
    }
    const int index = fallbacks_.IndexFor(c);
    if (index < 0) {
        return scaled_;  // no face has it: the face's own missing-glyph sign
    }
    // A scaled font is made once per fallback index and kept. One that failed stays in the map,
    // and every later call returns scaled_ in its place.
    auto [entry, added] = scaledFallbacks_.try_emplace(index, nullptr);
    if (added) {
        // The fallback uses the same em as the main font, so its glyphs match in size; the cell
        // metrics stay those of the requested face.
        entry->second = CreateScaledFont(fallbacks_.Face(index).CairoFace(), emPixels_);
    }
    if (cairo_scaled_font_status(entry->second) != CAIRO_STATUS_SUCCESS) {
        return scaled_;
    }
    return entry->second;
}

TextLayout PrinterFont::LayOut(std::string_view text, double x, double y,
                               TextEncoding encoding) {
    // Text that passes IsPlainAscii becomes one run in scaled_ without decoding, its bytes copied
    // to the run unchanged.
    if (IsPlainAscii(text)) {
        TextLayout layout;
        if (!text.empty()) {
            GlyphRun& run = layout.runs.emplace_back();
            run.font = scaled_;
            AppendPlainAscii(text, x, y, run);
            // The advance as the general path below rounds it.
            const cairo_glyph_t& last = run.glyphs.back();
            const double end = last.x + ascii_[static_cast<unsigned char>(text.back())].advance;
            layout.advance = x + (end - x) - x;
        }
        return layout;
    }
    // Other text is decoded by `encoding` into code points and cut into maximal runs of
    // consecutive characters that get the same font from FontFor. For example, "aé中", with 中 only
    // in a fallback, yields two runs.
    const std::u32string characters = DecodeText(text, encoding);
    const double baseline = y + ascent_;
    TextLayout layout;
    double penX = x;
    size_t start = 0;
    while (start < characters.size()) {
        cairo_scaled_font_t* font = FontFor(characters[start]);
        size_t end = start + 1;
        while (end < characters.size() && FontFor(characters[end]) == font) {
            ++end;
        }
        GlyphRun run;
        run.font = font;
        run.utf8 = EncodeUtf8(std::u32string_view(characters).substr(start, end - start));
        cairo_glyph_t* glyphs = nullptr;
        int glyphCount = 0;
        cairo_text_cluster_t* clusters = nullptr;
        int clusterCount = 0;
        // cairo places the glyphs itself from (penX, baseline). The pen then moves by the run's
        // whole x advance, so the next run starts where this one ends.
        if (cairo_scaled_font_text_to_glyphs(
                font, penX, baseline, run.utf8.data(), static_cast<int>(run.utf8.size()), &glyphs,
                &glyphCount, &clusters, &clusterCount, &run.clusterFlags) == CAIRO_STATUS_SUCCESS) {
            run.glyphs.assign(glyphs, glyphs + glyphCount);
            run.clusters.assign(clusters, clusters + clusterCount);
            cairo_text_extents_t extents;
            cairo_scaled_font_glyph_extents(font, glyphs, glyphCount, &extents);
            penX += extents.x_advance;
            layout.runs.push_back(std::move(run));
        }
        // A run that cairo cannot convert is left out and does not move the pen. Its arrays,
        // possibly null, are freed either way.
        cairo_glyph_free(glyphs);
        cairo_text_cluster_free(clusters);
        start = end;
    }
    layout.advance = penX - x;
    return layout;
}

std::optional<double> PrinterFont::OwnAdvance(char32_t c) {
    // A code point below 128 indexes the table. Control characters have inFace false and fall
    // through to the map.
    if (c < ascii_.size() && ascii_[c].inFace) {
        return ascii_[c].advance;
    }
    auto known = otherAdvances_.find(c);
    if (known == otherAdvances_.end()) {
        std::optional<SingleGlyph> glyph;
        // Only characters the own face draws are measured. Those FontFor sends to a fallback, and
        // those that do not come out as one glyph, are stored as NaN.
        if (FontFor(c) == scaled_) {
            glyph = MeasureGlyph(scaled_, EncodeUtf8(std::u32string_view(&c, 1)));
        }
        const double advance =
            glyph ? glyph->extents.x_advance : std::numeric_limits<double>::quiet_NaN();
        // Once the map holds 4096 entries, results are still computed but no longer stored. The
        // map stays bounded, and later characters are measured on every call.
        if (otherAdvances_.size() >= kMostOtherCharacters) {
            return glyph ? std::optional(advance) : std::nullopt;
        }
        known = otherAdvances_.emplace(c, advance).first;
    }
    return std::isnan(known->second) ? std::nullopt : std::optional(known->second);
}

int32_t PrinterFont::Width(std::string_view text, TextEncoding encoding) {
    double advance = 0;
    if (IsPlainAscii(text)) {
        for (const char c : text) {
            // The table advances are summed unrounded and rounded once at the end: two advances of
            // 41.5 give 83.
            advance += ascii_[static_cast<unsigned char>(c)].advance;
        }
        return ClampedToInt32(advance);
    }
    // The pen moves from glyph to glyph as it does in LayOut, as long as the
    // face itself has every character.
    for (const char32_t c : DecodeText(text, encoding)) {
        const std::optional<double> own = OwnAdvance(c);
        // A single character without an own advance sends the whole text through LayOut. There it
        // is shaped in runs, and it can measure differently from a per-character sum.
        if (!own) {
            return ClampedToInt32(LayOut(text, 0, 0, encoding).advance);
        }
        advance += *own;
    }
    return ClampedToInt32(advance);
}

}  // namespace lw::fonts
