/*
 * Prints a document through a GDI printer device context: a printer is taken from the print dialog
 * or by name, StartPrinting opens the job, StartDrawing readies the context, and text, boxes and
 * lines are drawn until FinishPrinting ends the job. Calls must come in that order; drawing calls
 * do nothing outside StartDrawing and FinishDrawing, and NextPage and FinishPrinting do nothing
 * without a running job. Pages outside the chosen range are skipped rather than sent: drawing on
 * them does nothing but still returns where text would end. When output goes to a file, the job is
 * written there and completed only after the spooler has finished it.
 */
#include "print/windows_devices/gdi_print_surface.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "print/windows_devices/message_box.h"
#include "print/windows_devices/page_attributes.h"
#include "print/windows_devices/print_dialog.h"
#include "print/windows_devices/spooled_job.h"
#include "support/windows/standard_handles.h"
#include "print/windows_devices/text_decoding.h"
#include "support/windows/system_error_text.h"
#include "support/windows/wide_text.h"

namespace lw::windows_devices {

namespace {

// GDI takes coordinates of 27 bits; boxes and lines that reach further are
// cut there, far off any page.
constexpr int64_t kFarthestCoordinate = (int64_t{1} << 27) - 1;

// Keeps a coordinate within the 27-bit range: 200,000,000 becomes 134,217,727, and a negative
// value is cut the same way.
int GdiCoordinate(int64_t value) {
    return static_cast<int>(std::clamp(value, -kFarthestCoordinate, kFarthestCoordinate));
}

// Only the low three bytes are kept, so the high byte, which makes a COLORREF name a palette
// entry, is always zero.
COLORREF ColourRef(Color colour) {
    return static_cast<COLORREF>(colour) & 0x00FFFFFF;
}

// GDI counts characters in int; no printed text comes near the limit.
int CharacterCount(const std::wstring& text) {
    return static_cast<int>(std::min<size_t>(text.size(), INT_MAX));
}

}  // namespace

// An OUTPUT path given up front fixes the output file for every job; a PRINTER name is kept for
// DefaultPrinter. The black pen and brush are the defaults selected while drawing.
GdiPrintSurface::GdiPrintSurface(const PrintDestination& requested)
    : requestedOutput_(requested.outputPath),
      output_(requested.outputPath.empty()
                  ? nullptr
                  : std::make_unique<windows_devices::OutputFile>(requested.outputPath)),
      requestedPrinter_(WideFromUtf8(requested.printerName)),
      blackBrush_(CreateSolidBrush(RGB(0, 0, 0))),
      blackPen_(CreatePen(PS_SOLID, 0, RGB(0, 0, 0))) {}

// Order matters: objects are deselected before the job is aborted, and both before the context is
// deleted; the pen and brush are deleted last, once no context holds them.
GdiPrintSurface::~GdiPrintSurface() {
    FinishDrawing();
    AbandonJob();
    ReleasePrinter();
    DeleteObject(blackBrush_);
    DeleteObject(blackPen_);
}

// The context's handle as a number, so a DrawingTarget can be checked against the printer held
// now; 0 when none is held.
int64_t GdiPrintSurface::PrinterToken() const {
    return reinterpret_cast<intptr_t>(printer_.context);
}

// Whatever was drawing or printing on the old printer is closed before it is replaced.
void GdiPrintSurface::TakePrinter(PrinterDevice printer) {
    FinishDrawing();
    AbandonJob();
    ReleasePrinter();
    printer_ = std::move(printer);
}

void GdiPrintSurface::ReleasePrinter() {
    if (printer_.context != nullptr) {
        DeleteDC(printer_.context);
    }
    printer_ = {};
}

// Cancels the job on the printer and drops any output file begun for it.
void GdiPrintSurface::AbandonJob() {
    if (!jobRunning_) {
        return;
    }
    AbortDoc(printer_.context);
    if (output_ != nullptr) {
        output_->AbandonJob();
    }
    jobRunning_ = false;
}

// Prefers the system's text for the last error; callers set the last error to ERROR_SUCCESS before
// the calls that may fail, so a stale code does not stand in for this failure.
void GdiPrintSurface::KeepSystemReason(const std::string& otherwise) {
    const DWORD error = GetLastError();
    failureReason_ = error == ERROR_SUCCESS ? otherwise : SystemErrorText(error);
}

// True while a job runs on a page that is not among the chosen ones.
bool GdiPrintSurface::PageLeftOut() const {
    return jobRunning_ && !pageSent_;
}

// Returns 1 when a printer was chosen, 0 when the dialog was cancelled or failed, with the reason
// kept.
int32_t GdiPrintSurface::ChoosePrinter() {
    // A printer held before is let go, also when the dialog is cancelled.
    TakePrinter({});
    failureReason_.clear();
    // The file named after "Print to file" is written as OUTPUT= would be;
    // an OUTPUT given on the command line goes first.
    const std::wstring suggestedName =
        requestedOutput_.empty() ? L"" : WideFromUtf8(requestedOutput_);
    DialogChoice choice = ChoosePrinterInDialog(suggestedName);
    if (!choice.printer) {
        failureReason_ = std::move(choice.whyNot);
        return 0;
    }
    // A file named in the dialog is only used when no OUTPUT was given; choosing no file there
    // clears any earlier one.
    if (requestedOutput_.empty()) {
        output_ = choice.outputFile.empty()
                      ? nullptr
                      : std::make_unique<windows_devices::OutputFile>(choice.outputFile);
    }
    TakePrinter(std::move(*choice.printer));
    return 1;
}

int32_t GdiPrintSurface::DefaultPrinter() {
    // A PRINTER name given up front is used before the system default.
    const std::wstring name = requestedPrinter_.empty() ? DefaultPrinterName() : requestedPrinter_;
    if (name.empty()) {
        failureReason_ =
            "no default printer: set one in the printer settings, or use PRINTER= or OUTPUT=";
        return 0;
    }
    if (!PrinterExists(name)) {
        failureReason_ = "no printer named \"" + Utf8FromWide(name) + "\"";
        return 0;
    }
    SetLastError(ERROR_SUCCESS);
    std::optional<PrinterDevice> printer = PrinterNamed(name);
    if (!printer) {
        KeepSystemReason();
        return 0;
    }
    TakePrinter(std::move(*printer));
    return 1;
}

// Returns the job number, or 0 when no printer is held, a job is already running, or starting
// fails; on failure anything begun is undone.
int32_t GdiPrintSurface::StartPrinting(const std::string& jobName) {
    if (printer_.context == nullptr || jobRunning_) {
        return 0;
    }
    std::optional<std::wstring> outputPath;
    if (output_ != nullptr) {
        outputPath = output_->BeginJob();
        if (!outputPath) {
            failureReason_ = output_->FailureReason();
            return 0;
        }
    }
    const std::wstring title = DecodeText(jobName);
    DOCINFOW document{};
    document.cbSize = sizeof(document);
    document.lpszDocName = title.c_str();
    document.lpszOutput = outputPath ? outputPath->c_str() : nullptr;
    SetLastError(ERROR_SUCCESS);
    const int job = StartDocW(printer_.context, &document);
    // Page 1 is only started when it is chosen: with pages 2 onward chosen, the job opens with no
    // page and the first StartPage comes from NextPage.
    const bool firstPageSent = IsPageChosen(printer_.pages, 1);
    if (job > 0 && (!firstPageSent || StartPage(printer_.context) > 0)) {
        jobRunning_ = true;
        jobId_ = job;
        pageFailed_ = false;
        pageNumber_ = 1;
        pageSent_ = firstPageSent;
        anyPageSent_ = firstPageSent;
        return job;
    }
    KeepSystemReason();
    if (job > 0) {
        AbortDoc(printer_.context);
    }
    if (output_ != nullptr) {
        output_->AbandonJob();
    }
    return 0;
}

std::optional<DrawingTarget> GdiPrintSurface::PrinterOutput() {
    if (printer_.context == nullptr) {
        return std::nullopt;
    }
    return DrawingTarget{kPrinterTargetKind, PrinterToken()};
}

// Returns the printer token when `target` names the printer held now, else 0; any earlier drawing
// is finished first so its saved objects are put back.
int64_t GdiPrintSurface::StartDrawing(const std::optional<DrawingTarget>& target) {
    FinishDrawing();
    if (!target || target->kind != kPrinterTargetKind || printer_.context == nullptr ||
        target->deviceContext != PrinterToken()) {
        return 0;
    }
    const HDC context = printer_.context;
    // Text is placed by its top-left corner, and drawing it moves the current
    // position just past it.
    SetTextAlign(context, TA_LEFT | TA_TOP | TA_UPDATECP);
    previousBrush_ = SelectObject(context, blackBrush_);
    previousPen_ = SelectObject(context, blackPen_);
    // No font is selected here, so the current one is only remembered, to be put back by
    // FinishDrawing after UseFont has changed it.
    previousFont_ = GetCurrentObject(context, OBJ_FONT);
    frontColor_ = 0;
    SetTextColor(context, ColourRef(frontColor_));
    drawing_ = true;
    // Called after drawing_ is set, since SetDrawingMode does nothing otherwise; mode 0 means
    // copy, opaque and filled.
    SetDrawingMode(0);
    textEncoding_ = TextEncoding::Detect;
    return PrinterToken();
}

int32_t GdiPrintSurface::PrintableWidth() {
    return printer_.context == nullptr ? 0 : GetDeviceCaps(printer_.context, HORZRES);
}

int32_t GdiPrintSurface::PrintableHeight() {
    return printer_.context == nullptr ? 0 : GetDeviceCaps(printer_.context, VERTRES);
}

FontHandle GdiPrintSurface::MakeFont(const std::string& face, int32_t size, int32_t style) {
    return fonts_.Make(face, size, style);
}

// A handle fonts_ does not know leaves the current font in place.
void GdiPrintSurface::UseFont(FontHandle font) {
    if (!drawing_) {
        return;
    }
    if (const HFONT made = fonts_.Find(font)) {
        SelectObject(printer_.context, made);
    }
}

// Each bit of `mode` sets one context attribute, and a clear bit sets its default back, so every
// call states the whole mode.
void GdiPrintSurface::SetDrawingMode(int32_t mode) {
    if (!drawing_) {
        return;
    }
    mode_ = mode;
    const HDC context = printer_.context;
    // R2_NOT inverts what lies underneath instead of painting in the pen's colour.
    SetROP2(context, (mode & DrawInvert) != 0 ? R2_NOT : R2_COPYPEN);
    SetBkMode(context, (mode & DrawTransparent) != 0 ? TRANSPARENT : OPAQUE);
    // For outlined drawing the null brush leaves box insides unpainted.
    SelectObject(context,
                 (mode & DrawOutlined) != 0 ? GetStockObject(NULL_BRUSH) : HGDIOBJ{blackBrush_});
}

void GdiPrintSurface::UseTextEncoding(TextEncoding encoding) {
    if (drawing_) {
        textEncoding_ = encoding;
    }
}

// The width of the text in device units in the current font, read with the encoding set by
// UseTextEncoding; 0 when nothing decodes or GDI fails.
int32_t GdiPrintSurface::MeasureTextWidth(std::string_view text) {
    if (!drawing_ || text.empty()) {
        return 0;
    }
    const std::wstring characters = DecodeText(text, textEncoding_);
    SIZE extent{};
    if (characters.empty() || !GetTextExtentPoint32W(printer_.context, characters.data(),
                                                     CharacterCount(characters), &extent)) {
        return 0;
    }
    return extent.cx;
}

// The height of the current font, the same for any nonempty text.
int32_t GdiPrintSurface::MeasureTextHeight(std::string_view text) {
    if (!drawing_ || text.empty()) {
        return 0;
    }
    TEXTMETRICW metrics{};
    return GetTextMetricsW(printer_.context, &metrics) ? metrics.tmHeight : 0;
}

int32_t GdiPrintSurface::DrawTextAt(int32_t x, int32_t y, std::string_view text,
                                    std::optional<Color> colour) {
    if (!drawing_) {
        return 0;
    }
    // A left-out page draws nothing but still returns where the text would end, so layout goes on
    // as if it were drawn; the sum is clamped to the int32 range.
    if (PageLeftOut()) {
        // Where drawing would have left the current position.
        return static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{x} + MeasureTextWidth(text), INT32_MIN, INT32_MAX));
    }
    const HDC context = printer_.context;
    // A colour given here applies to this text only and the front colour is put back after.
    const COLORREF textColour = ColourRef(colour.value_or(frontColor_));
    const bool recoloured = textColour != ColourRef(frontColor_);
    if (recoloured) {
        SetTextColor(context, textColour);
    }
    MoveToEx(context, x, y, nullptr);
    const std::wstring characters = DecodeText(text, textEncoding_);
    if (!characters.empty()) {
        // With TA_UPDATECP the text goes to the current position, not to the
        // coordinates given here.
        TextOutW(context, 0, 0, characters.data(), CharacterCount(characters));
    }
    if (recoloured) {
        SetTextColor(context, ColourRef(frontColor_));
    }
    // Starts at the given point, so if reading the position fails the start x is returned.
    POINT end{x, y};
    GetCurrentPositionEx(context, &end);
    return end.x;
}

