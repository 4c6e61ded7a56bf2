// The print run: set-up and its failure messages, then the lines of the file
// printed row by row where the pagination places them.
#include "app/print_run.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "app/output_conflict.h"
#include "navigation/listing_navigation.h"
#include "render/page_frame.h"
#include "render/pagination.h"
#include "render/row_render.h"
#include "render/token_callback.h"
#include "settings/language_tag.h"
#include "support/text.h"
#include "support/text_encoding.h"

namespace lw {

namespace {

// Its measured height in the bold font is the height of every row.
constexpr char kRowSample[] = "^/\\|_[({})]123456789aApPqQgG";

// Margins beyond any page are cut to this, so that the page arithmetic can
// never overflow; such a margin still leaves no room on the page.
constexpr int32_t kLargestMargin = 1 << 24;

// The IDE's font style flags have the print surface's values, so the editor's
// style goes to MakeFont as it is, whatever other flags it holds.
static_assert(kEditorFontBold == FontBold && kEditorFontItalic == FontItalic);

void ApplyDefaultMargins(RunState& run) {
    const int32_t defaults[] = {10, 10, 2 * run.rowHeight, 2 * run.rowHeight};
    int32_t* margins[] = {&run.marginLeft, &run.marginRight, &run.marginTop, &run.marginBottom};
    for (int i = 0; i < 4; ++i) {
        if (*margins[i] < 0) {
            *margins[i] = defaults[i];
        }
        *margins[i] = std::min(*margins[i], kLargestMargin);
    }
}

bool IsSelected(const Options& options, int32_t lineNumber) {
    return options.selectionFirst == options.selectionLast ||
           (options.selectionFirst <= lineNumber && lineNumber < options.selectionLast);
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string JobName(std::string_view path) {
    std::string_view name = FileNamePart(path);
    const size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot + 1 < name.size()) {
        name = name.substr(0, dot);
    }
    return std::string(name);
}

// Each selected line from a row of its own, where the pagination places it.
// A job that can no longer be completed (a write failed) is not laid out any
// further: FinishPrinting then says why.
void PrintLines(PrintContext& context, HighlighterFunction highlighter) {
    RunState& run = context.run;
    ListingNavigation* navigation = context.navigation;
    ActivePrintContext activeContext(context);
    Pagination pagination(run, context.source.Markers, context.options.pageBreaks != 0);
    bool firstLine = true;
    while (AtEnd(context.sourceFile) == 0 && !context.surface.JobFailed()) {
        std::string lineText = ReadLine(context.sourceFile);
        // A byte-order mark says how the file is encoded; it is no part of
        // the first line's text, for the highlighter nor for the names read.
        if (firstLine && lineText.starts_with(kByteOrderMark)) {
            lineText.erase(0, kByteOrderMark.size());
        }
        firstLine = false;
        const bool printed = IsSelected(context.options, run.lineNumber);
        if (printed) {
            // Each tab prints as TabLength spaces, made only as the row is
            // drawn (a line of tabs would otherwise take many times its size);
            // the highlighter reads a tab as it reads a space. Without a
            // length the tabs vanish, joining what stood on either side.
            if (context.prefs.TabLength <= 0) {
                std::erase(lineText, '\t');
            }
            StartRow(context, pagination.FirstRowOfLine(), 1);
            if (navigation != nullptr) {
                navigation->BeginLine(run.pageNumber, run.lineNumber, run.cursorY, lineText);
            }
            highlighter(lineText.c_str(), static_cast<int>(lineText.size()), DrawTokenCallback, 1);
            if (navigation != nullptr) {
                navigation->EndLine();
            }
        }
        pagination.EndLine(printed);
        run.lineNumber = static_cast<int32_t>(static_cast<uint32_t>(run.lineNumber) + 1);
    }
}

int32_t PrintingFontSize(int32_t editorFontSize, float magnification) {
    // The default rounding mode rounds halves to the even neighbour.
    const double size = std::nearbyint(static_cast<double>(editorFontSize) * double{magnification});
    if (std::isnan(size)) {
        return 0;
    }
    return static_cast<int32_t>(std::clamp<double>(size, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

std::optional<RunOutcome> TakePrinter(PrintContext& context,
                                      const std::vector<std::string>& pathsRead) {
    PrintSurface& surface = context.surface;
    if (context.options.useRequester != 0) {
        if (surface.ChoosePrinter() == 0) {
            // A cancelled dialog ends quietly; one that could not be shown,
            // or whose choice cannot be had, is a failure like any other.
            const std::string reason = surface.FailureReason();
            if (reason.empty()) {
                return RunOutcome::Cancelled;
            }
            surface.ShowMessage(kMessageTitle, "ChoosePrinter() failed !", reason);
            return RunOutcome::Failed;
        }
    } else if (surface.DefaultPrinter() == 0) {
        surface.ShowMessage(kMessageTitle, "DefaultPrinter() failed !", surface.FailureReason());
        return RunOutcome::Failed;
    }
    const std::string output = surface.OutputFile();
    for (const std::string& path : pathsRead) {
        if (const std::string conflict = OutputConflict(output, path, context.preferencesPath);
            !conflict.empty()) {
            surface.ShowMessage(kMessageTitle,
                                "OUTPUT(\"" + output + "\") refused ! (" + conflict + ")", "");
            return RunOutcome::Failed;
        }
    }
    return std::nullopt;
}

bool BeginJob(PrintContext& context, const std::string& jobName) {
    RunState& run = context.run;
    PrintSurface& surface = context.surface;
    const EditorPrefs& prefs = context.prefs;
    const int32_t size = PrintingFontSize(prefs.EditorFontSize, context.options.magnification);
    run.normalFont = surface.MakeFont(prefs.EditorFontName, size, prefs.EditorFontStyle);
    run.boldFont = surface.MakeFont(prefs.EditorFontName, size, prefs.EditorFontStyle | FontBold);

    if (surface.StartPrinting(jobName) == 0) {
        surface.ShowMessage(kMessageTitle, "StartPrinting(\"" + jobName + "\") failed !",
                            surface.FailureReason());
        return false;
    }
    if (surface.StartDrawing(surface.PrinterOutput()) == 0) {
        surface.ShowMessage(kMessageTitle, "StartDrawing(PrinterOutput()) failed !", "");
        surface.FinishPrinting();
        return false;
    }

    surface.UseFont(run.boldFont);
    surface.SetDrawingMode(DrawTransparent);
    run.lineNumber = 1;
    run.rowHeight = surface.MeasureTextHeight(kRowSample);
    run.pageNumber = 1;
    run.pageWidth = surface.PrintableWidth();
    run.pageHeight = surface.PrintableHeight();
    ApplyDefaultMargins(run);
    return true;
}

RunOutcome FinishJob(PrintContext& context) {
    PrintSurface& surface = context.surface;
    surface.FinishDrawing();
    if (!surface.FinishPrinting()) {
        surface.ShowMessage(kMessageTitle, "FinishPrinting() failed !", surface.FailureReason());
        return RunOutcome::Failed;
    }
    return RunOutcome::Finished;
}

RunOutcome PrintSource(const std::string& path, PrintContext& context,
                       HighlighterFunction highlighter) {
    PrintSurface& surface = context.surface;
    const ReaderHandle sourceFile = ReadFile(path);
    if (sourceFile == 0) {
        surface.ShowMessage(kMessageTitle, "ReadFile(\"" + path + "\") failed !",
                            WhyFileCannotBeRead(path));
        return RunOutcome::Failed;
    }
    struct CloseOnReturn {
        ReaderHandle file;
        ~CloseOnReturn() { CloseReader(file); }
    } closeOnReturn{sourceFile};

    if (const std::optional<RunOutcome> ended = TakePrinter(context, {path})) {
        return *ended;
    }
    // Named as the listing is titled: standard input's copy is "stdin". A
    // document that can carry the file is titled by its whole name.
    const std::string name(FileNamePart(context.options.fileName));
    surface.DescribeJob({name, {{path, name, name}}, context.options.tagged});
    if (!BeginJob(context, JobName(context.options.fileName))) {
        return RunOutcome::Failed;
    }

    context.sourceFile = sourceFile;
    context.sourceEncoding = SourceTextEncoding(path);
    DrawPageStart(context);

    std::optional<ListingNavigation> navigation;
    if (DocumentNavigation* document = surface.Navigation()) {
        navigation.emplace(*document, context.source.Markers, context.sourceEncoding,
                           context.prefs.TabLength);
        document->SetLanguage(LanguageTag(context.prefs.CurrentLanguage));
    }
    context.navigation = navigation ? &*navigation : nullptr;
    struct ForgetNavigationOnReturn {
        PrintContext& context;
        ~ForgetNavigationOnReturn() { context.navigation = nullptr; }
    } forgetNavigation{context};

    PrintLines(context, highlighter);

    if (navigation) {
        navigation->Finish();
    }
    return FinishJob(context);
}

}  // namespace lw
