/*
 * Drives a printer destination through Cairo, drawing in device pixels. A printer comes from the
 * dialog or from the opener, and each new printer bumps printerToken_, so StartDrawing accepts
 * only a target taken from the current one. StartPrinting begins the job and a PostScript or PDF
 * stream surface, whose bytes WriteDocument passes to the printer through stream_. NextPage and
 * FinishPrinting end pages. Transparent plain-ASCII text waits in textBatch_, which is shown
 * before any other painting so order is kept, and repaints_ lets a repeated fill be skipped.
 */
#include "support/print/cairo/cairo_print_surface.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "support/print/desktop/message_box.h"
#include "support/print/desktop/print_dialog.h"
#include "support/print/cairo/source_colour.h"
#include "support/print/fonts/text_decoding.h"

namespace lw::cairo_backend {

using destinations::DevicePixelsFromPoints;
using destinations::kPointsPerDevicePixel;
using fonts::TextAsUtf8;
using surface::BoxArea;
using surface::BoxPixels;
using surface::LinePixels;
using surface::SinglePixelBox;
using surface::Intersection;

namespace {

constexpr Color kWhite = 0xFFFFFF;
// Cairo's fixed-point coordinates overflow far beyond any paper; text placed
// further out than this is off the page and is not drawn.
constexpr double kFarthestTextCoordinate = 1 << 22;
// A DSC comment line may hold 255 bytes.
constexpr size_t kLongestDscTitle = 240;

// The title as a DSC comment takes it: one line, not too long, cut between
// UTF-8 characters.
std::string DscTitle(std::string_view titleUtf8) {
    // Bytes below 0x20 become spaces so the comment stays on one line. A cut at 240 bytes moves
    // back over continuation bytes, whose top bits are 10, so no character is split. With the
    // 9-byte '%%Title: ' prefix the line stays under 255.
    std::string title;
    for (const char c : titleUtf8) {
        title.push_back(static_cast<unsigned char>(c) < 0x20 ? ' ' : c);
    }
    if (title.size() > kLongestDscTitle) {
        size_t end = kLongestDscTitle;
        while (end > 0 && (static_cast<unsigned char>(title[end]) & 0xC0) == 0x80) {
            --end;
        }
        title.resize(end);
    }
    return "%%Title: " + title;
}

int32_t ClampedToInt32(int64_t value) {
    // Used for the x after drawn text, because x plus the width can pass the int32 range.
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

cairo_status_t CairoPrintSurface::WriteDocument(void* closure, const unsigned char* bytes,
                                                unsigned int length) {
    // This is Cairo's write callback. A null destination, set once the job is abandoned or
    // finished, or a failed write reports a write error so Cairo stops writing.
    auto* stream = static_cast<DocumentStream*>(closure);
    return stream->destination != nullptr && stream->destination->Write(bytes, length)
               ? CAIRO_STATUS_SUCCESS
               : CAIRO_STATUS_WRITE_ERROR;
}

// No printer is open until DefaultPrinter or TakePrinter opens one, or ChoosePrinter picks one.
CairoPrintSurface::CairoPrintSurface(PrintDestination requested, DestinationOpener openDestination)
    : requested_(std::move(requested)), openDestination_(std::move(openDestination)) {}

CairoPrintSurface::~CairoPrintSurface() {
    AbandonJob();
}

int32_t CairoPrintSurface::ChoosePrinter() {
    // A running job is abandoned before the printer changes, since its document writes to the old
    // printer.
    AbandonJob();
    printer_.reset();
    printer_ = desktop::ChooseDestination();
    if (printer_ == nullptr) {
        return 0;
    }
    // A new token makes the targets handed out for the previous printer stale.
    ++printerToken_;
    return 1;
}

int32_t CairoPrintSurface::DefaultPrinter() {
    return TakePrinter(requested_);
}

int32_t CairoPrintSurface::TakePrinter(const PrintDestination& destination) {
    AbandonJob();
    printer_ = openDestination_(destination);
    if (printer_ == nullptr) {
        return 0;
    }
    ++printerToken_;
    return 1;
}

int32_t CairoPrintSurface::StartPrinting(const std::string& jobName) {
    // Refused without a printer, or while a document is already open.
    if (printer_ == nullptr || document_ != nullptr) {
        return 0;
    }
    const std::string title = TextAsUtf8(jobName);
    const int32_t job = printer_->BeginJob(title);
    // BeginJob's id must be positive; it is also what StartPrinting returns.
    if (job <= 0) {
        return 0;
    }
    if (!CreateDocument(title)) {
        // Tears down what CreateDocument built and tells the printer to drop the job.
        AbandonJob();
        return 0;
    }
    pageNumber_ = 1;
    console_.ShowPage(pageNumber_);
    return job;
}

bool CairoPrintSurface::CreateDocument(const std::string& titleUtf8) {
    const PageGeometry& page = printer_->Geometry();
    // stream_ must point at the printer before the surface is made, since WriteDocument reads it
    // on every write.
    stream_.destination = printer_.get();
    if (printer_->Format() == DocumentFormat::PostScript) {
        document_ = cairo_ps_surface_create_for_stream(
            WriteDocument, &stream_, page.paperWidthPoints, page.paperHeightPoints);
        cairo_ps_surface_dsc_comment(document_, DscTitle(titleUtf8).c_str());
    } else {
        document_ = cairo_pdf_surface_create_for_stream(
            WriteDocument, &stream_, page.paperWidthPoints, page.paperHeightPoints);
        cairo_pdf_surface_set_metadata(document_, CAIRO_PDF_METADATA_TITLE, titleUtf8.c_str());
        cairo_pdf_surface_set_metadata(document_, CAIRO_PDF_METADATA_CREATOR, "Listwright");
    }
    cairo_ = cairo_create(document_);
    // Device pixels from the printable area's top-left corner.
    cairo_scale(cairo_, kPointsPerDevicePixel, kPointsPerDevicePixel);
    // Scaling comes first, so this translation is in device pixels and makes the printable area's
    // corner 0,0.
    cairo_translate(cairo_, page.printableLeft, page.printableTop);
    PaintPaper();
    // Any status but success makes StartPrinting abandon the job.
    return cairo_status(cairo_) == CAIRO_STATUS_SUCCESS;
}

void CairoPrintSurface::AbandonJob() {
    if (document_ == nullptr) {
        return;
    }
    // Whatever cairo still writes while it is taken down goes nowhere.
    stream_.destination = nullptr;
    // Batched glyphs are dropped without being drawn.
    textBatch_.Discard();
    cairo_destroy(cairo_);
    cairo_ = nullptr;
    cairo_surface_destroy(document_);
    document_ = nullptr;
    // printer_ is non-null here, because a document exists only after StartPrinting checked it,
    // and each printer change abandons the job first.
    printer_->AbandonJob();
    console_.EndProgress();
}

std::optional<DrawingTarget> CairoPrintSurface::PrinterOutput() {
    if (printer_ == nullptr) {
        return std::nullopt;
    }
    return DrawingTarget{kPrinterTargetKind, printerToken_};
}

int64_t CairoPrintSurface::StartDrawing(const std::optional<DrawingTarget>& target) {
    // Any earlier drawing session ends first, even when the new target is refused.
    FinishDrawing();
    if (!target || target->kind != kPrinterTargetKind || printer_ == nullptr ||
        target->deviceContext != printerToken_) {
        return 0;
    }
    // Each session starts with the stock font, mode 0, colour 0 and detected encoding.
    drawing_ = true;
    currentFont_ = 0;
    mode_ = 0;
    frontColor_ = 0;
    textEncoding_ = TextEncoding::Detect;
    return printerToken_;
}

int32_t CairoPrintSurface::PrintableWidth() {
    return printer_ == nullptr ? 0 : printer_->Geometry().printableWidth;
}

int32_t CairoPrintSurface::PrintableHeight() {
    return printer_ == nullptr ? 0 : printer_->Geometry().printableHeight;
}

FontHandle CairoPrintSurface::MakeFont(const std::string& face, int32_t size, int32_t style) {
    return fonts_.Make(face, size, style);
}

void CairoPrintSurface::UseFont(FontHandle font) {
    // A handle unknown to fonts_ is ignored, and the current font stays.
    if (drawing_ && fonts_.Find(font) != nullptr) {
        currentFont_ = font;
    }
}

void CairoPrintSurface::SetDrawingMode(int32_t mode) {
    if (drawing_) {
        mode_ = mode;
    }
}

void CairoPrintSurface::UseTextEncoding(TextEncoding encoding) {
    if (drawing_) {
        textEncoding_ = encoding;
    }
}

PrinterFont* CairoPrintSurface::CurrentFont() {
    // Font 0 means none was chosen, and the stock system font is used.
    return fonts_.Find(currentFont_ == 0 ? kStockSystemFont : currentFont_);
}

int32_t CairoPrintSurface::MeasureTextWidth(std::string_view text) {
    PrinterFont* font = drawing_ && !text.empty() ? CurrentFont() : nullptr;
    return font == nullptr ? 0 : font->Width(text, textEncoding_);
}

int32_t CairoPrintSurface::MeasureTextHeight(std::string_view text) {
    PrinterFont* font = drawing_ && !text.empty() ? CurrentFont() : nullptr;
    // The cell height, whatever the text; 0 for empty text or no font.
    return font == nullptr ? 0 : font->CellHeight();
}

int32_t CairoPrintSurface::DrawTextAt(int32_t x, int32_t y, std::string_view text,
                                      std::optional<Color> colour) {
    if (!drawing_) {
        // Returns 0 when not drawing. With no font or empty text, x comes back unchanged.
        return 0;
    }
    PrinterFont* font = text.empty() ? nullptr : CurrentFont();
    if (font == nullptr) {
        return x;
    }
    const int32_t width = font->Width(text, textEncoding_);
    // Text is drawn only if x, its end and y all lie within 2^22 = 4194304 device pixels of the
    // origin; the returned end advances either way.
    const bool onPaper = std::abs(static_cast<double>(x)) < kFarthestTextCoordinate &&
                         std::abs(static_cast<double>(x) + width) < kFarthestTextCoordinate &&
                         std::abs(static_cast<double>(y)) < kFarthestTextCoordinate;
    if (cairo_ != nullptr && onPaper) {
        const Color textColour = colour.value_or(frontColor_);
        // Glyphs of the face itself with no background and no rules can wait
        // in the batch.
        const bool glyphsAlone = (mode_ & DrawTransparent) != 0 && !font->Underlined() &&
                                 !font->StruckOut() && font->IsPlainAscii(text);
        // Any other text is drawn at once, after the batch, so its background and rules land in
        // order.
        if (!glyphsAlone) {
            DrawTextNow(*font, x, y, text, textColour);
        } else {
            GlyphRun& run = textBatch_.RunFor(cairo_, font->ScaledFont(), textColour);
            repaints_.Inked(font->AppendPlainAscii(text, x, y, run));
        }
    }
    // x + width is summed in 64 bits and clamped, so x = 2147483000 with width 1000 gives
    // 2147483647.
    return ClampedToInt32(int64_t{x} + width);
}

void CairoPrintSurface::DrawTextNow(PrinterFont& font, int32_t x, int32_t y, std::string_view text,
                                    Color colour) {
    // Batched text is shown first so this text's background cannot cover it out of order. The
    // repeat memory is cleared because the page under it changes.
    textBatch_.Show(cairo_);
    repaints_.Forget();
    if ((mode_ & DrawTransparent) == 0) {
        const PixelRect cell{x, y, font.Width(text, textEncoding_), font.CellHeight()};
        // An opaque mode paints a white cell of the text's width and cell height behind the
        // glyphs.
        PaintPixels({&cell, 1}, kWhite, Paint::Colour);
    }
    const TextLayout layout = font.LayOut(text, x, y, textEncoding_);
    // The rules below are filled with this same source colour.
    SetSourceColour(cairo_, colour);
    for (const GlyphRun& run : layout.runs) {
        cairo_set_scaled_font(cairo_, run.font);
        cairo_show_text_glyphs(cairo_, run.utf8.data(), static_cast<int>(run.utf8.size()),
                               run.glyphs.data(), static_cast<int>(run.glyphs.size()),
                               run.clusters.data(), static_cast<int>(run.clusters.size()),
                               run.clusterFlags);
    }
    // Rule offsets are measured from the baseline, y plus the ascent.
    const double baseline = static_cast<double>(y) + font.Ascent();
    if (font.Underlined()) {
        DrawTextRule(font.Underline(), x, baseline, layout.advance);
    }
    if (font.StruckOut()) {
        DrawTextRule(font.StrikeOut(), x, baseline, layout.advance);
    }
}

void CairoPrintSurface::DrawTextRule(const TextRule& rule, double x, double baseline,
                                     double width) {
    cairo_rectangle(cairo_, x, baseline + rule.top, width, rule.thickness);
    cairo_fill(cairo_);
}

PixelRect CairoPrintSurface::PageBounds() const {
    const PageGeometry& page = printer_->Geometry();
    // The paper in device pixels, relative to the printable corner, so its left and top are
    // negative: a printable area 50 pixels in starts at -50.
    return {-page.printableLeft, -page.printableTop, DevicePixelsFromPoints(page.paperWidthPoints),
            DevicePixelsFromPoints(page.paperHeightPoints)};
}

void CairoPrintSurface::PaintPixels(std::span<const PixelRect> rects, Color colour, Paint paint) {
    // Showing the batch first keeps earlier text beneath what is painted now.
    textBatch_.Show(cairo_);
    if (paint == Paint::Invert) {
        // White in difference mode turns every colour into its inverse.
        cairo_set_operator(cairo_, CAIRO_OPERATOR_DIFFERENCE);
        SetSourceColour(cairo_, kWhite);
    } else {
        SetSourceColour(cairo_, colour);
    }
    const PixelRect page = PageBounds();
    for (const PixelRect& rect : rects) {
        // Parts off the paper are clipped away, and an empty overlap is skipped.
        const PixelRect visible = Intersection(rect, page);
        if (visible.width == 0) {
            continue;
        }
        // One rectangle per fill: renderers snap a lone rectangle's edges to
        // the pixel grid, which keeps every pixel edge exact.
        cairo_rectangle(cairo_, static_cast<double>(visible.x), static_cast<double>(visible.y),
                        static_cast<double>(visible.width), static_cast<double>(visible.height));
        cairo_fill(cairo_);
    }
    // The operator goes back to OVER so later drawing is not inverted.
    cairo_set_operator(cairo_, CAIRO_OPERATOR_OVER);
}

void CairoPrintSurface::PaintPaper() {
    // A fresh page holds no box that a later fill could repeat.
    repaints_.Forget();
    // Inversion needs white paper below it, not a transparent page.
    cairo_save(cairo_);
    cairo_identity_matrix(cairo_);
    SetSourceColour(cairo_, kWhite);
    cairo_paint(cairo_);
    cairo_restore(cairo_);
}

void CairoPrintSurface::FillBox(int32_t x, int32_t y, int32_t width, int32_t height, Color colour) {
    if (!drawing_ || cairo_ == nullptr) {
        return;
    }
    // A one-pixel box is always painted as colour, even in outline or invert mode.
    if (const std::optional<PixelRect> pixel = SinglePixelBox(x, y, width, height)) {
        repaints_.Forget();
        PaintPixels({&*pixel, 1}, colour, Paint::Colour);
        return;
    }
    if ((mode_ & (DrawOutlined | DrawInvert)) != 0) {
        repaints_.Forget();
        PaintPixels(BoxPixels(x, y, width, height, (mode_ & DrawOutlined) != 0), colour,
                    (mode_ & DrawInvert) != 0 ? Paint::Invert : Paint::Colour);
        return;
    }
    const PixelRect box = BoxArea(x, y, width, height);
    // An empty box paints nothing. So does the same box in the same colour as the last plain fill,
    // with nothing painted since.
    if (box.width == 0 || box.height == 0 || repaints_.IsRepaint(box, colour)) {
        return;
    }
    PaintPixels({&box, 1}, colour, Paint::Colour);
    // Remembered so that an identical fill right after can be skipped.
    repaints_.Painted(box, colour);
}

void CairoPrintSurface::DrawLine(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!drawing_ || cairo_ == nullptr) {
        return;
    }
    repaints_.Forget();
    // The line's pixels, cut to the page, are painted in colour 0, or inverted in invert mode.
    PaintPixels(LinePixels(x, y, width, height, PageBounds()), 0,
                (mode_ & DrawInvert) != 0 ? Paint::Invert : Paint::Colour);
}

void CairoPrintSurface::NextPage() {
    if (cairo_ == nullptr) {
        return;
    }
    // Batched glyphs belong to the page being ended, so they are shown before it.
    textBatch_.Show(cairo_);
    cairo_show_page(cairo_);
    PaintPaper();
    ++pageNumber_;
    console_.ShowPage(pageNumber_);
}

void CairoPrintSurface::FinishDrawing() {
    drawing_ = false;
}

bool CairoPrintSurface::FinishPrinting() {
    if (document_ == nullptr) {
        return true;  // no job is running, so none can have failed
    }
    textBatch_.Show(cairo_);
    // The current page is always emitted, even when nothing was drawn on it.
    cairo_show_page(cairo_);
    bool rendered = cairo_status(cairo_) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cairo_);
    cairo_ = nullptr;
    // Finishing flushes the rest of the document through WriteDocument, so stream_ is cleared only
    // afterwards.
    cairo_surface_finish(document_);
    rendered = rendered && cairo_surface_status(document_) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(document_);
    document_ = nullptr;
    stream_.destination = nullptr;
    console_.EndProgress();
    // A Cairo error drops the job instead of ending it; otherwise the printer's EndJob gives the
    // result.
    if (!rendered) {
        printer_->AbandonJob();
        return false;
    }
    return printer_->EndJob();
}

int32_t CairoPrintSurface::ShowMessage(const std::string& title, const std::string& text) {
    // The line for a shell user, the box for a user on the desktop.
    console_.ShowMessage(title, text);
    desktop::ShowMessageBox(title, text);
    return 1;  // OK, the only button
}

void CairoPrintSurface::ReleaseFonts() {
    fonts_.ReleaseAll();
}

}  // namespace lw::cairo_backend
