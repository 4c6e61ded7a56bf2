// The print surface: printer, job, pages, fonts, drawing and the message box,
// as one table of operations. Each platform has its own back end behind it;
// the printing logic above never calls a platform API directly.
//
// Coordinates and sizes are device pixels of the printer page, origin at the
// top-left corner of the printable area, y downwards; text is placed by its
// top-left corner. Colours are 0x00BBGGRR. Texts are bytes, read as the
// text encoding in use says.
//
// Calling order: ChoosePrinter or DefaultPrinter; MakeFont as needed;
// StartPrinting; StartDrawing(PrinterOutput()); drawing, with NextPage between
// pages; FinishDrawing; FinishPrinting. Every drawing and measuring operation
// does nothing, or gives 0, while no drawing is in progress.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "print/document_navigation.h"
#include "print/job_sources.h"
#include "support/text_encoding.h"

namespace lw {

using Color = int32_t;
// 0 names a font that could not be made (selecting it changes nothing);
// kStockSystemFont names the platform's own default font.
using FontHandle = int64_t;
constexpr FontHandle kStockSystemFont = -1;

// Font style flags, or-ed together.
constexpr int32_t FontUnderline = 4;
constexpr int32_t FontStrikeOut = 8;
constexpr int32_t FontHighQuality = 16;
constexpr int32_t FontBold = 256;
constexpr int32_t FontItalic = 512;

// Drawing-mode flags, or-ed together.
constexpr int32_t DrawTransparent = 1;
constexpr int32_t DrawInvert = 2;
constexpr int32_t DrawOutlined = 4;

constexpr int32_t kPrinterTargetKind = 5;

// What PrinterOutput names and StartDrawing draws on.
struct DrawingTarget {
    int32_t kind = kPrinterTargetKind;
    int64_t deviceContext = 0;  // the back end's own non-zero token for the printer
};

class PrintSurface {
  public:
    virtual ~PrintSurface() = default;

    // Shows the print dialog; non-zero when the user confirmed a printer. On
    // 0, FailureReason tells why the dialog could not be shown or what was
    // chosen cannot be had; it is empty when the user cancelled.
    virtual int32_t ChoosePrinter() = 0;
    // Takes the default printer (or the destination named at construction);
    // non-zero on success.
    virtual int32_t DefaultPrinter() = 0;
    // Begins the job and its first page: the job number (> 0), or 0.
    virtual int32_t StartPrinting(const std::string& jobName) = 0;
    // The printer as a drawing target; none without a printer.
    virtual std::optional<DrawingTarget> PrinterOutput() = 0;
    // Begins drawing: non-zero on success, 0 without a target or printer.
    virtual int64_t StartDrawing(const std::optional<DrawingTarget>& target) = 0;
    virtual int32_t PrintableWidth() = 0;
    virtual int32_t PrintableHeight() = 0;

    // `size` in points; the height in device pixels is -MulDiv(size, 96, 72).
    virtual FontHandle MakeFont(const std::string& face, int32_t size, int32_t style) = 0;
    virtual void UseFont(FontHandle font) = 0;
    virtual void SetDrawingMode(int32_t mode) = 0;
    // How the bytes of the texts measured and drawn from now on are read;
    // StartDrawing begins with TextEncoding::Detect.
    virtual void UseTextEncoding(TextEncoding encoding) = 0;
    virtual int32_t MeasureTextWidth(std::string_view text) = 0;
    // The font's full cell height (ascent + descent) for any non-empty text.
    virtual int32_t MeasureTextHeight(std::string_view text) = 0;
    // Draws in `colour`, or in the front colour (black) when none is given;
    // gives x just past the text.
    virtual int32_t DrawTextAt(int32_t x, int32_t y, std::string_view text,
                               std::optional<Color> colour) = 0;
    // Paints width x height pixels from (x, y); width and height both 1 or -1
    // set one pixel (at x - 1 / y - 1 for -1).
    virtual void FillBox(int32_t x, int32_t y, int32_t width, int32_t height, Color colour) = 0;
    // A one-pixel black line from (x, y) to (x + width, y + height), end point left out.
    virtual void DrawLine(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    // Ends the page and begins the next, keeping font and drawing state.
    virtual void NextPage() = 0;
    virtual void FinishDrawing() = 0;
    // Ends the last page and the job. False when the job could not be completed
    // (a write error, a full disk, the scheduler gone); nothing is then left
    // behind that looks like a finished job.
    virtual bool FinishPrinting() = 0;
    // A modal message with one OK button; waits until it is closed. `reason`,
    // why it failed in the system's words (empty when unknown), follows the
    // text on standard error only; the box shows the text alone.
    virtual int32_t ShowMessage(const std::string& title, const std::string& text,
                                const std::string& reason) = 0;
    // Why the last ChoosePrinter, DefaultPrinter, StartPrinting or
    // FinishPrinting that failed failed, in the system's words; empty when it
    // is not known or the user cancelled.
    virtual std::string FailureReason() = 0;
    // The file the printer taken writes the job into, as the user named it
    // (OUTPUT=, or the print dialog's file): "-" for standard output, empty
    // for a printer.
    virtual std::string OutputFile() = 0;
    // True once the job can no longer be completed (a write failed, the
    // printer went away): what is drawn from then on is lost, and
    // FinishPrinting fails, so the run stops drawing.
    virtual bool JobFailed() = 0;
    // Releases every font made (at shut-down).
    virtual void ReleaseFonts() = 0;
    // What the document being printed can hold for navigating it, from
    // StartPrinting to FinishPrinting; null when it holds nothing of the kind
    // (a printer, PostScript), which is the rule.
    virtual DocumentNavigation* Navigation() { return nullptr; }
    // What the next job prints, said before StartPrinting, for a document
    // that carries it (a PDF): names are the program's bytes, as jobName's
    // are. Documents of other kinds ignore it, which is the rule.
    virtual void DescribeJob(const JobSources& /*sources*/) {}
};

}  // namespace lw
