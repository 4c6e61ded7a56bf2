// The program's CUPS job and lp's, sent side by side by the same user to the
// test's own scheduler, hold the same destination, pages per side, sides and
// paper: the user's saved options (of a queue, of the default destination, of
// an instance), the queue's defaults (IPP ones, and its driver's), and the
// destination that LPDEST and PRINTER name, in the order lp takes them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "harness/program_on_scheduler.h"

namespace lw::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Pair;

// A second queue beside the default one: a two-sided printer with a driver.
constexpr char kDuplexQueue[] = "duplex";

// What the jobs are compared in.
const char* const kComparedAttributes[] = {"job-printer-uri", "number-up", "sides",
                                           "media",           "PageSize",  "Duplex"};

struct LpCase {
    const char* name;
    // Run first, as the same user; {queue} stands for the default queue.
    std::vector<std::string> setup;
    std::string variables;    // the environment of both commands: "LPDEST=duplex"
    std::string destination;  // lp -d and PRINTER=; none when empty
    // What lp's job holds, to show that the setup took.
    std::map<std::string, std::string> lpJob;
    std::string layoutPaper;  // the paper the program lays out on, as pdfinfo names it
};

void PrintTo(const LpCase& c, std::ostream* out) {
    *out << c.name;
}

std::string Printer(const std::string& queue) {
    return "ipp://localhost/printers/" + queue;
}

// Every {queue} in `text` replaced with `queue`.
std::string WithQueue(const std::string& text, const std::string& queue) {
    return std::regex_replace(text, std::regex("\\{queue\\}"), queue);
}

const LpCase kCases[] = {
    {"SavedOptionsOfTheQueueNamed",
     {"lpoptions -p {queue} -o number-up=2 -o sides=two-sided-long-edge -o media=A5"},
     "",
     "{queue}",
     {{"number-up", "2"}, {"sides", "two-sided-long-edge"}, {"media", "A5"}},
     "(A5)"},
    {"SavedOptionsOfTheUsersDefault",
     {"lpoptions -d duplex", "lpoptions -p duplex -o number-up=4 -o media=Letter"},
     "",
     "",
     {{"job-printer-uri", Printer(kDuplexQueue)}, {"number-up", "4"}, {"media", "Letter"}},
     "(letter)"},
    {"AnInstanceNamedWithItsOwnAndItsQueuesOptions",
     {"lpoptions -p {queue} -o media=A5",
      "lpoptions -p {queue}/twoup -o number-up=2 -o sides=two-sided-short-edge"},
     "",
     "{queue}/twoup",
     {{"number-up", "2"}, {"sides", "two-sided-short-edge"}, {"media", "A5"}},
     "(A5)"},
    {"AnInstanceThatLpdestNames",
     {"lpoptions -p {queue}/twoup -o number-up=2"},
     "LPDEST={queue}/twoup",
     "",
     {{"number-up", "2"}},
     ""},
    {"TheQueuesIppDefaults",
     {"lpadmin -p duplex -o number-up-default=2 -o sides-default=two-sided-short-edge"},
     "",
     "duplex",
     // The scheduler keeps a two-sided default as its driver's, as below.
     {{"number-up", "2"}},
     ""},
    {"TheDriversDefaults",
     {"lpadmin -p duplex -o Duplex=DuplexNoTumble -o PageSize=A5"},
     "",
     "duplex",
     {{"job-printer-uri", Printer(kDuplexQueue)}},
     "(A5)"},
    {"LpdestBeforeTheSavedDefault",
     {"lpoptions -d {queue}"},
     "LPDEST=duplex",
     "",
     {{"job-printer-uri", Printer(kDuplexQueue)}},
     ""},
    {"LpdestBeforePrinter",
     {},
     "LPDEST=duplex PRINTER={queue}",
     "",
     {{"job-printer-uri", Printer(kDuplexQueue)}},
     ""},
    {"PrinterAlone", {}, "PRINTER=duplex", "", {{"job-printer-uri", Printer(kDuplexQueue)}}, ""},
    // CUPS passes over PRINTER=lp, a value that other systems set for all.
    {"PrinterSayingLpIsPassedOver", {}, "PRINTER=lp", "", {}, ""},
    {"TheDestinationNamedBeforeTheVariables",
     {"lpoptions -d duplex"},
     "LPDEST=duplex PRINTER=duplex",
     "{queue}",
     {},
     ""},
};

class SameJobAsLpTest : public ProgramOnSchedulerTest,
                        public ::testing::WithParamInterface<LpCase> {
  protected:
    void SetUp() override {
        ProgramOnSchedulerTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The jobs wait on stopped queues, to be read, not printed.
        ASSERT_EQ(
            Shell(std::string("lpadmin -p ") + kDuplexQueue + " -v cups-pdf:/" + kDuplexQueue +
                  " -E -P '" LW_SOURCE_DIR "/tests/program/duplex-printer.ppd' 2>/dev/null"),
            0);
        ASSERT_EQ(Shell("cupsdisable {queue} " + std::string(kDuplexQueue)), 0);
    }

    int Shell(const std::string& command) const {
        return RunCommand("cd '" + folder.Path() + "' && " + WithQueue(command, scheduler->Queue()))
            .exitCode;
    }

    // The newest job's attributes, of those compared.
    std::map<std::string, std::string> NewestJob() const {
        const std::map<std::string, std::string> all = scheduler->NewestJobAttributes();
        std::map<std::string, std::string> compared;
        for (const char* name : kComparedAttributes) {
            if (const auto found = all.find(name); found != all.end()) {
                compared.insert(*found);
            }
        }
        return compared;
    }

    // The document of the newest job, as the scheduler keeps it.
    std::string NewestDocument() const {
        char name[32];
        std::snprintf(name, sizeof name, "/spool/d%05d-001",
                      std::stoi(scheduler->NewestJobAttributes().at("job-id")));
        return scheduler->Folder() + name;
    }
};

TEST_P(SameJobAsLpTest, TheProgramsJobHoldsWhatLpsHolds) {
    const LpCase& c = GetParam();
    for (const std::string& command : c.setup) {
        ASSERT_EQ(Shell(command + " >/dev/null"), 0) << command;
    }
    const std::string variables = WithQueue(c.variables, scheduler->Queue());
    const std::string destination = WithQueue(c.destination, scheduler->Queue());

    ASSERT_EQ(Shell(variables + " lp " + (destination.empty() ? "" : "-d " + destination) +
                    " sample.pb >/dev/null"),
              0);
    std::map<std::string, std::string> lpJob = NewestJob();
    for (const auto& [name, value] : c.lpJob) {
        ASSERT_THAT(lpJob, Contains(Pair(name, WithQueue(value, scheduler->Queue()))));
    }
    if (!lpJob.contains("job-printer-uri")) {
        FAIL() << "lp made no job";
    }

    const ProgramResult run =
        Run("sample.pb" + (destination.empty() ? "" : " PRINTER=" + destination), variables);
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_EQ(NewestJob(), lpJob);
    if (!c.layoutPaper.empty()) {
        EXPECT_THAT(PdfPageSize(NewestDocument()), HasSubstr(c.layoutPaper));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SameJobAsLpTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LpCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace lw::test
