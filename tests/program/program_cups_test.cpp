// The program printing on CUPS queues of the test's own scheduler, and what
// it says when there is no scheduler to print on.
#include <cups/cups.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "harness/program_on_scheduler.h"

namespace lw::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

using ProgramOnCupsTest = ProgramOnSchedulerTest;

TEST_F(ProgramOnCupsTest, TheSampleIsAJobOnTheDefaultQueue) {
    const ProgramResult run = Run(kSampleArguments);
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_EQ(run.errorOutput, "");

    // cups-pdf names the file after the job's title.
    const std::vector<std::string> files = scheduler->WaitForPrintedFiles(30s);
    // The scheduler hands the job to cups-pdf, which writes the file later. So the test waits up
    // to 30 s before checking any PDF, and prints the scheduler's error log if that wait fails.
    ASSERT_THAT(files, ElementsAre("sample.pdf")) << scheduler->ErrorLog();
    const std::string pdf = scheduler->Folder() + "/out/sample.pdf";
    EXPECT_EQ(PdfInfoValue(pdf, "Pages"), "3");
    EXPECT_THAT(PdfPageText(pdf, 1),
                AllOf(HasSubstr("sample.pb"), HasSubstr("Build #17"), HasSubstr("- Page 1 -")));
    EXPECT_THAT(PdfPageText(pdf, 3), HasSubstr("  76; Mixes"));
}

TEST_F(ProgramOnCupsTest, AnUnknownPrinterIsNoPrinter) {
    // PRINTER= here is an argument of the program, naming a queue the scheduler does not have.
    const ProgramResult run = Run("sample.pb PRINTER=no-such-queue");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errorOutput,
              Message("DefaultPrinter() failed ! (no destination named \"no-such-queue\" (lpstat "
                      "-e lists those there are))"));
}

TEST_F(ProgramOnCupsTest, WithoutADefaultDestinationTheMessageSaysHowToChooseOne) {
    // Deleting the test's only queue leaves the scheduler with no default destination. If lpadmin
    // fails, the test stops, since the expected message would not arise.
    ASSERT_EQ(std::system(("lpadmin -x '" + scheduler->Queue() + "'").c_str()), 0);
    const ProgramResult run = Run("sample.pb");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errorOutput, Message("DefaultPrinter() failed ! (no default destination: set one "
                                       "with lpoptions -d, or use PRINTER= or OUTPUT=)"));
}

// CUPS takes the default destination from LPDEST, then from PRINTER; the one
// that named a destination that does not exist is told.
TEST_F(ProgramOnCupsTest, AMissingDefaultIsBlamedOnTheVariableThatNamedIt) {
    struct Case {
        std::string variables;
        std::string blamed;
    };
    // In the third case LPDEST is blamed even though PRINTER names a real queue, because LPDEST is
    // taken first. In the fourth, an empty LPDEST is passed over, so PRINTER is blamed.
    const Case cases[] = {
        {"LPDEST=nosuch", "LPDEST"},
        {"PRINTER=nosuch", "PRINTER"},
        {"LPDEST=nosuch PRINTER=" + scheduler->Queue(), "LPDEST"},
        {"LPDEST= PRINTER=nosuch", "PRINTER"},
    };
    for (const Case& c : cases) {
        // All cases run in one test, so each failure is labelled with the variables of its case.
        SCOPED_TRACE(c.variables);
        const ProgramResult run = Run("sample.pb", c.variables);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.errorOutput,
                  Message("DefaultPrinter() failed ! (" + c.blamed +
                          " names the destination \"nosuch\", which does not exist (lpstat -e "
                          "lists those there are))"));
    }
}

TEST_F(ProgramOnCupsTest, AStalledSchedulerIsGivenUpWithinTenSeconds) {
    // While paused, the scheduler leaves the program's request unanswered. The program must give
    // up after its own 5 s limit, well within the 10 s measured here.
    scheduler->Pause();
    const auto start = std::chrono::steady_clock::now();
    const ProgramResult run = Run("sample.pb");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errorOutput,
              Message("DefaultPrinter() failed ! (the scheduler did not answer within 5 s)"));
}

TEST_F(ProgramTest, WithoutASchedulerThereIsNoDefaultPrinter) {
    // ProgramTest starts no scheduler, and CUPS_SERVER points at a socket path in the test folder
    // where nothing listens. The message names that path.
    const ProgramResult run = Run("sample.pb", "CUPS_SERVER='" + folder.File("no.sock") + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errorOutput, Message("DefaultPrinter() failed ! (no print scheduler answers at " +
                                       folder.File("no.sock") + ")"));
}

}  // namespace
}  // namespace lw::test
