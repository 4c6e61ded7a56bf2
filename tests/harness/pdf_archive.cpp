/*
 * Answers questions about a PDF by running pdfdetach, pdfinfo, qpdf and jq through RunCommand and
 * picking lines out of their output. ArchiveRuleBreaches builds its list from four checks in turn:
 * the jq rules over qpdf's JSON, the bytes of the file's header and end, pdffonts over every page,
 * and the longest string in each page's content streams. qpdf decodes those streams before
 * LongestString scans them.
 */
#include "harness/pdf_archive.h"

#include <algorithm>
#include <sstream>

#include "harness/poppler.h"

namespace lw::test {

namespace {

// The longest string, in bytes, that the archive rules allow in a content stream.
constexpr size_t kLongestString = 32767;

// Blank lines are dropped, so a command that prints nothing gives an empty list.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The length in bytes of the longest string in a content stream: literal
// strings, with their escapes counted as the byte each stands for, and
// hexadecimal strings.
size_t LongestString(const std::string& content) {
    size_t longest = 0;
    for (size_t i = 0; i < content.size(); ++i) {
        // A literal string: balanced inner parentheses belong to it, and the inner loop leaves i
        // on its closing parenthesis or at the end of the content.
        if (content[i] == '(') {
            size_t length = 0;
            int depth = 1;
            for (++i; i < content.size() && depth > 0; ++i) {
                const char c = content[i];
                // A backslash and what follows it count as one byte; up to two more octal digits
                // are skipped, so \101 counts 1, as \n does.
                if (c == '\\') {
                    ++i;
                    for (int digits = 0;
                         digits < 2 && i + 1 < content.size() && content[i] >= '0' &&
                         content[i] <= '7' && content[i + 1] >= '0' && content[i + 1] <= '7';
                         ++digits) {
                        ++i;
                    }
                } else if (c == '(') {
                    ++depth;
                } else if (c == ')' && --depth == 0) {
                    break;
                }
                ++length;
            }
            longest = std::max(longest, length);
        } else if (content[i] == '<' && i + 1 < content.size() && content[i + 1] != '<') {
            const size_t end = content.find('>', i);
            const size_t digits = std::count_if(
                content.begin() + static_cast<std::ptrdiff_t>(i),
                content.begin() + static_cast<std::ptrdiff_t>(std::min(end, content.size())),
                [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
            longest = std::max(longest, (digits + 1) / 2);
            i = end == std::string::npos ? content.size() : end;
        } else if (content[i] == '<') {
            ++i;
        }
    }
    return longest;
}

}  // namespace

std::vector<std::string> PdfAttachmentNames(const std::string& pdf) {
    std::vector<std::string> names;
    for (const std::string& line : Lines(RunCommand("pdfdetach -list '" + pdf + "'").output)) {
        const size_t colon = line.find(": ");
        // The heading that counts the files is left out; every other line carries a name after its
        // number and ': '.
        if (colon != std::string::npos && line.find(" embedded files") == std::string::npos) {
            names.push_back(line.substr(colon + 2));
        }
    }
    return names;
}

std::string PdfAttachment(const std::string& pdf, int index) {
    // pdfdetach saves the attachment to a file beside the PDF, which is read back and then
    // removed.
    const std::string saved = pdf + ".attachment";
    RunCommand("pdfdetach -save " + std::to_string(index) + " -o '" + saved + "' '" + pdf + "'");
    std::string bytes = ReadWholeFile(saved);
    std::remove(saved.c_str());
    return bytes;
}

std::string PdfXmp(const std::string& pdf) {
    return RunCommand("pdfinfo -meta '" + pdf + "'").output;
}

std::string PdfObject(const std::string& pdf, const std::string& object) {
    return RunCommand("qpdf --show-object=" + object + " '" + pdf + "'").output;
}

std::vector<std::string> ArchiveRuleBreaches(const std::string& pdf) {
    std::vector<std::string> breaches =
        Lines(RunCommand("qpdf --json --json-stream-data=none '" + pdf + "' | jq -r -f '" +
                         LW_SOURCE_DIR "/tests/harness/archive_rules.jq'")
                  .output);
    // The header, with a comment of bytes beyond ASCII that marks the file as
    // binary, and nothing after the last end-of-file marker but a line end.
    const std::string bytes = ReadWholeFile(pdf);
    // The second line starts just after the first line end; it must be % followed by four bytes of
    // 128 or above.
    const size_t comment = bytes.find('\n') + 1;
    if (!bytes.starts_with("%PDF-1.") || bytes.size() < comment + 5 || bytes[comment] != '%' ||
        std::any_of(bytes.begin() + static_cast<std::ptrdiff_t>(comment) + 1,
                    bytes.begin() + static_cast<std::ptrdiff_t>(comment) + 5,
                    [](char c) { return static_cast<unsigned char>(c) < 128; })) {
        breaches.push_back("no header with a binary comment");
    }
    const size_t end = bytes.rfind("%%EOF");
    // Only a line end may follow the last %%EOF: nothing, a single \n or \r (six bytes from the
    // marker on), or \r\n (seven).
    if (end == std::string::npos || (bytes.size() - end > 6 && bytes.substr(end) != "%%EOF\r\n") ||
        (bytes.size() - end == 6 && bytes.back() != '\n' && bytes.back() != '\r')) {
        breaches.push_back("data after the end-of-file marker");
    }
    const int pages = std::stoi(PdfInfoValue(pdf, "Pages"));
    for (const PdfFont& font : PdfFonts(pdf, 1, pages)) {
        if (!font.embedded || !font.unicode) {
            breaches.push_back("a font not embedded or without its text: " + font.name);
        }
    }
    const std::string contents =
        RunCommand("qpdf --json --json-key=pages '" + pdf + "' | jq -r '.pages[].contents[]'")
            .output;
    for (const std::string& reference : Lines(contents)) {
        // jq prints each reference as "5 0 R"; the object number is the part before the first
        // space.
        const std::string object = reference.substr(0, reference.find(' '));
        const std::string content =
            RunCommand("qpdf --show-object=" + object + " --filtered-stream-data '" + pdf + "'")
                .output;
        if (LongestString(content) > kLongestString) {
            breaches.push_back("a string longer than 32767 bytes in content " + object);
        }
    }
    return breaches;
}

}  // namespace lw::test
