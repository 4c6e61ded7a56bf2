// The pages chosen in the print dialog, as the Linux surface sends them into
// a file: only those pages, drawn as they are in the whole job, in PDF and in
// PostScript; and a choice that leaves out every page leaves no file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "harness/pdf_archive.h"
#include "harness/poppler.h"
#include "print/documents/document_device.h"
#include "print/documents/pdf/pdf_document.h"
#include "print/documents/postscript/cairo_document.h"
#include "print/linux_devices/destinations/file_destination.h"
#include "print/linux_devices/fonts/fontconfig_font_source.h"
#include "print/linux_devices/fonts/graphics_libraries.h"
#include "print/print_job_surface.h"

namespace lw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

using documents::DocumentFormat;
using documents::JobDestination;

// PrintJob draws this many pages, and BoxesOn looks for this many boxes.
constexpr int kJobPages = 5;
// Each page draws a box, and a line below, of its own further right.
constexpr int kBoxTop = 300;
constexpr int kLineTop = 500;
constexpr int kBoxSize = 100;
// BoxesOn adds this to each drawing coordinate when it looks up a point in the rendered page.
constexpr int kFileBorder = 100;

// Page p has its box at 200p, so page 5 spans 1000 to 1100, and BoxLeft(kJobPages + 1), 1200, is
// wide enough to reach every box.
int BoxLeft(int page) {
    return 200 * page;
}

class ChosenPagesTest : public ::testing::Test {
  protected:
    // Setting PAPERSIZE means the paper comes from the test and not from the environment of the
    // machine that runs it.
    void SetUp() override { setenv("PAPERSIZE", "a4", 1); }

    // A surface whose print dialog chooses `pages` of a file in `format`,
    // and whose documents are made as the program makes them, or not at all.
    std::unique_ptr<PrintSurface> Surface(const PageSelection& pages,
                                          DocumentFormat format = DocumentFormat::Pdf,
                                          bool documentsFail = false) {
        const std::string path = File(format);
        // The chosen-destination part carries the file and the selected pages. The document part
        // starts PostScript or PDF by the destination's format, or returns null when documentsFail
        // is set.
        documents::DocumentDeviceParts parts{
            [](const PrintDestination&) { return documents::OpenedDestination{}; },
            [path, format, pages] {
                return documents::ChosenDestination{
                    std::make_unique<destinations::FileDestination>(
                        path, format, documents::PageGeometry{595, 842, 100, 100, 4758, 6816}),
                    pages};
            },
            [documentsFail](JobDestination& destination,
                            const std::string& title) -> std::unique_ptr<documents::PageDocument> {
                // A null document stands for one that could not be begun, which the last test
                // expects to fail the job.
                if (documentsFail) {
                    return nullptr;
                }
                if (destination.Format() == DocumentFormat::PostScript) {
                    return postscript::StartCairoDocument(destination, destination.Format(), title);
                }
                return pdf::StartPdfDocument(destination, title);
            },
            [](const std::string&, const std::string&, const std::string&) {},
            std::make_unique<fonts::FontconfigFontSource>(),
            std::make_shared<fonts::GraphicsLibrariesInUse>()};
        return std::make_unique<PrintJobSurface>(
            std::make_unique<documents::DocumentDevice>(PrintDestination{}, std::move(parts)));
    }

