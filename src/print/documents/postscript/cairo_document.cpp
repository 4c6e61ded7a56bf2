/*
 * Implements PageDocument on a cairo PostScript or PDF surface whose bytes stream to a
 * JobDestination through WriteDocument. The constructor makes the surface, sets its title and
 * date, sets a transform from printable-area pixels to points, and paints the first page white.
 * The drawing calls fill or invert pixel rectangles, fill areas or show glyph runs, and NextPage
 * and Finish end the pages. For PostScript, the bytes pass through a DscCreationDate, which
 * rewrites the creation date on the way. Faces and scaled fonts are cached per document and
 * released in TakeDown, which Finish and the destructor both call.
 */
#include "print/documents/postscript/cairo_document.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "print/documents/postscript/cairo_drawable_face.h"
#include "print/documents/postscript/dsc_creation_date.h"
#include "print/documents/postscript/source_colour.h"
#include "support/local_clock.h"
#include "support/text_decoding.h"

namespace lw::postscript {

namespace {

using documents::DocumentFormat;
using documents::JobDestination;
using documents::PixelRect;

constexpr Color kWhite = 0xFFFFFF;
// A DSC comment line may hold 255 bytes.
constexpr size_t kLongestDscTitle = 240;

// The title as a DSC comment takes it: one line, not too long, cut between
// UTF-8 characters.
std::string DscTitle(std::string_view titleUtf8) {
    std::string title;
    // Bytes below 0x20, newlines included, become spaces, so that the title stays on one comment
    // line.
    for (const char c : titleUtf8) {
        title.push_back(static_cast<unsigned char>(c) < 0x20 ? ' ' : c);
    }
    // The title is cut at 240 bytes, stepping back over UTF-8 continuation bytes so that no
    // character is split; the "%%Title: " prefix still fits within the line's 255.
    if (title.size() > kLongestDscTitle) {
        size_t end = kLongestDscTitle;
        while (end > 0 && (static_cast<unsigned char>(title[end]) & 0xC0) == 0x80) {
            --end;
        }
        title.resize(end);
    }
    return "%%Title: " + title;
}

LocalClockReading Now() {
    // When the clock cannot be read, the document gets midnight on 1 January 1970 instead of
    // failing.
    return ReadLocalClock().value_or(LocalClockReading{1970, 1, 1, 0, 0, 0});
}

// As cairo's PDF metadata takes a date: 2026-12-13T12:40:42+01:00.
std::string IsoDateText(const LocalClockReading& time) {
    // The offset is printed from its absolute value, with the sign apart: -90 minutes gives
    // -01:30.
    const int offset = time.utcOffsetMinutes < 0 ? -time.utcOffsetMinutes : time.utcOffsetMinutes;
    char text[64];
    std::snprintf(text, sizeof(text), "%04lld-%02d-%02dT%02d:%02d:%02d%c%02d:%02d",
                  static_cast<long long>(time.year), time.month, time.day, time.hour, time.minute,
                  time.second, time.utcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return text;
}

class CairoDocument final : public documents::PageDocument {
  public:
    CairoDocument(JobDestination& destination, DocumentFormat format,
                  const std::string& titleUtf8) {
        // The destination is set before the surface is made, because cairo may write through the
        // stream from then on.
        stream_.destination = &destination;
        const documents::PageGeometry& page = destination.Geometry();
        if (format == DocumentFormat::PostScript) {
            document_ = cairo_ps_surface_create_for_stream(
                WriteDocument, &stream_, page.paperWidthPoints, page.paperHeightPoints);
            // The title goes in as a DSC header comment. The date is handled by the stream, which
            // rewrites the %%CreationDate line as the bytes pass.
            cairo_ps_surface_dsc_comment(document_, DscTitle(titleUtf8).c_str());
            stream_.date.emplace(DscDateText(Now()));
        } else {
            document_ = cairo_pdf_surface_create_for_stream(
                WriteDocument, &stream_, page.paperWidthPoints, page.paperHeightPoints);
            cairo_pdf_surface_set_metadata(document_, CAIRO_PDF_METADATA_TITLE, titleUtf8.c_str());
            cairo_pdf_surface_set_metadata(document_, CAIRO_PDF_METADATA_CREATOR, "Listwright");
            cairo_pdf_surface_set_metadata(document_, CAIRO_PDF_METADATA_CREATE_DATE,
                                           IsoDateText(Now()).c_str());
        }
        cairo_ = cairo_create(document_);
        // Pixels from the printable area's top-left corner.
        pointsPerPixel_ = page.pointsPerPixel;
        // The scale comes first, so the translation is in pixels and pixel (0,0) lands on the
        // printable area's corner.
        cairo_scale(cairo_, pointsPerPixel_, pointsPerPixel_);
        cairo_translate(cairo_, page.printableLeft, page.printableTop);
        PaintPaper();
    }

    ~CairoDocument() override {
        // Whatever cairo still writes while it is taken down goes nowhere.
        stream_.destination = nullptr;
        // When Finish has already run, TakeDown finds nothing left to release.
        TakeDown();
    }
    CairoDocument(const CairoDocument&) = delete;
    CairoDocument& operator=(const CairoDocument&) = delete;

    // Cairo records on the context an error from making the surface, so a failed start shows up
    // here.
    bool Begun() const { return cairo_status(cairo_) == CAIRO_STATUS_SUCCESS; }

    void FillPixels(std::span<const PixelRect> rects, Color colour) override {
        SetSourceColour(cairo_, colour);
        FillEach(rects);
    }

    void InvertPixels(std::span<const PixelRect> rects) override {
        // White in difference mode turns every colour into its inverse.
        cairo_set_operator(cairo_, CAIRO_OPERATOR_DIFFERENCE);
        SetSourceColour(cairo_, kWhite);
        FillEach(rects);
        // The default operator is restored, so later fills draw normally.
        cairo_set_operator(cairo_, CAIRO_OPERATOR_OVER);
    }

    void FillArea(const documents::Area& area, Color colour) override {
        SetSourceColour(cairo_, colour);
        cairo_rectangle(cairo_, area.x, area.y, area.width, area.height);
        cairo_fill(cairo_);
    }

    void ShowText(const documents::TextLayout& text, double x, double y, Color colour) override {
        SetSourceColour(cairo_, colour);
        for (const documents::GlyphRun& run : text.runs) {
            // Each run may use its own face; ScaledFont returns the cached font for the face and
            // size.
            cairo_set_scaled_font(cairo_, ScaledFont(*run.face, text.emPixels));
            utf8_.clear();
            glyphs_.clear();
            clusters_.clear();
            for (const documents::PlacedGlyph& glyph : run.glyphs) {
                const size_t before = utf8_.size();
                // Each glyph is one character: its cluster pairs that character's UTF-8 bytes with
                // its single glyph.
                utf8_ += EncodeUtf8(std::u32string_view(&glyph.character, 1));
                glyphs_.push_back({glyph.index, x + glyph.x, y + text.baseline});
                clusters_.push_back({static_cast<int>(utf8_.size() - before), 1});
            }
            cairo_show_text_glyphs(cairo_, utf8_.data(), static_cast<int>(utf8_.size()),
                                   glyphs_.data(), static_cast<int>(glyphs_.size()),
                                   clusters_.data(), static_cast<int>(clusters_.size()),
                                   cairo_text_cluster_flags_t{});
        }
    }

    void NextPage() override {
        cairo_show_page(cairo_);
        // Each new page is painted white again before anything is drawn on it.
        PaintPaper();
    }

    bool Finish() override {
        // The last page is shown here, so a document ends with Finish, not with NextPage.
        cairo_show_page(cairo_);
        // The status is read before the context is destroyed, because it cannot be asked
        // afterwards.
        bool made = cairo_status(cairo_) == CAIRO_STATUS_SUCCESS;
        cairo_destroy(cairo_);
        cairo_ = nullptr;
        // Finishing the surface flushes cairo's last bytes through WriteDocument. Only after that
        // is the held PostScript header sent on.
        cairo_surface_finish(document_);
        made = made && cairo_surface_status(document_) == CAIRO_STATUS_SUCCESS;
        // A PostScript header that never reached the date line, and was under the limit, is still
        // held, and it goes out now.
        if (stream_.date && !stream_.date->Finish(stream_.Forward())) {
            made = false;
        }
        TakeDown();
        return made;
    }

  private:
    // Where cairo's document bytes go; nowhere once the job is given up. A
    // PostScript document's date is put in on the way.
    struct DocumentStream {
        JobDestination* destination = nullptr;
        std::optional<DscCreationDate> date;

        DscCreationDate::Forward Forward() {
            return [this](std::string_view bytes) {
                // A null destination makes every write fail, which cairo then records as a write
                // error on the surface.
                return destination != nullptr &&
                       destination->Write(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          bytes.size());
            };
        }
    };

    static cairo_status_t WriteDocument(void* closure, const unsigned char* bytes,
                                        unsigned int length) {
        auto* stream = static_cast<DocumentStream*>(closure);
        const std::string_view view(reinterpret_cast<const char*>(bytes), length);
        // PostScript bytes go through the date rewriter, which forwards them itself; PDF bytes go
        // straight to the destination.
        const bool written =
            stream->date ? stream->date->Write(view, stream->Forward()) : stream->Forward()(view);
        // A write error leaves the surface in error, which Finish then reports as not made.
        return written ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
    }

    void TakeDown() {
        // The scaled fonts go before the faces they were made from.
        for (auto& [key, font] : scaledFonts_) {
            cairo_scaled_font_destroy(font);
        }
        scaledFonts_.clear();
        for (auto& [serial, face] : faces_) {
            cairo_font_face_destroy(face);
        }
        faces_.clear();
        // Finish has already destroyed the context and set it to null, so a second TakeDown skips
        // it.
        if (cairo_ != nullptr) {
            cairo_destroy(cairo_);
            cairo_ = nullptr;
        }
        if (document_ != nullptr) {
            cairo_surface_destroy(document_);
            document_ = nullptr;
        }
    }

    void FillEach(std::span<const PixelRect> rects) {
        for (const PixelRect& rect : rects) {
            // One rectangle per fill: renderers snap a lone rectangle's edges
            // to the pixel grid, which keeps every pixel edge exact.
            cairo_rectangle(cairo_, static_cast<double>(rect.x), static_cast<double>(rect.y),
                            static_cast<double>(rect.width), static_cast<double>(rect.height));
            cairo_fill(cairo_);
        }
    }

    void PaintPaper() {
        // Inversion needs white paper below it, not a transparent page.
        cairo_save(cairo_);
        cairo_identity_matrix(cairo_);
        SetSourceColour(cairo_, kWhite);
        cairo_paint(cairo_);
        cairo_restore(cairo_);
    }

    // The face at `emPixels`, unhinted, made once per document; the face's
    // own Cairo face brings any made bold or slant along.
    cairo_scaled_font_t* ScaledFont(const documents::FontFace& face, double emPixels) {
        // The key is the face's serial and the em size: one face at two sizes gets two scaled
        // fonts but one Cairo face.
        const auto key = std::make_pair(face.Serial(), emPixels);
        if (const auto known = scaledFonts_.find(key); known != scaledFonts_.end()) {
            return known->second;
        }
        auto [entry, added] = faces_.try_emplace(face.Serial(), nullptr);
        if (added) {
            // Every face of a platform whose documents Cairo draws is one Cairo can draw.
            entry->second = dynamic_cast<const CairoDrawableFace&>(face).NewCairoFace();
        }
        cairo_matrix_t fontMatrix;
        cairo_matrix_init_scale(&fontMatrix, emPixels, emPixels);
        // The surface's own scale from pixels to points, so that the font can
        // be drawn on it directly.
        cairo_matrix_t deviceMatrix;
        cairo_matrix_init_scale(&deviceMatrix, pointsPerPixel_, pointsPerPixel_);
        cairo_font_options_t* options = cairo_font_options_create();
        // Hinting is off for outlines and metrics, so glyph shapes and advances are not fitted to
        // the device grid.
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_scaled_font_t* font =
            cairo_scaled_font_create(entry->second, &fontMatrix, &deviceMatrix, options);
        // The scaled font keeps its own copy of the options, so they can be destroyed at once.
        cairo_font_options_destroy(options);
        scaledFonts_.emplace(key, font);
        return font;
    }

    DocumentStream stream_;
    double pointsPerPixel_ = 0;
    cairo_surface_t* document_ = nullptr;
    cairo_t* cairo_ = nullptr;
    std::map<uint64_t, cairo_font_face_t*> faces_;
    std::map<std::pair<uint64_t, double>, cairo_scaled_font_t*> scaledFonts_;
    std::string utf8_;
    std::vector<cairo_glyph_t> glyphs_;
    std::vector<cairo_text_cluster_t> clusters_;
};

}  // namespace

std::unique_ptr<documents::PageDocument> StartCairoDocument(JobDestination& destination,
                                                            DocumentFormat format,
                                                            const std::string& titleUtf8) {
    auto document = std::make_unique<CairoDocument>(destination, format, titleUtf8);
    // A surface or context that cairo could not make shows up as a failed status, and the caller
    // gets null.
    if (!document->Begun()) {
        return nullptr;
    }
    return document;
}

}  // namespace lw::postscript