void GdiPrintSurface::FillBox(int32_t x, int32_t y, int32_t width, int32_t height, Color colour) {
    if (!drawing_ || PageLeftOut()) {
        return;
    }
    const HDC context = printer_.context;
    const COLORREF fill = ColourRef(colour);
    // A one-pixel box is set directly: width -1 and height 1 at (10, 5) sets the pixel at (9, 5).
    if ((width == 1 || width == -1) && (height == 1 || height == -1)) {
        // One pixel, one left of x or above y for -1, in its colour whatever
        // the drawing mode.
        SetPixelV(context, GdiCoordinate(int64_t{x} - (width < 0 ? 1 : 0)),
                  GdiCoordinate(int64_t{y} - (height < 0 ? 1 : 0)), fill);
        return;
    }
    if (width == 0 || height == 0) {
        return;
    }
    // Negative sizes grow the box left or up: x 10 with width -4 gives left 6 and right 10.
    const int64_t left = std::min<int64_t>(x, int64_t{x} + width);
    const int64_t top = std::min<int64_t>(y, int64_t{y} + height);
    const int64_t right = std::max<int64_t>(x, int64_t{x} + width);
    const int64_t bottom = std::max<int64_t>(y, int64_t{y} + height);
    // In the front colour the black pen and brush already selected paint the
    // box; in any other a pen and a brush of that colour are made for it.
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HGDIOBJ previousPen = nullptr;
    HGDIOBJ previousBrush = nullptr;
    if (fill != ColourRef(frontColor_)) {
        pen = CreatePen(PS_SOLID, 0, fill);
        previousPen = SelectObject(context, pen);
        // In outlined mode no brush is made, and the null brush stays selected, so only the edge
        // is painted.
        if ((mode_ & DrawOutlined) == 0) {
            brush = CreateSolidBrush(fill);
            previousBrush = SelectObject(context, brush);
        }
    }
    // Rectangle leaves out the right and bottom edges: width x height pixels.
    Rectangle(context, GdiCoordinate(left), GdiCoordinate(top), GdiCoordinate(right),
              GdiCoordinate(bottom));
    if (brush != nullptr) {
        SelectObject(context, previousBrush);
        DeleteObject(brush);
    }
    if (pen != nullptr) {
        SelectObject(context, previousPen);
        DeleteObject(pen);
    }
}

