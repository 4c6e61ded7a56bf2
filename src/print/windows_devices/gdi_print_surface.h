// The print surface on Windows: GDI draws and measures on the printer's
// device context, the spooler runs the job, the common print dialog chooses
// the printer. A job printed into a file (OUTPUT=) goes through the printer's
// own driver, so the file holds what that printer would have been sent: PDF
// from "Microsoft Print to PDF", PostScript from a PostScript printer. Only
// the pages chosen in the print dialog reach the printer; the others are
// measured and counted, but not drawn. "Print to file" in the print dialog
// asks for the file, which is then written as OUTPUT= is.
#pragma once

#include <windows.h>

#include <memory>

#include "print/windows_devices/font_table.h"
#include "print/windows_devices/output_file.h"
#include "print/windows_devices/printer_device.h"
#include "print/platform_surface.h"

namespace lw::windows_devices {

class GdiPrintSurface final : public PrintSurface {
  public:
    explicit GdiPrintSurface(const PrintDestination& requested);
    ~GdiPrintSurface() override;
    GdiPrintSurface(const GdiPrintSurface&) = delete;
    GdiPrintSurface& operator=(const GdiPrintSurface&) = delete;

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

  private:
    // The printer's device context as the token of its drawing target.
    int64_t PrinterToken() const;
    void TakePrinter(PrinterDevice printer);
    void ReleasePrinter();
    // Ends a running job unfinished, leaving nothing of it behind.
    void AbandonJob();
    // Keeps the system's last error, or `otherwise` when it gave none, as why
    // the operation in progress failed.
    void KeepSystemReason(const std::string& otherwise = "");
    // A job runs, and the page being drawn is not one of those chosen.
    bool PageLeftOut() const;

    std::string requestedOutput_;                      // OUTPUT= as given; empty: none
    std::unique_ptr<windows_devices::OutputFile> output_;  // null: the job goes to the printer
    std::wstring requestedPrinter_;                    // empty: the default printer
    FontTable fonts_;
    // Solid black, one device pixel wide whatever the scale: selected while
    // drawing, so that boxes and lines in the front colour need nothing new.
    HBRUSH blackBrush_;
    HPEN blackPen_;

    PrinterDevice printer_;
    bool jobRunning_ = false;
    int32_t jobId_ = 0;
    bool pageFailed_ = false;   // a page of the job could not be ended or begun
    int32_t pageNumber_ = 0;    // in the whole listing
    bool pageSent_ = false;     // the page being drawn goes to the printer
    bool anyPageSent_ = false;  // a page of the job went to the printer
    std::string failureReason_;

    bool drawing_ = false;
    HGDIOBJ previousBrush_ = nullptr;
    HGDIOBJ previousPen_ = nullptr;
    HGDIOBJ previousFont_ = nullptr;
    Color frontColor_ = 0;
    int32_t mode_ = 0;
    TextEncoding textEncoding_ = TextEncoding::Detect;
};

}  // namespace lw::windows_devices
