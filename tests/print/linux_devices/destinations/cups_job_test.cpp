// Print jobs on a CUPS queue of the test's own scheduler: the job arrives as
// a PDF that cups-pdf writes under the job's title.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "harness/poppler.h"
#include "harness/private_scheduler.h"
#include "print/platform_surface.h"

namespace lw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using namespace std::chrono_literals;

// Each test gets its own PrivateScheduler and is skipped when that scheduler reports a problem, so
// every test below runs only when Problem() is empty.
class CupsJobTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!scheduler.Problem().empty()) {
            GTEST_SKIP() << "no private CUPS scheduler: " << scheduler.Problem();
        }
    }

    // Writes one line per page at the corner and calls NextPage only between pages, so `pages`
    // pages come out: 2 gives "text of page 1", a page break, then "text of page 2".
    static void DrawPages(PrintSurface& surface, int pages) {
        surface.UseFont(surface.MakeFont("Courier", 0, 0));
        for (int page = 1; page <= pages; ++page) {
            surface.DrawTextAt(0, 0, "text of page " + std::to_string(page), std::nullopt);
            if (page < pages) {
                surface.NextPage();
            }
        }
    }

    PrivateScheduler scheduler;
};

TEST_F(CupsJobTest, AJobOnTheDefaultQueueIsPrintedOnItsMedia) {
    // With an empty file name and an empty queue name, the surface goes to the scheduler's default
    // queue.
    auto surface = CreatePlatformSurface({"", ""});
    ASSERT_NE(surface->DefaultPrinter(), 0);
    // US Letter, which cups-pdf prints to its edges.
    EXPECT_EQ(surface->PrintableWidth(), 5100);
    EXPECT_EQ(surface->PrintableHeight(), 6600);
    ASSERT_GT(surface->StartPrinting("Cups listing"), 0);
    ASSERT_NE(surface->StartDrawing(surface->PrinterOutput()), 0);
    DrawPages(*surface, 2);
    surface->FinishDrawing();
    ASSERT_TRUE(surface->FinishPrinting());

    const std::vector<std::string> files = scheduler.WaitForPrintedFiles(30s);
    // cups-pdf names the file after the title given to StartPrinting, with its space turned into
    // an underscore.
    ASSERT_THAT(files, ElementsAre("Cups_listing.pdf")) << scheduler.ErrorLog();
    const std::string pdf = scheduler.Folder() + "/out/" + files[0];
    EXPECT_EQ(PdfInfoValue(pdf, "Pages"), "2") << scheduler.ErrorLog();
    // rfind from position 0 returns 0 only when the page size starts with 612 x 792.
    EXPECT_EQ(PdfPageSize(pdf).rfind("612 x 792", 0), 0u) << PdfPageSize(pdf);
    EXPECT_THAT(PdfPageText(pdf, 1), HasSubstr("text of page 1"));
    EXPECT_THAT(PdfPageText(pdf, 2), HasSubstr("text of page 2"));
}

TEST_F(CupsJobTest, AQueueIsFoundByItsNameAndAnUnknownNameIsNot) {
    EXPECT_NE(CreatePlatformSurface({"", scheduler.Queue()})->DefaultPrinter(), 0);
    EXPECT_EQ(CreatePlatformSurface({"", "no-such-queue"})->DefaultPrinter(), 0);
}

TEST_F(CupsJobTest, AJobWhoseSchedulerGoesAwayFails) {
    auto surface = CreatePlatformSurface({"", ""});
    ASSERT_NE(surface->DefaultPrinter(), 0);
    ASSERT_GT(surface->StartPrinting("Lost job"), 0);
    ASSERT_NE(surface->StartDrawing(surface->PrinterOutput()), 0);
    DrawPages(*surface, 2);
    // The scheduler stops between the first pages and the rest, so the failure must show in
    // FinishPrinting's result, and cups-pdf must write nothing.
    scheduler.Stop();
    DrawPages(*surface, 30);
    surface->FinishDrawing();
    EXPECT_FALSE(surface->FinishPrinting());
    EXPECT_THAT(FolderEntries(scheduler.Folder() + "/out"), IsEmpty());
}

}  // namespace
}  // namespace lw::test