void GdiPrintSurface::DrawLine(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!drawing_ || PageLeftOut()) {
        return;
    }
    const HDC context = printer_.context;
    // The current position is saved and put back, so a line drawn between texts does not move
    // where the next TA_UPDATECP text goes.
    POINT previous{};
    GetCurrentPositionEx(context, &previous);
    MoveToEx(context, x, y, nullptr);
    // LineTo leaves out the end point.
    LineTo(context, GdiCoordinate(int64_t{x} + width), GdiCoordinate(int64_t{y} + height));
    MoveToEx(context, previous.x, previous.y, nullptr);
}

// Ends the current page and starts the next one if it is chosen; with page 1 chosen and page 2
// not, page 1 is ended and no page is started.
void GdiPrintSurface::NextPage() {
    if (!jobRunning_) {
        return;
    }
    const HDC context = printer_.context;
    // The context's attributes are taken before the page break and put back after it, so drawing
    // goes on in the same state.
    const PageAttributes kept = PageAttributes::Of(context);
    // A page that was never started counts as ended.
    const bool ended = !pageSent_ || EndPage(context) > 0;
    ++pageNumber_;
    pageSent_ = IsPageChosen(printer_.pages, pageNumber_);
    anyPageSent_ = anyPageSent_ || pageSent_;
    if (!ended || (pageSent_ && StartPage(context) <= 0)) {
        // A failure is only recorded here; FinishPrinting reports it and aborts the job.
        pageFailed_ = true;
    }
    kept.RestoreTo(context);
}

