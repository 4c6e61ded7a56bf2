/*
 * Runs command-line tools through a shell and turns their output into values the tests can check:
 * page text, words with their boxes, fonts, colours and metadata from poppler's tools, problems
 * from qpdf, and pixels from the PPM files that pdftoppm writes. Text and word extraction read
 * PdfAsDrawn's retagged copy, written beside the PDF. Each rendering writes a PPM beside the PDF,
 * and that file is read and removed at once. PdfTextColours and PageImage both put red in the low
 * byte, so their colours can be compared directly.
 */
#include "harness/poppler.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace lw::test {

// Only standard output is read, so a command whose errors matter adds 2>&1, as QpdfProblems does;
// a command ended by a signal gives exit code -1.
CommandResult RunCommand(const std::string& commandLine) {
    CommandResult result;
    FILE* pipe = popen(commandLine.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    size_t count = 0;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        result.output.append(buffer, count);
    }
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lw-output-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer itself, so pattern ends up as the new folder's
    // path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TemporaryFolder::Entries() const {
    return FolderEntries(path_);
}

std::vector<std::string> FolderEntries(const std::string& path) {
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be read gives an empty list, not an exception; sorting gives the names
    // a fixed order to compare against.
    for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string PdfInfoValue(const std::string& pdf, const std::string& key) {
    std::istringstream lines(RunCommand("pdfinfo '" + pdf + "'").output);
    std::string line;
    while (std::getline(lines, line)) {
        // The key must start the line; pdfinfo pads its values to a column, so "Pages:          1"
        // gives "1", and a key that is absent gives an empty string.
        if (line.rfind(key + ":", 0) == 0) {
            const size_t value = line.find_first_not_of(' ', key.size() + 1);
            return value == std::string::npos ? "" : line.substr(value);
        }
    }
    return {};
}

std::string PdfPageSize(const std::string& pdf) {
    return PdfInfoValue(pdf, "Page size");
}

std::string PdfAsDrawn(const std::string& pdf) {
    // The tags are renamed in a copy whose streams are plain, keeping every
    // length and offset; poppler takes an actual text only from a span.
    const std::string drawn = pdf + ".drawn.pdf";
    // The copy is written again on each call and left beside the PDF; its path is returned even
    // when qpdf fails.
    RunCommand("qpdf --qdf --object-streams=disable '" + pdf + "' '" + drawn +
               "' && sed -i -e 's#/Span <</MCID #/Line <</MCID #g' "
               "-e 's#/Span <</ActualText ()>>#/Hide <</ActualText ()>>#g' '" +
               drawn + "'");
    return drawn;
}

std::string PdfPageText(const std::string& pdf, int page) {
    const std::string number = std::to_string(page);
    return RunCommand("pdftotext -layout -enc UTF-8 -f " + number + " -l " + number + " '" +
                      PdfAsDrawn(pdf) + "' -")
        .output;
}

std::string PdfCopiedText(const std::string& pdf) {
    // This reads the PDF itself, not the drawn copy, so the actual texts of its spans count, as
    // they do when text is copied. The "0" prefix turns a missing page count into 0 instead of an
    // exception.
    const int pages = std::stoi("0" + PdfInfoValue(pdf, "Pages"));
    std::string copied;
    for (int page = 1; page <= pages; ++page) {
        const std::string number = std::to_string(page);
        std::string text = RunCommand("pdftotext -raw -nopgbrk -enc UTF-8 -f " + number + " -l " +
                                      number + " '" + pdf + "' -")
                               .output;
        // One line end is dropped from each page and no page break is added, so the pages join
        // directly.
        if (text.ends_with('\n')) {
            text.pop_back();
        }
        copied += text;
    }
    return copied;
}

std::vector<int> PdfFooterPageNumbers(const std::string& pdf) {
    std::vector<int> numbers;
    const int pages = std::stoi("0" + PdfInfoValue(pdf, "Pages"));
    const std::regex footer("- Page ([0-9]+) -");
    for (int page = 1; page <= pages; ++page) {
        const std::string text = PdfPageText(pdf, page);
        std::smatch match;
        // There is one entry per page, with 0 where the page has no footer.
        numbers.push_back(std::regex_search(text, match, footer) ? std::stoi(match[1]) : 0);
    }
    return numbers;
}

std::vector<PdfFont> PdfFonts(const std::string& pdf, int first, int last) {
    std::istringstream lines(RunCommand("pdffonts -f " + std::to_string(first) + " -l " +
                                        std::to_string(last) + " '" + pdf + "'")
                                 .output);
    std::vector<PdfFont> fonts;
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        if (++lineNumber <= 2) {
            continue;  // the heading and its rule
        }
        std::istringstream words(line);
        std::vector<std::string> columns;
        for (std::string word; words >> word;) {
            columns.push_back(word);
        }
        if (columns.size() < 6) {
            continue;
        }
        PdfFont font;
        font.name = columns[0];
        const size_t plus = font.name.find('+');
        // A subset's name starts with a six-letter tag and +, which are dropped, so
        // ABCDEF+NimbusMonoPS-Regular gives NimbusMonoPS-Regular.
        font.subset = plus == 6;
        if (font.subset) {
            font.name = font.name.substr(plus + 1);
        }
        // Columns are counted from the end because the type can take several words; the last two
        // are the object number and generation. In "ABCDEF+X CID Type 0C Identity-H yes yes yes 5
        // 0" (10 words), emb is word 5, uni is word 7, and the type is words 1 to 3.
        font.embedded = columns[columns.size() - 5] == "yes";
        font.unicode = columns[columns.size() - 3] == "yes";
        for (size_t column = 1; column + 6 < columns.size(); ++column) {
            font.type += (column > 1 ? " " : "") + columns[column];
        }
        fonts.push_back(font);
    }
    return fonts;
}

