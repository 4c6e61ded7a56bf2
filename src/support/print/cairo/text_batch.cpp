/*
 * Gathers consecutive texts into one pending glyph run, showing it on cairo when the font or
 * colour changes, the run grows long, or the caller asks.
 */
#include "support/print/cairo/text_batch.h"

#include "support/print/cairo/source_colour.h"

namespace lw::cairo_backend {

namespace {

// Keeps one glyph run, and the memory kept for it, small.
constexpr size_t kLongestRun = 2048;

}  // namespace

GlyphRun& TextBatch::RunFor(cairo_t* cairo, cairo_scaled_font_t* font, Color colour) {
    // The length is checked before a text is added, so a run passes 2048 glyphs by at most the
    // last text's glyphs.
    if (!run_.glyphs.empty() &&
        (run_.font != font || colour_ != colour || run_.glyphs.size() >= kLongestRun)) {
        Show(cairo);
    }
    run_.font = font;
    colour_ = colour;
    return run_;
}

void TextBatch::Show(cairo_t* cairo) {
    if (!run_.glyphs.empty()) {
        SetSourceColour(cairo, colour_);
        cairo_set_scaled_font(cairo, run_.font);
        cairo_show_text_glyphs(cairo, run_.utf8.data(), static_cast<int>(run_.utf8.size()),
                               run_.glyphs.data(), static_cast<int>(run_.glyphs.size()),
                               run_.clusters.data(), static_cast<int>(run_.clusters.size()),
                               run_.clusterFlags);
    }
    // Emptied whether or not anything was shown.
    Discard();
}

void TextBatch::Discard() {
    run_.utf8.clear();
    run_.glyphs.clear();
    run_.clusters.clear();
}

}  // namespace lw::cairo_backend
