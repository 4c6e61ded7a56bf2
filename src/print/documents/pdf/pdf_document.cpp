#include "print/documents/pdf/pdf_document.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <system_error>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "print/documents/pdf/background_compressor.h"
#include "print/documents/pdf/content_stream.h"
#include "print/documents/pdf/deflate_compressor.h"
#include "print/documents/pdf/document_description.h"
#include "print/documents/pdf/embedded_font.h"
#include "print/documents/pdf/ink_bounds.h"
#include "print/documents/pdf/line_structure.h"
#include "print/documents/pdf/number_format.h"
#include "print/documents/pdf/object_series.h"
#include "print/documents/pdf/pdf_navigation.h"
#include "print/documents/pdf/pdf_output.h"

namespace lw::pdf {

namespace {

using documents::PageGeometry;

// Measured on the pages of a 50,000-line listing (12 MB of operators):
// libdeflate at level 1 takes 0.05 s and gives 3.0 MB, level 6 0.11 s and
// 2.5 MB, level 7 0.14 s and 2.5 MB, level 8 0.29 s and 2.4 MB, while drawing
// the pages takes 0.28 s. Level 6 still compresses a page in less than half
// the time the next takes to draw, so on two cores it costs no time; the
// levels above it cost much more for little.
constexpr int kCompressionLevel = 6;
// Pages compressed as one batch. Waking the compressing thread costs about
// what compressing a page does: woken once for eight pages, it took a
// listing of 50,000 lines about 4% less time on two cores, for about 0.4 MB
// more memory.
constexpr size_t kPagesPerBatch = 8;
// How far past an outline a reader's smoothing may change pixels: half a
// pixel of a page shown at 72 dpi, and so a pixel or more at any finer
// resolution.
constexpr double kSmoothedReachPoints = 0.5;
// How far, in device pixels, a glyph may lie from where the one before left
// the pen and still follow on from it: far below anything a reader can see.
constexpr double kPenTolerance = 1e-3;

class PdfDocument final : public documents::PageDocument {
  public:
    PdfDocument(documents::JobDestination& destination, const std::string& titleUtf8)
        : page_(destination.Geometry()),
          output_(destination),
          pageCompressor_(kCompressionLevel),
          compressor_(kCompressionLevel),
          content_(kSmoothedReachPoints / page_.pointsPerPixel, true),
          pages_(output_),
          structure_(output_, pages_),
          description_(titleUtf8),
          navigation_(page_, output_, pages_) {
        navigation_.TagLinesIn(&structure_);
        catalog_ = output_.ReserveObject();
        pageTree_ = output_.ReserveObject();
        info_ = output_.ReserveObject();
        output_.Append("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n");
        transform_ = PageTransform();
        BeginPage();
    }

    void FillPixels(std::span<const documents::PixelRect> rects, Color colour) override {
        EndFinishedLine();
        content_.FillRects(rects, colour);
    }

    void InvertPixels(std::span<const documents::PixelRect> rects) override {
        EndFinishedLine();
        content_.InvertRects(rects);
    }

    void FillArea(const documents::Area& area, Color colour) override {
        EndFinishedLine();
        content_.FillArea(area, colour);
    }

