// Drawing the rows: where each begins, its line-number cell and band, and the
// tokens, wrapped or split at the right margin.
#include "render/row_render.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "navigation/listing_navigation.h"
#include "render/page_frame.h"
#include "render/pagination.h"
#include "settings/editor_prefs.h"
#include "support/tab_expanded_text.h"
#include "support/text.h"

namespace lw {

namespace {

int32_t WrapLimit(const RunState& run) {
    return run.pageWidth - run.marginRight;
}

FontHandle TokenFont(const PrintContext& context, int32_t type) {
    const bool bold = type == TokenBasicKeyword && context.prefs.EnableKeywordBolding != 0;
    return bold ? context.run.boldFont : context.run.normalFont;
}

// A token with tabs is made whole and measured at once up to this size;
// beyond it, only as far as its rows need.
constexpr size_t kLongestMadeWhole = 64 * 1024;

// The longest a character's bytes run: a look this far ahead tells where
// the character at a position ends.
constexpr size_t kLongestCharacter = 4;

// The printed text up to `end`, with enough after it to tell whether a
// character begins at `end`.
std::string_view TextAround(TabExpandedText& text, size_t end) {
    return text.Next(end + kLongestCharacter);
}

// End of the character that starts at `position`: a UTF-8 sequence stays whole.
size_t CharacterEnd(TabExpandedText& text, size_t position, TextEncoding encoding) {
    size_t end = position + 1;
    while (end < text.Size() && !IsCharacterStart(TextAround(text, end), end, encoding)) {
        ++end;
    }
    return end;
}

// A character boundary strictly between `low` and `high`, near their middle,
// or npos when there is none.
size_t BoundaryBetween(std::string_view text, size_t low, size_t high, TextEncoding encoding) {
    const size_t middle = low + (high - low) / 2;
    size_t back = middle;
    while (back > low && !IsCharacterStart(text, back, encoding)) {
        --back;
    }
    if (back > low) {
        return back;
    }
    size_t forward = middle + 1;
    while (forward < high && !IsCharacterStart(text, forward, encoding)) {
        ++forward;
    }
    return forward < high ? forward : std::string_view::npos;
}

// End of the longest prefix of `text`, cut between characters, whose width is
// at most `room`; always at least one character. Prefixes of doubling length
// are measured first, so a huge token costs little more than the part that
// fits, in time and in the printed text made of its tabs.
size_t PrefixWithin(PrintSurface& surface, TabExpandedText& text, int32_t room,
                    TextEncoding encoding) {
    size_t fits = CharacterEnd(text, 0, encoding);
    size_t tooWide = std::string_view::npos;
    while (tooWide == std::string_view::npos && fits < text.Size()) {
        size_t probe = std::min(text.Size(), fits * 2);
        while (probe < text.Size() && !IsCharacterStart(TextAround(text, probe), probe, encoding)) {
            ++probe;
        }
        if (surface.MeasureTextWidth(text.Next(probe)) <= room) {
            fits = probe;
        } else {
            tooWide = probe;
        }
    }
    if (tooWide == std::string_view::npos) {
        return fits;
    }
    const std::string_view around = TextAround(text, tooWide);
    for (size_t middle;
         (middle = BoundaryBetween(around, fits, tooWide, encoding)) != std::string_view::npos;) {
        if (surface.MeasureTextWidth(around.substr(0, middle)) <= room) {
            fits = middle;
        } else {
            tooWide = middle;
        }
    }
    return fits;
}

// The width of `text` when it fits in `room`; otherwise just more than `room`,
// found without measuring the whole of a huge token.
int32_t WidthWithin(PrintSurface& surface, TabExpandedText& text, int32_t room,
                    TextEncoding encoding) {
    return PrefixWithin(surface, text, room, encoding) < text.Size()
               ? room + 1
               : surface.MeasureTextWidth(text.Next(text.Size()));
}

// Draws a piece of the line's own text at the cursor, as the line's for a
// document that knows which text belongs to which line.
void DrawLineText(PrintContext& context, std::string_view text, Color colour) {
    RunState& run = context.run;
    if (context.navigation != nullptr) {
        context.navigation->BeginLineText(run.pageNumber);
    }
    context.surface.DrawTextAt(run.cursorX, run.cursorY, text, colour);
    if (context.navigation != nullptr) {
        context.navigation->EndLineText();
    }
}

}  // namespace

void StartRow(PrintContext& context, RowPlacement row, int32_t showNumber) {
    RunState& run = context.run;
    if (row.beginsPage) {
        BeginNextPage(context);
    }
    run.cursorX = run.marginLeft;
    run.cursorY = row.y;
    DrawLineNumberCell(context, showNumber);
}

void FillRowBackground(PrintContext& context) {
    RunState& run = context.run;
    const EditorPrefs& prefs = context.prefs;
    Color colour;
    if (run.lineNumber == context.options.cursorLine) {
        colour = prefs.CurrentLineColor;
    } else if (run.inProcedure != 0) {
        colour = prefs.ProcedureBackColor;
    } else {
        return;
    }
    const int32_t width = run.pageWidth - run.cursorX - run.marginRight - 8;
    if (width > 0) {  // past the margin's end there is no band left to paint
        context.surface.FillBox(run.cursorX + 4, run.cursorY, width, run.rowHeight, colour);
    }
}

void DrawLineNumberCell(PrintContext& context, int32_t showNumber) {
    RunState& run = context.run;
    PrintSurface& surface = context.surface;
    if (context.prefs.EnableLineNumbers != 0) {
        surface.UseFont(run.normalFont);
        run.cursorX += surface.MeasureTextWidth("99999");
        if (showNumber != 0) {
            const std::string number = IntegerText(run.lineNumber);
            surface.DrawTextAt(run.cursorX - surface.MeasureTextWidth(number), run.cursorY, number,
                               context.prefs.LineNumberColor);
        }
    }
    FillRowBackground(context);
}

int32_t DrawToken(PrintContext& context, const char* token, int32_t length, int32_t type) {
    RunState& run = context.run;
    PrintSurface& surface = context.surface;
    // Nothing drawn from now on could reach the job.
    if (surface.JobFailed()) {
        return 0;
    }
    if (type < 0 || type >= kTokenTypeCount) {
        type = TokenNormalText;
    }
    std::string_view text;
    if (token != nullptr && length > 0) {
        const void* nul = std::memchr(token, 0, static_cast<size_t>(length));
        text = std::string_view(token, nul == nullptr ? static_cast<size_t>(length)
                                                      : static_cast<const char*>(nul) - token);
    }

    if (text.starts_with("Procedure")) {
        run.inProcedure = 1;
    }
    FillRowBackground(context);

    // The source's bytes are read as the whole file's encoding, so no piece
    // of a split token is ever read differently from the rest of its line.
    const TextEncoding encoding = context.sourceEncoding;
    const FontHandle font = TokenFont(context, type);
    surface.UseFont(font);
    surface.UseTextEncoding(encoding);
    // Tabs print as spaces, made as far as the rows need them.
    TabExpandedText rest(text, std::min(context.prefs.TabLength, kLongestTab));
    // A token read in place, or a short one, is measured whole; a huge one
    // made of tabs only as far as it can fit on the row.
    const bool measuredWhole = rest.InPlace() || rest.Size() <= kLongestMadeWhole;
    const auto tokenWidth = [&] {
        return measuredWhole ? surface.MeasureTextWidth(rest.Next(rest.Size()))
                             : WidthWithin(surface, rest, run.pageWidth - run.cursorX, encoding);
    };
    int32_t width = tokenWidth();
    // Set once the token begins a row of its own: from there on, a piece that
    // does not fit is cut, never moved to yet another row.
    bool freshRow = false;
    if (type != TokenComment && int64_t{run.cursorX} + width > WrapLimit(run)) {
        StartRow(context, ContinuationRow(run), 0);
        freshRow = true;
    }
    surface.UseFont(font);
    surface.UseTextEncoding(encoding);
    if (freshRow && !measuredWhole) {
        width = tokenWidth();  // against the room of its new row
    }

    const Color colour = context.prefs.EnableColoring != 0 ? context.prefs.tokenColors[type] : 0;
    // Nothing is printed past the page's edge: a token too wide for what is
    // left of its row is split, and the part that fits before the wrap limit
    // is drawn on each row.
    while (int64_t{run.cursorX} + width > run.pageWidth) {
        const int32_t room = WrapLimit(run) - run.cursorX;
        size_t end = room > 0 || freshRow ? PrefixWithin(surface, rest, room, encoding) : 0;
        // A comment after a token that ended in or near the right margin may
        // have no room for even its first character: it begins the next row.
        if (!freshRow && end > 0 && surface.MeasureTextWidth(rest.Next(end)) > room) {
            end = 0;
        }
        if (end == rest.Size()) {
            break;  // a single character wider than the room still takes this row
        }
        if (end > 0) {
            DrawLineText(context, rest.Next(end), colour);
            rest.Skip(end);
        }
        StartRow(context, ContinuationRow(run), 0);
        if (surface.JobFailed()) {
            return 0;  // a token over many pages stops at the first page lost
        }
        freshRow = true;
        surface.UseFont(font);
        surface.UseTextEncoding(encoding);
        width = WidthWithin(surface, rest, run.pageWidth - run.cursorX, encoding);
    }
    DrawLineText(context, rest.Next(rest.Size()), colour);
    if (context.navigation != nullptr) {
        // A token split over rows is known by its last piece.
        context.navigation->Token(
            text, type, {run.pageNumber, {run.cursorX, run.cursorY, width, run.rowHeight}});
    }

    if (text.starts_with("EndProcedure")) {
        run.inProcedure = 0;
    }
    run.cursorX += width;
    return 0;
}

}  // namespace lw
