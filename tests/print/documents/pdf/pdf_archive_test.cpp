// What a PDF carries for archives, read back with qpdf, poppler and jq: the
// printed sources attached byte for byte, the same title, producer and date
// in the document information and the XMP metadata, and the rules of an
// archival PDF kept by a page of everything the writer draws.
#include "harness/pdf_archive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <regex>
#include <string>

#include "print/documents/file_job.h"

namespace lw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// Restores an environment variable when it goes.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value, 1);
        tzset();
    }
    ~ScopedVariable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
        tzset();
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

class ArchiveTest : public FileJobTest {
  protected:
    // A PDF of a line of text that carries `sources`, and links: one to a
    // line, one that leads nowhere.
    void PrintCarrying(const JobSources& sources) {
        auto surface = CreatePlatformSurface({Pdf(), ""});
        ASSERT_NE(surface->DefaultPrinter(), 0);
        surface->DescribeJob(sources);
        ASSERT_GT(surface->StartPrinting("job"), 0);
        ASSERT_NE(surface->StartDrawing(surface->PrinterOutput()), 0);
        surface->UseFont(surface->MakeFont("Courier", 0, 0));
        surface->DrawTextAt(0, 0, "Debug 1", std::nullopt);
        surface->SetDrawingMode(DrawInvert);
        surface->FillBox(100, 700, 50, 50, 0xFF);
        DocumentNavigation& navigation = *surface->Navigation();
        navigation.MarkLine(1, 1, 0);
        navigation.AddLink(1, {0, 200, 100, 100}, 1);
        navigation.AddForwardLink(1, {0, 400, 100, 100});
        Finish(*surface);
    }

    std::string Source(const std::string& name, const std::string& bytes) const {
        WriteWholeFile(folder.File(name), bytes);
        return folder.File(name);
    }
};

// Every byte value, line ends of all kinds, a byte-order mark and bytes that
// are no UTF-8: the source comes back as it is; an empty one too. Files come
// in the order of their labels, each once.
TEST_F(ArchiveTest, AttachedSourcesComeBackByteForByte) {
    std::string bytes = "\xEF\xBB\xBF; odd\r\nDebug 1\rDebug 2\n\xFF\xFE";
    for (int byte = 0; byte < 256; ++byte) {
        bytes += static_cast<char>(byte);
    }
    const std::string main = Source("main.pb", bytes);
    const std::string empty = Source("empty.pbi", "");
    PrintCarrying({"Inventory",
                   {{main, "main.pb", "main.pb"},
                    {empty, "empty.pbi", "lib/empty.pbi"},
                    {main, "main.pb", "main.pb"}}});

    EXPECT_EQ(QpdfProblems(Pdf()), "");
    EXPECT_THAT(PdfAttachmentNames(Pdf()), ElementsAre("empty.pbi", "main.pb"));
    EXPECT_EQ(PdfAttachment(Pdf(), 1), "");
    EXPECT_TRUE(PdfAttachment(Pdf(), 2) == bytes);
    std::smatch root;
    const std::string trailer = PdfObject(Pdf(), "trailer");
    ASSERT_TRUE(std::regex_search(trailer, root, std::regex("/Root ([0-9]+) 0 R")));
    const std::string catalog = PdfObject(Pdf(), root[1]);
    EXPECT_THAT(catalog, MatchesRegex(".*/AF \\[ [0-9]+ 0 R [0-9]+ 0 R \\].*"));
    EXPECT_THAT(catalog, HasSubstr("/EmbeddedFiles"));
    EXPECT_THAT(ArchiveRuleBreaches(Pdf()), IsEmpty());
}

// A name's markup characters, quotes, accents and CJK are the title in both
// places, escaped for XML in the metadata; a control character, which XML
// cannot hold, is U+FFFD in both.
TEST_F(ArchiveTest, TheTitleIsTheSameInTheInformationAndTheMetadata) {
    struct Case {
        std::string name;
        std::string title;  // as pdfinfo shows the information's
        std::string xmp;    // as the metadata holds it
    } cases[] = {
        {"R&D <draft> \"1\".pb", "R&D <draft> \"1\".pb", "R&amp;D &lt;draft&gt; \"1\".pb"},
        {"R\xC3\xA9sum\xC3\xA9 \xE4\xB8\xAD.pbi", "R\xC3\xA9sum\xC3\xA9 \xE4\xB8\xAD.pbi",
         "R\xC3\xA9sum\xC3\xA9 \xE4\xB8\xAD.pbi"},
        {"bell\x07.pb", "bell\xEF\xBF\xBD.pb", "bell\xEF\xBF\xBD.pb"},
    };
    for (const Case& c : cases) {
        const std::string source = Source("source.pb", "Debug 1\n");
        PrintCarrying({c.name, {{source, c.name, c.name}}});
        EXPECT_EQ(PdfInfoValue(Pdf(), "Title"), c.title) << c.name;
        EXPECT_THAT(PdfXmp(Pdf()), HasSubstr("<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" +
                                             c.xmp + "</rdf:li></rdf:Alt></dc:title>"))
            << c.name;
        EXPECT_THAT(PdfAttachmentNames(Pdf()), ElementsAre(c.name));
    }
}

