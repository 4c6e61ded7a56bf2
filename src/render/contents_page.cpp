/*
 * Draws a project's contents table: the title, a blank row, a header row, then one row for each
 * entry. Each entry's size, line count and first page are right-aligned in columns, or a status
 * note is drawn in their place. The words come from a table with one row per language, and the
 * columns are sized from their widest bold text. Every row goes through Pagination, which may
 * begin a new page. On a surface with navigation each printed entry gets a forward link, and the
 * link ids are returned in entry order.
 */
#include "render/contents_page.h"

#include <algorithm>
#include <string_view>

#include "render/page_frame.h"
#include "render/pagination.h"
#include "support/text.h"

namespace lw {

namespace {

// Latin-1 bytes, as the footer's words are.
struct ContentsWords {
    std::string_view language;
    std::string_view file;
    std::string_view size;
    std::string_view lines;
    std::string_view page;
    std::string_view notSource;
    std::string_view missing;
    std::string_view outsideFolder;
};

// The last row also serves every language that matches none of the others.
constexpr ContentsWords kContentsWords[] = {
    {"English", "File", "Size", "Lines", "Page", "not printed", "missing",
     "outside the project's folder"},
    {"Francais", "Fichier", "Taille", "Lignes", "Page", "non imprim\xE9", "manquant",
     "hors du dossier du projet"},
    {"Deutsch", "Datei",
     "Gr\xF6\xDF"
     "e",
     "Zeilen", "Seite", "nicht gedruckt", "fehlt",
     "au\xDF"
     "erhalb des Projektordners"},
    {"Spanish", "Archivo", "Tama\xF1o", "L\xEDneas", "P\xE1gina", "no impreso", "no encontrado",
     "fuera de la carpeta del proyecto"},
    {"", "File", "Size", "Lines", "Page", "not printed", "missing", "outside the project's folder"},
};

// Rows are tried in order and the first match wins; when none matches, the last row with its
// English words is used.
const ContentsWords& WordsFor(std::string_view language) {
    for (const ContentsWords& words : kContentsWords) {
        if (SameText(words.language, language)) {
            return words;
        }
    }
    return kContentsWords[std::size(kContentsWords) - 1];
}

// Printed entries show numbers instead of a note, so they get the empty text.
std::string_view StatusNote(const ContentsWords& words, ContentsEntry::Status status) {
    switch (status) {
        case ContentsEntry::Status::Printed:
            break;
        case ContentsEntry::Status::NotSource:
            return words.notSource;
        case ContentsEntry::Status::Missing:
            return words.missing;
        case ContentsEntry::Status::OutsideFolder:
            return words.outsideFolder;
    }
    // Also the result for any status value outside the cases above.
    return "";
}

// The texts of one row: the name at the left, then the numbers' columns,
// each ending at its right edge, or a note ending at the right.
struct RowTexts {
    std::string name;
    std::string size;
    std::string lines;
    std::string page;
    std::string note;
};

// The right edges of the columns, from the widest text of each.
struct Columns {
    int32_t nameLeft = 0;
    int32_t sizeRight = 0;
    int32_t linesRight = 0;
    int32_t pageRight = 0;
};

// `text` cut between characters, with "..." after it, to fit in `room`.
std::string Shortened(PrintSurface& surface, const std::string& text, int32_t room) {
    // Text that already fits is returned as it is, without the dots.
    if (surface.MeasureTextWidth(text) <= room) {
        return text;
    }
    size_t end = text.size();
    while (end > 0) {
        // Steps back to the previous character start, so a multi-byte UTF-8 character is never
        // split: from an end of 7, with a two-byte character at 5, the cut is made at 5.
        do {
            --end;
        } while (end > 0 && !IsCharacterStart(text, end, TextEncoding::Utf8));
        std::string cut = text.substr(0, end) + "...";
        if (surface.MeasureTextWidth(cut) <= room) {
            return cut;
        }
    }
    // When not even the first character fits with the dots, only the dots are returned, even if
    // they are wider than room.
    return "...";
}

}  // namespace

std::vector<int32_t> DrawContents(PrintContext& context, const std::string& title,
                                  const std::vector<ContentsEntry>& entries) {
    RunState& run = context.run;
    PrintSurface& surface = context.surface;
    const EditorPrefs& prefs = context.prefs;
    const ContentsWords& words = WordsFor(prefs.CurrentLanguage);
    const std::string_view unit = SizeUnit(prefs.CurrentLanguage);
    // Names, labels and numbers: each text is read on its own.
    surface.UseTextEncoding(TextEncoding::Detect);
    // With colouring off no colour is passed to DrawTextAt; with it on, all text takes the colour
    // of normal text.
    const std::optional<Color> colour =
        prefs.EnableColoring != 0 ? std::optional<Color>(prefs.tokenColors[TokenNormalText])
                                  : std::nullopt;

    std::vector<RowTexts> rows;
    // One more row than there are entries, for the header row.
    rows.reserve(entries.size() + 1);
    rows.push_back({std::string(words.file), std::string(words.size), std::string(words.lines),
                    std::string(words.page), ""});
    for (const ContentsEntry& entry : entries) {
        RowTexts row{entry.name, "", "", "", std::string(StatusNote(words, entry.status))};
        if (entry.status == ContentsEntry::Status::Printed) {
            // Numbers appear only for printed entries, and the size gets the language's unit
            // appended.
            row.size = IntegerText(entry.size) + std::string(unit);
            row.lines = IntegerText(entry.lines);
            row.page = IntegerText(entry.firstPage);
        }
        rows.push_back(std::move(row));
    }

    // The widest text of each column in the bold font, which is never narrower.
    surface.UseFont(run.boldFont);
    // Two spaces in the bold font serve as the gap between each pair of columns.
    const int32_t gap = surface.MeasureTextWidth("  ");
    int32_t sizeWidth = 0;
    int32_t linesWidth = 0;
    int32_t pageWidth = 0;
    for (const RowTexts& row : rows) {
        sizeWidth = std::max(sizeWidth, surface.MeasureTextWidth(row.size));
        linesWidth = std::max(linesWidth, surface.MeasureTextWidth(row.lines));
        pageWidth = std::max(pageWidth, surface.MeasureTextWidth(row.page));
    }
    Columns columns;
    columns.nameLeft = run.marginLeft;
    // With line numbers on, names are indented by the width of "99999" in the normal font.
    if (prefs.EnableLineNumbers != 0) {
        surface.UseFont(run.normalFont);
        columns.nameLeft += surface.MeasureTextWidth("99999");
    }
    // The columns are laid out from right to left. With pageWidth 4960, marginRight 200, a gap of
    // 40, a page column 100 wide and a lines column 150 wide, pageRight is 4720, linesRight is
    // 4580 and sizeRight is 4390.
    columns.pageRight = run.pageWidth - run.marginRight - gap;
    columns.linesRight = columns.pageRight - pageWidth - gap;
    columns.sizeRight = columns.linesRight - linesWidth - gap;
    // In rows without a note, the name must end before this point.
    const int32_t numbersLeft = columns.sizeRight - sizeWidth - gap;

    Pagination pagination(run, "", false);
    // Each row asks Pagination where it goes. After BeginNextPage the text encoding is set to
    // Detect again, so the rows on the new page also read each text on its own.
    const auto startRow = [&] {
        const RowPlacement placement = pagination.FirstRowOfLine();
        if (placement.beginsPage) {
            BeginNextPage(context);
            surface.UseTextEncoding(TextEncoding::Detect);
        }
        run.cursorX = columns.nameLeft;
        run.cursorY = placement.y;
    };

    surface.UseFont(run.boldFont);
    startRow();
    surface.DrawTextAt(columns.nameLeft, run.cursorY, title, colour);
    pagination.EndLine(true);
    // A blank row is made by starting a row and ending it without drawing anything.
    startRow();  // a blank row under the title
    pagination.EndLine(true);

    DocumentNavigation* navigation = surface.Navigation();
    std::vector<int32_t> links(entries.size(), 0);
    // Row 0 is the header, so row i shows entry i-1.
    for (size_t i = 0; i < rows.size(); ++i) {
        const RowTexts& row = rows[i];
        startRow();
        surface.UseFont(i == 0 ? run.boldFont : run.normalFont);
        const int32_t noteWidth = surface.MeasureTextWidth(row.note);
        // A row with a note lets its name run up to a gap before the note; otherwise the name
        // stops before the number columns.
        const int32_t nameRight =
            row.note.empty() ? numbersLeft : columns.pageRight - noteWidth - gap;
        const std::string name = Shortened(surface, row.name, nameRight - columns.nameLeft);
        surface.DrawTextAt(columns.nameLeft, run.cursorY, name, colour);
        // The note is right-aligned to the same edge as the page column. It is non-empty only when
        // the numbers are empty, so the two never share a row.
        const std::pair<const std::string*, int32_t> numbers[] = {
            {&row.size, columns.sizeRight},
            {&row.lines, columns.linesRight},
            {&row.page, columns.pageRight},
            {&row.note, columns.pageRight},
        };
        for (const auto& [text, right] : numbers) {
            if (!text->empty()) {
                surface.DrawTextAt(right - surface.MeasureTextWidth(*text), run.cursorY, *text,
                                   colour);
            }
        }
        // Only printed entries get a link, covering the row from the name to the page column.
        // Entries without a link keep 0 in links.
        if (i > 0 && navigation != nullptr &&
            entries[i - 1].status == ContentsEntry::Status::Printed) {
            links[i - 1] = navigation->AddForwardLink(
                run.pageNumber, {columns.nameLeft, run.cursorY,
                                 columns.pageRight - columns.nameLeft, run.rowHeight});
        }
        pagination.EndLine(true);
    }
    return links;
}

}  // namespace lw
