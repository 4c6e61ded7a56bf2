/*
 * Runs a print job over a PrintDevice in the same way on every platform. A printer is taken
 * through the dialog or the request, StartPrinting begins the job and its first page, NextPage
 * turns pages, and FinishPrinting ends or abandons the job. Pages the selection leaves out are
 * still drawn by the program but never sent: DrawTextAt then only measures, so positions come out
 * as on a printed page. printerToken_ ties each drawing target to the printer taken when it was
 * made, and failures keep the device's reason for FailureReason.
 */
#include "print/print_job_surface.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "support/environment.h"

namespace lw {

namespace {

// Black, the front colour of every drawing.
constexpr Color kFrontColour = 0;

int32_t ClampedToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

PrintJobSurface::PrintJobSurface(std::unique_ptr<PrintDevice> device)
    : device_(std::move(device)) {}

PrintJobSurface::~PrintJobSurface() {
    // Drawing ends before the job; both calls do nothing when not needed, and an unfinished job is
    // dropped, never completed.
    FinishDrawing();
    AbandonJob();
}

int32_t PrintJobSurface::ChoosePrinter() {
    FinishDrawing();
    AbandonJob();
    // Cleared before the dialog, so a cancelled dialog leaves no printer taken, not even the
    // earlier one.
    printerTaken_ = false;
    failureReason_.clear();
    return Take(device_->ChoosePrinter());
}

int32_t PrintJobSurface::DefaultPrinter() {
    FinishDrawing();
    AbandonJob();
    printerTaken_ = false;
    return Take(device_->TakeRequestedPrinter());
}

int32_t PrintJobSurface::Take(TakenPrinter printer) {
    // Pages, output file and reason are replaced even when nothing is taken, so OutputFile and
    // FailureReason speak of this attempt.
    pages_ = std::move(printer.pages);
    outputFile_ = std::move(printer.outputFile);
    failureReason_ = std::move(printer.whyNot);
    if (!printer.taken) {
        return 0;
    }
    printerTaken_ = true;
    // Each take moves the token on, so a DrawingTarget from an earlier take no longer matches in
    // StartDrawing.
    ++printerToken_;
    return 1;
}

int32_t PrintJobSurface::StartPrinting(const std::string& jobName) {
    // There is no second job while one runs, and no job without a printer; 0 is the failure value
    // because BeginJob's job numbers are above 0.
    if (!printerTaken_ || jobRunning_) {
        return 0;
    }
    const int32_t job = device_->BeginJob(jobName);
    if (job <= 0) {
        failureReason_ = device_->FailureReason();
        return 0;
    }
    jobRunning_ = true;
    pageNumber_ = 1;
    pageFailed_ = false;
    navigation_.Clear();
    // Page 1 is begun only when it is chosen; otherwise the job runs with nothing sent until a
    // chosen page comes.
    pageSent_ = IsPageChosen(pages_, pageNumber_);
    anyPageSent_ = pageSent_;
    // If the first page cannot begin, the job is dropped at once, keeping the device's reason.
    if (pageSent_ && !BeginSentPage(false)) {
        failureReason_ = device_->FailureReason();
        AbandonJob();
        return 0;
    }
    console_.ShowPage(pageNumber_);
    return job;
}

bool PrintJobSurface::BeginSentPage(bool afterPageTurn) {
    if (!device_->BeginPage(afterPageTurn)) {
        return false;
    }
    // Records the sent page under its listing number with what the device's document holds for
    // navigating it.
    navigation_.PageSent(pageNumber_, device_->Navigation());
    return true;
}

void PrintJobSurface::AbandonJob() {
    // Called from the destructor and both take methods, so it must do nothing when no job runs.
    if (!jobRunning_) {
        return;
    }
    device_->AbandonJob();
    navigation_.Clear();
    jobRunning_ = false;
    pageSent_ = false;
    console_.EndProgress();
}

std::optional<DrawingTarget> PrintJobSurface::PrinterOutput() {
    if (!printerTaken_) {
        return std::nullopt;
    }
    return DrawingTarget{kPrinterTargetKind, printerToken_};
}

int64_t PrintJobSurface::StartDrawing(const std::optional<DrawingTarget>& target) {
    FinishDrawing();
    // Example: a target made at token 2 is refused once another printer has been taken and the
    // token is 3.
    if (!target || target->kind != kPrinterTargetKind || !printerTaken_ ||
        target->deviceContext != printerToken_) {
        return 0;
    }
    device_->BeginDrawing();
    drawing_ = true;
    // Each drawing starts again with encoding detection; UseTextEncoding may change it while
    // drawing.
    textEncoding_ = TextEncoding::Detect;
    return printerToken_;
}

int32_t PrintJobSurface::PrintableWidth() {
    return printerTaken_ ? device_->PrintableWidth() : 0;
}

int32_t PrintJobSurface::PrintableHeight() {
    return printerTaken_ ? device_->PrintableHeight() : 0;
}

FontHandle PrintJobSurface::MakeFont(const std::string& face, int32_t size, int32_t style) {
    return device_->MakeFont(face, size, style);
}

void PrintJobSurface::UseFont(FontHandle font) {
    if (drawing_) {
        device_->UseFont(font);
    }
}

void PrintJobSurface::SetDrawingMode(int32_t mode) {
    if (drawing_) {
        device_->SetDrawingMode(mode);
    }
}

void PrintJobSurface::UseTextEncoding(TextEncoding encoding) {
    if (drawing_) {
        textEncoding_ = encoding;
    }
}

int32_t PrintJobSurface::MeasureTextWidth(std::string_view text) {
    // Empty text measures 0 without asking the device.
    return drawing_ && !text.empty() ? device_->MeasureTextWidth(text, textEncoding_) : 0;
}

int32_t PrintJobSurface::MeasureTextHeight(std::string_view text) {
    return drawing_ && !text.empty() ? device_->MeasureTextHeight(text, textEncoding_) : 0;
}

int32_t PrintJobSurface::DrawTextAt(int32_t x, int32_t y, std::string_view text,
                                    std::optional<Color> colour) {
    if (!drawing_) {
        return 0;
    }
    // On an unsent page, text still moves x as drawn text would, so the listing's layout is
    // unchanged.
    if (!pageSent_) {
        // Where drawing would have left the text's end.
        return ClampedToInt32(int64_t{x} + MeasureTextWidth(text));
    }
    return device_->DrawTextAt(x, y, text, colour.value_or(kFrontColour), textEncoding_);
}

void PrintJobSurface::FillBox(int32_t x, int32_t y, int32_t width, int32_t height, Color colour) {
    if (DrawingOnSentPage()) {
        device_->FillBox(x, y, width, height, colour);
    }
}

void PrintJobSurface::DrawLine(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (DrawingOnSentPage()) {
        device_->DrawLine(x, y, width, height);
    }
}

void PrintJobSurface::NextPage() {
    if (!jobRunning_) {
        return;
    }
    // A failed EndPage marks the job failed, and every later page stays unsent, but numbers still
    // advance so that chosen pages keep their listing numbers.
    if (pageSent_ && !device_->EndPage()) {
        pageFailed_ = true;
    }
    ++pageNumber_;
    pageSent_ = !pageFailed_ && IsPageChosen(pages_, pageNumber_);
    if (pageSent_ && !BeginSentPage(true)) {
        pageFailed_ = true;
        pageSent_ = false;
    }
    anyPageSent_ = anyPageSent_ || pageSent_;
    // Called on every turn, sent or not, after the next page has been begun.
    device_->PageTurned();
    console_.ShowPage(pageNumber_);
}

void PrintJobSurface::FinishDrawing() {
    if (drawing_) {
        device_->EndDrawing();
        drawing_ = false;
    }
}

bool PrintJobSurface::FinishPrinting() {
    if (!jobRunning_) {
        return true;  // no job is running, so none can have failed
    }
    // A failure on any page, or in ending the last sent one, drops the whole job rather than
    // printing part of it.
    if (pageFailed_ || (pageSent_ && !device_->EndPage())) {
        failureReason_ = device_->FailureReason();
        AbandonJob();
        return false;
    }
    // pageNumber_ is now the listing's page count: a 3-page listing with 5-7 chosen sends nothing
    // and reports "(5-7) is among the listing's 3 pages".
    if (!anyPageSent_) {
        // The pages chosen are none of the listing's: nothing is printed, and
        // nothing is left of the job.
        AbandonJob();
        console_.ShowMessage("listwright", NoPageChosenText(pages_, pageNumber_), "");
        return true;
    }
    // The state is reset before EndJob, so a failing EndJob leaves no job running, and JobFailed
    // reads false.
    jobRunning_ = false;
    pageSent_ = false;
    navigation_.Clear();
    console_.EndProgress();
    if (!device_->EndJob()) {
        failureReason_ = device_->FailureReason();
        return false;
    }
    // Omissions are reported only after a completed job; TakeOmissions forgets them.
    for (const std::string& omission : device_->TakeOmissions()) {
        console_.ShowMessage("listwright", omission, "");
    }
    return true;
}

int32_t PrintJobSurface::ShowMessage(const std::string& title, const std::string& text,
                                     const std::string& reason) {
    // The line for a shell user, the box for a user on the desktop. At a
    // terminal the line has been read, and a box would only hold up a script;
    // the IDE's users never see standard error, whatever it is.
    console_.ShowMessage(title, text, reason);
    if (!console_.OnTerminal() || StartedByTheIde()) {
        device_->ShowMessageBox(title, text, reason);
    }
    return 1;  // OK, the only button
}

std::string PrintJobSurface::FailureReason() {
    return failureReason_;
}

std::string PrintJobSurface::OutputFile() {
    // Empty after a take that failed, whatever the device named.
    return printerTaken_ ? outputFile_ : "";
}

bool PrintJobSurface::JobFailed() {
    // Lost is asked only while a job runs; with no job, nothing can have failed.
    return jobRunning_ && (pageFailed_ || device_->Lost());
}

void PrintJobSurface::ReleaseFonts() {
    // A font still in use for drawing could not be let go.
    FinishDrawing();
    device_->ReleaseFonts();
}

DocumentNavigation* PrintJobSurface::Navigation() {
    // Navigation is offered only during a job, and only by devices whose documents can hold it.
    return jobRunning_ && device_->MakesNavigableDocuments() ? &navigation_ : nullptr;
}

}  // namespace lw