namespace {

// The value of attribute `name` in the tag that begins at `tag`.
double Attribute(const std::string& html, size_t tag, const std::string& name) {
    const size_t at = html.find(" " + name + "=\"", tag);
    // stod reads the number and stops at the closing quote; an attribute that is not found gives
    // 0.
    return at == std::string::npos ? 0 : std::stod(html.substr(at + name.size() + 3));
}

std::string UnescapedHtml(std::string text) {
    // &amp; comes last, so &amp;lt; becomes &lt; and not <.
    const std::pair<std::string, std::string> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
        for (size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + character.size())) {
            text.replace(at, entity.size(), character);
        }
    }
    return text;
}

}  // namespace

std::vector<PdfWord> PdfPageWords(const std::string& pdf, int page) {
    const std::string number = std::to_string(page);
    const std::string html = RunCommand("pdftotext -bbox -enc UTF-8 -f " + number + " -l " +
                                        number + " '" + PdfAsDrawn(pdf) + "' -")
                                 .output;
    std::vector<PdfWord> words;
    for (size_t tag = html.find("<word "); tag != std::string::npos;
         tag = html.find("<word ", tag + 1)) {
        const size_t textStart = html.find('>', tag) + 1;
        const size_t textEnd = html.find("</word>", textStart);
        words.push_back({UnescapedHtml(html.substr(textStart, textEnd - textStart)),
                         Attribute(html, tag, "xMin"), Attribute(html, tag, "yMin"),
                         Attribute(html, tag, "xMax"), Attribute(html, tag, "yMax")});
    }
    return words;
}

std::vector<uint32_t> PdfTextColours(const std::string& pdf) {
    const std::string xml = RunCommand("pdftohtml -xml -i -q -stdout '" + pdf + "'").output;
    const std::regex colour("<fontspec [^>]* color=\"#([0-9a-fA-F]{6})\"");
    std::vector<uint32_t> colours;
    for (auto match = std::sregex_iterator(xml.begin(), xml.end(), colour);
         match != std::sregex_iterator(); ++match) {
        const uint32_t rgb = static_cast<uint32_t>(std::stoul((*match)[1], nullptr, 16));
        // Red and blue are swapped so that red sits in the low byte, as in PageImage::At: #FF0000
        // gives 0x0000FF.
        colours.push_back((rgb >> 16) | (rgb & 0x00FF00) | (rgb & 0xFF) << 16);
    }
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    return colours;
}

