// Project files read as the IDE writes them, and every kind of file that is
// not one told apart.
#include "project/project_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace lw {
namespace {

using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A project as the IDE writes it: the name is in the config section's options, the files are in
// the files section, and a target also names a file that must not be counted. The raw string keeps
// every backslash, as in the explorer view path, as written.
constexpr char kInventory[] = R"xml(<?xml version="1.0" encoding="UTF-8"?>

<project xmlns="http://www.purebasic.com/namespace" version="1.0" creator="PureBasic 6.10 (Windows - x64)">
  <section name="config">
    <options closefiles="1" openmode="0" name="Inventory"/>
  </section>
  <section name="data">
    <explorer view="C:\Projects\" pattern="0"/>
  </section>
  <section name="files">
    <file name="main.pb">
      <config load="0" scan="1" panel="1" warn="1" lastopen="1" panelstate="+"/>
      <fingerprint md5="0123"/>
    </file>
    <file name="lib\stock.pbi">
      <config load="0" scan="1" panel="1" warn="1" lastopen="0" panelstate="++"/>
    </file>
    <file name="Gr&#xFC;&#xDF;e &amp; Co.pbi"/>
  </section>
  <section name="targets">
    <target name="Default Target" enabled="1" default="1">
      <inputfile value="main.pb"/>
      <file name="not/listed.pb"/>
    </target>
  </section>
</project>
)xml";

TEST(ProjectFileTest, TheNameAndTheListedFilesInTheirOrder) {
    const ProjectReading reading = ParseProjectText(kInventory);
    ASSERT_TRUE(reading.project) << reading.problem;
    // The name comes from the options element's name attribute. In the next expectation the
    // literal is split after \x9F so that the e is not read as one more hex digit of that escape.
    EXPECT_EQ(reading.project->name, "Inventory");
    // Entities read, names in UTF-8; a file outside the files section is none.
    EXPECT_THAT(reading.project->files, ElementsAre("main.pb", "lib\\stock.pbi",
                                                    "Gr\xC3\xBC\xC3\x9F"
                                                    "e & Co.pbi"));
    // A successful reading leaves problem empty.
    EXPECT_EQ(reading.problem, "");
}

TEST(ProjectFileTest, AProjectWithoutNameOrFiles) {
    const ProjectReading reading =
        ParseProjectText("<project><section name=\"config\"><options/></section></project>");
    // An options element without a name and the absence of a files section are not failures: the
    // project is still set, with an empty name and no files.
    ASSERT_TRUE(reading.project);
    EXPECT_EQ(reading.project->name, "");
    EXPECT_THAT(reading.project->files, IsEmpty());
}

TEST(ProjectFileTest, WhatIsNotWellFormedIsToldWithItsPlace) {
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    struct Case {
        const char* what;
        std::string text;
        const char* problem;
    } cases[] = {
        {"empty", "", "no element found at line 1, column 1"},
        {"cut short", head + "<project><section name=\"files\"><file name=\"a.pb\"/>",
         "no element found at line 2"},
        {"mismatched", head + "<project><section name=\"files\"></project>",
         "mismatched tag at line 2"},
        {"attribute twice", head + "<project><file name=\"a\" name=\"b\"/></project>",
         "duplicate attribute at line 2"},
        {"bare ampersand", head + "<project><file name=\"a&b.pb\"/></project>",
         "not well-formed (invalid token) at line 2"},
        {"not UTF-8", head + "<project><file name=\"a\xFF.pb\"/></project>",
         "not well-formed (invalid token) at line 2"},
        {"a second root", head + "<project/><project/>", "junk after document element at line 2"},
        {"unquoted", head + "<project><section name=files/></project>",
         "not well-formed (invalid token) at line 2"},
        {"another kind of XML", head + "<settings><project/></settings>",
         "not a PureBasic project (its root element is <settings>)"},
    };
    for (const Case& c : cases) {
        const ProjectReading reading = ParseProjectText(c.text);
        // Every case must leave project unset. That includes well-formed XML whose root is not
        // project.
        EXPECT_FALSE(reading.project) << c.what;
        EXPECT_THAT(reading.problem, HasSubstr(c.problem)) << c.what;
    }
}

TEST(ProjectFileTest, ReadFromTheFileAsFromItsText) {
    testing_support::TempFolder folder;
    // Write returns the written file's path, so reading the same text from disk must give the same
    // three files.
    const ProjectReading reading = ReadProjectFile(folder.Write("Inventory.pbp", kInventory));
    ASSERT_TRUE(reading.project) << reading.problem;
    EXPECT_EQ(reading.project->files.size(), 3u);

    const ProjectReading missing = ReadProjectFile((folder.Path() / "gone.pbp").string());
    EXPECT_FALSE(missing.project);
    EXPECT_THAT(missing.problem,
                AnyOf("No such file or directory", "File not found"));  // Linux, Windows
    // A plain string used as a matcher compares for equality, so a folder must give exactly this
    // problem.
    EXPECT_THAT(ReadProjectFile(folder.Path().string()).problem, "it is a folder");
}

// A file far larger than a read: the parser is fed piece by piece.
TEST(ProjectFileTest, AProjectOfManyFiles) {
    // Each entry is about 58 bytes, so 20000 of them make some 1.2 MB of text.
    std::string text = "<project><section name=\"files\">";
    for (int i = 0; i < 20000; ++i) {
        text +=
            "<file name=\"lib/module" + std::to_string(i) + ".pbi\"><config load=\"0\"/></file>\n";
    }
    text += "</section></project>";
    testing_support::TempFolder folder;
    const ProjectReading reading = ReadProjectFile(folder.Write("big.pbp", text));
    ASSERT_TRUE(reading.project) << reading.problem;
    // All 20000 must come through, and the last one must be lib/module19999.pbi, in its place
    // after every piece.
    ASSERT_EQ(reading.project->files.size(), 20000u);
    EXPECT_EQ(reading.project->files.back(), "lib/module19999.pbi");
}

}  // namespace
}  // namespace lw