    void ShowText(const documents::TextLayout& text, double x, double y, Color colour) override {
        const double baseline = y + text.baseline;
        // The glyphs are taken first, so that where they leave ink is known
        // before they are written: spaces without ink need not be placed
        // exactly.
        const double pixelsPerThousandth = text.emPixels / 1000;
        InkBounds ink;
        bool spaces = true;
        shown_.clear();
        for (const documents::GlyphRun& run : text.runs) {
            if (run.glyphs.empty()) {
                continue;
            }
            EmbeddedFont& font = *FontFor(*run.face).font;
            const double slant = run.face->SynthesizedSlant();
            for (const documents::PlacedGlyph& glyph : run.glyphs) {
                const EmbeddedFont::Use use = font.Draw(*run.face, glyph.index, glyph.character);
                shown_.push_back({use.code, use.ownText ? U'\0' : glyph.character});
                spaces = spaces && glyph.character == U' ';
                ink.Add(font.InkOf(glyph.index), x + glyph.x, baseline, pixelsPerThousandth, slant);
            }
        }
        content_.BeginText(ink.Empty() ? std::nullopt : std::optional(ink.Area()), spaces);
        // Each line's own text is marked for its structure element, all else
        // as an artifact (the frame, the line numbers) that copying leaves
        // out: readers that take no tags copy the program alone.
        if (const int64_t owner = structure_.TextOwner();
            tagged_ && content_.MarkOwner() != owner) {
            if (owner == 0) {
                content_.OpenMark(owner, "/Artifact BMC\n/Span <</ActualText ()>> BDC\n", 2);
            } else {
                content_.OpenMark(owner, structure_.NewSequence(pageCount_), 1);
            }
        }
        bool continued = false;
        size_t first = 0;
        double pen = 0;
        // Where a reader's pen stands after the glyphs written: it follows
        // the font's widths from where each piece was placed.
        double readerPen = 0;
        for (const documents::GlyphRun& run : text.runs) {
            if (run.glyphs.empty()) {
                continue;
            }
            const FontOnPage& font = FontFor(*run.face);
            const GlyphStyle style{font.resource, text.emPixels, run.face->SynthesizedSlant(),
                                   run.face->SynthesizedBold()};
            // The run's glyphs go over in pieces that follow on from each other;
            // a glyph that the layout put off the pen (a wide character taking
            // one em in a face whose own advance differs, say) begins a piece
            // placed anew.
            size_t pieceStart = 0;
            double pieceWidth = 0;  // of the piece's glyphs so far
            bool follows = continued && std::abs(run.glyphs.front().x - pen) <= kPenTolerance;
            for (size_t i = 0; i <= run.glyphs.size(); ++i) {
                const bool atPen =
                    i < run.glyphs.size() && std::abs(run.glyphs[i].x - pen) <= kPenTolerance;
                if (i > pieceStart && !atPen) {
                    content_.BeginGlyphs(style, colour, x + run.glyphs[pieceStart].x, baseline,
                                         follows);
                    content_.Glyphs(std::span(shown_).subspan(first + pieceStart, i - pieceStart));
                    readerPen = (follows ? readerPen : run.glyphs[pieceStart].x) + pieceWidth;
                    pieceWidth = 0;
                    pieceStart = i;
                    follows = false;
                }
                if (i < run.glyphs.size()) {
                    const double width =
                        font.font->Width(run.glyphs[i].index) * text.emPixels / 1000;
                    pen = run.glyphs[i].x + width;
                    pieceWidth += width;
                }
            }
            first += run.glyphs.size();
            continued = true;
        }
        content_.EndText(x + readerPen);
    }

    void NextPage() override {
        EndPage();
        BeginPage();
    }

    DocumentNavigation* Navigation() override { return &navigation_; }

    void DescribeJob(const JobSources& sources) override {
        description_.Describe(sources);
        // Told before anything is drawn.
        if (!sources.tagged) {
            tagged_ = false;
            content_.LeaveUntagged();
            navigation_.TagLinesIn(nullptr);
        }
    }
    std::vector<std::string> Omissions() const override { return description_.Omissions(); }

    bool Finish() override {
        // The last pages are compressed meanwhile the fonts and the
        // navigation are written.
        EndPage();
        if (pageCompressor_.Gathered() != 0) {
            HandOverBatch();
        }
        bool written = true;
        for (const auto& [key, font] : fonts_) {
            written = font->Write(output_, compressor_) && written;
        }
        WritePageTree();
        std::string catalogEntries;
        std::string nameTrees;
        navigation_.Finish(catalogEntries, nameTrees);
        if (tagged_) {
            structure_.Finish(catalogEntries);
        }
        written =
            description_.Write(output_, compressor_, info_, catalogEntries, nameTrees) && written;
        if (!nameTrees.empty()) {
            catalogEntries += " /Names <<" + nameTrees + ">>";
        }
        std::string& out = output_.Text();
        output_.BeginObject(catalog_);
        out += "<</Type /Catalog /Pages ";
        AppendInteger(out, pageTree_);
        out += " 0 R";
        out += catalogEntries;
        out += ">>";
        output_.EndObject();
        WriteCompressedBatch();
        return output_.Finish(catalog_, info_, description_.DocumentId()) && written;
    }

