/*
 * Supplies the token callbacks that stand in for the highlighter, and RunFixture's steps. SetUp
 * makes a private folder and resets the shared wordTypes and wholeLineType, which would otherwise
 * carry over between tests. WriteSource records sourcePath. Print then builds a fresh
 * RecordingSurface and a context from the fixture's settings with FixedClock. Texts, RowTexts and
 * Only filter that surface's recorded lines for assertions.
 */
#include "harness/run_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "harness/portable_process.h"

namespace lw::test {

namespace {

// As the highlighter reads a line: a tab is white space as a space is.
bool IsSpace(char byte) {
    return byte == ' ' || byte == '\t';
}

}  // namespace

void ScriptedHighlighter(const char* text, int length, TokenCallback callback, int) {
    int start = 0;
    // Example: "If x ;c" gives "If", " ", "x", " " with their table types, then ";c" as one
    // comment token. A ';' ends a run of other bytes, so "a;b" gives "a" and then the comment
    // ";b".
    while (start < length) {
        if (text[start] == ';') {
            callback(text + start, length - start, TokenComment);
            return;
        }
        const bool space = IsSpace(text[start]);
        int end = start + 1;
        while (end < length && IsSpace(text[end]) == space && (space || text[end] != ';')) {
            ++end;
        }
        const std::string word(text + start, static_cast<size_t>(end - start));
        const auto found = wordTypes.find(word);
        callback(text + start, end - start, found == wordTypes.end() ? 0 : found->second);
        start = end;
    }
}

void WholeLineHighlighter(const char* text, int length, TokenCallback callback, int) {
    callback(text, length, wholeLineType);
}

void SilentHighlighter(const char*, int, TokenCallback, int) {}

DateValue FixedClock() {
    return DateFromFields(2026, 12, 6, 2, 5, 9);
}

void RunFixture::SetUp() {
    folder = MakePrivateFolder("lw-run-").string();
    wordTypes.clear();
    wholeLineType = 0;
    config.boldMetrics = FontMetrics{12, 20};
    run.marginLeft = run.marginRight = run.marginTop = run.marginBottom = -1;
}

void RunFixture::TearDown() {
    std::filesystem::remove_all(folder);
}

std::string RunFixture::WriteSource(const std::string& content, const std::string& name) {
    sourcePath = folder + "/" + name;
    std::ofstream(sourcePath, std::ios::binary) << content;
    return sourcePath;
}

RunOutcome RunFixture::Print(HighlighterFunction highlighter) {
    surface = std::make_unique<RecordingSurface>(config);
    options.fileName = sourcePath;
    // PrintSource works on the copy, so `run` keeps what the test set and finalRun shows what the
    // run changed.
    finalRun = run;
    PrintContext context{finalRun, prefs, options, source, *surface, FixedClock};
    context.preferencesPath = preferencesPath;
    const RunOutcome outcome = PrintSource(sourcePath, context, highlighter);
    CloseAllReaders();
    return outcome;
}

std::vector<std::string> RunFixture::Texts(int32_t page, bool withColour) const {
    std::vector<std::string> texts;
    for (const std::string& line : surface->Lines(page)) {
        // The rfind(..., 0) call is a prefix test. The 11 characters dropped are "DrawTextAt ".
        if (line.rfind("DrawTextAt ", 0) != 0) {
            continue;
        }
        std::string text = line.substr(11);
        if (!withColour) {
            // Without colour, the last space-separated field is cut. Example: "5 40 Foo 0x0"
            // becomes "5 40 Foo".
            text = text.substr(0, text.rfind(' '));
        }
        texts.push_back(text);
    }
    return texts;
}

std::vector<std::string> RunFixture::RowTexts(int32_t page, bool withColour) const {
    std::vector<std::string> rows;
    for (const std::string& text : Texts(page, withColour)) {
        // The y value is the second field. Rows at the title's and footer's y (20 and 870) are
        // left out.
        const int32_t y = std::stoi(text.substr(text.find(' ') + 1));
        if (y != 20 && y != 870) {
            rows.push_back(text);
        }
    }
    return rows;
}

std::vector<std::string> RunFixture::Only(const std::string& operation, int32_t page) const {
    std::vector<std::string> lines;
    for (const std::string& line : surface->Lines(page)) {
        if (line.rfind(operation, 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::string NumberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        char line[16];
        // Example: i = 7 gives "L007\n". From 1000 on, the number takes four digits, which still
        // fits the buffer.
        std::snprintf(line, sizeof line, "L%03d\n", i);
        text += line;
    }
    return text;
}

}  // namespace lw::test
