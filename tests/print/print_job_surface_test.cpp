// The job machine over a device that writes down each step it is asked for:
// which pages reach the device, in which order the device's steps come, and
// how a failed step ends the job, whatever the device.
#include "print/print_job_surface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lw {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// What the device is made to do; what it was asked goes into `steps`.
struct DeviceScript {
    // The selection that ChoosePrinter hands to the surface. The surface sends only these pages of
    // the job on to the device.
    PageSelection pages;
    int failingPageBegin = 0;  // the device's nth page begin fails (from 1); 0: none
    bool endJobFails = false;
    std::vector<std::string> steps{};  // what the device was asked to do, in order
};

// Logs each job and page step, each drawn text and each box into the script's steps. It measures
// 10 units for each byte of text and 20 units for any height, and its other drawing calls do
// nothing.
class LoggingDevice final : public PrintDevice {
  public:
    explicit LoggingDevice(DeviceScript& script) : script_(script) {}

    TakenPrinter ChoosePrinter() override {
        Log("choose");
        return {true, script_.pages, "", ""};
    }
    TakenPrinter TakeRequestedPrinter() override {
        Log("take");
        // Gives every page and "out.pdf", which the surface reports back through OutputFile after
        // DefaultPrinter.
        return {true, {}, "out.pdf", ""};
    }
    int32_t PrintableWidth() override { return 4000; }
    int32_t PrintableHeight() override { return 6000; }
    int32_t BeginJob(const std::string& jobName) override {
        Log("job " + jobName);
        // Any positive id counts as a started job; PrintPages treats zero or less as a failed
        // start.
        return 7;
    }
    bool BeginPage(bool afterPageTurn) override {
        Log(afterPageTurn ? "page" : "first page");
        // Counts every page begin, after a turn or not, so failingPageBegin 2 refuses the second
        // begin the device sees. That is not necessarily page 2 of the listing.
        if (++pagesBegun_ == script_.failingPageBegin) {
            reason_ = "page refused";
            return false;
        }
        return true;
    }
    bool EndPage() override {
        Log("end page");
        return true;
    }
    void PageTurned() override { Log("turned"); }
    bool EndJob() override {
        Log("end job");
        // A job that ends well clears the reason, so an empty FailureReason means success.
        reason_ = script_.endJobFails ? "disk full" : "";
        return !script_.endJobFails;
    }
    void AbandonJob() override { Log("abandon"); }
    bool Lost() override { return false; }
    std::string FailureReason() override { return reason_; }

    void BeginDrawing() override {}
    void EndDrawing() override {}
    FontHandle MakeFont(const std::string&, int32_t, int32_t) override { return 1; }
    void UseFont(FontHandle) override {}
    void SetDrawingMode(int32_t) override {}
    int32_t MeasureTextWidth(std::string_view text, TextEncoding) override {
        return static_cast<int32_t>(10 * text.size());
    }
    int32_t MeasureTextHeight(std::string_view, TextEncoding) override { return 20; }
    // Returns x plus 10 for each byte, so "p1" drawn at 0 ends at 20.
    int32_t DrawTextAt(int32_t x, int32_t, std::string_view text, Color, TextEncoding) override {
        Log("text " + std::string(text));
        return x + static_cast<int32_t>(10 * text.size());
    }
    void FillBox(int32_t, int32_t, int32_t, int32_t, Color) override { Log("box"); }
    void DrawLine(int32_t, int32_t, int32_t, int32_t) override {}
    void ReleaseFonts() override {}
    void ShowMessageBox(const std::string&, const std::string&, const std::string&) override {}

  private:
    void Log(std::string step) { script_.steps.push_back(std::move(step)); }

    // A reference: the script must outlive the device, and tests read its steps once the surface
    // is done.
    DeviceScript& script_;
    int pagesBegun_ = 0;
    std::string reason_;
};

// Prints a job of `pageCount` pages, "p<N>" and a box on each, the way the
// print run does; FinishPrinting's result.
bool PrintPages(PrintSurface& surface, int pageCount) {
    // Follows the print run's order. It takes a printer, starts the job and drawing, and calls
    // NextPage between pages. It then finishes drawing and then printing.
    EXPECT_NE(surface.ChoosePrinter(), 0);
    if (surface.StartPrinting("demo") <= 0) {
        return false;
    }
    EXPECT_NE(surface.StartDrawing(surface.PrinterOutput()), 0);
    // The loop stops at the first failed step, so no later page is drawn.
    for (int page = 1; page <= pageCount && !surface.JobFailed(); ++page) {
        if (page > 1) {
            surface.NextPage();
        }
        const int32_t end = surface.DrawTextAt(0, 0, "p" + std::to_string(page), std::nullopt);
        // A page that is not sent still gives the end its text would have, so the caller's layout
        // stays the same.
        EXPECT_EQ(end, 20) << "the text's end, drawn or not";
        surface.FillBox(0, 30, 10, 10, 0);
    }
    surface.FinishDrawing();
    return surface.FinishPrinting();
}

