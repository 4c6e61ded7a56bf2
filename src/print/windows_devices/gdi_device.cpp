/*
 * Drives a Windows printer through GDI for the print device interface. Take, ChoosePrinter and
 * TakeRequestedPrinter hold one printer's device context. A job then runs BeginJob, BeginPage and
 * EndPage with PageTurned between pages, and EndJob or AbandonJob. For an output file, the driver
 * writes to the path OutputFile gives, and the spooled job is awaited before the file is finished.
 * Text is laid out by a measuring PrinterFont made at the GDI font's height, and each glyph run is
 * drawn with ExtTextOutW at explicit advances, in a font made per face. Failures leave their text
 * in failureReason_ for FailureReason.
 */
#include "print/windows_devices/gdi_device.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "print/windows_devices/message_box.h"
#include "print/windows_devices/print_dialog.h"
#include "print/windows_devices/spooled_job.h"
#include "support/windows/system_error_text.h"
#include "support/windows/wide_text.h"
#include "support/windows/wide_text_decoding.h"

namespace lw::windows_devices {

namespace {

// GDI takes coordinates of 27 bits; boxes and lines that reach further are
// cut there, far off any page.
constexpr int64_t kFarthestCoordinate = (int64_t{1} << 27) - 1;

// Black, the front colour of every drawing.
constexpr COLORREF kFrontColour = RGB(0, 0, 0);

// Clamps to ±134217727 before narrowing, so int64 sums of int32 values cannot wrap.
int GdiCoordinate(int64_t value) {
    return static_cast<int>(std::clamp(value, -kFarthestCoordinate, kFarthestCoordinate));
}

// Clears the top byte, so only the 24 colour bits of a COLORREF remain.
COLORREF ColourRef(Color colour) {
    return static_cast<COLORREF>(colour) & 0x00FFFFFF;
}

// What texts are measured and drawn in before any font is chosen.
constexpr std::string_view kDefaultFontFace = "Arial";

}  // namespace

// A pen of width 0 draws one device pixel whatever the mapping; the pen and brush are made once
// and live as long as the device.
GdiDevice::GdiDevice(const PrintDestination& requested)
    : requestedOutput_(requested.outputPath),
      output_(requested.outputPath.empty() ? nullptr
                                           : std::make_unique<OutputFile>(requested.outputPath)),
      requestedPrinter_(WideFromUtf8(requested.printerName)),
      blackBrush_(CreateSolidBrush(kFrontColour)),
      blackPen_(CreatePen(PS_SOLID, 0, kFrontColour)) {}

// Order matters: ReleaseFonts first calls EndDrawing, which deselects the device's objects; the
// job is abandoned while its context still exists; the brush and pen go last, when nothing selects
// them.
GdiDevice::~GdiDevice() {
    ReleaseFonts();
    AbandonJob();
    ReleasePrinter();
    DeleteObject(blackBrush_);
    DeleteObject(blackPen_);
}

// Ends drawing and any job on the old context before deleting it; an empty PrinterDevice, as
// ChoosePrinter passes, only lets go.
TakenPrinter GdiDevice::Take(PrinterDevice printer) {
    EndDrawing();
    AbandonJob();
    ReleasePrinter();
    printer_ = std::move(printer);
    return {true, printer_.pages, OutputPath(), ""};
}

void GdiDevice::ReleasePrinter() {
    if (printer_.context != nullptr) {
        DeleteDC(printer_.context);
    }
    printer_ = {};
}

// GetLastError is read first, before any other call can change it; callers set ERROR_SUCCESS
// before the failing step, so a stale code is not reported.
void GdiDevice::KeepSystemReason(const std::string& otherwise) {
    const DWORD error = GetLastError();
    failureReason_ = error == ERROR_SUCCESS ? otherwise : SystemErrorText(error);
}

TakenPrinter GdiDevice::ChoosePrinter() {
    // A printer held before is let go, also when the dialog is cancelled.
    Take({});
    failureReason_.clear();
    // The file named after "Print to file" is written as OUTPUT= would be;
    // an OUTPUT given on the command line goes first.
    const std::wstring suggestedName =
        requestedOutput_.empty() ? L"" : WideFromUtf8(requestedOutput_);
    DialogChoice choice = ChoosePrinterInDialog(suggestedName);
    if (!choice.printer) {
        return {false, {}, "", std::move(choice.whyNot)};
    }
    // Without OUTPUT=, each dialog sets or clears the file, so an earlier dialog's file is not
    // reused.
    if (requestedOutput_.empty()) {
        output_ =
            choice.outputFile.empty() ? nullptr : std::make_unique<OutputFile>(choice.outputFile);
    }
    return Take(std::move(*choice.printer));
}

TakenPrinter GdiDevice::TakeRequestedPrinter() {
    const std::wstring name = requestedPrinter_.empty() ? DefaultPrinterName() : requestedPrinter_;
    if (name.empty()) {
        return {false,
                {},
                "",
                "no default printer: set one in the printer settings, or use PRINTER= or OUTPUT="};
    }
    if (!PrinterExists(name)) {
        return {false, {}, "", "no printer named \"" + Utf8FromWide(name) + "\""};
    }
    // Cleared so that a failure which sets no error gives an empty reason, not an older error.
    SetLastError(ERROR_SUCCESS);
    std::optional<PrinterDevice> printer = PrinterNamed(name);
    if (!printer) {
        KeepSystemReason();
        return {false, {}, "", failureReason_};
    }
    return Take(std::move(*printer));
}

int32_t GdiDevice::PrintableWidth() {
    return printer_.context == nullptr ? 0 : GetDeviceCaps(printer_.context, HORZRES);
}

int32_t GdiDevice::PrintableHeight() {
    return printer_.context == nullptr ? 0 : GetDeviceCaps(printer_.context, VERTRES);
}

// Returns the spooler's job number, above 0, or 0 on failure. The output file's path is asked for
// first because StartDocW takes it as lpszOutput, and the output's job is abandoned if StartDocW
// fails.
int32_t GdiDevice::BeginJob(const std::string& jobName) {
    if (printer_.context == nullptr) {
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
    const std::wstring title = WideFromText(jobName);
    DOCINFOW document{};
    document.cbSize = sizeof(document);
    document.lpszDocName = title.c_str();
    document.lpszOutput = outputPath ? outputPath->c_str() : nullptr;
    SetLastError(ERROR_SUCCESS);
    const int job = StartDocW(printer_.context, &document);
    if (job <= 0) {
        KeepSystemReason();
        if (output_ != nullptr) {
            output_->AbandonJob();
        }
        return 0;
    }
    jobRunning_ = true;
    jobId_ = job;
    // Drops attributes kept from a page of an earlier job.
    keptOverPageTurn_.reset();
    return job;
}

bool GdiDevice::BeginPage(bool afterPageTurn) {
    // Normally EndPage has taken the snapshot already; when it has not, one is taken here, before
    // StartPage.
    if (afterPageTurn && !keptOverPageTurn_) {
        keptOverPageTurn_ = PageAttributes::Of(printer_.context);
    }
    SetLastError(ERROR_SUCCESS);
    if (StartPage(printer_.context) <= 0) {
        KeepSystemReason();
        return false;
    }
    return true;
}

bool GdiDevice::EndPage() {
    // Taken before the page ends, because ending it may reset the context; only the first snapshot
    // is kept until PageTurned puts it back and clears it.
    if (!keptOverPageTurn_) {
        keptOverPageTurn_ = PageAttributes::Of(printer_.context);
    }
    SetLastError(ERROR_SUCCESS);
    if (::EndPage(printer_.context) <= 0) {
        KeepSystemReason();
        return false;
    }
    return true;
}

void GdiDevice::PageTurned() {
    if (keptOverPageTurn_) {
        keptOverPageTurn_->RestoreTo(printer_.context);
        keptOverPageTurn_.reset();
    }
}

bool GdiDevice::EndJob() {
    // The last page has ended with the job: nothing is drawn after it.
    keptOverPageTurn_.reset();
    jobRunning_ = false;
    SetLastError(ERROR_SUCCESS);
    if (EndDoc(printer_.context) <= 0) {
        KeepSystemReason();
        if (output_ != nullptr) {
            output_->AbandonJob();
        }
        return false;
    }
    if (output_ == nullptr) {
        return true;
    }
    // The file is finished only after the spooled job jobId_ is done, since the driver writes it
    // through the spooler.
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

// Does nothing without a running job, so the destructor and Take may call it at any time.
void GdiDevice::AbandonJob() {
    if (!jobRunning_) {
        return;
    }
    keptOverPageTurn_.reset();
    AbortDoc(printer_.context);
    if (output_ != nullptr) {
        output_->AbandonJob();
    }
    jobRunning_ = false;
}

std::string GdiDevice::FailureReason() {
    return failureReason_;
}

// Keeps the brush, pen and font selected before, for EndDrawing to put back. SetDrawingMode(0)
// then sets copy pen, an opaque background and the black brush.
void GdiDevice::BeginDrawing() {
    const HDC context = printer_.context;
    // Glyphs are placed on the baseline where the layout puts it.
    SetTextAlign(context, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    previousBrush_ = SelectObject(context, blackBrush_);
    previousPen_ = SelectObject(context, blackPen_);
    previousFont_ = GetCurrentObject(context, OBJ_FONT);
    SetTextColor(context, kFrontColour);
    drawing_ = true;
    SetDrawingMode(0);
}

void GdiDevice::EndDrawing() {
    // Without a BeginDrawing first, nothing is put back, so a second call does nothing.
    if (!drawing_) {
        return;
    }
    const HDC context = printer_.context;
    SelectObject(context, previousBrush_);
    SelectObject(context, previousPen_);
    SelectObject(context, previousFont_);
    drawing_ = false;
}

FontHandle GdiDevice::MakeFont(const std::string& face, int32_t size, int32_t style) {
    // FontTable::Make gives a negative character height: size 12 on a 96 pixels-per-inch display
    // is -MulDiv(12, 96, 72) = -16, and the measuring font is made at that same height.
    const FontHandle font = fonts_.Make(face, size, style);
    if (font == 0) {
        return 0;
    }
    LOGFONTW made{};
    GetObjectW(fonts_.Find(font), sizeof(made), &made);
    std::unique_ptr<documents::PrinterFont> measuring =
        documents::PrinterFont::MakeAtHeight(faceFinder_, face, made.lfHeight, style);
    if (measuring == nullptr) {
        return 0;
    }
    measuringFonts_[font] = std::move(measuring);
    return font;
}

void GdiDevice::UseFont(FontHandle font) {
    // A handle the table did not make is ignored, and the font in use stays; kStockSystemFont is
    // found as the stock system font.
    if (const HFONT made = fonts_.Find(font)) {
        SelectObject(printer_.context, made);
        fontInUse_ = font;
    }
}

documents::PrinterFont* GdiDevice::MeasuringFont() {
    // A handle with no measuring font, the stock font at the start or after ReleaseFonts, gets
    // Arial at height 0. A null result is kept too, so later calls return null without trying
    // again.
    auto [known, added] = measuringFonts_.try_emplace(fontInUse_);
    if (added) {  // the platform's default font, before any other is used
        known->second = documents::PrinterFont::MakeAtHeight(faceFinder_, kDefaultFontFace, 0, 0);
    }
    return known->second.get();
}

HFONT GdiDevice::DrawingFont(const documents::FontFace& face) {
    auto [known, added] = standInFonts_.try_emplace({fontInUse_, face.Serial()}, nullptr);
    if (added) {
        // Every face the device's fonts are laid out in comes from its GDI
        // face finder.
        LOGFONTW logFont = static_cast<const GdiFace&>(face).LogFont();
        // Uses the em size of the last layout, so this is called only after LayOut: an emPixels of
        // 16.4 gives a height of -16.
        logFont.lfHeight = -static_cast<LONG>(std::lround(layout_.emPixels));
        // The stock system font has no LOGFONT in the table, so the face's own underline,
        // strike-out and quality stay.
        if (fontInUse_ != kStockSystemFont) {
            LOGFONTW inUse{};
            GetObjectW(fonts_.Find(fontInUse_), sizeof(inUse), &inUse);
            logFont.lfUnderline = inUse.lfUnderline;
            logFont.lfStrikeOut = inUse.lfStrikeOut;
            logFont.lfQuality = inUse.lfQuality;
        }
        known->second = CreateFontIndirectW(&logFont);
    }
    return known->second;
}

// R2_NOT inverts what pens draw over, and TRANSPARENT leaves the background behind text alone. The
// null brush makes Rectangle draw only the outline, which FillBox also honours for other colours.
void GdiDevice::SetDrawingMode(int32_t mode) {
    mode_ = mode;
    const HDC context = printer_.context;
    SetROP2(context, (mode & DrawInvert) != 0 ? R2_NOT : R2_COPYPEN);
    SetBkMode(context, (mode & DrawTransparent) != 0 ? TRANSPARENT : OPAQUE);
    SelectObject(context,
                 (mode & DrawOutlined) != 0 ? GetStockObject(NULL_BRUSH) : HGDIOBJ{blackBrush_});
}

int32_t GdiDevice::MeasureTextWidth(std::string_view text, TextEncoding encoding) {
    documents::PrinterFont* font = MeasuringFont();
    return font != nullptr ? font->Width(text, encoding) : 0;
}

int32_t GdiDevice::MeasureTextHeight(std::string_view /*text*/, TextEncoding /*encoding*/) {
    documents::PrinterFont* font = MeasuringFont();
    return font != nullptr ? font->CellHeight() : 0;
}

int32_t GdiDevice::DrawTextAt(int32_t x, int32_t y, std::string_view text, Color colour,
                              TextEncoding encoding) {
    documents::PrinterFont* font = MeasuringFont();
    // No font: nothing is drawn and the pen position x is returned unchanged.
    if (font == nullptr) {
        return x;
    }
    const HDC context = printer_.context;
    const COLORREF textColour = ColourRef(colour);
    const bool recoloured = textColour != kFrontColour;
    // Set only when the colour differs, and put back to black after, so other drawing keeps the
    // front colour.
    if (recoloured) {
        SetTextColor(context, textColour);
    }
    font->LayOut(text, x, y, encoding, layout_);
    // Kept because each run selects its own font.
    const auto selected = GetCurrentObject(context, OBJ_FONT);
    const int baseline = GdiCoordinate(std::lround(layout_.baseline));
    for (size_t r = 0; r < layout_.runs.size(); ++r) {
        const documents::GlyphRun& run = layout_.runs[r];
        if (run.glyphs.empty()) {
            continue;
        }
        // Each glyph goes where the layout put it, rounded to the device's
        // pixels: left to itself, a printer's driver would place the glyphs
        // at advances of its own.
        const double runEnd = r + 1 < layout_.runs.size() ? layout_.runs[r + 1].glyphs.front().x
                                                          : x + layout_.advance;
        // The characters, not their glyphs, so that a driver that makes a
        // document (PDF, PostScript) can tell what the text says.
        characters_.clear();
        advances_.clear();
        for (size_t i = 0; i < run.glyphs.size(); ++i) {
            const double next = i + 1 < run.glyphs.size() ? run.glyphs[i + 1].x : runEnd;
            // Each advance is taken between rounded positions, so rounding errors do not add up:
            // glyphs at 10.4, 20.8 and 31.2 round to 10, 21 and 31, giving advances 11 and 10.
            const auto advance = static_cast<INT>(std::lround(next) - std::lround(run.glyphs[i].x));
            const char32_t c = run.glyphs[i].character;
            // U+1F600 gives 0x1F600 - 0x10000 = 0xF600, high half 0xD800 + 0x3D = 0xD83D, low half
            // 0xDC00 + 0x200 = 0xDE00; ExtTextOutW takes one advance per UTF-16 unit, so the low
            // half gets 0.
            if (c > 0xFFFF) {  // a surrogate pair, its advance on the first half
                characters_.push_back(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)));
                characters_.push_back(static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
                advances_.push_back(advance);
                advances_.push_back(0);
            } else {
                characters_.push_back(static_cast<wchar_t>(c));
                advances_.push_back(advance);
            }
        }
        SelectObject(context, DrawingFont(*run.face));
        // y is the layout's baseline, which matches the TA_BASELINE alignment set in BeginDrawing.
        ExtTextOutW(context, GdiCoordinate(std::lround(run.glyphs.front().x)), baseline, 0, nullptr,
                    characters_.data(), static_cast<UINT>(characters_.size()), advances_.data());
    }
    SelectObject(context, selected);
    if (recoloured) {
        SetTextColor(context, kFrontColour);
    }
    // The next pen position: x plus the rounded layout advance, clamped to the int32 range.
    return static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{x} + std::lround(layout_.advance), INT32_MIN, INT32_MAX));
}

void GdiDevice::FillBox(int32_t x, int32_t y, int32_t width, int32_t height, Color colour) {
    const HDC context = printer_.context;
    const COLORREF fill = ColourRef(colour);
    // SetPixelV ignores the raster mode and the brush. A width of -1 puts the pixel at x - 1.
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
    // A negative size extends left or up: x = 10 with width -4 gives left 6 and right 10.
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
    if (fill != kFrontColour) {
        pen = CreatePen(PS_SOLID, 0, fill);
        previousPen = SelectObject(context, pen);
        // While drawing outlined, the null brush selected by SetDrawingMode stays, and only the
        // pen is recoloured.
        if ((mode_ & DrawOutlined) == 0) {
            brush = CreateSolidBrush(fill);
            previousBrush = SelectObject(context, brush);
        }
    }
    // Rectangle leaves out the right and bottom edges: width x height pixels.
    Rectangle(context, GdiCoordinate(left), GdiCoordinate(top), GdiCoordinate(right),
              GdiCoordinate(bottom));
    // Each made object is deselected before deletion, because GDI does not delete an object that
    // is still selected.
    if (brush != nullptr) {
        SelectObject(context, previousBrush);
        DeleteObject(brush);
    }
    if (pen != nullptr) {
        SelectObject(context, previousPen);
        DeleteObject(pen);
    }
}

void GdiDevice::DrawLine(int32_t x, int32_t y, int32_t width, int32_t height) {
    const HDC context = printer_.context;
    POINT previous{};
    // The current position is kept and restored, so a line leaves it where it was.
    GetCurrentPositionEx(context, &previous);
    MoveToEx(context, x, y, nullptr);
    // LineTo leaves out the end point.
    LineTo(context, GdiCoordinate(int64_t{x} + width), GdiCoordinate(int64_t{y} + height));
    MoveToEx(context, previous.x, previous.y, nullptr);
}

void GdiDevice::ReleaseFonts() {
    // A font still selected into the printer's context could not be released.
    EndDrawing();
    for (const auto& [key, font] : standInFonts_) {
        DeleteObject(font);
    }
    standInFonts_.clear();
    measuringFonts_.clear();
    fontInUse_ = kStockSystemFont;
    fonts_.ReleaseAll();
}

void GdiDevice::ShowMessageBox(const std::string& title, const std::string& text,
                               const std::string& /*reason*/) {
    // The reason is not shown; only the title and the text reach the message box.
    windows_devices::ShowMessageBox(title, text);
}

}  // namespace lw::windows_devices
