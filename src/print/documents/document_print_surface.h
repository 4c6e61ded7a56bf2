// The print surface on Linux: each job is a document of pages in device
// pixels of 600 per inch, streamed to a destination, a file or a CUPS queue,
// as it is drawn. Boxes and lines are filled pixel rectangles, text is drawn
// in fonts found through fontconfig. What kind of document is made (the PDF
// writer, or Cairo for PostScript) is up to the document maker. Only the
// pages chosen in the print dialog go into the document; the others are laid
// out, and counted, all the same.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "print/linux_devices/desktop/print_dialog.h"
#include "print/documents/job_destination.h"
#include "print/linux_devices/fonts/font_table.h"
#include "print/platform_surface.h"
#include "print/linux_devices/console_feedback.h"
#include "print/linux_devices/graphics_libraries.h"
#include "print/documents/page_document.h"
#include "print/documents/sent_pages_navigation.h"

namespace lw::documents {

// Opens the destination a PrintDestination names; none, and why, when it
// cannot be had (no scheduler, no default printer, an unknown printer).
using DestinationOpener = std::function<destinations::OpenedDestination(const PrintDestination&)>;
// Begins a document titled `titleUtf8` whose bytes go to `destination`, its
// first page begun; null when it cannot be begun.
using DocumentMaker = std::function<std::unique_ptr<PageDocument>(
    destinations::JobDestination& destination, const std::string& titleUtf8)>;
// Shows the print dialog: the destination and the pages chosen there.
using DestinationChooser = std::function<desktop::ChosenDestination()>;

class DocumentPrintSurface final : public PrintSurface {
  public:
    DocumentPrintSurface(PrintDestination requested, DestinationOpener openDestination,
                         DocumentMaker makeDocument,
                         DestinationChooser chooseDestination = desktop::ChooseDestination);
    ~DocumentPrintSurface() override;
    DocumentPrintSurface(const DocumentPrintSurface&) = delete;
    DocumentPrintSurface& operator=(const DocumentPrintSurface&) = delete;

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
    int32_t ShowMessage(const std::string& title, const std::string& text,
                        const std::string& reason) override;
    std::string FailureReason() override;
    std::string OutputFile() override;
    bool JobFailed() override;
    void ReleaseFonts() override;
    DocumentNavigation* Navigation() override;

  private:
    int32_t TakePrinter(const PrintDestination& destination);
    void AbandonJob();
    // Sends the page just begun into the document when it is chosen; the
    // document begins with the first page chosen. False when the document
    // cannot be begun.
    bool BeginPage();
    // The selected font; the stock system font while none is selected.
    fonts::PrinterFont* CurrentFont();
    // The page in device pixels, relative to the printable area's origin.
    PixelRect PageBounds() const;
    void Paint(std::span<const PixelRect> rects, Color colour, bool invert);
    void DrawTextRule(const fonts::TextRule& rule, double x, double baseline, double width,
                      Color colour);

    // Declared first, so that it goes last, after every font and document.
    linux_devices::GraphicsLibrariesInUse libraries_;
    PrintDestination requested_;
    DestinationOpener openDestination_;
    DocumentMaker makeDocument_;
    DestinationChooser chooseDestination_;
    linux_devices::ConsoleFeedback console_;
    fonts::FontTable fonts_;

    std::unique_ptr<destinations::JobDestination> printer_;
    PageSelection pages_;     // the pages to print on the printer
    std::string outputFile_;  // the file the printer writes into, as the user named it
    std::string failureReason_;
    int64_t printerToken_ = 0;

    bool jobRunning_ = false;
    std::string jobTitle_;
    // Null until the first page chosen begins.
    std::unique_ptr<PageDocument> document_;
    SentPagesNavigation navigation_;
    bool documentFailed_ = false;  // the document could not be begun
    int32_t pageNumber_ = 0;       // in the whole listing
    bool pageSent_ = false;        // what is drawn now goes into the document
    fonts::TextLayout layout_;
    std::vector<PixelRect> visible_;

    bool drawing_ = false;
    Color frontColor_ = 0;
    int32_t mode_ = 0;
    FontHandle currentFont_ = 0;
    TextEncoding textEncoding_ = TextEncoding::Detect;
};

}  // namespace lw::documents
