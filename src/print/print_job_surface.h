// The print surface of every platform: it keeps the job (the printer taken,
// the pages chosen and which of them is being sent, a job that failed or was
// left unfinished) and tells the user what happens, and leaves each step on
// the printer to the platform's device. Only the pages chosen in the print
// dialog reach the device; the others are laid out and measured, and counted,
// all the same.
#pragma once

#include <memory>

#include "print/console_feedback.h"
#include "print/page_selection.h"
#include "print/print_device.h"
#include "print/print_surface.h"
#include "print/sent_pages_navigation.h"

namespace lw {

class PrintJobSurface final : public PrintSurface {
  public:
    explicit PrintJobSurface(std::unique_ptr<PrintDevice> device);
    ~PrintJobSurface() override;
    PrintJobSurface(const PrintJobSurface&) = delete;
    PrintJobSurface& operator=(const PrintJobSurface&) = delete;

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
    void DescribeJob(const JobSources& sources) override { device_->DescribeJob(sources); }

  private:
    int32_t Take(TakenPrinter printer);
    // Sends the page just begun to the device; false when it cannot be begun.
    bool BeginSentPage(bool afterPageTurn);
    void AbandonJob();
    // Drawing is in progress on a page the device receives.
    bool DrawingOnSentPage() const { return drawing_ && pageSent_; }

    std::unique_ptr<PrintDevice> device_;
    ConsoleFeedback console_;

    bool printerTaken_ = false;
    int64_t printerToken_ = 0;  // changes with every printer taken
    PageSelection pages_;
    std::string outputFile_;
    std::string failureReason_;

    bool jobRunning_ = false;
    int32_t pageNumber_ = 0;    // in the whole listing
    bool pageSent_ = false;     // the page being drawn goes to the device
    bool anyPageSent_ = false;  // a page of the job went to the device
    bool pageFailed_ = false;   // a page of the job could not be begun or ended
    SentPagesNavigation navigation_;

    bool drawing_ = false;
    TextEncoding textEncoding_ = TextEncoding::Detect;
};

}  // namespace lw
