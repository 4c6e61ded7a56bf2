// The print surface on Linux: Cairo renders each job as PDF or PostScript in
// device pixels of 600 per inch and streams it to a destination, a file or a
// CUPS queue. Boxes and lines are filled pixel rectangles, text is drawn in
// fonts found through fontconfig.
#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <span>

#include "support/print/surface/console_feedback.h"
#include "support/print/fonts/font_table.h"
#include "support/print/surface/graphics_libraries.h"
#include "support/print/destinations/job_destination.h"
#include "support/print/surface/pixel_shapes.h"
#include "support/print/cairo/repaint_filter.h"
#include "support/print/cairo/text_batch.h"
#include "support/print/platform_surface.h"

namespace lw::cairo_backend {

using destinations::JobDestination;
using destinations::DocumentFormat;
using destinations::PageGeometry;
using fonts::PrinterFont;
using fonts::FontTable;
using fonts::TextRule;
using fonts::GlyphRun;
using fonts::TextLayout;
using surface::PixelRect;
using surface::ConsoleFeedback;
using surface::GraphicsLibrariesInUse;

// Opens the destination a PrintDestination names; null when it cannot be had
// (no scheduler, no default printer, an unknown printer).
using DestinationOpener = std::function<std::unique_ptr<JobDestination>(const PrintDestination&)>;

class CairoPrintSurface final : public PrintSurface {
  public:
    CairoPrintSurface(PrintDestination requested, DestinationOpener openDestination);
    ~CairoPrintSurface() override;
    CairoPrintSurface(const CairoPrintSurface&) = delete;
    CairoPrintSurface& operator=(const CairoPrintSurface&) = delete;

    int32_t ChoosePrinter() override;
    int32_t DefaultPrinter() override;
    int32_t StartPrinting(const std::string& jobName) override;
    std::optional<DrawingTarget> PrinterOutput() override;
    int64_t StartDrawing(const std::optional<DrawingTarget>& target) override;
    int32_t PrintableWidth() override;
    int32_t PrintableHeight() override;
    FontHandle MakeFont(const std::string& face, int32_t size, int32_t style) override;
    void UseFont(FontHandle font) override;
    void SetDrawingMode(int32_t mode) override;
    void UseTextEncoding(TextEncoding encoding) override;
    int32_t MeasureTextWidth(std::string_view text) override;
    int32_t MeasureTextHeight(std::string_view text) override;
    int32_t DrawTextAt(int32_t x, int32_t y, std::string_view text,
                       std::optional<Color> colour) override;
    void FillBox(int32_t x, int32_t y, int32_t width, int32_t height, Color colour) override;
    void DrawLine(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void NextPage() override;
    void FinishDrawing() override;
    bool FinishPrinting() override;
    int32_t ShowMessage(const std::string& title, const std::string& text) override;
    void ReleaseFonts() override;

  private:
    enum class Paint { Colour, Invert };
    // Where cairo's document bytes go; nowhere once the job is given up.
    struct DocumentStream {
        JobDestination* destination = nullptr;
    };
    static cairo_status_t WriteDocument(void* closure, const unsigned char* bytes,
                                        unsigned int length);

    int32_t TakePrinter(const PrintDestination& destination);
    bool CreateDocument(const std::string& titleUtf8);
    void AbandonJob();
    // The selected font; the stock system font while none is selected.
    PrinterFont* CurrentFont();
    // The page in device pixels, relative to the printable area's origin.
    PixelRect PageBounds() const;
    void PaintPaper();
    void PaintPixels(std::span<const PixelRect> rects, Color colour, Paint paint);
    // Draws text at once, in the order of drawing, where it cannot wait in the batch.
    void DrawTextNow(PrinterFont& font, int32_t x, int32_t y, std::string_view text, Color colour);
    void DrawTextRule(const TextRule& rule, double x, double baseline, double width);

    // Declared first, so that it goes last, after every cairo object.
    GraphicsLibrariesInUse libraries_;
    PrintDestination requested_;
    DestinationOpener openDestination_;
    ConsoleFeedback console_;
    FontTable fonts_;

    std::unique_ptr<JobDestination> printer_;
    int64_t printerToken_ = 0;

    DocumentStream stream_;
    cairo_surface_t* document_ = nullptr;
    cairo_t* cairo_ = nullptr;
    int32_t pageNumber_ = 0;
    TextBatch textBatch_;
    RepaintFilter repaints_;

    bool drawing_ = false;
    Color frontColor_ = 0;
    int32_t mode_ = 0;
    FontHandle currentFont_ = 0;
    TextEncoding textEncoding_ = TextEncoding::Detect;
};

}  // namespace lw::cairo_backend