    // Prints "page N" on each page of a job of kJobPages pages that prints
    // `sources`.
    bool PrintJob(PrintSurface& surface, const JobSources& sources = {}) {
        // A printer must be chosen and the job started before any drawing begins.
        EXPECT_NE(surface.ChoosePrinter(), 0);
        surface.DescribeJob(sources);
        EXPECT_GT(surface.StartPrinting("demo"), 0);
        EXPECT_NE(surface.StartDrawing(surface.PrinterOutput()), 0);
        surface.UseFont(surface.MakeFont("Courier", 10, 0));
        for (int page = 1; page <= kJobPages; ++page) {
            // NextPage is called only between pages, so the job has exactly kJobPages pages and no
            // trailing empty page.
            if (page > 1) {
                surface.NextPage();
            }
            surface.DrawTextAt(0, 0, "page " + std::to_string(page), std::nullopt);
            // The box and the line share a left edge that is different on each page, so BoxesOn
            // can tell which job page a page of the file shows.
            surface.FillBox(BoxLeft(page), kBoxTop, kBoxSize, kBoxSize, 0);
            surface.DrawLine(BoxLeft(page), kLineTop, kBoxSize, 0);
        }
        surface.FinishDrawing();
        // The result of FinishPrinting is what the tests check for success.
        return surface.FinishPrinting();
    }

    std::string File(DocumentFormat format) const {
        return folder.File(format == DocumentFormat::Pdf ? "listing.pdf" : "listing.ps");
    }

    // The text of each page of the PDF, or of the PDF that ghostscript makes
    // of the PostScript.
    std::vector<std::string> PageTexts(DocumentFormat format) {
        std::string pdf = File(format);
        if (format == DocumentFormat::PostScript) {
            // The converted PDF goes into scratch, so folder keeps only the job's own file.
            pdf = scratch.File("listing.pdf");
            RunCommand("ps2pdf '" + File(format) + "' '" + pdf + "'");
        }
        std::vector<std::string> texts;
        // If pdfinfo reports no "Pages" value, atoi gives 0 and the list comes back empty.
        const int pages = std::atoi(PdfInfoValue(pdf, "Pages").c_str());
        for (int page = 1; page <= pages; ++page) {
            std::string text = PdfPageText(pdf, page);
            // This trims trailing newlines, form feeds and spaces. A text made only of these gives
            // npos, and npos + 1 wraps to 0, so the text is erased entirely.
            text.erase(text.find_last_not_of("\n\f ") + 1);
            texts.push_back(text);
        }
        return texts;
    }

    // The pages whose box and line a page of the PDF shows.
    std::vector<int> BoxesOn(int page) const {
        const std::string pdf = File(DocumentFormat::Pdf);
        const PageImage boxes(pdf, page, 0, kFileBorder + kBoxTop, BoxLeft(kJobPages + 1), 1);
        const PageImage lines(pdf, page, 0, kFileBorder + kLineTop, BoxLeft(kJobPages + 1), 1);
        std::vector<int> shown;
        for (int boxPage = 1; boxPage <= kJobPages; ++boxPage) {
            // The probe is the middle of each box in page coordinates, for example 100 + 400 + 50
            // = 550 for page 2.
            const int x = kFileBorder + BoxLeft(boxPage) + kBoxSize / 2;
            // A job page counts as shown only when both its box and its line are not white at that
            // x.
            if (boxes.At(x, kFileBorder + kBoxTop) != 0xFFFFFF &&
                lines.At(x, kFileBorder + kLineTop) != 0xFFFFFF) {
                shown.push_back(boxPage);
            }
        }
        return shown;
    }

    TemporaryFolder folder;
    TemporaryFolder scratch;
};

TEST_F(ChosenPagesTest, OnlyTheChosenPagesReachTheFileInEitherFormat) {
    struct Case {
        const char* typed;
        std::vector<ZeroBasedPageRange> ranges;
        std::vector<std::string> pages;
    };
    // Each case pairs what would be typed with zero-based ranges. "2" is {1, 1}, and "4-" is {3,
    // -1}, an open end that yields pages 4 and 5.
    const Case cases[] = {
        {"2", {{1, 1}}, {"page 2"}},
        {"1-2,4", {{0, 1}, {3, 3}}, {"page 1", "page 2", "page 4"}},
        {"4-", {{3, -1}}, {"page 4", "page 5"}},
    };
    for (const DocumentFormat format : {DocumentFormat::Pdf, DocumentFormat::PostScript}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) +
                         (format == DocumentFormat::Pdf ? " in PDF" : " in PostScript"));
            auto surface = Surface(SelectionOfZeroBasedRanges(c.ranges), format);
            EXPECT_TRUE(PrintJob(*surface));
            EXPECT_EQ(PageTexts(format), c.pages);
        }
    }
}

