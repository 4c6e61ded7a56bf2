/*
 * Carries a print job from choosing a destination through drawing its pages to handing the
 * finished document over. ChoosePrinter or DefaultPrinter sets the destination and bumps a token
 * that StartDrawing must be given back. StartPrinting begins the job, and BeginPage makes the
 * document only when the first chosen page comes, so unchosen pages are laid out and measured but
 * never sent. Drawing calls check drawing_ and pageSent_, clip to the paper in Paint and hand
 * pixels and glyphs to the document. FinishPrinting completes the job or drops it, and AbandonJob
 * drops an unfinished job wherever a printer is replaced or the surface goes.
 */
#include "print/documents/document_print_surface.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "support/environment.h"
#include "print/linux_devices/desktop/message_box.h"
#include "print/linux_devices/desktop/print_dialog.h"
#include "support/text_decoding.h"

namespace lw::documents {

namespace {

// Painted under text drawn without DrawTransparent, so the text's cell covers what was drawn there
// before.
constexpr Color kWhite = 0xFFFFFF;
// Text placed further out than this is far off any paper and is not drawn;
// nearer, every coordinate stays exact in the documents' number formats.
constexpr double kFarthestTextCoordinate = 1 << 22;

// Saturates instead of wrapping: an x of 2147483000 plus a width of 1000 gives 2147483647, not a
// negative number.
int32_t ClampedToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

DocumentPrintSurface::DocumentPrintSurface(PrintDestination requested,
                                           DestinationOpener openDestination,
                                           DocumentMaker makeDocument,
                                           DestinationChooser chooseDestination)
    : requested_(std::move(requested)),
      openDestination_(std::move(openDestination)),
      makeDocument_(std::move(makeDocument)),
      chooseDestination_(std::move(chooseDestination)) {}

// A job still running is abandoned, so its destination keeps nothing of it.
DocumentPrintSurface::~DocumentPrintSurface() {
    AbandonJob();
}

// The old job and printer go before the dialog shows; when no destination comes back, 0 is
// returned with the dialog's reason, which is empty when the user cancelled.
int32_t DocumentPrintSurface::ChoosePrinter() {
    AbandonJob();
    printer_.reset();
    failureReason_.clear();
    desktop::ChosenDestination chosen = chooseDestination_();
    printer_ = std::move(chosen.destination);
    pages_ = std::move(chosen.pages);
    outputFile_ = std::move(chosen.outputFile);
    if (printer_ == nullptr) {
        failureReason_ = std::move(chosen.whyNot);
        return 0;
    }
    // Each new printer gets a new token, so a DrawingTarget handed out for an earlier printer no
    // longer starts drawing.
    ++printerToken_;
    return 1;
}

int32_t DocumentPrintSurface::DefaultPrinter() {
    return TakePrinter(requested_);
}

// Used by DefaultPrinter with the destination the surface was made for; no dialog chose pages, so
// pages_ goes back to its default value.
int32_t DocumentPrintSurface::TakePrinter(const PrintDestination& destination) {
    AbandonJob();
    destinations::OpenedDestination opened = openDestination_(destination);
    printer_ = std::move(opened.destination);
    pages_ = {};
    outputFile_ = destination.outputPath;
    failureReason_ = std::move(opened.whyNot);
    if (printer_ == nullptr) {
        return 0;
    }
    ++printerToken_;
    return 1;
}

// Refuses without a printer or while a job runs, and a job number of 0 or less keeps the printer's
// reason. Page 1 is begun at once; if its document cannot be made, the job is abandoned and 0
// returned.
int32_t DocumentPrintSurface::StartPrinting(const std::string& jobName) {
    if (printer_ == nullptr || jobRunning_) {
        return 0;
    }
    jobTitle_ = TextAsUtf8(jobName);
    const int32_t job = printer_->BeginJob(jobTitle_);
    if (job <= 0) {
        failureReason_ = printer_->FailureReason();
        return 0;
    }
    jobRunning_ = true;
    documentFailed_ = false;
    pageNumber_ = 1;
    navigation_.Clear();
    if (!BeginPage()) {
        AbandonJob();
        return 0;
    }
    console_.ShowPage(pageNumber_);
    return job;
}

bool DocumentPrintSurface::BeginPage() {
    pageSent_ = false;
    // An unchosen page, or any page after the document failed, stays unsent; false comes back only
    // once the document has failed.
    if (documentFailed_ || !IsPageChosen(pages_, pageNumber_)) {
        return !documentFailed_;
    }
    // The maker begins the document's first page itself, so only later chosen pages call NextPage:
    // with pages 3 to 4 chosen, page 3 makes the document and page 4 turns its page.
    if (document_ == nullptr) {
        document_ = makeDocument_(*printer_, jobTitle_);
        if (document_ == nullptr) {
            failureReason_ = printer_->FailureReason();
            documentFailed_ = true;
            return false;
        }
    } else {
        document_->NextPage();
    }
    pageSent_ = true;
    navigation_.PageSent(pageNumber_, document_->Navigation());
    return true;
}

// Does nothing outside a job; the unfinished document is dropped, writing nothing more, before the
// destination drops the job.
void DocumentPrintSurface::AbandonJob() {
    if (!jobRunning_) {
        return;
    }
    document_.reset();
    navigation_.Clear();
    jobRunning_ = false;
    pageSent_ = false;
    printer_->AbandonJob();
    console_.EndProgress();
}

std::optional<DrawingTarget> DocumentPrintSurface::PrinterOutput() {
    if (printer_ == nullptr) {
        return std::nullopt;
    }
    return DrawingTarget{kPrinterTargetKind, printerToken_};
}

// Any earlier drawing ends first; the target must be of printer kind and carry the current token,
// or 0 is returned. Font, mode, colour and encoding start over with each drawing.
int64_t DocumentPrintSurface::StartDrawing(const std::optional<DrawingTarget>& target) {
    FinishDrawing();
    if (!target || target->kind != kPrinterTargetKind || printer_ == nullptr ||
        target->deviceContext != printerToken_) {
        return 0;
    }
    drawing_ = true;
    currentFont_ = 0;
    mode_ = 0;
    frontColor_ = 0;
    textEncoding_ = TextEncoding::Detect;
    return printerToken_;
}

int32_t DocumentPrintSurface::PrintableWidth() {
    return printer_ == nullptr ? 0 : printer_->Geometry().printableWidth;
}

int32_t DocumentPrintSurface::PrintableHeight() {
    return printer_ == nullptr ? 0 : printer_->Geometry().printableHeight;
}

FontHandle DocumentPrintSurface::MakeFont(const std::string& face, int32_t size, int32_t style) {
    return fonts_.Make(face, size, style);
}

void DocumentPrintSurface::UseFont(FontHandle font) {
    if (drawing_ && fonts_.Find(font) != nullptr) {
        currentFont_ = font;
    }
}

void DocumentPrintSurface::SetDrawingMode(int32_t mode) {
    if (drawing_) {
        mode_ = mode;
    }
}

void DocumentPrintSurface::UseTextEncoding(TextEncoding encoding) {
    if (drawing_) {
        textEncoding_ = encoding;
    }
}

fonts::PrinterFont* DocumentPrintSurface::CurrentFont() {
    return fonts_.Find(currentFont_ == 0 ? kStockSystemFont : currentFont_);
}

// Empty text, or a call outside drawing, measures 0 without looking up any font.
int32_t DocumentPrintSurface::MeasureTextWidth(std::string_view text) {
    fonts::PrinterFont* font = drawing_ && !text.empty() ? CurrentFont() : nullptr;
    return font == nullptr ? 0 : font->Width(text, textEncoding_);
}

int32_t DocumentPrintSurface::MeasureTextHeight(std::string_view text) {
    fonts::PrinterFont* font = drawing_ && !text.empty() ? CurrentFont() : nullptr;
    return font == nullptr ? 0 : font->CellHeight();
}

// Returns the x where the next text would start: 0 outside drawing, and x unchanged for empty text
// or when no font is found.
int32_t DocumentPrintSurface::DrawTextAt(int32_t x, int32_t y, std::string_view text,
                                         std::optional<Color> colour) {
    if (!drawing_) {
        return 0;
    }
    fonts::PrinterFont* font = text.empty() ? nullptr : CurrentFont();
    if (font == nullptr) {
        return x;
    }
    // On an unsent page the text is only measured, so the pen moves exactly as it would on paper.
    if (!pageSent_) {
        return ClampedToInt32(int64_t{x} + font->Width(text, textEncoding_));
    }
    font->LayOut(text, 0, 0, textEncoding_, layout_);
    // The rounded advance equals the font's Width, so sent and unsent pages advance the pen alike.
    const int32_t width = ClampedToInt32(std::lround(layout_.advance));
    // All three coordinates must lie within 2^22 pixels of the origin; text beyond is not drawn,
    // yet its width still moves the pen.
    const bool onPaper = std::abs(static_cast<double>(x)) < kFarthestTextCoordinate &&
                         std::abs(static_cast<double>(x) + width) < kFarthestTextCoordinate &&
                         std::abs(static_cast<double>(y)) < kFarthestTextCoordinate;
    if (onPaper) {
        const Color textColour = colour.value_or(frontColor_);
        // Opaque text first whitens its cell, the rounded width by the cell height.
        if ((mode_ & DrawTransparent) == 0) {
            const PixelRect cell{x, y, width, font->CellHeight()};
            Paint({&cell, 1}, kWhite, false);
        }
        document_->ShowText(layout_, x, y, textColour);
        // Underline and strike-out are placed from the baseline and run the unrounded advance.
        const double baseline = y + layout_.baseline;
        if (font->Underlined()) {
            DrawTextRule(font->Underline(), x, baseline, layout_.advance, textColour);
        }
        if (font->StruckOut()) {
            DrawTextRule(font->StrikeOut(), x, baseline, layout_.advance, textColour);
        }
    }
    return ClampedToInt32(int64_t{x} + width);
}

void DocumentPrintSurface::DrawTextRule(const fonts::TextRule& rule, double x, double baseline,
                                        double width, Color colour) {
    document_->FillArea({x, baseline + rule.top, width, rule.thickness}, colour);
}

// Example: with printableLeft 100 and paper 612 points wide at 0.12 points per pixel, the page
// starts at x = -100 and is 5100 pixels wide.
PixelRect DocumentPrintSurface::PageBounds() const {
    const destinations::PageGeometry& page = printer_->Geometry();
    return {-page.printableLeft, -page.printableTop, page.PixelsFromPoints(page.paperWidthPoints),
            page.PixelsFromPoints(page.paperHeightPoints)};
}

// Rectangles are clipped to the paper, and those whose clipped width is not positive are dropped;
// when none remain the document is not called. visible_ is reused from call to call.
void DocumentPrintSurface::Paint(std::span<const PixelRect> rects, Color colour, bool invert) {
    const PixelRect page = PageBounds();
    visible_.clear();
    for (const PixelRect& rect : rects) {
        const PixelRect onPage = Intersection(rect, page);
        if (onPage.width > 0) {
            visible_.push_back(onPage);
        }
    }
    if (visible_.empty()) {
        return;
    }
    if (invert) {
        document_->InvertPixels(visible_);
    } else {
        document_->FillPixels(visible_, colour);
    }
}

// A box that SinglePixelBox turns into one pixel is painted as that pixel in any mode. Otherwise a
// plain mode fills BoxArea, and outlined or inverting modes paint BoxPixels, outline only when
// DrawOutlined is set.
void DocumentPrintSurface::FillBox(int32_t x, int32_t y, int32_t width, int32_t height,
                                   Color colour) {
    if (!drawing_ || !pageSent_) {
        return;
    }
    if (const std::optional<PixelRect> pixel = SinglePixelBox(x, y, width, height)) {
        Paint({&*pixel, 1}, colour, false);
        return;
    }
    if ((mode_ & (DrawOutlined | DrawInvert)) == 0) {
        const PixelRect box = BoxArea(x, y, width, height);
        Paint({&box, 1}, colour, false);
        return;
    }
    Paint(BoxPixels(x, y, width, height, (mode_ & DrawOutlined) != 0), colour,
          (mode_ & DrawInvert) != 0);
}

void DocumentPrintSurface::DrawLine(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!drawing_ || !pageSent_) {
        return;
    }
    // Lines are painted in colour 0, or invert the pixels they cover under DrawInvert; LinePixels
    // is given the page bounds.
    Paint(LinePixels(x, y, width, height, PageBounds()), 0, (mode_ & DrawInvert) != 0);
}

void DocumentPrintSurface::NextPage() {
    if (!jobRunning_) {
        return;
    }
    // The number counts every page of the listing, chosen or not; a failure in BeginPage is not
    // returned here but is kept in documentFailed_ for FinishPrinting.
    ++pageNumber_;
    BeginPage();
    console_.ShowPage(pageNumber_);
}

void DocumentPrintSurface::FinishDrawing() {
    drawing_ = false;
}

bool DocumentPrintSurface::FinishPrinting() {
    if (!jobRunning_) {
        return true;  // no job is running, so none can have failed
    }
    if (document_ == nullptr) {
        // The document was never begun: it failed to, or no page was chosen.
        // Either way nothing is printed, and nothing is left of the job.
        const bool failed = documentFailed_;
        AbandonJob();
        if (!failed) {
            // No page was chosen: this is no failure, but the user is shown that nothing was
            // printed.
            console_.ShowMessage("listwright", NoPageChosenText(pages_, pageNumber_), "");
        }
        return !failed;
    }
    // Job state is cleared before Finish, so the job has ended whatever Finish and EndJob return.
    jobRunning_ = false;
    pageSent_ = false;
    const bool made = document_->Finish();
    document_.reset();
    navigation_.Clear();
    console_.EndProgress();
    // A document that could not be made failed in handing over its bytes.
    const bool ended = made && printer_->EndJob();
    if (!ended) {
        // The reason is read before AbandonJob, so the one left is that of the call that failed.
        failureReason_ = printer_->FailureReason();
        printer_->AbandonJob();
    }
    return ended;
}

int32_t DocumentPrintSurface::ShowMessage(const std::string& title, const std::string& text,
                                          const std::string& reason) {
    // The line for a shell user, the box for a user on the desktop. At a
    // terminal the line has been read, and a box would only hold up a script;
    // the IDE's users never see standard error, whatever it is.
    console_.ShowMessage(title, text, reason);
    if (!console_.OnTerminal() || StartedByTheIde()) {
        desktop::ShowMessageBox(title, text, reason);
    }
    return 1;  // OK, the only button
}

DocumentNavigation* DocumentPrintSurface::Navigation() {
    // Navigation is offered only while a job runs.
    return jobRunning_ ? &navigation_ : nullptr;
}

std::string DocumentPrintSurface::FailureReason() {
    return failureReason_;
}

std::string DocumentPrintSurface::OutputFile() {
    // The output file is reported only while a printer is held.
    return printer_ != nullptr ? outputFile_ : "";
}

bool DocumentPrintSurface::JobFailed() {
    // A job counts as failed only while it runs and its destination has lost something of it.
    return jobRunning_ && printer_ != nullptr && printer_->Lost();
}

void DocumentPrintSurface::ReleaseFonts() {
    fonts_.ReleaseAll();
}

}  // namespace lw::documents