  private:
    // A font as the pages use it: the font itself and its resource number.
    struct FontOnPage {
        EmbeddedFont* font = nullptr;
        int32_t resource = 0;
        int64_t lastPage = -1;  // the last page whose resources name it
    };

    // The cm operator: pixels from the printable area's corner onto the
    // paper in points. Both run upwards: a pixel's y is negated.
    std::string PageTransform() const {
        const double scale = page_.pointsPerPixel;
        std::string transform;
        AppendDecimal(transform, scale, 6);
        transform += " 0 0 ";
        AppendDecimal(transform, scale, 6);
        transform += ' ';
        AppendDecimal(transform, page_.printableLeft * scale, 6);
        transform += ' ';
        AppendDecimal(transform, page_.paperHeightPoints - page_.printableTop * scale, 6);
        transform += " cm\n";
        return transform;
    }

    // The marked-content sequence of a line is open until a text of another
    // comes; a fill after the line is over is no part of it.
    void EndFinishedLine() {
        if (content_.MarkOwner() > 0 && content_.MarkOwner() != structure_.LineBeingDrawn()) {
            content_.EndMark();
        }
    }

    void BeginPage() {
        const documents::PixelRect paper{-page_.printableLeft, -page_.printableTop,
                                         page_.PixelsFromPoints(page_.paperWidthPoints),
                                         page_.PixelsFromPoints(page_.paperHeightPoints)};
        content_.BeginPage(transform_, paper);
        pageFonts_.clear();
        // Known from the start, so that links can lead to the page at once.
        pages_.Reserve();
    }

    FontOnPage& FontFor(const documents::FontFace& face) {
        // Texts come in runs of one face after another.
        if (lastFont_ != nullptr && face.Serial() == lastFace_ &&
            lastFont_->lastPage == pageCount_) {
            return *lastFont_;
        }
        auto [known, added] = fontsByFace_.try_emplace(face.Serial());
        if (added) {
            // Faces of one file drawn alike are one font, whatever their size.
            const auto key =
                std::make_tuple(face.Origin(), face.FaceIndex(), face.SynthesizedBold());
            auto [font, made] = fonts_.try_emplace(key);
            if (made) {
                font->second = std::make_unique<EmbeddedFont>(face, output_.ReserveObject());
            }
            known->second.font = font->second.get();
            known->second.resource = static_cast<int32_t>(font->second->FontObject());
        }
        FontOnPage& font = known->second;
        if (font.lastPage != pageCount_) {
            font.lastPage = pageCount_;
            // Two faces may be one font (a bold face that is the regular one
            // drawn bolder): the page names it once.
            const int32_t object = font.font->FontObject();
            if (std::find(pageFonts_.begin(), pageFonts_.end(), object) == pageFonts_.end()) {
                pageFonts_.push_back(object);
            }
        }
        lastFace_ = face.Serial();
        lastFont_ = &font;
        return font;
    }

    // Adds the page's content to the batch to be compressed, and writes the
    // page.
    void EndPage() {
        const int32_t annotations = navigation_.EndPage();
        const bool structured = structure_.EndPage();
        // The content is complete first: what it writes last may add to the
        // palette.
        content_.HandOver(pageBytes_);
        const int32_t contents = output_.ReserveObject();
        pageCompressor_.Add(pageBytes_.View());
        gatheredContents_.push_back(contents);
        pages_.BeginObject(pages_.Number(pageCount_));
        std::string& out = output_.PackedText();
        out += "<</Type /Page /Parent ";
        AppendInteger(out, pageTree_);
        out += " 0 R /Contents ";
        AppendInteger(out, contents);
        out += " 0 R";
        if (structured) {
            out += " /StructParents ";
            AppendInteger(out, pageCount_);
        }
        out += " /Resources ";
        AppendResources(out);
        if (annotations != 0) {
            out += " /Annots ";
            AppendReference(out, annotations);
        }
        out += ">>";
        output_.EndPackedObject();
        ++pageCount_;
        if (pageCompressor_.Gathered() == kPagesPerBatch) {
            HandOverBatch();
        }
    }

