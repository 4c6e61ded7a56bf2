/*
 * Passes each print-surface call on to two surfaces and returns the first surface's answer. Agreed
 * compares the two answers and notes any pair that differs in disagreements_, while calls with no
 * result simply reach both. StartPrinting and StartDrawing compare only whether each surface
 * succeeded, because their ids and handles may differ. PrinterOutput must come before
 * StartDrawing: it keeps the second surface's target so that StartDrawing can hand each surface
 * its own. Failure reason, output file and job state come from the first surface alone.
 */
#include "print/documents/tee_surface.h"

#include <sstream>

namespace lw::test {

TeeSurface::TeeSurface(std::unique_ptr<PrintSurface> first, std::unique_ptr<PrintSurface> second)
    : first_(std::move(first)), second_(std::move(second)) {}

// Returns `first` whether or not the two agree; for example, ChoosePrinter answered 1 and 0
// returns 1 and notes "ChoosePrinter: 1 and 0", so T must be printable with operator<<.
template <typename T>
T TeeSurface::Agreed(const std::string& call, T first, T second) {
    if (first != second) {
        std::ostringstream note;
        note << call << ": " << first << " and " << second;
        disagreements_.push_back(note.str());
    }
    return first;
}

int32_t TeeSurface::ChoosePrinter() {
    // C++ leaves the order of these two argument calls unspecified, so either surface may be asked
    // first here.
    return Agreed<int32_t>("ChoosePrinter", first_->ChoosePrinter(), second_->ChoosePrinter());
}

int32_t TeeSurface::DefaultPrinter() {
    return Agreed<int32_t>("DefaultPrinter", first_->DefaultPrinter(), second_->DefaultPrinter());
}

// Named locals fix the order so that the first surface starts its job before the second.
int32_t TeeSurface::StartPrinting(const std::string& jobName) {
    const int32_t first = first_->StartPrinting(jobName);
    const int32_t second = second_->StartPrinting(jobName);
    // Job numbers may differ between surfaces, so only success, a positive number, is compared.
    Agreed<bool>("StartPrinting", first > 0, second > 0);
    return first;
}

std::optional<DrawingTarget> TeeSurface::PrinterOutput() {
    // The first surface's target goes back to the caller; the second's is kept for StartDrawing.
    secondTarget_ = second_->PrinterOutput();
    return first_->PrinterOutput();
}

int64_t TeeSurface::StartDrawing(const std::optional<DrawingTarget>& target) {
    const int64_t first = first_->StartDrawing(target);
    // The caller's target came from the first surface, so the second gets its own saved target,
    // which stays empty unless PrinterOutput ran before.
    const int64_t second = second_->StartDrawing(secondTarget_);
    Agreed<bool>("StartDrawing", first != 0, second != 0);
    return first;
}

int32_t TeeSurface::PrintableWidth() {
    return Agreed<int32_t>("PrintableWidth", first_->PrintableWidth(), second_->PrintableWidth());
}

int32_t TeeSurface::PrintableHeight() {
    return Agreed<int32_t>("PrintableHeight", first_->PrintableHeight(),
                           second_->PrintableHeight());
}

FontHandle TeeSurface::MakeFont(const std::string& face, int32_t size, int32_t style) {
    // The first surface's handle is returned, and UseFont later passes that same handle to both,
    // so differing handles are noted here.
    return Agreed<FontHandle>("MakeFont " + face, first_->MakeFont(face, size, style),
                              second_->MakeFont(face, size, style));
}

void TeeSurface::UseFont(FontHandle font) {
    first_->UseFont(font);
    second_->UseFont(font);
}

void TeeSurface::SetDrawingMode(int32_t mode) {
    first_->SetDrawingMode(mode);
    second_->SetDrawingMode(mode);
}

void TeeSurface::UseTextEncoding(TextEncoding encoding) {
    first_->UseTextEncoding(encoding);
    second_->UseTextEncoding(encoding);
}

int32_t TeeSurface::MeasureTextWidth(std::string_view text) {
    return Agreed<int32_t>("MeasureTextWidth \"" + std::string(text) + "\"",
                           first_->MeasureTextWidth(text), second_->MeasureTextWidth(text));
}

int32_t TeeSurface::MeasureTextHeight(std::string_view text) {
    return Agreed<int32_t>("MeasureTextHeight \"" + std::string(text) + "\"",
                           first_->MeasureTextHeight(text), second_->MeasureTextHeight(text));
}

int32_t TeeSurface::DrawTextAt(int32_t x, int32_t y, std::string_view text,
                               std::optional<Color> colour) {
    // The returned value is where the text ends, compared like any other answer.
    return Agreed<int32_t>("DrawTextAt \"" + std::string(text) + "\"",
                           first_->DrawTextAt(x, y, text, colour),
                           second_->DrawTextAt(x, y, text, colour));
}

void TeeSurface::FillBox(int32_t x, int32_t y, int32_t width, int32_t height, Color colour) {
    first_->FillBox(x, y, width, height, colour);
    second_->FillBox(x, y, width, height, colour);
}

void TeeSurface::DrawLine(int32_t x, int32_t y, int32_t width, int32_t height) {
    first_->DrawLine(x, y, width, height);
    second_->DrawLine(x, y, width, height);
}

void TeeSurface::NextPage() {
    first_->NextPage();
    second_->NextPage();
}

void TeeSurface::FinishDrawing() {
    first_->FinishDrawing();
    second_->FinishDrawing();
}

bool TeeSurface::FinishPrinting() {
    return Agreed<bool>("FinishPrinting", first_->FinishPrinting(), second_->FinishPrinting());
}

int32_t TeeSurface::ShowMessage(const std::string& title, const std::string& text,
                                const std::string& reason) {
    // Every message is noted as a disagreement, and only the first surface shows it.
    disagreements_.push_back("ShowMessage " + title + ": " + text + " (" + reason + ")");
    return first_->ShowMessage(title, text, reason);
}

// Only the first surface is asked.
std::string TeeSurface::FailureReason() {
    return first_->FailureReason();
}

std::string TeeSurface::OutputFile() {
    return first_->OutputFile();
}

bool TeeSurface::JobFailed() {
    return first_->JobFailed();
}

void TeeSurface::ReleaseFonts() {
    first_->ReleaseFonts();
    second_->ReleaseFonts();
}

}  // namespace lw::test
