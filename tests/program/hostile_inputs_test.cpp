// The program given hostile inputs, one row each: whatever the source, the
// preferences, the options, the output or the printer, it ends within a
// bounded time and memory, with status 0 when it printed and 1 with a message
// when it could not, and leaves nothing in its folder but its document: no
// partial file, no temporary file, and every file it read as it was.
//
// Hostile runs that other tests cover as they are, and so are not rows here:
// program_file_test.cpp prints into a folder that cannot be written
// (AFolderThatCannotBeWrittenGivesAMessageAndNoFile), past a file-size limit
// as on a full disk (AJobThatCannotBeWrittenCompletelyLeavesNoFile) and ends
// jobs by SIGINT, SIGTERM and SIGHUP (AJobEndedBySignalLeavesNoFile);
// program_cups_test.cpp prints with no scheduler
// (WithoutASchedulerThereIsNoDefaultPrinter) and with one that stalled before
// the job (AStalledSchedulerIsGivenUpWithinTenSeconds).
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "harness/private_scheduler.h"
#include "harness/program_run.h"
#include "harness/watched_program.h"

namespace lw::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace std::chrono_literals;
using namespace std::string_literals;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// A hang guard far beyond the slowest row, not a measure of speed.
constexpr auto kWatchdog = 120s;
// The largest inputs need a few hundred MiB; the sanitizers' own memory
// makes the figure meaningless there.
constexpr long kMemoryBoundKiB = 1024 * 1024;
// The document a row's program wrote into a pipe or a FIFO, as the test read it.
constexpr char kCollected[] = "<collected>";

enum class StandardOutput {
    Discarded,
    Collected,
    CollectedUntilFirstBytes,  // then the reader goes: the next write finds no reader
};

enum class WhilePrinting {
    Nothing,
    SendBrokenPipeSignal,
    TruncateSource,
    AppendToSource,
    StopScheduler,   // SIGTERM: its connections go
    PauseScheduler,  // SIGSTOP: connections stay open, nothing is answered
};

// A row's inputs, made in the test's folder, and how the program runs on them.
struct Bench {
    explicit Bench(const TemporaryFolder& workFolder) : folder(workFolder) {}

    const TemporaryFolder& folder;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    std::unique_ptr<UnprivilegedProgram> unprivileged;  // runs as an unprivileged user
    StandardOutput output = StandardOutput::Discarded;
    std::string fifo;             // an OUTPUT FIFO in the folder, read by the test
    std::string outputAppendsTo;  // standard output appends to this file of the folder
    WhilePrinting action = WhilePrinting::Nothing;
    std::string changedSource;  // the source file the test changes while it prints
    long addressSpaceKiB = 0;   // the most memory the program may map; 0: no limit
    bool onScheduler = false;   // prints on a scheduler of the test's own
    std::string skip;           // why the row cannot run here

    std::string File(const std::string& name) const { return folder.File(name); }
    void Write(const std::string& name, const std::string& bytes) const {
        WriteWholeFile(File(name), bytes);
    }
    void Run(std::vector<std::string> parameters) { arguments = std::move(parameters); }
};

// What a run must come to.
struct Outcome {
    int status = 0;        // its exit status
    int signal = 0;        // or, when not 0, the signal that must end it
    std::string message;   // what standard error shows, among more; empty: it shows nothing
    std::string document;  // the document left in the folder, kCollected, or none
    int pages = 0;         // the document's page count; 0: any
    std::vector<std::string> firstPageShows;
    std::vector<std::string> firstPageLacks;
    std::string lastPageShows;
    long peakKiB = kMemoryBoundKiB;  // the run holds less memory than this at once
    mode_t documentMode = 0;         // the document's permission bits; 0: any

    Outcome Mode(mode_t mode) const {
        Outcome outcome = *this;
        outcome.documentMode = mode;
        return outcome;
    }

    Outcome Pages(int count) const {
        Outcome outcome = *this;
        outcome.pages = count;
        return outcome;
    }
    Outcome Shows(std::vector<std::string> texts) const {
        Outcome outcome = *this;
        outcome.firstPageShows = std::move(texts);
        return outcome;
    }
    Outcome Lacks(std::vector<std::string> texts) const {
        Outcome outcome = *this;
        outcome.firstPageLacks = std::move(texts);
        return outcome;
    }
    Outcome LastPageShows(std::string text) const {
        Outcome outcome = *this;
        outcome.lastPageShows = std::move(text);
        return outcome;
    }
    Outcome Says(std::string text) const {
        Outcome outcome = *this;
        outcome.message = std::move(text);
        return outcome;
    }
    Outcome Document(std::string name) const {
        Outcome outcome = *this;
        outcome.document = std::move(name);
        return outcome;
    }
    Outcome PeakBelowMiB(long mebibytes) const {
        Outcome outcome = *this;
        outcome.peakKiB = mebibytes * 1024;
        return outcome;
    }
};

Outcome Prints(std::string document) {
    Outcome outcome;
    outcome.document = std::move(document);
    return outcome;
}

Outcome Fails(std::string message) {
    Outcome outcome;
    outcome.status = 1;
    outcome.message = std::move(message);
    return outcome;
}

Outcome EndsBySignal(int signalNumber) {
    Outcome outcome;
    outcome.signal = signalNumber;
    return outcome;
}

struct HostileCase {
    const char* name;
    void (*prepare)(Bench&);
    Outcome expected;
};

void PrintTo(const HostileCase& row, std::ostream* out) {
    *out << row.name;
}

// ---- Inputs

std::string Repeated(const std::string& text, size_t times) {
    std::string result;
    result.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

std::string RandomBytes(size_t count) {
    std::mt19937_64 generator(20240601);
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; i += 8) {
        const uint64_t value = generator();
        for (size_t k = 0; k < 8 && i + k < count; ++k) {
            bytes[i + k] = static_cast<char>(value >> (8 * k));
        }
    }
    return bytes;
}

