// Reading printed documents back with poppler's command-line tools, and the
// small process and folder helpers the output tests share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lw::test {

struct CommandResult {
    int exitCode = -1;
    std::string output;  // standard output
};

// Runs a shell command line; standard error goes to the test's own.
CommandResult RunCommand(const std::string& commandLine);

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // The names of the entries in the folder, sorted.
    std::vector<std::string> Entries() const;

  private:
    std::string path_;
};

// The names of the entries in a folder, sorted; none when it cannot be read.
std::vector<std::string> FolderEntries(const std::string& path);

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);

// A copy of `pdf` (beside it, named after it) whose text reads as its glyphs
// are drawn: the actual texts of the listing's lines and of its artifacts,
// which copying takes in their place, are turned off. Poppler's readings of
// where each word is drawn use it.
std::string PdfAsDrawn(const std::string& pdf);

// A value of `pdfinfo`, e.g. "Pages" or "Title"; empty when missing.
std::string PdfInfoValue(const std::string& pdf, const std::string& key);
// The page size in points as pdfinfo reports it, e.g. "595.276 x 841.89 pts (A4)".
std::string PdfPageSize(const std::string& pdf);
// The text of one page in reading order, lines kept.
std::string PdfPageText(const std::string& pdf, int page);
// What a reader copies from every page: each page's text as poppler takes
// it, without the line end it ends a page's last line with, the pages joined
// as they come, as viewers built on poppler join them.
std::string PdfCopiedText(const std::string& pdf);
// The page number in the listing's footer ("- Page N -") on each page of a
// PDF; 0 for a page without one.
std::vector<int> PdfFooterPageNumbers(const std::string& pdf);
struct PdfFont {
    std::string name;  // subset prefix removed
    std::string type;  // as pdffonts names it, e.g. "CID TrueType"
    bool embedded = false;
    bool subset = false;
    bool unicode = false;  // with a ToUnicode map
};
// The fonts used on pages first to last.
std::vector<PdfFont> PdfFonts(const std::string& pdf, int first, int last);

// A word of a page as pdftotext finds it, with its box in points.
struct PdfWord {
    std::string text;
    double left = 0, top = 0, right = 0, bottom = 0;
};
// The words of one page in reading order.
std::vector<PdfWord> PdfPageWords(const std::string& pdf, int page);

// The colours of the text on all pages as poppler reads them (pdftohtml's
// <fontspec> entries, one for each font, size and colour of text), each
// once, as 0x00BBGGRR, in ascending order.
std::vector<uint32_t> PdfTextColours(const std::string& pdf);

// A page rendered as poppler shows it, anti-aliased, at `dpi`; RGB bytes.
struct PageRaster {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};
PageRaster RenderPage(const std::string& pdf, int page, int dpi);

// What `qpdf --check` of the file when it finds anything wrong; empty
// when it finds nothing.
std::string QpdfProblems(const std::string& pdf);

// Pixels of one page rendered at 600 pixels per inch without anti-aliasing,
// so that one device pixel of the printer is one pixel here.
class PageImage {
  public:
    // The region with its top-left corner at (left, top) of the page.
    PageImage(const std::string& pdf, int page, int left, int top, int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // 0x00BBGGRR at (x, y) of the page (not of the region).
    uint32_t At(int x, int y) const;
    // The page coordinates of the pixels within the region that are not white.
    std::vector<std::pair<int, int>> InkedPixels() const;

  private:
    int left_, top_, width_ = 0, height_ = 0;
    std::vector<uint8_t> rgb_;
};

}  // namespace lw::test