// The creation date, in the local zone or SOURCE_DATE_EPOCH's UTC, the
// producer with its version and the creator are the same in both places.
TEST_F(ArchiveTest, TheInformationAndTheMetadataAgree) {
    struct Case {
        const char* variable;
        const char* value;
        const char* infoDate;
        const char* xmpDate;
    } cases[] = {
        {"SOURCE_DATE_EPOCH", "1700000000", "D:20231114221320\\+00'00'",
         "2023-11-14T22:13:20\\+00:00"},
        {"TZ", "IST-5:30", "D:20[0-9]{6}[0-9]{6}\\+05'30'", "20[0-9-]{8}T[0-9:]{8}\\+05:30"},
    };
    for (const Case& c : cases) {
        const ScopedVariable variable(c.variable, c.value);
        PrintCarrying({"demo.pb", {}});
        std::smatch infoObject;
        const std::string trailer = PdfObject(Pdf(), "trailer");
        ASSERT_TRUE(std::regex_search(trailer, infoObject, std::regex("/Info ([0-9]+) 0 R")));
        const std::string info = PdfObject(Pdf(), infoObject[1]);
        const std::string xmp = PdfXmp(Pdf());
        std::smatch date;
        ASSERT_TRUE(std::regex_search(
            info, date, std::regex(std::string("/CreationDate \\((") + c.infoDate + ")\\)")))
            << info;
        std::smatch created;
        ASSERT_TRUE(std::regex_search(
            xmp, created,
            std::regex(std::string("<xmp:CreateDate>(") + c.xmpDate + ")</xmp:CreateDate>")))
            << xmp;
        const std::string d = date[1];
        const std::string x = created[1];
        EXPECT_EQ(x, d.substr(2, 4) + "-" + d.substr(6, 2) + "-" + d.substr(8, 2) + "T" +
                         d.substr(10, 2) + ":" + d.substr(12, 2) + ":" + d.substr(14, 2) +
                         d.substr(16, 3) + ":" + d.substr(20, 2));
        const std::string producer = PdfInfoValue(Pdf(), "Producer");
        EXPECT_THAT(producer, MatchesRegex("Listwright [0-9]+\\.[0-9]+\\.[0-9]+"));
        EXPECT_THAT(xmp, HasSubstr("<pdf:Producer>" + producer + "</pdf:Producer>"));
        EXPECT_THAT(xmp, HasSubstr("<xmp:CreatorTool>" + PdfInfoValue(Pdf(), "Creator") +
                                   "</xmp:CreatorTool>"));
        EXPECT_THAT(xmp, HasSubstr("<dc:format>application/pdf</dc:format>"));
        EXPECT_THAT(xmp, HasSubstr("<?xpacket end=\"w\"?>"));
    }
}

// An attached file is dated by when it was last written, in UTC, and no
// later than SOURCE_DATE_EPOCH, so that a fresh copy of the same file gives
// the same document.
TEST_F(ArchiveTest, AnAttachedFileIsDatedByItsLastChange) {
    struct Case {
        const char* epoch;  // none when null
        const char* modDate;
    } cases[] = {
        {nullptr, "D:20200913122640+00'00'"},
        {"1700000000", "D:20200913122640+00'00'"},
        {"1500000000", "D:20170714024000+00'00'"},
    };
    const std::string source = Source("dated.pb", "Debug 1\n");
    const utimbuf times{1600000000, 1600000000};
    ASSERT_EQ(utime(source.c_str(), &times), 0);
    const ScopedVariable zone("TZ", "IST-5:30");
    for (const Case& c : cases) {
        unsetenv("SOURCE_DATE_EPOCH");
        if (c.epoch != nullptr) {
            setenv("SOURCE_DATE_EPOCH", c.epoch, 1);
        }
        PrintCarrying({"dated.pb", {{source, "dated.pb", "dated.pb"}}});
        unsetenv("SOURCE_DATE_EPOCH");
        const std::string everything =
            RunCommand("qpdf --qdf --object-streams=disable '" + Pdf() + "' -").output;
        EXPECT_THAT(everything, HasSubstr(std::string("/ModDate (") + c.modDate + ")"))
            << (c.epoch != nullptr ? c.epoch : "no epoch");
        EXPECT_THAT(everything, HasSubstr("/Size 8"));
    }
}

// A file that cannot be read when the document begins is left out, the
// document whole without it, and standard error says which and why.
TEST_F(ArchiveTest, AFileThatCannotBeReadIsLeftOutWithAWarning) {
    ASSERT_EQ(mkdir(folder.File("folder.pb").c_str(), 0755), 0);
    const std::string kept = Source("kept.pb", "Debug 1\n");
    ::testing::internal::CaptureStderr();
    PrintCarrying({"demo.pb",
                   {{folder.File("gone.pb"), "gone.pb", "gone.pb"},
                    {folder.File("folder.pb"), "folder.pb", "folder.pb"},
                    {kept, "kept.pb", "kept.pb"}}});
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(errors, HasSubstr("listwright: the source \"gone.pb\" is not attached to the "
                                  "PDF: cannot read it (No such file or directory)\n"));
    EXPECT_THAT(errors, HasSubstr("listwright: the source \"folder.pb\" is not attached to the "
                                  "PDF: cannot read it (it is a folder)\n"));
    EXPECT_EQ(QpdfProblems(Pdf()), "");
    EXPECT_THAT(PdfAttachmentNames(Pdf()), ElementsAre("kept.pb"));
    EXPECT_THAT(ArchiveRuleBreaches(Pdf()), IsEmpty());
}

}  // namespace
}  // namespace lw::test