PageRaster RenderPage(const std::string& pdf, int page, int dpi) {
    const std::string prefix = pdf + ".page";
    const std::string number = std::to_string(page);
    RunCommand("pdftoppm -r " + std::to_string(dpi) + " -singlefile -f " + number + " -l " +
               number + " '" + pdf + "' '" + prefix + "'");
    std::istringstream image(ReadWholeFile(prefix + ".ppm"));
    std::filesystem::remove(prefix + ".ppm");
    PageRaster raster;
    std::string magic;
    int maximum = 0;
    image >> magic >> raster.width >> raster.height >> maximum;
    // This consumes the single whitespace byte between the header and the pixel data.
    image.get();
    // A missing PPM reads as empty, fails this check and throws.
    if (magic != "P6" || maximum != 255) {
        throw std::runtime_error("pdftoppm gave no image of " + pdf);
    }
    // The pixels are three bytes each, row after row, starting with the top row.
    raster.rgb.resize(static_cast<size_t>(raster.width) * static_cast<size_t>(raster.height) * 3);
    image.read(reinterpret_cast<char*>(raster.rgb.data()),
               static_cast<std::streamsize>(raster.rgb.size()));
    return raster;
}

std::string QpdfProblems(const std::string& pdf) {
    // qpdf exits with 0 when all is well, 3 with warnings, 2 with errors.
    const CommandResult check = RunCommand("qpdf --check '" + pdf + "' 2>&1");
    // Any exit code other than 0 returns qpdf's messages, so an empty result means neither errors
    // nor warnings.
    return check.exitCode == 0 ? "" : check.output;
}

PageImage::PageImage(const std::string& pdf, int page, int left, int top, int width, int height)
    : left_(left), top_(top) {
    const std::string prefix = pdf + ".region";
    const std::string number = std::to_string(page);
    // At 600 dpi without anti-aliasing each pixel is a plain colour; -x, -y, -W and -H crop in
    // pixels at that resolution. left_ and top_ are kept so that At takes page pixel coordinates.
    RunCommand("pdftoppm -r 600 -aa no -aaVector no -singlefile -f " + number + " -l " + number +
               " -x " + std::to_string(left) + " -y " + std::to_string(top) + " -W " +
               std::to_string(width) + " -H " + std::to_string(height) + " '" + pdf + "' '" +
               prefix + "'");
    std::istringstream image(ReadWholeFile(prefix + ".ppm"));
    std::filesystem::remove(prefix + ".ppm");
    std::string magic;
    int maximum = 0;
    image >> magic >> width_ >> height_ >> maximum;
    image.get();
    if (magic != "P6" || maximum != 255) {
        throw std::runtime_error("pdftoppm gave no image of " + pdf);
    }
    rgb_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3);
    image.read(reinterpret_cast<char*>(rgb_.data()), static_cast<std::streamsize>(rgb_.size()));
}

uint32_t PageImage::At(int x, int y) const {
    const int column = x - left_;
    const int row = y - top_;
    if (column < 0 || row < 0 || column >= width_ || row >= height_) {
        throw std::out_of_range("pixel outside the rendered region");
    }
    const size_t offset =
        (static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(column)) * 3;
    // Red is in the low byte: white is 0xFFFFFF and pure red is 0x0000FF.
    return uint32_t{rgb_[offset]} | uint32_t{rgb_[offset + 1]} << 8 |
           uint32_t{rgb_[offset + 2]} << 16;
}

std::vector<std::pair<int, int>> PageImage::InkedPixels() const {
    std::vector<std::pair<int, int>> inked;
    for (int row = 0; row < height_; ++row) {
        for (int column = 0; column < width_; ++column) {
            // Collects every pixel that is not pure white, row by row, in page pixel coordinates.
            if (At(left_ + column, top_ + row) != 0xFFFFFF) {
                inked.emplace_back(left_ + column, top_ + row);
            }
        }
    }
    return inked;
}

}  // namespace lw::test