    // Writes the content of the batch compressed meanwhile, and hands over
    // the one gathered since.
    void HandOverBatch() {
        WriteCompressedBatch();
        pageCompressor_.Begin();
        compressingContents_.swap(gatheredContents_);
        gatheredContents_.clear();
        compressing_ = true;
    }

    void WriteCompressedBatch() {
        if (!compressing_) {
            return;
        }
        compressing_ = false;
        const std::vector<std::string_view>& compressed = pageCompressor_.Result();
        for (size_t page = 0; page < compressed.size(); ++page) {
            output_.WriteStreamObject(compressingContents_[page], " /Filter /FlateDecode",
                                      compressed[page]);
        }
    }

    // The resources of the page drawn now: its fonts, its palette, and the
    // blend modes of inversion.
    void AppendResources(std::string& out) {
        out += "<<";
        if (!pageFonts_.empty()) {
            out += "/Font <<";
            for (const int32_t font : pageFonts_) {
                out += "/F";
                AppendInteger(out, font);
                out += ' ';
                AppendInteger(out, font);
                out += " 0 R";
            }
            out += ">>";
        }
        if (!content_.Palette().empty()) {
            out += "/ColorSpace <</P [/Indexed /DeviceRGB ";
            AppendInteger(out, static_cast<int64_t>(content_.Palette().size()) - 1);
            out += " <";
            for (const Color colour : content_.Palette()) {
                AppendHex(out, static_cast<uint32_t>(colour & 0xFF), 2);
                AppendHex(out, static_cast<uint32_t>((colour >> 8) & 0xFF), 2);
                AppendHex(out, static_cast<uint32_t>((colour >> 16) & 0xFF), 2);
            }
            out += ">]>>";
        }
        if (content_.Inverts()) {
            out += "/ExtGState <</Invert <</BM /Difference>> /Paint <</BM /Normal>>>>";
        }
        out += ">>";
    }

    void WritePageTree() {
        std::string& out = output_.Text();
        output_.BeginObject(pageTree_);
        out += "<</Type /Pages /MediaBox [0 0 ";
        AppendDecimal(out, page_.paperWidthPoints);
        out += ' ';
        AppendDecimal(out, page_.paperHeightPoints);
        out += "] /Count ";
        AppendInteger(out, pages_.Count());
        out += " /Kids [";
        pages_.AppendReferences();
        output_.Append("]>>");
        output_.EndObject();
    }

    PageGeometry page_;
    PdfOutput output_;
    BackgroundCompressor pageCompressor_;
    DeflateCompressor compressor_;  // for the fonts, at the end
    ContentStream content_;
    ByteBuffer pageBytes_;
    // The content objects of the pages in the batch being gathered, and of
    // those in the batch being compressed.
    std::vector<int32_t> gatheredContents_;
    std::vector<int32_t> compressingContents_;
    bool compressing_ = false;
    bool tagged_ = true;
    std::string transform_;
    int32_t catalog_ = 0;
    int32_t pageTree_ = 0;
    int32_t info_ = 0;
    ObjectSeries pages_;  // every page begun
    LineStructure structure_;
    DocumentDescription description_;
    int64_t pageCount_ = 0;
    std::vector<int32_t> pageFonts_;
    std::map<std::tuple<std::string, int, bool>, std::unique_ptr<EmbeddedFont>> fonts_;
    std::unordered_map<uint64_t, FontOnPage> fontsByFace_;
    uint64_t lastFace_ = 0;
    FontOnPage* lastFont_ = nullptr;  // the font of face lastFace_
    std::vector<ShownGlyph> shown_;   // the glyphs of the text being shown
    // Last: it writes into the output and reads the pages.
    PdfNavigation navigation_;
};

}  // namespace

std::unique_ptr<documents::PageDocument> StartPdfDocument(documents::JobDestination& destination,
                                                          const std::string& titleUtf8) {
    try {
        return std::make_unique<PdfDocument>(destination, titleUtf8);
    } catch (const std::system_error&) {
        return nullptr;  // no thread for the compressor
    }
}

}  // namespace lw::pdf
