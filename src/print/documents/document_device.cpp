/*
 * Draws a print job into a page document streamed to a JobDestination. ChoosePrinter or
 * TakeRequestedPrinter opens the destination, BeginJob starts its job there, and the first
 * BeginPage makes the document while later ones add pages; DescribeJob must come before that first
 * page. Drawing clips pixel rectangles to the paper and lays text out in the current font. EndJob
 * finishes the document before ending the destination's job, and abandons that job on failure.
 */
#include "print/documents/document_device.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "support/text_decoding.h"

namespace lw::documents {

namespace {

constexpr Color kWhite = 0xFFFFFF;
// Text placed further out than this is far off any paper and is not drawn;
// nearer, every coordinate stays exact in the documents' number formats.
constexpr double kFarthestTextCoordinate = 1 << 22;

// Saturates instead of wrapping: a 64-bit 3000000000 becomes 2147483647, so a result past the
// int32 range stays at the nearest end.
int32_t ClampedToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

DocumentDevice::DocumentDevice(PrintDestination requested, DocumentDeviceParts parts)
    : requested_(std::move(requested)), parts_(std::move(parts)), fonts_(*parts_.fontSource) {}

DocumentDevice::~DocumentDevice() {
    AbandonJob();
}

// Drops any job and the previous destination first, so a cancelled or failed choice leaves no
// printer; the first field of the result tells whether one was had.
TakenPrinter DocumentDevice::ChoosePrinter() {
    AbandonJob();
    printer_.reset();
    failureReason_.clear();
    ChosenDestination chosen = parts_.chooseDestination();
    printer_ = std::move(chosen.destination);
    return {printer_ != nullptr, std::move(chosen.pages), std::move(chosen.outputFile),
            std::move(chosen.whyNot)};
}

TakenPrinter DocumentDevice::TakeRequestedPrinter() {
    AbandonJob();
    OpenedDestination opened = parts_.openDestination(requested_);
    printer_ = std::move(opened.destination);
    return {printer_ != nullptr, {}, requested_.outputPath, std::move(opened.whyNot)};
}

int32_t DocumentDevice::PrintableWidth() {
    return printer_ == nullptr ? 0 : printer_->Geometry().printableWidth;
}

int32_t DocumentDevice::PrintableHeight() {
    return printer_ == nullptr ? 0 : printer_->Geometry().printableHeight;
}

// A job number of zero or less means failure, whose reason is kept for FailureReason; with no
// destination held it is 0 and no reason is set.
int32_t DocumentDevice::BeginJob(const std::string& jobName) {
    if (printer_ == nullptr) {
        return 0;
    }
    jobTitle_ = TextAsUtf8(jobName);
    const int32_t job = printer_->BeginJob(jobTitle_);
    if (job <= 0) {
        failureReason_ = printer_->FailureReason();
    }
    return job;
}

// The page-turn flag is not used: each call after the first just moves the document to a new page.
bool DocumentDevice::BeginPage(bool /*afterPageTurn*/) {
    if (document_ != nullptr) {
        document_->NextPage();
        return true;
    }
    // The document begins with the first page sent.
    document_ = parts_.makeDocument(*printer_, jobTitle_);
    if (document_ == nullptr) {
        failureReason_ = printer_->FailureReason();
        return false;
    }
    document_->DescribeJob(sources_);
    return true;
}

// Kept in UTF-8 for the document made at the first page; the file list is rebuilt, so a second
// call replaces the first.
void DocumentDevice::DescribeJob(const JobSources& sources) {
    sources_.title = TextAsUtf8(sources.title);
    sources_.tagged = sources.tagged;
    sources_.files.clear();
    for (const SourceFile& file : sources.files) {
        sources_.files.push_back({file.path, TextAsUtf8(file.name), TextAsUtf8(file.label)});
    }
}

bool DocumentDevice::EndJob() {
    // A document that could not be made failed in handing over its bytes.
    const bool made = document_ != nullptr && document_->Finish();
    // Omissions are kept, for TakeOmissions, only from a finished document; the document and
    // sources are dropped either way before the destination's job is ended.
    omissions_ = made ? document_->Omissions() : std::vector<std::string>{};
    document_.reset();
    sources_ = {};
    // The destination's job is ended only after the document finished; any failure reads the
    // reason and then abandons the job.
    const bool ended = made && printer_->EndJob();
    if (!ended) {
        failureReason_ = printer_->FailureReason();
        printer_->AbandonJob();
    }
    return ended;
}

void DocumentDevice::AbandonJob() {
    sources_ = {};
    if (printer_ == nullptr) {
        return;
    }
    document_.reset();
    printer_->AbandonJob();
}

bool DocumentDevice::Lost() {
    return printer_ != nullptr && printer_->Lost();
}

std::string DocumentDevice::FailureReason() {
    return failureReason_;
}

DocumentNavigation* DocumentDevice::Navigation() {
    return document_ == nullptr ? nullptr : document_->Navigation();
}

void DocumentDevice::BeginDrawing() {
    currentFont_ = 0;
    mode_ = 0;
}

FontHandle DocumentDevice::MakeFont(const std::string& face, int32_t size, int32_t style) {
    return fonts_.Make(face, size, style);
}

void DocumentDevice::UseFont(FontHandle font) {
    if (fonts_.Find(font) != nullptr) {
        currentFont_ = font;
    }
}

DocumentFont* DocumentDevice::CurrentFont() {
    return fonts_.Find(currentFont_ == 0 ? kStockSystemFont : currentFont_);
}

int32_t DocumentDevice::MeasureTextWidth(std::string_view text, TextEncoding encoding) {
    DocumentFont* font = CurrentFont();
    return font == nullptr ? 0 : font->Width(text, encoding);
}

int32_t DocumentDevice::MeasureTextHeight(std::string_view /*text*/, TextEncoding /*encoding*/) {
    DocumentFont* font = CurrentFont();
    return font == nullptr ? 0 : font->CellHeight();
}

int32_t DocumentDevice::DrawTextAt(int32_t x, int32_t y, std::string_view text, Color colour,
                                   TextEncoding encoding) {
    DocumentFont* font = text.empty() ? nullptr : CurrentFont();
    if (font == nullptr) {
        return x;
    }
    font->LayOut(text, 0, 0, encoding, layout_);
    const int32_t width = ClampedToInt32(std::lround(layout_.advance));
    // Text reaching past the limit at its start, end or top is not drawn, yet x plus the width is
    // still returned, so later text keeps its place.
    const bool onPaper = std::abs(static_cast<double>(x)) < kFarthestTextCoordinate &&
                         std::abs(static_cast<double>(x) + width) < kFarthestTextCoordinate &&
                         std::abs(static_cast<double>(y)) < kFarthestTextCoordinate;
    if (onPaper) {
        // Unless transparent mode is set, the text's cell is painted white first, so the glyphs
        // cover whatever lay beneath.
        if ((mode_ & DrawTransparent) == 0) {
            const PixelRect cell{x, y, width, font->CellHeight()};
            Paint({&cell, 1}, kWhite, false);
        }
        document_->ShowText(layout_, x, y, colour);
        // Rules use the unrounded baseline and advance, so they match the glyphs instead of the
        // rounded width.
        const double baseline = y + layout_.baseline;
        if (font->Underlined()) {
            DrawTextRule(font->Underline(), x, baseline, layout_.advance, colour);
        }
        if (font->StruckOut()) {
            DrawTextRule(font->StrikeOut(), x, baseline, layout_.advance, colour);
        }
    }
    return ClampedToInt32(int64_t{x} + width);
}

void DocumentDevice::DrawTextRule(const documents::TextRule& rule, double x, double baseline,
                                  double width, Color colour) {
    document_->FillArea({x, baseline + rule.top, width, rule.thickness}, colour);
}

// The origin is the printable area's corner, so the paper's corner sits at negative offsets: a
// printableLeft of 30 gives x = -30.
PixelRect DocumentDevice::PageBounds() const {
    const PageGeometry& page = printer_->Geometry();
    return {-page.printableLeft, -page.printableTop, page.PixelsFromPoints(page.paperWidthPoints),
            page.PixelsFromPoints(page.paperHeightPoints)};
}

// Clips each rectangle to the paper and drops those left with no width, then sends the rest in one
// call, or nothing when none remain.
void DocumentDevice::Paint(std::span<const PixelRect> rects, Color colour, bool invert) {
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

// A box that is a single pixel is painted plainly whatever the mode; otherwise outlined or
// inverted boxes go through BoxPixels, inverted ones flipping pixels.
void DocumentDevice::FillBox(int32_t x, int32_t y, int32_t width, int32_t height, Color colour) {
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

void DocumentDevice::DrawLine(int32_t x, int32_t y, int32_t width, int32_t height) {
    Paint(LinePixels(x, y, width, height, PageBounds()), 0, (mode_ & DrawInvert) != 0);
}

void DocumentDevice::ReleaseFonts() {
    fonts_.ReleaseAll();
}

void DocumentDevice::ShowMessageBox(const std::string& title, const std::string& text,
                                    const std::string& reason) {
    parts_.showMessageBox(title, text, reason);
}

}  // namespace lw::documents
