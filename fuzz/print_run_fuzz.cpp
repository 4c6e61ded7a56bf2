// The whole print run on the recording surface, with the real highlighter, a
// source file and settings taken from the input.
//
// Input: a header of kHeaderSize bytes (missing bytes read as 0), then the
// source file's bytes.
//   0      switches: 1 line numbers, 2 page breaks, 4 keyword bolding,
//          8 colouring, 16 full path in the title, 32 selection given,
//          64 cursor line given, 128 footer in German instead of English
//   1      tab length, signed
//   2, 3   advance of the normal and of the bold font, 0 to 31
//   4      cell height of both fonts (the row height), 0 to 63
//   5-6    printable width, 0 to 4095 (little-endian)
//   7-8    printable height, 0 to 8191
//   9-12   margins left, right, top, bottom: signed; -128 a margin beyond
//          any page, other negatives the default, else four times the value
//   13, 14 selection's first and last line, signed
//   15     cursor line
// The source's own settings lines (markers, build count) are read from it as
// the program does.
//
// Properties:
// - Every byte of every selected line is drawn exactly once, but for a
//   byte-order mark that begins the file: the token texts drawn while the
//   highlighter works on a line make up the line after tab replacement.
//   Token texts are told apart by being drawn inside the token callback in a
//   colour; the furniture of a page begun inside a line (title, build count,
//   footer) is drawn in the front colour, without one.
// - No page is empty: each page holds a row that a line began or a token text
//   drawn on it, so the page count is at most the number of rows plus one.
// - When the page has room for its furniture ("roomy" below), nothing is drawn
//   outside it. A text is placed by its top-left corner and the recording
//   knows each font's advance, so what is checkable exactly is: every text
//   starts inside the page; a token text also ends by the right edge (the
//   renderer splits tokens so that nothing passes it); every row lies between
//   the top and bottom rules; boxes and lines lie wholly inside. How far the
//   page furniture's texts reach to the right and below is not checked: a
//   title is as long as the path.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/print_run.h"
#include "fuzz_support.h"
#include "highlight/syntax_highlight.h"
#include "print/recording_surface.h"
#include "settings/editor_prefs.h"
#include "settings/options.h"
#include "settings/run_state.h"
#include "settings/source_settings.h"
#include "support/line_reader.h"

namespace {

using lw::fuzz::Check;

constexpr size_t kHeaderSize = 16;

struct Header {
    uint8_t bytes[kHeaderSize] = {};

    bool Switch(int bit) const { return (bytes[0] & bit) != 0; }
    int32_t Signed(size_t at) const { return static_cast<int8_t>(bytes[at]); }
    int32_t Word(size_t at) const { return bytes[at] | bytes[at + 1] << 8; }
    int32_t Margin(size_t at) const {
        const int32_t value = Signed(at);
        if (value == -128) {
            return INT32_MAX;
        }
        return value < 0 ? -1 : 4 * value;
    }
};

struct DrawnText {
    int32_t page;
    int32_t x;
    int32_t y;
    int32_t width;
    std::string text;
    enum Kind { Furniture, LineNumber, Token } kind;
};

struct DrawnBox {
    int32_t x, y, width, height;
    bool line;  // DrawLine: from (x, y) to (x + width, y + height), end point left out
};

// What the run gives for navigating: each line marked once, in order, on a
// page printed; every link on a page printed, leading to a line marked.
void CheckNavigation(const lw::RecordingSurface& recording) {
    std::vector<int64_t> marked;
    std::vector<int64_t> targets;
    for (const lw::RecordedOperation& operation : recording.Operations()) {
        long long page = 0, line = 0, y = 0, x = 0, width = 0, height = 0;
        if (std::sscanf(operation.text.c_str(), "MarkLine page %lld line %lld y %lld", &page, &line,
                        &y) == 3) {
            Check(marked.empty() || line > marked.back(), "lines are marked once, in order");
            Check(page >= 1 && page <= recording.PageCount(), "a line is marked on a page printed");
            marked.push_back(line);
        } else if (std::sscanf(operation.text.c_str(),
                               "Link page %lld %lld %lld %lld %lld -> line %lld", &page, &x, &y,
                               &width, &height, &line) == 6) {
            Check(page >= 1 && page <= recording.PageCount(), "a link is on a page printed");
            targets.push_back(line);
        }
    }
    for (const int64_t target : targets) {
        Check(std::binary_search(marked.begin(), marked.end(), target),
              "a link leads to a line marked");
    }
}

// Set while the highlighter's token callback draws.
bool drawingToken = false;

// The recording surface, also keeping what was drawn where, in which font's
// advance, and which page a row began on.
class CheckingSurface : public lw::RecordingSurface {
  public:
    explicit CheckingSurface(const lw::RecordingConfig& config)
        : RecordingSurface(config), config_(config) {}

