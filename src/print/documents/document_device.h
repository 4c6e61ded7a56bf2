// The device that draws a job into a document of pages in device pixels,
// streamed to a destination (a file, a printer's queue) as it is drawn.
// Boxes and lines are filled pixel rectangles, text is glyphs laid out in the
// fonts made. What kind of document is made (the PDF writer, or Cairo for
// PostScript), where it goes and how the print dialog chooses that is up to
// the functions it is given.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "print/documents/font_table.h"
#include "print/documents/job_destination.h"
#include "print/documents/page_document.h"
#include "print/documents/pixel_shapes.h"
#include "print/platform_surface.h"
#include "print/print_device.h"

namespace lw::documents {

// What the device is given of the platform.
struct DocumentDeviceParts {
    // Opens the destination a PrintDestination names; none, and why, when it
    // cannot be had (no scheduler, no default printer, an unknown printer).
    std::function<OpenedDestination(const PrintDestination&)> openDestination;
    // Shows the print dialog: the destination and the pages chosen there.
    std::function<ChosenDestination()> chooseDestination;
    // Begins a document titled `titleUtf8` whose bytes go to `destination`,
    // its first page begun; null when it cannot be begun.
    std::function<std::unique_ptr<PageDocument>(JobDestination& destination,
                                                const std::string& titleUtf8)>
        makeDocument;
    // Shows a message in a modal box.
    std::function<void(const std::string& title, const std::string& text,
                       const std::string& reason)>
        showMessageBox;
    // Where the fonts come from.
    std::unique_ptr<FontSource> fontSource;
    // What the fonts and documents need kept until they have all gone.
    std::shared_ptr<void> librariesInUse;
};

class DocumentDevice final : public PrintDevice {
  public:
    DocumentDevice(PrintDestination requested, DocumentDeviceParts parts);
    ~DocumentDevice() override;
    DocumentDevice(const DocumentDevice&) = delete;
    DocumentDevice& operator=(const DocumentDevice&) = delete;

    TakenPrinter ChoosePrinter() override;
    TakenPrinter TakeRequestedPrinter() override;
    int32_t PrintableWidth() override;
    int32_t PrintableHeight() override;
    int32_t BeginJob(const std::string& jobName) override;
    bool BeginPage(bool afterPageTurn) override;
    bool EndPage() override { return true; }
    bool EndJob() override;
    void AbandonJob() override;
    bool Lost() override;
    std::string FailureReason() override;
    DocumentNavigation* Navigation() override;
    bool MakesNavigableDocuments() const override { return true; }
    void DescribeJob(const JobSources& sources) override;
    std::vector<std::string> TakeOmissions() override { return std::exchange(omissions_, {}); }

    void BeginDrawing() override;
    void EndDrawing() override {}
    FontHandle MakeFont(const std::string& face, int32_t size, int32_t style) override;
    void UseFont(FontHandle font) override;
    void SetDrawingMode(int32_t mode) override { mode_ = mode; }
    int32_t MeasureTextWidth(std::string_view text, TextEncoding encoding) override;
    int32_t MeasureTextHeight(std::string_view text, TextEncoding encoding) override;
    int32_t DrawTextAt(int32_t x, int32_t y, std::string_view text, Color colour,
                       TextEncoding encoding) override;
    void FillBox(int32_t x, int32_t y, int32_t width, int32_t height, Color colour) override;
    void DrawLine(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void ReleaseFonts() override;
    void ShowMessageBox(const std::string& title, const std::string& text,
                        const std::string& reason) override;

  private:
    // The selected font; the stock system font while none is selected.
    DocumentFont* CurrentFont();
    // The page in device pixels, relative to the printable area's origin.
    PixelRect PageBounds() const;
    void Paint(std::span<const PixelRect> rects, Color colour, bool invert);
    void DrawTextRule(const documents::TextRule& rule, double x, double baseline, double width,
                      Color colour);

    PrintDestination requested_;
    DocumentDeviceParts parts_;
    FontTable fonts_;

    std::unique_ptr<JobDestination> printer_;
    std::string failureReason_;
    std::string jobTitle_;
    JobSources sources_;  // in UTF-8
    std::vector<std::string> omissions_;
    // Null until the first page sent begins.
    std::unique_ptr<PageDocument> document_;
    documents::TextLayout layout_;
    std::vector<PixelRect> visible_;

    int32_t mode_ = 0;
    FontHandle currentFont_ = 0;
};

}  // namespace lw::documents