// Puts back the brush, pen and font that were selected before StartDrawing.
void GdiPrintSurface::FinishDrawing() {
    if (!drawing_) {
        return;
    }
    const HDC context = printer_.context;
    SelectObject(context, previousBrush_);
    SelectObject(context, previousPen_);
    SelectObject(context, previousFont_);
    drawing_ = false;
}

// False when the job failed, with the reason kept; a job with no chosen page is dropped and counts
// as success.
bool GdiPrintSurface::FinishPrinting() {
    if (!jobRunning_) {
        return true;  // no job is running, so none can have failed
    }
    const HDC context = printer_.context;
    SetLastError(ERROR_SUCCESS);
    // A page that failed earlier, or a failed end of the last page, aborts the whole job.
    if (pageFailed_ || (pageSent_ && EndPage(context) <= 0)) {
        KeepSystemReason();
        AbandonJob();
        return false;
    }
    if (!anyPageSent_) {
        // The pages chosen are none of the listing's: the job is dropped,
        // leaving nothing behind, and standard error says why.
        AbandonJob();
        WriteText(StandardHandle(STD_ERROR_HANDLE),
                  "listwright: " + NoPageChosenText(printer_.pages, pageNumber_) + "\n");
        return true;
    }
    // Cleared before EndDoc, as the job is over either way and must not be aborted again later.
    jobRunning_ = false;
    if (EndDoc(context) <= 0) {
        KeepSystemReason();
        if (output_ != nullptr) {
            output_->AbandonJob();
        }
        return false;
    }
    if (output_ == nullptr) {
        return true;
    }
    // With an output file, the file is only whole once the spooler has finished the job.
    if (!WaitForSpooledJob(printer_.name, jobId_)) {
        failureReason_ = "the printer's driver could not complete the job";
        output_->AbandonJob();
        return false;
    }
    if (!output_->EndJob()) {
        failureReason_ = output_->FailureReason();
        return false;
    }
    return true;
}

// Always returns IDOK, as the box offers no other choice.
int32_t GdiPrintSurface::ShowMessage(const std::string& title, const std::string& text,
                                     const std::string& reason) {
    // The line for a shell user, the box for a user on the desktop.
    WriteText(StandardHandle(STD_ERROR_HANDLE),
              title + ": " + text + (reason.empty() ? "" : " (" + reason + ")") + "\n");
    ShowMessageBox(title, text);
    return IDOK;  // the only button
}

std::string GdiPrintSurface::FailureReason() {
    return failureReason_;
}

// Empty unless a printer is held and output goes to a file.
std::string GdiPrintSurface::OutputFile() {
    return printer_.context != nullptr && output_ != nullptr ? output_->Path() : "";
}

// True only while a job runs and one of its pages has failed.
bool GdiPrintSurface::JobFailed() {
    return jobRunning_ && pageFailed_;
}

void GdiPrintSurface::ReleaseFonts() {
    // A font still selected into the printer's context could not be released.
    FinishDrawing();
    fonts_.ReleaseAll();
}

}  // namespace lw::windows_devices