    lw::FontHandle MakeFont(const std::string& face, int32_t size, int32_t style) override {
        const lw::FontHandle font = RecordingSurface::MakeFont(face, size, style);
        bold_.resize(static_cast<size_t>(font) + 1);
        bold_[static_cast<size_t>(font)] = (style & lw::FontBold) != 0;
        return font;
    }
    void UseFont(lw::FontHandle font) override {
        RecordingSurface::UseFont(font);
        if (font != 0) {
            font_ = font;
        }
    }
    int32_t DrawTextAt(int32_t x, int32_t y, std::string_view text,
                       std::optional<lw::Color> colour) override {
        const int32_t advance = bold_.at(static_cast<size_t>(font_))
                                    ? config_.boldMetrics.advance
                                    : config_.normalMetrics.advance;
        const DrawnText::Kind kind = !colour        ? DrawnText::Furniture
                                     : drawingToken ? DrawnText::Token
                                                    : DrawnText::LineNumber;
        texts.push_back({PageCount(), x, y, static_cast<int32_t>(text.size()) * advance,
                         std::string(text), kind});
        return RecordingSurface::DrawTextAt(x, y, text, colour);
    }
    void FillBox(int32_t x, int32_t y, int32_t width, int32_t height, lw::Color colour) override {
        boxes.push_back({x, y, width, height, false});
        RecordingSurface::FillBox(x, y, width, height, colour);
    }
    void DrawLine(int32_t x, int32_t y, int32_t width, int32_t height) override {
        boxes.push_back({x, y, width, height, true});
        RecordingSurface::DrawLine(x, y, width, height);
    }

    std::vector<DrawnText> texts;
    std::vector<DrawnBox> boxes;

