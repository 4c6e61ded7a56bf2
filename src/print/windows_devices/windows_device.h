// The device on Windows for a printer: GDI draws and the spooler prints on
// the printer taken; but when the print dialog's "Print to file" names a PDF,
// the program's own writer writes it, on that printer's paper, with the
// outline, links and line destinations a driver's PDF would lack.
#pragma once

#include <memory>

#include "print/documents/document_device.h"
#include "print/windows_devices/gdi_device.h"

namespace lw::windows_devices {

// Every job, page and drawing call is forwarded to active_. ChoosePrinter may point active_ at the
// PDF writer, so a printer must be taken before any other call if that call is to reach the device
// that will print.
class WindowsDevice final : public PrintDevice {
  public:
    // The GDI printer is built from the requested destination. The PDF writer exists only after
    // ChoosePrinter has picked a file written as a PDF.
    explicit WindowsDevice(const PrintDestination& requested) : printer_(requested) {}

    TakenPrinter ChoosePrinter() override;
    TakenPrinter TakeRequestedPrinter() override;
    // The printable size is that of the active device, so it changes once the PDF writer replaces
    // the printer.
    int32_t PrintableWidth() override { return active_->PrintableWidth(); }
    int32_t PrintableHeight() override { return active_->PrintableHeight(); }
    int32_t BeginJob(const std::string& jobName) override { return active_->BeginJob(jobName); }
    bool BeginPage(bool afterPageTurn) override { return active_->BeginPage(afterPageTurn); }
    bool EndPage() override { return active_->EndPage(); }
    void PageTurned() override { active_->PageTurned(); }
    bool EndJob() override { return active_->EndJob(); }
    void AbandonJob() override { active_->AbandonJob(); }
    bool Lost() override { return active_->Lost(); }
    std::string FailureReason() override { return active_->FailureReason(); }
    DocumentNavigation* Navigation() override { return active_->Navigation(); }
    bool MakesNavigableDocuments() const override { return active_->MakesNavigableDocuments(); }
    void DescribeJob(const JobSources& sources) override { active_->DescribeJob(sources); }
    std::vector<std::string> TakeOmissions() override { return active_->TakeOmissions(); }

    // Fonts come from whichever device is active when MakeFont is called. Taking a printer again
    // may replace that device, so fonts are made after a printer is taken.
    void BeginDrawing() override { active_->BeginDrawing(); }
    void EndDrawing() override { active_->EndDrawing(); }
    FontHandle MakeFont(const std::string& face, int32_t size, int32_t style) override {
        return active_->MakeFont(face, size, style);
    }
    void UseFont(FontHandle font) override { active_->UseFont(font); }
    void SetDrawingMode(int32_t mode) override { active_->SetDrawingMode(mode); }
    int32_t MeasureTextWidth(std::string_view text, TextEncoding encoding) override {
        return active_->MeasureTextWidth(text, encoding);
    }
    int32_t MeasureTextHeight(std::string_view text, TextEncoding encoding) override {
        return active_->MeasureTextHeight(text, encoding);
    }
    int32_t DrawTextAt(int32_t x, int32_t y, std::string_view text, Color colour,
                       TextEncoding encoding) override {
        return active_->DrawTextAt(x, y, text, colour, encoding);
    }
    void FillBox(int32_t x, int32_t y, int32_t width, int32_t height, Color colour) override {
        active_->FillBox(x, y, width, height, colour);
    }
    void DrawLine(int32_t x, int32_t y, int32_t width, int32_t height) override {
        active_->DrawLine(x, y, width, height);
    }
    void ReleaseFonts() override { active_->ReleaseFonts(); }
    void ShowMessageBox(const std::string& title, const std::string& text,
                        const std::string& reason) override {
        active_->ShowMessageBox(title, text, reason);
    }

  private:
    // The GDI printer also runs the print dialog when the output becomes a PDF.
    GdiDevice printer_;
    // Owned here and reset whenever a printer is taken; active_ points into it only while it is
    // set.
    std::unique_ptr<documents::DocumentDevice> pdfWriter_;  // for a PDF named in the dialog
    // Never null: it points at printer_ unless ChoosePrinter has set it to the PDF writer.
    PrintDevice* active_ = &printer_;
};

}  // namespace lw::windows_devices
