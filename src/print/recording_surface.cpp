/*
 * Implements the recording surface. Each operation goes through Record, which appends a
 * RecordedOperation stamped with the current page, and measurements and other answers are marked
 * as queries so that Lines leaves them out while Trace keeps them. Results come from
 * RecordingConfig: the failure flags decide each step, and through Succeeded they decide whether
 * FailureReason gives the configured reason, while the current font's metrics decide widths and
 * heights. A printer must be taken before StartPrinting sets page 1, and drawing needs
 * StartDrawing; after that the page counter moves only with NextPage. The navigation object
 * records through the same Record, so its lines carry the surface's current page.
 */
#include "print/recording_surface.h"

#include <cstdio>
#include <utility>

namespace lw {

namespace {

// A space goes before each part once the line holds text: Join({"UseFont", "3"}) gives "UseFont
// 3", and an empty first part adds no space.
std::string Join(std::initializer_list<std::string> parts) {
    std::string line;
    for (const std::string& part : parts) {
        if (!line.empty()) {
            line += ' ';
        }
        line += part;
    }
    return line;
}

// Bools passed here arrive as 0 or 1, so a success is recorded as "-> 1".
std::string Number(int64_t value) {
    return std::to_string(value);
}

}  // namespace

std::string ColorText(Color colour) {
    char text[16];
    // The cast prints the bits as unsigned: 0x00FFFFFF gives "#FFFFFF", and a value with its top
    // byte set prints eight digits.
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour));
    return text;
}

std::string QuotedText(std::string_view text) {
    std::string quoted = "\"";
    for (unsigned char byte : text) {
        // The backslash is escaped too, so every backslash in a recording starts an escape: a tab
        // gives \x09 and a backslash gives \x5C.
        if (byte < 0x20 || byte >= 0x7F || byte == '\\') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            quoted += escape;
        } else {
            quoted += static_cast<char>(byte);
        }
    }
    return quoted + "\"";
}

RecordingSurface::RecordingSurface(RecordingConfig config) : config_(config) {}

void RecordingSurface::Record(std::string text, bool query) {
    // The page is the one current when the call is made, not one passed in.
    operations_.push_back({page_, query, std::move(text)});
}

const FontMetrics& RecordingSurface::CurrentMetrics() const {
    auto found = fonts_.find(currentFont_);
    // Handle 0 (after StartDrawing or ReleaseFonts), kStockSystemFont, and any handle that was
    // released or never made all fall back to the stock metrics.
    return found == fonts_.end() ? config_.stockMetrics : found->second.metrics;
}

bool RecordingSurface::PageLeftOut() const {
    // Before StartPrinting, page_ is 0 and nothing counts as left out.
    return page_ > 0 && !IsPageChosen(config_.pages, page_);
}

bool RecordingSurface::Succeeded(bool succeeded) {
    // Each call overwrites the flag, so a later success makes FailureReason empty again.
    failed_ = !succeeded;
    return succeeded;
}

int32_t RecordingSurface::ChoosePrinter() {
    // Assigned rather than or-ed, so a cancelled dialog drops a printer taken earlier;
    // DefaultPrinter below can only add one.
    hasPrinter_ = Succeeded(!config_.chooseFails);
    Record(Join({"ChoosePrinter", "->", Number(hasPrinter_)}));
    return hasPrinter_;
}

int32_t RecordingSurface::DefaultPrinter() {
    const bool taken = Succeeded(!config_.defaultPrinterFails);
    hasPrinter_ = hasPrinter_ || taken;
    Record(Join({"DefaultPrinter", "->", Number(taken)}));
    return taken;
}

int32_t RecordingSurface::StartPrinting(const std::string& jobName) {
    const bool started = Succeeded(hasPrinter_ && !config_.startPrintingFails);
    Record(Join({"StartPrinting", QuotedText(jobName), "->", Number(started)}));
    if (started) {
        // A failed start leaves the page counter as it was.
        page_ = 1;
    }
    return started;
}

std::optional<DrawingTarget> RecordingSurface::PrinterOutput() {
    if (!hasPrinter_) {
        return std::nullopt;
    }
    // The 1 serves as the non-zero token that StartDrawing checks.
    return DrawingTarget{kPrinterTargetKind, 1};
}

int64_t RecordingSurface::StartDrawing(const std::optional<DrawingTarget>& target) {
    drawing_ = target.has_value() && target->deviceContext != 0 && !config_.startDrawingFails;
    // Font and encoding go back to their starting values on every StartDrawing, so text is
    // measured with the stock metrics until UseFont picks a font that was made.
    currentFont_ = 0;
    textEncoding_ = TextEncoding::Detect;
    Record(Join({"StartDrawing", "->", Number(drawing_)}));
    return drawing_;
}