TEST_F(ChosenPagesTest, BoxesAndLinesOfPagesLeftOutAreDrawnNowhere) {
    auto surface = Surface(SelectionOfZeroBasedRanges({{1, 1}, {3, 3}}));
    EXPECT_TRUE(PrintJob(*surface));
    // Job pages 2 and 4 are chosen, so the file holds two pages.
    ASSERT_EQ(PdfInfoValue(File(DocumentFormat::Pdf), "Pages"), "2");
    // Each page of the file shows only the drawing of its own job page, at the same place it has
    // in the whole job.
    EXPECT_THAT(BoxesOn(1), ElementsAre(2));
    EXPECT_THAT(BoxesOn(2), ElementsAre(4));
}

// The document begins with the first page chosen, and still carries the
// whole source it was told of before the job began.
TEST_F(ChosenPagesTest, APdfOfSomePagesCarriesTheWholeSource) {
    const std::string source = scratch.File("demo.pb");
    WriteWholeFile(source, "Debug 1\nDebug 2\n");
    auto surface = Surface(SelectionOfZeroBasedRanges({{3, 3}}));
    // The job is described with a source file before printing starts, even though only page 4
    // reaches the file.
    EXPECT_TRUE(PrintJob(*surface, {"demo.pb", {{source, "demo.pb", "demo.pb"}}}));
    const std::string pdf = File(DocumentFormat::Pdf);
    EXPECT_EQ(PdfInfoValue(pdf, "Title"), "demo.pb");
    EXPECT_THAT(PdfAttachmentNames(pdf), ElementsAre("demo.pb"));
    EXPECT_EQ(PdfAttachment(pdf, 1), "Debug 1\nDebug 2\n");
}

TEST_F(ChosenPagesTest, EveryPageIsPrintedWhenAllPagesAreChosen) {
    // An empty selection chooses every page.
    auto surface = Surface(PageSelection{});
    EXPECT_TRUE(PrintJob(*surface));
    EXPECT_THAT(PageTexts(DocumentFormat::Pdf),
                ElementsAre("page 1", "page 2", "page 3", "page 4", "page 5"));
}

TEST_F(ChosenPagesTest, NoPageChosenLeavesNoFileAndEndsWithALineThatSaysSo) {
    // Zero-based 6 onward means page 7 onward, which the message shows as "7-" and which is past
    // the job's 5 pages.
    auto surface = Surface(SelectionOfZeroBasedRanges({{6, -1}}));
    ::testing::internal::CaptureStderr();
    const bool finished = PrintJob(*surface);
    const std::string errorOutput = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(finished);
    EXPECT_EQ(errorOutput,
              "listwright: nothing printed: none of the pages chosen (7-) is among the "
              "listing's 5 pages\n");
    // Not even an empty file is left behind.
    EXPECT_THAT(folder.Entries(), IsEmpty());
    // The job finishes and reports no failure reason, even though nothing was printed.
    EXPECT_EQ(surface->FailureReason(), "");
}

TEST_F(ChosenPagesTest, ADocumentThatCannotBeBegunOnTheFirstPageChosenFailsTheJob) {
    // Page 3 is chosen, and the document maker returns null when it is asked.
    auto surface = Surface(SelectionOfZeroBasedRanges({{2, 2}}), DocumentFormat::Pdf, true);
    ::testing::internal::CaptureStderr();
    const bool finished = PrintJob(*surface);
    // The failure must not be reported as an empty choice of pages.
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), Not(HasSubstr("nothing printed")));
    EXPECT_FALSE(finished);
    EXPECT_THAT(folder.Entries(), IsEmpty());
}

}  // namespace
}  // namespace lw::test