std::string Sample(const Bench& bench) {
    return ReadWholeFile(bench.File("sample.pb"));
}

// The bundled preferences with every number in them replaced by `number`.
std::string PreferencesWithEveryNumber(const Bench& bench, const std::string& number) {
    std::istringstream lines(ReadWholeFile(bench.File("PureBasic.prefs")));
    std::string result;
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find(" = ");
        const std::string value = equals == std::string::npos ? "" : line.substr(equals + 3);
        if (!value.empty() && value.find_first_not_of("-0123456789") == std::string::npos) {
            line = line.substr(0, equals + 3) + number;
        }
        result += line + "\n";
    }
    return result;
}

void PrintSampleWith(Bench& bench, const std::string& option) {
    bench.Run({"sample.pb", "OUTPUT=sample.pdf", option});
}

void PrintSampleWithNumbersInPreferences(Bench& bench, const std::string& number) {
    bench.Write("PureBasic.prefs", PreferencesWithEveryNumber(bench, number));
    bench.Run({"sample.pb", "OUTPUT=sample.pdf"});
}

void PrintTabsWithTabLength(Bench& bench, const std::string& length) {
    bench.Write("PureBasic.prefs", "[Global]\nTabLength = " + length + "\n");
    bench.Write("tabs.pb", "If x\n\tDebug 1\n\t\tDebug 2\nEndIf\n");
    bench.Run({"tabs.pb", "OUTPUT=tabs.pdf"});
}

// Long enough that the job is still being written when the test acts on it.
void PrintLongListing(Bench& bench, std::vector<std::string> options = {"OUTPUT=long.pdf"}) {
    bench.Write("long.pb", Repeated(Sample(bench), 30));
    options.insert(options.begin(), "long.pb");
    bench.Run(options);
}

// Runs the program as a user whom a file's rights stop: nobody when the test
// is root, who reads anything; else the test's own user, whom a file without
// rights stops as well. "out" is a folder that user may write the document into.
void RunWithoutRoot(Bench& bench) {
    bench.unprivileged = std::make_unique<UnprivilegedProgram>();
    bench.skip = bench.unprivileged->Problem();
    const std::string out = bench.File("out");
    mkdir(out.c_str(), 0777);
    chmod(out.c_str(), 0777);
}