  private:
    lw::RecordingConfig config_;
    std::vector<bool> bold_ = {false};
    lw::FontHandle font_ = 0;
};

// What the highlighter saw of one run: what the token callback drew for each
// line, and the page each line began on. Kept only for the input at hand, so
// that the run frees what it allocates (else libFuzzer runs every input a
// second time to look for a leak).
struct LineRecord {
    CheckingSurface& surface;
    TokenCallback drawToken = nullptr;
    std::vector<std::string> drawnLines;
    std::vector<int32_t> linePages;
};
LineRecord* lineRecord = nullptr;

int DrawAndCollect(const char* token, int length, int type) {
    const std::vector<DrawnText>& texts = lineRecord->surface.texts;
    const size_t textsBefore = texts.size();
    drawingToken = true;
    const int result = lineRecord->drawToken(token, length, type);
    drawingToken = false;
    for (size_t i = textsBefore; i < texts.size(); ++i) {
        if (texts[i].kind == DrawnText::Token) {
            lineRecord->drawnLines.back() += texts[i].text;
        }
    }
    return result;
}

// The real highlighter, with every token drawn through DrawAndCollect.
void CollectingHighlighter(const char* text, int length, TokenCallback callback, int mode) {
    lineRecord->drawToken = callback;
    lineRecord->drawnLines.emplace_back();
    lineRecord->linePages.push_back(lineRecord->surface.PageCount());
    SyntaxHighlight(text, length, DrawAndCollect, mode);
}

// The selected lines of `source` as the run should print them: a tab is as
// many spaces as the tab length says, up to the longest tab.
std::vector<std::string> ExpectedLines(std::string_view source, const lw::Options& options,
                                       int32_t tabLength) {
    std::vector<std::string> lines;
    int64_t number = 1;
    for (const lw::fuzz::SplitLine& line : lw::fuzz::SplitLines(source)) {
        if (options.selectionFirst == options.selectionLast ||
            (options.selectionFirst <= number && number < options.selectionLast)) {
            // A byte-order mark that begins the file is no part of line 1.
            std::string_view text = line.text;
            constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
            if (number == 1 && text.starts_with(kByteOrderMark)) {
                text.remove_prefix(kByteOrderMark.size());
            }
            std::string expanded;
            for (const char c : text) {
                if (c == '\t') {
                    expanded.append(static_cast<size_t>(std::clamp(tabLength, 0, lw::kLongestTab)),
                                    ' ');
                } else {
                    expanded += c;
                }
            }
            lines.push_back(std::move(expanded));
        }
        ++number;
    }
    return lines;
}

void CheckEveryPageHoldsARow(const CheckingSurface& drawn, const std::vector<int32_t>& linePages) {
    std::set<int32_t> pagesWithRows(linePages.begin(), linePages.end());
    for (const DrawnText& text : drawn.texts) {
        if (text.kind == DrawnText::Token) {
            pagesWithRows.insert(text.page);
        }
    }
    for (int32_t page = 2; page <= drawn.PageCount(); ++page) {
        Check(pagesWithRows.count(page) == 1, "every page after the first holds a row");
    }
}

// The page is roomy when the margins leave a row between the title and the
// footer and room for a character on every row, the title and footer start
// inside the page, the right-margin line lies inside, and the page's
// right-aligned and centred texts fit between the margins. (The title and the
// file size start at the left margin, whatever their width.)
bool IsRoomy(const CheckingSurface& drawn, const lw::RunState& run,
             const lw::RecordingConfig& config, bool lineNumbers) {
    const int64_t rowHeight = run.rowHeight;
    const int64_t widest = std::max(config.normalMetrics.advance, config.boldMetrics.advance);
    const int64_t numberColumn = lineNumbers ? 5 * int64_t{config.normalMetrics.advance} : 0;
    const int64_t between = int64_t{run.pageWidth} - run.marginLeft - run.marginRight;
    if (rowHeight < 1 || config.normalMetrics.advance < 1 || config.boldMetrics.advance < 1 ||
        run.marginRight < 1 || run.marginBottom < 11 || run.marginTop < rowHeight ||
        int64_t{run.marginTop} + run.marginBottom + 2 * rowHeight > run.pageHeight ||
        numberColumn + widest > between) {
        return false;
    }
    for (const DrawnText& text : drawn.texts) {
        const bool leftAligned = text.x == run.marginLeft;
        if (text.kind == DrawnText::Furniture && !leftAligned && text.width > between) {
            return false;
        }
    }
    return true;
}

void CheckInsideThePage(const CheckingSurface& drawn, const lw::RunState& run, int32_t rowStart) {
    const int64_t width = run.pageWidth;
    const int64_t height = run.pageHeight;
    for (const DrawnText& text : drawn.texts) {
        Check(text.x >= 0 && text.x < width && text.y >= 0 && text.y < height,
              "every text starts inside the page");
        if (text.kind == DrawnText::Furniture) {
            continue;
        }
        Check(text.y >= int64_t{run.marginTop} + run.rowHeight &&
                  int64_t{text.y} + run.rowHeight <= height - run.marginBottom,
              "every row lies between the top and bottom rules");
        if (text.kind == DrawnText::Token) {
            Check(text.x >= rowStart, "no token text starts left of its row");
            Check(int64_t{text.x} + text.width <= width, "no token text passes the right edge");
        }
    }
    for (const DrawnBox& box : drawn.boxes) {
        const int64_t right = int64_t{box.x} + box.width;
        const int64_t bottom = int64_t{box.y} + box.height;
        Check(box.width >= 0 && box.height >= 0, "boxes and lines extend right and down");
        Check(box.x >= 0 && box.y >= 0 && right <= width && bottom <= height,
              "boxes and lines lie inside the page");
        Check(!box.line || (box.x < width && box.y < height), "lines start inside the page");
    }
}

lw::DateValue FixedClock() {
    return lw::DateFromFields(2026, 12, 6, 2, 5, 9);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Header header;
    const size_t headerBytes = std::min(size, kHeaderSize);
    std::memcpy(header.bytes, data, headerBytes);
    const std::string_view source(reinterpret_cast<const char*>(data) + headerBytes,
                                  size - headerBytes);
    const std::string& path = lw::fuzz::ScratchFile::Write(source);

    lw::RecordingConfig config;
    config.normalMetrics = {header.bytes[2] % 32, header.bytes[4] % 64};
    config.boldMetrics = {header.bytes[3] % 32, header.bytes[4] % 64};
    config.printableWidth = header.Word(5) % 4096;
    config.printableHeight = header.Word(7) % 8192;
    config.navigable = true;

    lw::EditorPrefs prefs;
    prefs.EnableLineNumbers = header.Switch(1);
    prefs.EnableKeywordBolding = header.Switch(4);
    prefs.EnableColoring = header.Switch(8);
    prefs.DisplayFullPath = header.Switch(16);
    prefs.CurrentLanguage = header.Switch(128) ? "Deutsch" : "English";
    prefs.TabLength = header.Signed(1);

    lw::Options options;
    options.fileName = path;
    options.magnification = 1.0f;
    options.pageBreaks = header.Switch(2);
    if (header.Switch(32)) {
        options.selectionFirst = header.Signed(13);
        options.selectionLast = header.Signed(14);
    }
    options.cursorLine = header.Switch(64) ? header.bytes[15] : 0;

    lw::RunState run;
    run.marginLeft = header.Margin(9);
    run.marginRight = header.Margin(10);
    run.marginTop = header.Margin(11);
    run.marginBottom = header.Margin(12);

    lw::SourceSettings settings;
    lw::ReadSourceSettings(path, settings);

    CheckingSurface recording(config);
    LineRecord record{recording, nullptr, {}, {}};
    lineRecord = &record;
    lw::PrintContext context{run, prefs, options, settings, recording, FixedClock};
    const lw::RunOutcome outcome = lw::PrintSource(path, context, CollectingHighlighter);
    lw::CloseAllReaders();
    lineRecord = nullptr;

    Check(outcome == lw::RunOutcome::Finished, "the run finishes");
    Check(record.drawnLines == ExpectedLines(source, options, prefs.TabLength),
          "every byte of every selected line is drawn exactly once");
    CheckEveryPageHoldsARow(recording, record.linePages);
    CheckNavigation(recording);
    if (IsRoomy(recording, run, config, prefs.EnableLineNumbers != 0)) {
        const int32_t rowStart =
            run.marginLeft + (prefs.EnableLineNumbers != 0 ? 5 * config.normalMetrics.advance : 0);
        CheckInsideThePage(recording, run, rowStart);
    }
    return 0;
}