int32_t RecordingSurface::PrintableWidth() {
    // Depends only on having a printer, not on drawing, and is not recorded.
    return hasPrinter_ ? config_.printableWidth : 0;
}

int32_t RecordingSurface::PrintableHeight() {
    return hasPrinter_ ? config_.printableHeight : 0;
}

FontHandle RecordingSurface::MakeFont(const std::string& face, int32_t size, int32_t style) {
    FontHandle handle = 0;
    if (!config_.makeFontFails) {
        // Handles count up from 1 and are not reused after ReleaseFonts, so 0 always means a
        // failed font. Only the FontBold bit picks the metrics: style 768 (bold and italic) gets
        // boldMetrics.
        handle = nextFont_++;
        const FontMetrics& metrics =
            (style & FontBold) != 0 ? config_.boldMetrics : config_.normalMetrics;
        fonts_[handle] = RecordedFont{face, size, style, metrics};
    }
    Record(Join({"MakeFont", QuotedText(face), Number(size), Number(style), "->", Number(handle)}));
    return handle;
}

void RecordingSurface::UseFont(FontHandle font) {
    // Handle 0 leaves the current font in place, but the call is still recorded.
    if (font != 0) {
        currentFont_ = font;
    }
    Record(Join({"UseFont", Number(font)}));
}

void RecordingSurface::SetDrawingMode(int32_t mode) {
    Record(Join({"SetDrawingMode", Number(mode)}));
}

void RecordingSurface::UseTextEncoding(TextEncoding encoding) {
    textEncoding_ = encoding;
    const char* names[] = {"detect", "utf-8", "8-bit"};
    // The name is picked by the enumerator's integer value.
    Record(Join({"UseTextEncoding", names[static_cast<int>(encoding)]}), true);
}

int32_t RecordingSurface::MeasureTextWidth(std::string_view text) {
    const int32_t width =
        drawing_ ? static_cast<int32_t>(text.size()) * CurrentMetrics().advance : 0;
    Record(Join({"MeasureTextWidth", QuotedText(text), "->", Number(width)}), true);
    return width;
}

int32_t RecordingSurface::MeasureTextHeight(std::string_view text) {
    const int32_t height = drawing_ && !text.empty() ? CurrentMetrics().cellHeight : 0;
    Record(Join({"MeasureTextHeight", QuotedText(text), "->", Number(height)}), true);
    return height;
}

int32_t RecordingSurface::DrawTextAt(int32_t x, int32_t y, std::string_view text,
                                     std::optional<Color> colour) {
    if (!drawing_) {
        // Gives 0, not x, when no drawing is in progress.
        return 0;
    }
    // The end is worked out before the left-out check, so layout on a left-out page advances just
    // as on a printed one: x 100 with "abc" at advance 10 gives 130 either way.
    const int32_t end = x + static_cast<int32_t>(text.size()) * CurrentMetrics().advance;
    if (PageLeftOut()) {
        return end;
    }
    std::string line = Join({"DrawTextAt", Number(x), Number(y), QuotedText(text),
                             colour ? ColorText(*colour) : "front"});
    if (textEncoding_ == TextEncoding::EightBit) {
        line += " 8-bit";
    }
    Record(std::move(line));
    return end;
}

void RecordingSurface::FillBox(int32_t x, int32_t y, int32_t width, int32_t height, Color colour) {
    if (drawing_ && !PageLeftOut()) {
        Record(Join(
            {"FillBox", Number(x), Number(y), Number(width), Number(height), ColorText(colour)}));
    }
}

void RecordingSurface::DrawLine(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (drawing_ && !PageLeftOut()) {
        Record(Join({"DrawLine", Number(x), Number(y), Number(width), Number(height)}));
    }
}

void RecordingSurface::NextPage() {
    // Needs only a printer, not a started job or drawing.
    if (!hasPrinter_) {
        return;
    }
    // The counter moves before recording, so the NextPage line carries the new page's number and
    // appears among that page's lines.
    ++page_;
    Record("NextPage");
}

void RecordingSurface::FinishDrawing() {
    drawing_ = false;
    Record("FinishDrawing");
}

bool RecordingSurface::FinishPrinting() {
    // A job that failed partway makes this fail, and through Succeeded FailureReason then gives
    // the configured reason. page_ is not reset, so PageCount still gives the pages counted.
    const bool finished = Succeeded(hasPrinter_ && !config_.finishPrintingFails && !JobFailed());
    Record(Join({"FinishPrinting", "->", Number(finished)}));
    return finished;
}

int32_t RecordingSurface::ShowMessage(const std::string& title, const std::string& text,
                                      const std::string& reason) {
    Record(Join({"ShowMessage", QuotedText(title), QuotedText(text)}));
    // The reason gets its own query line, so Lines shows only what the box shows.
    if (!reason.empty()) {
        Record(Join({"ShowMessage", "because", QuotedText(reason)}), true);
    }
    return 1;
}