TEST(PrintJobSurface, OnlyThePagesChosenReachTheDeviceBetweenItsPageSteps) {
    struct Case {
        const char* name;
        PageSelection pages;
        std::vector<std::string> steps;
    };
    // A page left out still sends "turned" but has no begin or end. The first page sent after a
    // left-out one begins as "page", not "first page". Odd pages thus log "end page", "turned",
    // then "page", "turned" for page 3.
    const Case cases[] = {
        {"every page",
         {},
         {"choose", "job demo", "first page", "text p1", "box", "end page", "page", "turned",
          "text p2", "box", "end page", "page", "turned", "text p3", "box", "end page", "end job"}},
        {"pages 2 and 3",
         {false, {{2, 3}}},
         {"choose", "job demo", "page", "turned", "text p2", "box", "end page", "page", "turned",
          "text p3", "box", "end page", "end job"}},
        {"odd pages",
         {true, {}, PageParity::Odd},
         {"choose", "job demo", "first page", "text p1", "box", "end page", "turned", "page",
          "turned", "text p3", "box", "end page", "end job"}},
    };
    for (const Case& c : cases) {
        DeviceScript script{c.pages};
        PrintJobSurface surface(std::make_unique<LoggingDevice>(script));
        EXPECT_TRUE(PrintPages(surface, 3)) << c.name;
        EXPECT_THAT(script.steps, ElementsAreArray(c.steps)) << c.name;
    }
}

TEST(PrintJobSurface, PagesThatChooseNothingOfTheListingLeaveNoJob) {
    // Pages 7 to 9 of a 3-page listing: the job is begun, and every page turn still reaches the
    // device. The job is then abandoned rather than ended, and FinishPrinting still succeeds.
    DeviceScript script{{false, {{7, 9}}}};
    PrintJobSurface surface(std::make_unique<LoggingDevice>(script));
    EXPECT_TRUE(PrintPages(surface, 3));
    EXPECT_THAT(script.steps,
                ElementsAreArray({"choose", "job demo", "turned", "turned", "abandon"}));
}

TEST(PrintJobSurface, AFailedStepEndsTheJobWithTheDevicesReason) {
    struct Case {
        const char* name;
        int failingPageBegin;
        bool endJobFails;
        std::vector<std::string> lastSteps;
    };
    const Case cases[] = {
        // The first page cannot begin: no job is started at all.
        {"first page", 1, false, {"job demo", "first page", "abandon"}},
        // A later page cannot begin: nothing more is drawn, and the job is
        // dropped at its end.
        {"second page", 2, false, {"end page", "page", "turned", "abandon"}},
        {"end of the job", 0, true, {"end page", "end job"}},
    };
    for (const Case& c : cases) {
        // The script's other fields keep their defaults: every page, and no failure besides the
        // one under test.
        DeviceScript script{{}, c.failingPageBegin, c.endJobFails};
        PrintJobSurface surface(std::make_unique<LoggingDevice>(script));
        EXPECT_FALSE(PrintPages(surface, 3)) << c.name;
        // Only the tail is compared: the last lastSteps.size() steps of the log.
        EXPECT_THAT(
            std::vector(script.steps.end() - static_cast<std::ptrdiff_t>(c.lastSteps.size()),
                        script.steps.end()),
            ElementsAreArray(c.lastSteps))
            << c.name;
        EXPECT_NE(surface.FailureReason(), "") << c.name;
        // Once FinishPrinting has returned, JobFailed is false again even though the job failed.
        EXPECT_FALSE(surface.JobFailed()) << c.name << ": no job runs any more";
    }
}

TEST(PrintJobSurface, NothingIsDrawnOrMeasuredOutsideADrawing) {
    DeviceScript script;
    PrintJobSurface surface(std::make_unique<LoggingDevice>(script));
    // Takes the requested printer, whose file the surface then reports.
    ASSERT_NE(surface.DefaultPrinter(), 0);
    EXPECT_EQ(surface.OutputFile(), "out.pdf");
    ASSERT_GT(surface.StartPrinting("demo"), 0);
    // Without StartDrawing, drawing returns 0 and measuring returns 0, and the box reaches no
    // device.
    EXPECT_EQ(surface.DrawTextAt(5, 0, "abc", std::nullopt), 0);
    EXPECT_EQ(surface.MeasureTextWidth("abc"), 0);
    surface.FillBox(0, 0, 10, 10, 0);
    EXPECT_EQ(surface.StartDrawing(DrawingTarget{kPrinterTargetKind, 12345}), 0)
        << "a target that is not the printer taken";
    EXPECT_THAT(std::vector(script.steps.begin() + 3, script.steps.end()), IsEmpty())
        << "after taking the printer, beginning the job and its first page";
}

}  // namespace
}  // namespace lw
