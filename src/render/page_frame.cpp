/*
 * Draws the fixed parts of a page. DrawPageFrame fills the area inside the margins, writes the
 * title row with either the full path or only its file part, adds an optional build count, rules
 * the top margin, and paints the line-number column and the right-margin strip. DrawPageFooter
 * writes the file size, a centred page label and the date, worded by the preferred language.
 * DrawPageStart runs the frame and then the footer; BeginNextPage counts the page and moves the
 * surface on before doing the same.
 */
#include "render/page_frame.h"

#include <string>
#include <string_view>

#include "support/text.h"

namespace lw {

namespace {

// One row of footer wording per language; the views refer to string literals, so a returned row
// stays valid for the life of the program.
struct FooterWords {
    std::string_view language;
    std::string_view sizeUnit;
    std::string_view pageLabel;
    std::string_view dateMask;
};

// The last row also serves every language that matches none of the others.
constexpr FooterWords kFooterWords[] = {
    {"English", " bytes", "- Page ", "%yyyy-%mm-%dd %hh:%ii:%ss"},
    {"Francais", " octets", "- Page ", "%dd/%mm/%yyyy %hh:%ii:%ss"},
    {"Deutsch", " bytes", "- Seite ", "%dd.%mm.%yyyy %hh:%ii:%ss"},
    {"Spanish", " octetos", "- P\xE1gina ", "%yyyy-%mm-%dd %hh:%ii:%ss"},
    {"", " bytes", "- Page ", "%yyyy-%mm-%dd %hh:%ii:%ss"},
};

// Returns the first row whose language matches. When none matches, the last row is used, so an
// unlisted language gets " bytes", "- Page " and a year-first date.
const FooterWords& WordsFor(std::string_view language) {
    for (const FooterWords& words : kFooterWords) {
        if (SameText(words.language, language)) {
            return words;
        }
    }
    return kFooterWords[std::size(kFooterWords) - 1];
}

// The file part of the path: after the last backslash or slash, without a
// leading double quote, and ending before the next double quote.
std::string FilePartTitle(std::string_view path) {
    std::string_view part = FileNamePart(path);
    if (!part.empty() && part.front() == '"') {
        part.remove_prefix(1);
    }
    // If there is no closing quote, find gives npos and substr keeps the rest; for example,
    // `"a.pb"` becomes `a.pb`, and `"a.pb` also becomes `a.pb`.
    return std::string(part.substr(0, part.find('"')));
}

}  // namespace

std::string_view SizeUnit(std::string_view language) {
    return WordsFor(language).sizeUnit;
}

void DrawPageFrame(PrintContext& context) {
    RunState& run = context.run;
    PrintSurface& surface = context.surface;
    const EditorPrefs& prefs = context.prefs;
    // This is the width between the side margins, shared by the background fill and the top rule.
    const int32_t areaWidth = run.pageWidth - run.marginLeft - run.marginRight;

    surface.FillBox(run.marginLeft, run.marginTop, areaWidth,
                    run.pageHeight - run.marginTop - run.marginBottom, prefs.BackgroundColor);
    surface.UseFont(run.normalFont);
    // Names, labels and numbers: each text is read on its own.
    surface.UseTextEncoding(TextEncoding::Detect);

    // The title row lies one row height above the top margin, inside the margin itself.
    const int32_t titleY = run.marginTop - run.rowHeight;
    const std::string title = prefs.DisplayFullPath != 0 ? context.options.fileName
                                                         : FilePartTitle(context.options.fileName);
    surface.DrawTextAt(run.marginLeft, titleY, title, std::nullopt);

    if (!context.source.EnableBuildCount.empty()) {
        const std::string build = "Build #" + context.source.EnableBuildCount;
        // The build text is right-aligned so that its right edge sits on the right margin. It is
        // measured in the normal font selected just above.
        surface.DrawTextAt(run.pageWidth - run.marginRight - surface.MeasureTextWidth(build),
                           titleY, build, std::nullopt);
    }

    surface.DrawLine(run.marginLeft, run.marginTop, areaWidth, 0);

    const int32_t columnTop = run.marginTop + run.rowHeight;
    // The column begins one row below the top rule and ends one row above the bottom margin.
    const int32_t columnHeight =
        run.pageHeight - run.marginTop - run.marginBottom - 2 * run.rowHeight;
    if (prefs.EnableLineNumbers != 0) {
        // It is as wide as the "99999" cell that DrawLineNumberCell reserves, so numbers of up to
        // five digits fit inside the band.
        surface.FillBox(run.marginLeft, columnTop, surface.MeasureTextWidth("99999"), columnHeight,
                        prefs.LineNumberBackColor);
    }
    surface.FillBox(run.pageWidth - run.marginRight, columnTop, 1, columnHeight,
                    prefs.LineNumberBackColor);
}

void DrawPageFooter(PrintContext& context, int64_t fileLength) {
    RunState& run = context.run;
    PrintSurface& surface = context.surface;
    const FooterWords& words = WordsFor(context.prefs.CurrentLanguage);
    // Footer text sits 10 units below the bottom rule.
    const int32_t textY = run.pageHeight - run.marginBottom + 10;

    surface.UseFont(run.normalFont);
    // Names, labels and numbers: each text is read on its own.
    surface.UseTextEncoding(TextEncoding::Detect);
    surface.DrawTextAt(run.marginLeft, textY, IntegerText(fileLength) + std::string(words.sizeUnit),
                       std::nullopt);

    const std::string pageText = std::string(words.pageLabel) + IntegerText(run.pageNumber) + " -";
    // The page label is centred on the whole page width, not on the area between the margins.
    surface.DrawTextAt((run.pageWidth - surface.MeasureTextWidth(pageText)) / 2, textY, pageText,
                       std::nullopt);

    const std::string dateText = DateText(words.dateMask, context.currentDate());
    surface.DrawTextAt(run.pageWidth - run.marginRight - surface.MeasureTextWidth(dateText), textY,
                       dateText, std::nullopt);

    surface.DrawLine(run.marginLeft, run.pageHeight - run.marginBottom,
                     run.pageWidth - run.marginLeft - run.marginRight, 0);
}

void DrawPageStart(PrintContext& context) {
    DrawPageFrame(context);
    // The length is asked for again at each page start, not cached.
    DrawPageFooter(context, FileLength(context.sourceFile));
    context.surface.UseFont(context.run.normalFont);
}

void BeginNextPage(PrintContext& context) {
    // The number is counted before the frame is drawn, so the footer shows the new page's number.
    context.run.pageNumber += 1;
    context.surface.NextPage();
    context.surface.UseFont(context.run.boldFont);
    DrawPageStart(context);
}

}  // namespace lw
