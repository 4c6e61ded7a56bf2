// A print surface for tests: it records every operation with its arguments,
// in order and page by page, and answers measurements from metrics that the
// test sets, so that layout can be checked to the pixel without a printer.
// A recording prints as text lines, one per operation. The text encoding in
// use is a query line; a text drawn while it is 8-bit ends in "8-bit". The
// reason given with a message is a query line after it. With `navigable`,
// what is given for navigating the document is recorded as query lines too
// ("MarkLine", "Names", "Link", "Outline", "SourceLine", "LineText",
// "EndLineText", "Language"), so the drawing lines stay as they are.
// Pages left out of the configured page selection are counted but not drawn:
// their drawing operations are not recorded, as a printer never gets them.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "print/page_selection.h"
#include "print/print_surface.h"

namespace lw {

struct FontMetrics {
    int32_t advance = 10;     // width of every byte
    int32_t cellHeight = 20;  // height of any non-empty text
};

struct RecordingConfig {
    int32_t printableWidth = 1000;
    int32_t printableHeight = 900;
    FontMetrics normalMetrics;        // fonts made without FontBold
    FontMetrics boldMetrics;          // fonts made with FontBold
    FontMetrics stockMetrics{8, 16};  // the platform's default font
    bool chooseFails = false;         // ChoosePrinter: the dialog is cancelled
    bool defaultPrinterFails = false;
    bool startPrintingFails = false;
    bool startDrawingFails = false;
    bool finishPrintingFails = false;  // the job cannot be completed
    bool makeFontFails = false;
    std::string failureReason;   // what FailureReason gives once one of the above failed
    std::string outputFile;      // what OutputFile gives
    int32_t jobFailsOnPage = 0;  // from this page on the job cannot be completed (0: never)
    bool navigable = false;      // the document takes navigation, as a PDF does
    PageSelection pages;         // the pages printed, as if chosen in the print dialog
};

struct RecordedOperation {
    int32_t page = 0;    // 1 from StartPrinting on; 0 before
    bool query = false;  // measurements and size queries: answered, kept apart from drawing
    std::string text;    // e.g. `FillBox 10 40 980 820 #FFFFFF`
};

class RecordingSurface : public PrintSurface {
  public:
    explicit RecordingSurface(RecordingConfig config = {});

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

    const std::vector<RecordedOperation>& Operations() const { return operations_; }
    // Every operation that is not a query, as text lines, on one page or on all (page 0).
    std::vector<std::string> Lines(int32_t page = 0) const;
    // The whole recording, queries included, one line per operation with its page.
    std::string Trace() const;
    int32_t PageCount() const { return page_; }
    // Fonts made and not yet released.
    size_t LiveFontCount() const { return fonts_.size(); }

  private:
    class RecordedNavigation final : public DocumentNavigation {
      public:
        explicit RecordedNavigation(RecordingSurface& surface) : surface_(surface) {}
        void MarkLine(int32_t page, int32_t lineNumber, int32_t y) override;
        void NameLines(const std::string& prefix, int32_t firstLine, int32_t lastLine) override;
        void AddLink(int32_t page, const PageArea& area, int32_t targetLine) override;
        int32_t AddForwardLink(int32_t page, const PageArea& area) override;
        void SetForwardTarget(int32_t link, int32_t targetLine) override;
        void AddOutlineEntry(int32_t depth, const std::string& title, TextEncoding encoding,
                             int32_t targetLine) override;
        void BeginSourceLine(std::string_view text, TextEncoding encoding) override;
        void BeginLineText(int32_t page) override;
        void EndLineText() override;
        void SetLanguage(std::string_view tag) override;

      private:
        RecordingSurface& surface_;
        std::vector<std::pair<int32_t, PageArea>> forwardLinks_;  // page and area, by number
    };

    struct RecordedFont {
        std::string face;
        int32_t size;
        int32_t style;
        FontMetrics metrics;
    };

    void Record(std::string text, bool query = false);
    // `succeeded` as given; a failure makes the configured reason current.
    bool Succeeded(bool succeeded);
    const FontMetrics& CurrentMetrics() const;
    // A page of the job that the page selection leaves out.
    bool PageLeftOut() const;

    RecordingConfig config_;
    std::vector<RecordedOperation> operations_;
    std::map<FontHandle, RecordedFont> fonts_;
    FontHandle nextFont_ = 1;
    bool hasPrinter_ = false;
    bool failed_ = false;
    bool drawing_ = false;
    int32_t page_ = 0;
    FontHandle currentFont_ = 0;
    TextEncoding textEncoding_ = TextEncoding::Detect;
    RecordedNavigation navigation_{*this};
};

// `#BBGGRR` as stored: the colour value in six hex digits.
std::string ColorText(Color colour);
// The text in double quotes, with bytes outside printable ASCII as \xNN.
std::string QuotedText(std::string_view text);

}  // namespace lw
