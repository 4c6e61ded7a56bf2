// The device on Windows: GDI draws and measures on the printer's device
// context, the spooler runs the job, the common print dialog chooses the
// printer. A job printed into a file (OUTPUT=) goes through the printer's own
// driver, so the file holds what that printer would have been sent: PDF from
// "Microsoft Print to PDF", PostScript from a PostScript printer. "Print to
// file" in the print dialog asks for the file, which is then written as
// OUTPUT= is.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "print/documents/printer_font.h"
#include "print/platform_surface.h"
#include "print/print_device.h"
#include "print/windows_devices/font_table.h"
#include "print/windows_devices/gdi_faces.h"
#include "print/windows_devices/output_file.h"
#include "print/windows_devices/page_attributes.h"
#include "print/windows_devices/printer_device.h"

namespace lw::windows_devices {

class GdiDevice final : public PrintDevice {
  public:
    explicit GdiDevice(const PrintDestination& requested);
    ~GdiDevice() override;
    GdiDevice(const GdiDevice&) = delete;
    GdiDevice& operator=(const GdiDevice&) = delete;

    TakenPrinter ChoosePrinter() override;
    TakenPrinter TakeRequestedPrinter() override;
    int32_t PrintableWidth() override;
    int32_t PrintableHeight() override;
    int32_t BeginJob(const std::string& jobName) override;
    bool BeginPage(bool afterPageTurn) override;
    bool EndPage() override;
    void PageTurned() override;
    bool EndJob() override;
    void AbandonJob() override;
    bool Lost() override { return false; }
    std::string FailureReason() override;

    void BeginDrawing() override;
    void EndDrawing() override;
    FontHandle MakeFont(const std::string& face, int32_t size, int32_t style) override;
    void UseFont(FontHandle font) override;
    void SetDrawingMode(int32_t mode) override;
    int32_t MeasureTextWidth(std::string_view text, TextEncoding encoding) override;
    int32_t MeasureTextHeight(std::string_view text, TextEncoding encoding) override;
    int32_t DrawTextAt(int32_t x, int32_t y, std::string_view text, Color colour,
                       TextEncoding encoding) override;
    void FillBox(int32_t x, int32_t y, int32_t width, int32_t height, Color colour) override;
    void DrawLine(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void ReleaseFonts() override;
    void ShowMessageBox(const std::string& title, const std::string& text,
                        const std::string& reason) override;

    // The paper and printable area of the printer taken, in a document's pixels.
    documents::PageGeometry PaperGeometry() const { return PaperOf(printer_.context); }
    // Lets go of the printer taken.
    void ReleasePrinter();

  private:
    TakenPrinter Take(PrinterDevice printer);
    // Keeps the system's last error, or `otherwise` when it gave none, as why
    // the step in progress failed.
    void KeepSystemReason(const std::string& otherwise = "");
    std::string OutputPath() const { return output_ != nullptr ? output_->Path() : ""; }
    // The font texts are measured and laid out in: the one last used, or
    // the default one before any; null when none can be had.
    documents::PrinterFont* MeasuringFont();
    // The font to draw the glyphs of `face` in at the size of the font in use.
    HFONT DrawingFont(const documents::FontFace& face);

    std::string requestedOutput_;         // OUTPUT= as given; empty: none
    std::unique_ptr<OutputFile> output_;  // null: the job goes to the printer
    std::wstring requestedPrinter_;       // empty: the default printer
    FontTable fonts_;
    // Texts are measured and laid out as on every platform, in the faces GDI
    // picks, and each glyph is drawn where that put it.
    GdiFaceFinder faceFinder_;
    std::unordered_map<FontHandle, std::unique_ptr<documents::PrinterFont>> measuringFonts_;
    FontHandle fontInUse_ = kStockSystemFont;
    // The fonts that draw the faces that stand in for the font in use, by
    // the font and the face's serial number.
    std::map<std::pair<FontHandle, uint64_t>, HFONT> standInFonts_;
    // Solid black, one device pixel wide whatever the scale: selected while
    // drawing, so that boxes and lines in the front colour need nothing new.
    HBRUSH blackBrush_;
    HPEN blackPen_;

    PrinterDevice printer_;
    bool jobRunning_ = false;
    int32_t jobId_ = 0;
    // What a page change may reset, taken before the last page ended; put
    // back once the next page has begun.
    std::optional<PageAttributes> keptOverPageTurn_;
    std::string failureReason_;

    bool drawing_ = false;
    HGDIOBJ previousBrush_ = nullptr;
    HGDIOBJ previousPen_ = nullptr;
    HGDIOBJ previousFont_ = nullptr;
    int32_t mode_ = 0;
    // Reused from one text to the next.
    documents::TextLayout layout_;
    std::wstring characters_;
    std::vector<INT> advances_;
};

}  // namespace lw::windows_devices