std::string RecordingSurface::FailureReason() {
    return failed_ ? config_.failureReason : "";
}

std::string RecordingSurface::OutputFile() {
    return config_.outputFile;
}

bool RecordingSurface::JobFailed() {
    // With jobFailsOnPage 3, this is false on pages 1 and 2 and true from page 3 on; with 0 it is
    // never true.
    return config_.jobFailsOnPage > 0 && page_ >= config_.jobFailsOnPage;
}

DocumentNavigation* RecordingSurface::Navigation() {
    // Still available after FinishPrinting, because page_ never returns to 0.
    return config_.navigable && page_ > 0 ? &navigation_ : nullptr;
}

void RecordingSurface::RecordedNavigation::MarkLine(int32_t page, int32_t lineNumber, int32_t y) {
    // Navigation lines are stamped with the surface's current page; the page argument appears only
    // inside the text.
    surface_.Record(
        Join({"MarkLine", "page", Number(page), "line", Number(lineNumber), "y", Number(y)}), true);
}

void RecordingSurface::RecordedNavigation::NameLines(const std::string& prefix, int32_t firstLine,
                                                     int32_t lastLine) {
    surface_.Record(Join({"Names", QuotedText(prefix), Number(firstLine), Number(lastLine)}), true);
}

void RecordingSurface::RecordedNavigation::AddLink(int32_t page, const PageArea& area,
                                                   int32_t targetLine) {
    surface_.Record(
        Join({"Link", "page", Number(page), Number(area.x), Number(area.y), Number(area.width),
              Number(area.height), "->", "line", Number(targetLine)}),
        true);
}

int32_t RecordingSurface::RecordedNavigation::AddForwardLink(int32_t page, const PageArea& area) {
    // Stored rather than recorded. The number returned is the 1-based position, so the first link
    // is 1 and 0 never names a link.
    forwardLinks_.emplace_back(page, area);
    return static_cast<int32_t>(forwardLinks_.size());
}

void RecordingSurface::RecordedNavigation::SetForwardTarget(int32_t link, int32_t targetLine) {
    // Recorded as a link once it leads somewhere.
    if (link >= 1 && static_cast<size_t>(link) <= forwardLinks_.size() && targetLine != 0) {
        // Setting a target on the same link twice records two links.
        const auto& [page, area] = forwardLinks_[static_cast<size_t>(link - 1)];
        AddLink(page, area, targetLine);
    }
}

void RecordingSurface::RecordedNavigation::AddOutlineEntry(int32_t depth, const std::string& title,
                                                           TextEncoding encoding,
                                                           int32_t targetLine) {
    // Any encoding other than EightBit, including Detect, is labelled utf-8.
    surface_.Record(Join({"Outline", Number(depth), QuotedText(title),
                          encoding == TextEncoding::EightBit ? "8-bit" : "utf-8", "->", "line",
                          Number(targetLine)}),
                    true);
}

void RecordingSurface::RecordedNavigation::BeginSourceLine(std::string_view text,
                                                           TextEncoding encoding) {
    surface_.Record(Join({"SourceLine", QuotedText(text),
                          encoding == TextEncoding::EightBit ? "8-bit" : "utf-8"}),
                    true);
}

void RecordingSurface::RecordedNavigation::BeginLineText(int32_t page) {
    surface_.Record(Join({"LineText", "page", Number(page)}), true);
}

void RecordingSurface::RecordedNavigation::EndLineText() {
    surface_.Record("EndLineText", true);
}

void RecordingSurface::RecordedNavigation::SetLanguage(std::string_view tag) {
    surface_.Record(Join({"Language", QuotedText(tag)}), true);
}

void RecordingSurface::ReleaseFonts() {
    // nextFont_ is kept, so handles made after a release never repeat earlier ones.
    fonts_.clear();
    currentFont_ = 0;
    Record("ReleaseFonts");
}

std::vector<std::string> RecordingSurface::Lines(int32_t page) const {
    std::vector<std::string> lines;
    for (const RecordedOperation& operation : operations_) {
        // Page 0 selects everything, including operations made before StartPrinting, which are
        // stamped 0 and match no other page.
        if (!operation.query && (page == 0 || operation.page == page)) {
            lines.push_back(operation.text);
        }
    }
    return lines;
}

std::string RecordingSurface::Trace() const {
    std::string trace;
    for (const RecordedOperation& operation : operations_) {
        // Three spaces line drawing operations up with the " ? " that marks queries, as in "p1 ?
        // MeasureTextWidth" above "p1   DrawTextAt".
        trace += "p" + Number(operation.page) + (operation.query ? " ? " : "   ") + operation.text +
                 "\n";
    }
    return trace;
}

}  // namespace lw