void MakeFullDevice(Bench& bench, const std::string& name) {
    if (mknod(bench.File(name).c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
        bench.skip = "cannot make a device node like /dev/full (needs root): " +
                     std::string(std::strerror(errno));
    }
}

// ---- The table

const Outcome kSamplePrinted = Prints("sample.pdf").Shows({"; Listwright sample"});
const Outcome kNothingSelected = Prints("sample.pdf").Pages(1).Lacks({"Listwright sample"});
const Outcome kRefused = Fails("refused !");

const HostileCase kSourceCases[] = {
    {"EmptySource",
     [](Bench& b) {
         b.Write("empty.pb", "");
         b.Run({"empty.pb", "OUTPUT=empty.pdf"});
     },
     Prints("empty.pdf").Pages(1).Shows({"0 bytes"})},
    {"RandomBinaryOf30MB",
     [](Bench& b) {
         b.Write("binary.pb", RandomBytes(30'000'000));
         // Printed whole it fills some 11,000 pages; the program still reads
         // every byte, for its settings lines and to the end of the listing.
         b.Run({"binary.pb", "OUTPUT=binary.pdf", "SELECTION=1x1x3000x1"});
     },
     Prints("binary.pdf").Shows({"30000000 bytes"})},
    {"SingleLineOf100MB",
     [](Bench& b) {
         std::string line = "; ";
         line.reserve(100'000'000);
         while (line.size() < 100'000'000) {
             line += "the quick brown fox jumps over the lazy dog ";
         }
         line.resize(100'000'000);
         b.Write("line.pb", line + "\nDebug 2\n");
         // Printed whole it fills 21,000 pages, which the sanitizers would
         // make take minutes: there the line is read and only the next printed.
         b.Run({"line.pb", "OUTPUT=line.pdf"});
         if (kSanitized) {
             b.arguments.push_back("SELECTION=2x1x3x1");
         }
     },
     // The line after it comes last: the long line was printed to its end.
     Prints("line.pdf").LastPageShows("Debug 2")},
    {"LineLargerThanTheMemoryAllowed",
     [](Bench& b) {
         // The address sanitizer maps terabytes of shadow memory: no limit
         // can be set under it.
         if (kSanitized) {
             b.skip = "the address sanitizer cannot run under a memory limit";
         }
         b.Write("huge.pb", Repeated("Debug 1\n", 3000) + "; " + std::string(100'000'000, 'x') +
                                "\nDebug 2\n");
         b.addressSpaceKiB = 200 * 1024;
         b.Run({"huge.pb", "OUTPUT=huge.pdf"});
     },
     Fails("failed ! (out of memory)")},
    {"NulBytesAndLoneCarriageReturns",
     [](Bench& b) {
         b.Write("controls.pb", "Debug 1\0Debug 2\rDebug 3\r\nDebug 4\n\0\r"s);
         b.Run({"controls.pb", "OUTPUT=controls.pdf"});
     },
     Prints("controls.pdf")
         .Shows({"   1Debug 1\n", "   2Debug 2\n", "   3Debug 3\n", "   4Debug 4\n", "   6\n"})},
    {"InvalidAndOverlongUtf8",
     [](Bench& b) {
         b.Write("invalid.pb",
                 "; overlong \xC0\xAF \xE0\x80\xAF nul \xC0\x80 end\n"
                 "; surrogate \xED\xA0\x80 five \xF8\x88\x80\x80\x80\n"
                 "; lone \x80 \xBF bytes \xFF\xFE\n"
                 "; cut \xE2\x82");
         b.Run({"invalid.pb", "OUTPUT=invalid.pdf"});
     },
     // Not UTF-8, so every byte is a Windows-1252 character.
     Prints("invalid.pdf")
         .Shows({"; overlong \xC3\x80\xC2\xAF \xC3\xA0\xE2\x82\xAC\xC2\xAF nul "
                 "\xC3\x80\xE2\x82\xAC end",
                 "five \xC3\xB8\xCB\x86\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC",
                 "; lone \xE2\x82\xAC \xC2\xBF bytes \xC3\xBF\xC3\xBE",
                 "; cut \xC3\xA2\xE2\x80\x9A"})
         .Lacks({"\xEF\xBF\xBD", "overlong /"})},
    {"Windows1252ThroughoutTheFile",
     [](Bench& b) {
         // CF A2 alone would be the UTF-8 of U+03E2; in a file that is not
         // UTF-8 throughout it is two Windows-1252 characters, also on a row
         // of its own after a wrap and on a line of its own.
         b.Write("cp1252.pb",
                 "; Gr\xFC\xDF"
                 "e " +
                     Repeated("abcdefghij ", 30) + "\xCF\xA2 end\n; \xCF\xA2 alone\n");
         b.Run({"cp1252.pb", "OUTPUT=cp1252.pdf"});
     },
     Prints("cp1252.pdf")
         .Shows({"Gr\xC3\xBC\xC3\x9F"
                 "e",
                 "\xC3\x8F\xC2\xA2 end", "; \xC3\x8F\xC2\xA2 alone"})
         .Lacks({"\xCF\xA2"})},
    {"Utf8LineWrappedBetweenCharacters",
     [](Bench& b) {
         b.Write("utf8.pb", "; " + Repeated("\xC3\xA9\xE4\xB8\xAD", 400) + "\n");
         b.Run({"utf8.pb", "OUTPUT=utf8.pdf"});
     },
     Prints("utf8.pdf")
         .Shows({"\xC3\xA9\xE4\xB8\xAD\xC3\xA9\xE4\xB8\xAD"})
         .Lacks({"\xC3\x83", "\xEF\xBF\xBD"})},
    {"MarkersLineOfAMillionEntries",
     [](Bench& b) {
         // Every line a marker, so that each of the million is taken in turn;
         // only the first three lines are printed, one on each page.
         std::string markers = "; Markers = 2";
         for (int line = 3; line <= 1'000'001; ++line) {
             markers += "," + std::to_string(line);
         }
         b.Write("markers.pb",
                 "Debug 1\nDebug 2\nDebug 3\n" + std::string(999'997, '\n') + markers + "\n");
         b.Run({"markers.pb", "OUTPUT=markers.pdf", "PAGEBREAKS=1", "SELECTION=1x1x4x1"});
     },
     Prints("markers.pdf").Pages(3).Shows({"Debug 1"}).Lacks({"Debug 2"})},
    {"MarkersAndBuildCountOfJunk",
     [](Bench& b) {
         b.Write("junk.pb", Sample(b) +
                                "; Markers = -1,99999999999999999999,,x,4294967298,$FFFFFFFFFF\n"
                                "; EnableBuildCount = " +
                                std::string(100'000, '7') + "\n");
         b.Run({"junk.pb", "OUTPUT=junk.pdf", "PAGEBREAKS=1"});
     },
     Prints("junk.pdf").Shows({"; Listwright sample"})},
    {"SourceShrinksWhilePrinted",
     [](Bench& b) {
         PrintLongListing(b);
         b.action = WhilePrinting::TruncateSource;
         b.changedSource = "long.pb";
     },
     Prints("long.pdf")},
    {"SourceGrowsWhilePrinted",
     [](Bench& b) {
         PrintLongListing(b);
         b.action = WhilePrinting::AppendToSource;
         b.changedSource = "long.pb";
     },
     Prints("long.pdf")},
};

const HostileCase kSourceFileCases[] = {
    {"SourcePathOf100000Bytes",
     [](Bench& b) {
         b.Run({Repeated("./", 49'995) + "/sample.pb", "OUTPUT=sample.pdf"});
     },
     Fails("ReadFile(\"./././")},
    {"SourceIsAFolder",
     [](Bench& b) {
         mkdir(b.File("folder.pb").c_str(), 0755);
         b.Run({"folder.pb", "OUTPUT=folder.pdf"});
     },
     Fails("ReadFile(\"folder.pb\") failed !")},
    {"SourceIsAFifo",
     [](Bench& b) {
         // Nobody ever writes into it: opening it to read must not wait.
         mkfifo(b.File("fifo.pb").c_str(), 0644);
         b.Run({"fifo.pb", "OUTPUT=fifo.pdf"});
     },
     Fails("ReadFile(\"fifo.pb\") failed !")},
    {"SourceIsTheZeroDevice",
     [](Bench& b) {
         b.Run({"/dev/zero", "OUTPUT=zero.pdf"});
     },
     Fails("ReadFile(\"/dev/zero\") failed !")},
    // Files the kernel makes as they are read claim to be regular; some of
    // them never end.
    {"SourceIsAFileOfProc",
     [](Bench& b) {
         b.Run({"/proc/self/pagemap", "OUTPUT=proc.pdf"});
     },
     Fails("ReadFile(\"/proc/self/pagemap\") failed ! (it is not a regular file)")},
    {"SourceIsAFileOfSys",
     [](Bench& b) {
         b.Run({"/sys/devices/system/cpu/online", "OUTPUT=sys.pdf"});
     },
     Fails("failed ! (it is not a regular file)")},
    {"SourceIsAUnixSocket",
     [](Bench& b) {
         const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         const std::string path = b.File("socket.pb");
         if (path.size() >= sizeof address.sun_path) {
             b.skip = "the test folder's path is too long for a socket";
         } else {
             path.copy(address.sun_path, path.size());
             bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
         }
         close(listener);
         b.Run({"socket.pb", "OUTPUT=socket.pdf"});
     },
     Fails("ReadFile(\"socket.pb\") failed ! (it is not a regular file)")},
    {"SourceIsALinkToItself",
     [](Bench& b) {
         symlink("loop.pb", b.File("loop.pb").c_str());
         b.Run({"loop.pb", "OUTPUT=loop.pdf"});
     },
     Fails("ReadFile(\"loop.pb\") failed !")},
    {"SourceNamedWithControlsQuotesAndEquals",
     [](Bench& b) {
         const std::string name = "\x01\n\t\"'$(x) =;.pb";
         b.Write(name, "Debug 1\n");
         b.Run({name, "OUTPUT=named.pdf"});
     },
     Prints("named.pdf").Shows({"Debug 1"})},
    {"SourceThatCannotBeRead",
     [](Bench& b) {
         b.Write("secret.pb", Sample(b));
         chmod(b.File("secret.pb").c_str(), 0);
         RunWithoutRoot(b);
         b.Run({"secret.pb", "OUTPUT=out/secret.pdf"});
     },
     Fails("ReadFile(\"secret.pb\") failed !")},
};

const HostileCase kPreferencesCases[] = {
    {"PreferencesOf50MB",
     [](Bench& b) {
         // The keys the program needs come after 50 MB of others.
         std::string prefs = ReadWholeFile(b.File("PureBasic.prefs"));
         const std::string english = "CurrentLanguage = English";
         prefs.replace(prefs.find(english), english.size(), "CurrentLanguage = Spanish");
         std::string junk = "Filler = " + std::string(10'000'000, 'z') + "\n";
         junk.reserve(50'000'100);
         char digits[16];
         for (int key = 0; junk.size() < 50'000'000; ++key) {
             const std::string_view number(digits, std::to_chars(digits, digits + 16, key).ptr);
             junk.append("Key").append(number).append(" = ").append(number).append("\n");
         }
         prefs.insert(prefs.find("[Global]\n") + 9, junk);
         b.Write("PureBasic.prefs", prefs);
         b.Run({"sample.pb", "OUTPUT=sample.pdf"});
     },
     Prints("sample.pdf").Shows({"- P\xC3\xA1gina 1 -"})},
    {"PreferencesOfRandomBytes",
     [](Bench& b) {
         b.Write("PureBasic.prefs", RandomBytes(1'000'000));
         b.Run({"sample.pb", "OUTPUT=sample.pdf"});
     },
     kSamplePrinted},
    {"PreferenceNumbersPastInt32",
     [](Bench& b) { PrintSampleWithNumbersInPreferences(b, "2147483648"); }, kSamplePrinted},
    {"PreferenceNumbersAtInt32Minimum",
     [](Bench& b) { PrintSampleWithNumbersInPreferences(b, "-2147483648"); }, kSamplePrinted},
    {"PreferenceNumbersBeyondDouble",
     [](Bench& b) { PrintSampleWithNumbersInPreferences(b, "1e400"); }, kSamplePrinted},
    {"PreferenceNumbersOfAThousandDigits",
     [](Bench& b) { PrintSampleWithNumbersInPreferences(b, std::string(1000, '9')); },
     kSamplePrinted},
    {"PreferenceFontNameAndStyleOfJunk",
     [](Bench& b) {
         b.Write("PureBasic.prefs", "[Editor]\nEditorFontName = " + std::string(100'000, 'x') +
                                        "\nEditorFontStyle = " + Repeated("Bold,Italic,", 10'000) +
                                        "\n");
         b.Run({"sample.pb", "OUTPUT=sample.pdf"});
     },
     kSamplePrinted},
    // A tab beyond 32 columns prints as 32 spaces.
    {"TabLengthOfAThousandMillion", [](Bench& b) { PrintTabsWithTabLength(b, "1000000000"); },
     Prints("tabs.pdf").Pages(1).Shows({"Debug 2"})},
    {"TabLengthPastInt64", [](Bench& b) { PrintTabsWithTabLength(b, "99999999999999999999"); },
     Prints("tabs.pdf").Pages(1).Shows({"Debug 2"})},
    // Tabs become spaces only as the rows are drawn: a line of 2 MB of tabs
    // that prints as 64 MB of spaces holds little more than its own size.
    {"LineOfTabsAtTheLongestTabLength",
     [](Bench& b) {
         b.Write("PureBasic.prefs", "[Global]\nTabLength = 32\n[Editor]\nEditorFontSize = 10\n");
         b.Write("tabs.pb", std::string(kSanitized ? 200'000 : 2'000'000, '\t') + "\nDebug 2\n");
         b.Run({"tabs.pb", "OUTPUT=tabs.pdf", "MAGNIFICATION=1"});
     },
     // (The rows are too small for pdftotext to find the last line's words
     // reliably; that tabs print as their spaces is tested to the pixel with
     // the recording surface.)
     Prints("tabs.pdf").PeakBelowMiB(48)},
    {"PreferencesThatCannotBeRead",
     [](Bench& b) {
         chmod(b.File("PureBasic.prefs").c_str(), 0);
         RunWithoutRoot(b);
         b.Run({"sample.pb", "OUTPUT=out/sample.pdf"});
     },
     Prints("out/sample.pdf").Shows({"; Listwright sample"})},
    // Preferences that are no file give the defaults; none of them may be
    // waited on or read without end.
    {"PreferencesAreAFifo",
     [](Bench& b) {
         unlink(b.File("PureBasic.prefs").c_str());
         mkfifo(b.File("PureBasic.prefs").c_str(), 0644);
         b.Run({"sample.pb", "OUTPUT=sample.pdf"});
     },
     kSamplePrinted},
    {"PreferencesAreALinkToTheZeroDevice",
     [](Bench& b) {
         unlink(b.File("PureBasic.prefs").c_str());
         symlink("/dev/zero", b.File("PureBasic.prefs").c_str());
         b.Run({"sample.pb", "OUTPUT=sample.pdf"});
     },
     kSamplePrinted},
};

const HostileCase kOptionCases[] = {
    {"ColorModeOfJunk",
     [](Bench& b) { PrintSampleWith(b, "COLORMODE=" + std::string(100'000, 'I')); },
     kSamplePrinted.Says("COLORMODE takes IDE, IDEONWHITE or BLACKONWHITE")},
    {"CursorPastInt64",
     [](Bench& b) { PrintSampleWith(b, "CURSOR=99999999999999999999x-99999999999999999999"); },
     kSamplePrinted},
    {"CursorAtInt32Minimum", [](Bench& b) { PrintSampleWith(b, "CURSOR=-2147483648x0"); },
     kSamplePrinted},
    {"MagnificationOf1e38", [](Bench& b) { PrintSampleWith(b, "MAGNIFICATION=1e38"); },
     Prints("sample.pdf")},
    {"MagnificationNegative", [](Bench& b) { PrintSampleWith(b, "MAGNIFICATION=-1"); },
     Prints("sample.pdf")},
    {"MagnificationNotANumber", [](Bench& b) { PrintSampleWith(b, "MAGNIFICATION=nan"); },
     Prints("sample.pdf").Says("\"MAGNIFICATION=nan\" not understood")},
    {"MagnificationBelowTheSmallestFloat",
     [](Bench& b) { PrintSampleWith(b, "MAGNIFICATION=1e-50"); }, Prints("sample.pdf")},
    {"MarginsAtInt32Maximum",
     [](Bench& b) { PrintSampleWith(b, "MARGINS=2147483647x2147483647x2147483647x2147483647"); },
     Prints("sample.pdf")},
    {"MarginsAtInt32Minimum",
     [](Bench& b) {
         PrintSampleWith(b, "MARGINS=-2147483648x-2147483648x-2147483648x-2147483648");
     },
     kSamplePrinted},
    {"MarginsPastInt64AndNotNumbers",
     [](Bench& b) { PrintSampleWith(b, "MARGINS=99999999999999999999x1e400xx$FFFFFFFFFFFF"); },
     Prints("sample.pdf").Says("MARGINS takes <left>x<right>x<top>x<bottom>")},
    {"PageBreaksPastInt64", [](Bench& b) { PrintSampleWith(b, "PAGEBREAKS=99999999999999999999"); },
     kSamplePrinted.Says("PAGEBREAKS takes 1 or 0")},
    {"RequesterPastInt64", [](Bench& b) { PrintSampleWith(b, "REQUESTER=-99999999999999999999"); },
     kSamplePrinted.Says("REQUESTER takes 1 or 0")},
    {"SelectionBeyondTheLastLine",
     [](Bench& b) { PrintSampleWith(b, "SELECTION=2147483646x0x2147483647x0"); }, kNothingSelected},
    {"SelectionNegative", [](Bench& b) { PrintSampleWith(b, "SELECTION=-5x0x-1x0"); },
     kNothingSelected},
    {"SelectionReversed", [](Bench& b) { PrintSampleWith(b, "SELECTION=50x0x10x0"); },
     kNothingSelected},
    {"OnlyTheFirstTenOfTwentyThousandParameters",
     [](Bench& b) {
         b.Run({"sample.pb", "OUTPUT=sample.pdf"});
         b.arguments.resize(10, "COLORMODE=IDE");
         b.arguments.resize(20'000, "MAGNIFICATION=1e38");
     },
     kSamplePrinted.Says("\"MAGNIFICATION=1e38\" ignored: only the first ten parameters are read")},
    // Nothing printed because the dialog could not be shown is a failure.
    {"PrintDialogWithoutADisplay",
     [](Bench& b) {
         b.environment = {"DISPLAY=", "WAYLAND_DISPLAY="};
         PrintSampleWith(b, "REQUESTER=1");
     },
     Fails("ChoosePrinter() failed ! (the print dialog cannot be shown: no display")},
    {"PrintDialogOnADisplayWithNoServer",
     [](Bench& b) {
         b.environment = {"DISPLAY=:65000", "WAYLAND_DISPLAY="};
         PrintSampleWith(b, "REQUESTER=1");
     },
     Fails("ChoosePrinter() failed ! (the print dialog cannot be shown: the display cannot be "
           "opened")},
    // Other tools' ways to ask for a file or a destination print nothing.
    {"OutputAskedForAsOtherToolsDo",
     [](Bench& b) {
         b.Run({"sample.pb", "-o", "sample.pdf"});
     },
     Fails("did you mean OUTPUT=sample.pdf? Nothing printed.")},
    {"PrinterAskedForAsOtherToolsDo",
     [](Bench& b) {
         b.Run({"sample.pb", "-P", "listwright-test"});
     },
     Fails("did you mean PRINTER=listwright-test? Nothing printed.")},
    {"OutputPastTheTenthParameter",
     [](Bench& b) {
         b.Run({"sample.pb"});
         b.arguments.resize(11, "CURSOR=1");
         b.arguments.push_back("OUTPUT=sample.pdf");
     },
     Fails("\"OUTPUT=sample.pdf\" ignored: only the first ten parameters are read. Nothing "
           "printed.")},
    // No OUTPUT: the default printer, and no scheduler to have one.
    {"OutputEmpty", [](Bench& b) { PrintSampleWith(b, "OUTPUT="); },
     Fails("DefaultPrinter() failed !")},
    // Whether it fails as the job begins or as the finished file is put in
    // place, no file is left.
    {"OutputNameLongerThanTheFileSystemAllows",
     [](Bench& b) { PrintSampleWith(b, "OUTPUT=" + std::string(300, 'n') + ".pdf"); },
     Fails("failed !")},
    {"OutputPathOf100000Bytes",
     [](Bench& b) { PrintSampleWith(b, "OUTPUT=" + Repeated("./", 49'994) + "/sample.pdf"); },
     Fails("StartPrinting(\"sample\") failed !")},
    {"OutputIsTheWorkingFolder", [](Bench& b) { PrintSampleWith(b, "OUTPUT=."); },
     Fails("StartPrinting(\"sample\") failed ! (cannot write \".\": Is a directory)")},
    {"OutputInAMissingFolder", [](Bench& b) { PrintSampleWith(b, "OUTPUT=missing/sample.pdf"); },
     Fails("StartPrinting(\"sample\") failed ! (cannot write \"missing/sample.pdf\": No such "
           "file or directory)")},
    // The paper's name comes from the environment.
    {"PaperSizeOfJunk",
     [](Bench& b) {
         b.environment.push_back("PAPERSIZE=" + std::string(100'000, 'x'));
         b.Run({"sample.pb", "OUTPUT=sample.pdf"});
     },
     kSamplePrinted},
    {"PrinterNameOf100KB",
     [](Bench& b) {
         b.onScheduler = true;
         b.Run({"sample.pb", "PRINTER=" + std::string(100'000, 'p') + "/instance"});
     },
     Fails("DefaultPrinter() failed !")},
};

// An OUTPUT that names a file the run reads is refused before anything is
// written, however the path is spelt.
const HostileCase kOutputOverInputCases[] = {
    {"OutputIsTheSource", [](Bench& b) { PrintSampleWith(b, "OUTPUT=sample.pb"); }, kRefused},
    {"OutputIsTheSourceSpeltFromHere", [](Bench& b) { PrintSampleWith(b, "OUTPUT=./sample.pb"); },
     kRefused},
    {"OutputIsTheSourceThroughAFolderAndBack",
     [](Bench& b) {
         mkdir(b.File("sub").c_str(), 0755);
         PrintSampleWith(b, "OUTPUT=sub/../sample.pb");
     },
     kRefused},
    {"OutputIsALinkToTheSource",
     [](Bench& b) {
         symlink("sample.pb", b.File("link.pdf").c_str());
         PrintSampleWith(b, "OUTPUT=link.pdf");
     },
     kRefused},
    {"OutputIsAHardLinkOfTheSource",
     [](Bench& b) {
         link(b.File("sample.pb").c_str(), b.File("hard.pdf").c_str());
         PrintSampleWith(b, "OUTPUT=hard.pdf");
     },
     kRefused},
    {"OutputIsTheFileTheSourceLinksTo",
     [](Bench& b) {
         symlink("sample.pb", b.File("link.pb").c_str());
         b.Run({"link.pb", "OUTPUT=sample.pb"});
     },
     kRefused},
    {"OutputIsThePreferences", [](Bench& b) { PrintSampleWith(b, "OUTPUT=PureBasic.prefs"); },
     kRefused},
    {"OutputIsThePreferencesTheIdeNamed",
     [](Bench& b) {
         rename(b.File("PureBasic.prefs").c_str(), b.File("ide.prefs").c_str());
         b.environment.push_back("PB_TOOL_Preferences=" + b.File("ide.prefs"));
         PrintSampleWith(b, "OUTPUT=ide.prefs");
     },
     kRefused},
};

// A FIFO or a device is written in place, never replaced by a file.
const HostileCase kOutputNodeCases[] = {
    {"OutputOnAFullDevice",
     [](Bench& b) {
         MakeFullDevice(b, "full");
         PrintSampleWith(b, "OUTPUT=full");
     },
     Fails("FinishPrinting() failed ! (cannot write \"full\": No space left on device)")},
    {"OutputIntoAFifo",
     [](Bench& b) {
         mkfifo(b.File("out.fifo").c_str(), 0644);
         b.fifo = "out.fifo";
         PrintSampleWith(b, "OUTPUT=out.fifo");
     },
     Prints(kCollected).Shows({"; Listwright sample"})},
    {"OutputToStandardOutput",
     [](Bench& b) {
         b.output = StandardOutput::Collected;
         PrintSampleWith(b, "OUTPUT=-");
     },
     Prints(kCollected).Shows({"; Listwright sample"})},
    {"OutputToStandardOutputWhoseReaderLeaves",
     [](Bench& b) {
         b.output = StandardOutput::CollectedUntilFirstBytes;
         PrintLongListing(b, {"OUTPUT=-"});
     },
     Fails("FinishPrinting() failed !")},
    // `>> sample.pb`: the listing would be read back as it grew.
    {"OutputToStandardOutputAppendedToTheSource",
     [](Bench& b) {
         b.outputAppendsTo = "sample.pb";
         PrintSampleWith(b, "OUTPUT=-");
     },
     kRefused},
    {"OutputToStandardOutputAppendedToThePreferences",
     [](Bench& b) {
         b.outputAppendsTo = "PureBasic.prefs";
         PrintSampleWith(b, "OUTPUT=-");
     },
     kRefused},
};

// An existing file is replaced only as `>` would write it: never one the user
// may not write, keeping its mode, and through a link to its target.
const HostileCase kOutputProtectedCases[] = {
    {"OutputIsAReadOnlyFileOfTheUsers",
     [](Bench& b) {
         RunWithoutRoot(b);
         b.Write("out/ro.pdf", "kept");
         chmod(b.File("out/ro.pdf").c_str(), 0444);
         if (b.unprivileged->AsOtherUser() &&
             chown(b.File("out/ro.pdf").c_str(), b.unprivileged->Uid(), b.unprivileged->Gid()) !=
                 0) {
             b.skip = "cannot give the file to the user: "s + std::strerror(errno);
         }
         PrintSampleWith(b, "OUTPUT=out/ro.pdf");
     },
     Fails("StartPrinting(\"sample\") failed ! (cannot write \"out/ro.pdf\": Permission "
           "denied)")},
    {"OutputReplacesAPrivateFile",
     [](Bench& b) {
         b.Write("private.pdf", "old");
         chmod(b.File("private.pdf").c_str(), 0600);
         PrintSampleWith(b, "OUTPUT=private.pdf");
     },
     kSamplePrinted.Document("private.pdf").Mode(0600)},
    {"OutputIsADanglingLink",
     [](Bench& b) {
         mkdir(b.File("target").c_str(), 0755);
         symlink("target/new.pdf", b.File("link.pdf").c_str());
         PrintSampleWith(b, "OUTPUT=link.pdf");
     },
     // The link is kept as it was: the fingerprint of the folder checks it.
     kSamplePrinted.Document("target/new.pdf")},
};

const HostileCase kInterruptionCases[] = {
    {"BrokenPipeSignalWhilePrinting",
     [](Bench& b) {
         PrintLongListing(b);
         b.action = WhilePrinting::SendBrokenPipeSignal;
     },
     EndsBySignal(SIGPIPE)},
    {"SchedulerStoppedWhilePrinting",
     [](Bench& b) {
         b.onScheduler = true;
         PrintLongListing(b, {});
         b.action = WhilePrinting::StopScheduler;
     },
     Fails("FinishPrinting() failed !")},
    {"SchedulerStalledWhilePrinting",
     [](Bench& b) {
         b.onScheduler = true;
         PrintLongListing(b, {});
         b.action = WhilePrinting::PauseScheduler;
     },
     Fails("FinishPrinting() failed ! (the scheduler did not answer within 5 s)")},
};

// ---- The run

// The size of the job's unfinished temporary file in the folder; -1 without one.
long long UnfinishedBytes(const std::string& folder) {
    long long largest = -1;
    for (const std::string& entry : FolderEntries(folder)) {
        struct stat status;
        if (entry.ends_with(".part") && stat((folder + "/" + entry).c_str(), &status) == 0) {
            largest = std::max<long long>(largest, status.st_size);
        }
    }
    return largest;
}

// Whether a scheduler has begun to receive a job's document: a spooled file
// beside the jobs' control files (c...).
bool SchedulerReceivesDocument(const PrivateScheduler& scheduler) {
    const std::string spool = scheduler.Folder() + "/spool";
    for (const std::string& entry : FolderEntries(spool)) {
        struct stat status;
        if (entry[0] != 'c' && stat((spool + "/" + entry).c_str(), &status) == 0 &&
            S_ISREG(status.st_mode) && status.st_size > 0) {
            return true;
        }
    }
    return false;
}

class HostileInputTest : public ProgramTest, public ::testing::WithParamInterface<HostileCase> {
  protected:
    // Waits while the program runs until `condition` holds; false when the
    // program ended first.
    template <typename Condition>
    bool WhileRunningUntil(WatchedProgram& program, Condition condition) {
        while (!program.Ended()) {
            if (condition()) {
                return true;
            }
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }

    void ActWhilePrinting(const Bench& bench, WatchedProgram& program) {
        const std::string& path = folder.Path();
        const auto jobBegun = [&] { return UnfinishedBytes(path) >= 0; };
        const auto jobWritten = [&] { return UnfinishedBytes(path) > 0; };
        const auto jobReceived = [&] { return SchedulerReceivesDocument(*scheduler); };
        switch (bench.action) {
            case WhilePrinting::Nothing:
                return;
            case WhilePrinting::SendBrokenPipeSignal:
                ASSERT_TRUE(WhileRunningUntil(program, jobBegun)) << "the job never began";
                kill(program.Pid(), SIGPIPE);
                return;
            case WhilePrinting::TruncateSource:
                ASSERT_TRUE(WhileRunningUntil(program, jobWritten)) << "nothing was ever written";
                ASSERT_EQ(truncate(folder.File(bench.changedSource).c_str(), 1000), 0);
                return;
            case WhilePrinting::AppendToSource:
                ASSERT_TRUE(WhileRunningUntil(program, jobWritten)) << "nothing was ever written";
                {
                    const int file = open(folder.File(bench.changedSource).c_str(),
                                          O_WRONLY | O_APPEND | O_CLOEXEC);
                    const std::string more = Repeated(Sample(bench), 10);
                    ASSERT_EQ(write(file, more.data(), more.size()), ssize_t(more.size()));
                    close(file);
                }
                return;
            case WhilePrinting::StopScheduler:
                ASSERT_TRUE(WhileRunningUntil(program, jobReceived)) << scheduler->ErrorLog();
                scheduler->Stop();
                return;
            case WhilePrinting::PauseScheduler:
                ASSERT_TRUE(WhileRunningUntil(program, jobReceived)) << scheduler->ErrorLog();
                scheduler->Pause();
                return;
        }
    }

    void CheckDocument(const std::string& pdf, const Outcome& expected) {
        const std::string pages = PdfInfoValue(pdf, "Pages");
        ASSERT_NE(pages, "") << "not a PDF document";
        if (expected.pages != 0) {
            EXPECT_EQ(pages, std::to_string(expected.pages));
        }
        const std::string firstPage = PdfPageText(pdf, 1);
        for (const std::string& text : expected.firstPageShows) {
            EXPECT_THAT(firstPage, HasSubstr(text));
        }
        for (const std::string& text : expected.firstPageLacks) {
            EXPECT_THAT(firstPage, Not(HasSubstr(text)));
        }
        if (!expected.lastPageShows.empty()) {
            EXPECT_THAT(PdfPageText(pdf, std::stoi(pages)), HasSubstr(expected.lastPageShows));
        }
    }

    std::unique_ptr<PrivateScheduler> scheduler;
};

TEST_P(HostileInputTest, EndsWithItsStatusAndLeavesNothingButItsDocument) {
    const HostileCase& row = GetParam();
    const Outcome& expected = row.expected;
    Bench bench(folder);
    row.prepare(bench);
    if (!bench.skip.empty()) {
        GTEST_SKIP() << bench.skip;
    }
    ProgramLaunch launch{folder.Path(), bench.arguments, bench.environment,
                         bench.unprivileged.get(), logs.File("stderr")};
    launch.addressSpaceKiB = bench.addressSpaceKiB;
    if (bench.onScheduler) {
        scheduler = std::make_unique<PrivateScheduler>();
        if (!scheduler->Problem().empty()) {
            GTEST_SKIP() << "no private CUPS scheduler: " << scheduler->Problem();
        }
    } else {
        // No row prints on a printer of the machine's.
        launch.environment.push_back("CUPS_SERVER=" + logs.File("no-scheduler.sock"));
    }

    const FolderFingerprint before = FingerprintFolder(folder.Path());
    std::optional<Collector> collector;
    int outputPipe[2] = {-1, -1};
    if (bench.output != StandardOutput::Discarded) {
        ASSERT_EQ(pipe2(outputPipe, O_CLOEXEC), 0);
        launch.outputDescriptor = outputPipe[1];
    }
    if (!bench.outputAppendsTo.empty()) {
        launch.outputDescriptor =
            open(folder.File(bench.outputAppendsTo).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        ASSERT_GE(launch.outputDescriptor, 0);
    }
    if (!bench.fifo.empty()) {
        const int reader = open(folder.File(bench.fifo).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        collector.emplace(reader, false);
    }
    WatchedProgram program(launch);
    if (!bench.outputAppendsTo.empty()) {
        close(launch.outputDescriptor);  // the program has its own
    }
    if (outputPipe[1] >= 0) {
        close(outputPipe[1]);
        collector.emplace(outputPipe[0], bench.output == StandardOutput::CollectedUntilFirstBytes);
    }
    ActWhilePrinting(bench, program);
    const ProgramEnd end = program.Finish(kWatchdog);
    const std::string collected = collector ? collector->Finish() : "";
    const std::string errors = ReadWholeFile(logs.File("stderr"));

    ASSERT_FALSE(end.killedByWatchdog) << "still running after " << kWatchdog.count() << " s";
    if (!kSanitized) {
        EXPECT_LT(end.peakKiB, expected.peakKiB) << "peak memory in KiB";
    }
    if (expected.signal != 0) {
        EXPECT_EQ(end.signal, expected.signal) << "exit status " << end.exitStatus;
    } else {
        EXPECT_EQ(end.exitStatus, expected.status) << "signal " << end.signal << "\n" << errors;
    }
    if (expected.message.empty()) {
        EXPECT_EQ(errors, "");
    } else {
        EXPECT_THAT(errors, HasSubstr(expected.message));
    }

    // Every file as it was, and nothing new but the document.
    FolderFingerprint after = FingerprintFolder(folder.Path());
    FolderFingerprint expectedAfter = before;
    if (!bench.changedSource.empty()) {
        EXPECT_TRUE(after.contains(bench.changedSource));
        after.erase(bench.changedSource);
        expectedAfter.erase(bench.changedSource);
    }
    const bool inFolder = !expected.document.empty() && expected.document != kCollected;
    if (inFolder) {
        EXPECT_TRUE(after.contains(expected.document)) << "no document";
        after.erase(expected.document);
        expectedAfter.erase(expected.document);  // a file it replaced
    }
    EXPECT_EQ(after, expectedAfter);

    if (expected.document == kCollected) {
        WriteWholeFile(logs.File("collected.pdf"), collected);
        CheckDocument(logs.File("collected.pdf"), expected);
    } else if (inFolder && access(folder.File(expected.document).c_str(), F_OK) == 0) {
        CheckDocument(folder.File(expected.document), expected);
        struct stat document;
        if (expected.documentMode != 0 &&
            stat(folder.File(expected.document).c_str(), &document) == 0) {
            EXPECT_EQ(document.st_mode & 07777, expected.documentMode) << "the document's mode";
        }
    }
}

std::string RowName(const ::testing::TestParamInfo<HostileCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Source, HostileInputTest, ::testing::ValuesIn(kSourceCases), RowName);
INSTANTIATE_TEST_SUITE_P(SourceFile, HostileInputTest, ::testing::ValuesIn(kSourceFileCases),
                         RowName);
INSTANTIATE_TEST_SUITE_P(Preferences, HostileInputTest, ::testing::ValuesIn(kPreferencesCases),
                         RowName);
INSTANTIATE_TEST_SUITE_P(Options, HostileInputTest, ::testing::ValuesIn(kOptionCases), RowName);
INSTANTIATE_TEST_SUITE_P(OutputOverInput, HostileInputTest,
                         ::testing::ValuesIn(kOutputOverInputCases), RowName);
INSTANTIATE_TEST_SUITE_P(OutputNode, HostileInputTest, ::testing::ValuesIn(kOutputNodeCases),
                         RowName);
INSTANTIATE_TEST_SUITE_P(OutputProtected, HostileInputTest,
                         ::testing::ValuesIn(kOutputProtectedCases), RowName);
INSTANTIATE_TEST_SUITE_P(Interruption, HostileInputTest, ::testing::ValuesIn(kInterruptionCases),
                         RowName);

}  // namespace
}  // namespace lw::test
