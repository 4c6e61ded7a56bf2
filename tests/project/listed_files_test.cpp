// Where each listed file is read, what is printed of it, and which project
// a folder stands for.
#include "project/listed_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "project/project_location.h"
#include "support/temp_folder.h"

namespace lw {
namespace {

using ::testing::AnyOf;
using ::testing::HasSubstr;

// A path with "/" for every separator, as Windows paths may mix both.
std::string Slashed(std::string path) {
    // Every backslash becomes a slash, so a path built by the code under test and one built here
    // compare equal whichever separator the platform used.
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

class ListedFilesTest : public ::testing::Test {
  protected:
    // Each test gets a fresh temporary folder holding empty main.pb, lib/stock.pbi and form.PBF;
    // the cases below count on these existing and on data/logo.png and gone.pbi not existing.
    void SetUp() override {
        std::filesystem::create_directories(folder.Path() / "lib");
        folder.Write("main.pb", "");
        folder.Write("lib/stock.pbi", "");
        folder.Write("form.PBF", "");
    }

    // The tests expect listed files to resolve against this file's folder, though the file itself
    // is never written here.
    std::string ProjectPath() const { return (folder.Path() / "Inventory.pbp").string(); }
    // The trailing "/" lets a relative listed path be appended directly, as in Folder() +
    // "lib/stock.pbi".
    std::string Folder() const { return folder.Path().string() + "/"; }

    testing_support::TempFolder folder;
};

TEST_F(ListedFilesTest, EachFileOnceWithItsKindAndWhereItIsRead) {
    struct Case {
        const char* listed;
        const char* listedPath;
        ListedFileKind kind;
    } cases[] = {
        {"main.pb", "main.pb", ListedFileKind::Source},
        {"lib\\stock.pbi", "lib/stock.pbi", ListedFileKind::Source},
        {"form.PBF", "form.PBF", ListedFileKind::Source},
        {"./lib/../main.pb", "main.pb", ListedFileKind::Source},  // the same file again: left out
        {"data\\logo.png", "data/logo.png", ListedFileKind::Other},
        {"lib", "lib", ListedFileKind::Other},
        {"gone.pbi", "gone.pbi", ListedFileKind::Missing},
        {"lib\\..\\..\\common.pbi", "lib/../../common.pbi", ListedFileKind::OutsideFolder},
        {"/etc/passwd", "/etc/passwd", ListedFileKind::OutsideFolder},
        {"C:\\PureBasic\\Include\\x.pbi", "C:/PureBasic/Include/x.pbi",
         ListedFileKind::OutsideFolder},
    };
    ProjectFile project;
    for (const Case& c : cases) {
        project.files.push_back(c.listed);
    }
    const std::vector<ListedFile> files = ListedFiles(ProjectPath(), project);
    // One fewer than the cases: "./lib/../main.pb" comes to main.pb, which is already listed, so
    // the second spelling is expected to be dropped and the first kept.
    ASSERT_EQ(files.size(), std::size(cases) - 1);
    size_t at = 0;
    for (const Case& c : cases) {
        // Skipping the dropped case keeps at in step with files, which hold the other cases in
        // their listed order.
        if (std::string(c.listed) == "./lib/../main.pb") {
            continue;
        }
        const ListedFile& file = files[at++];
        EXPECT_EQ(file.listedPath, c.listedPath) << c.listed;
        EXPECT_EQ(file.kind, c.kind) << c.listed;
        // A file outside the project folder is expected to get no path. Every other kind, even a
        // missing one, resolves under the folder. data/logo.png is never created yet is expected
        // as Other, not Missing.
        if (c.kind != ListedFileKind::OutsideFolder) {
            EXPECT_EQ(Slashed(file.path), Slashed(Folder() + c.listedPath)) << c.listed;
        } else {
            EXPECT_EQ(file.path, "") << c.listed;
        }
    }
    // Index 5 is gone.pbi once the duplicate is out (main, stock, form, logo, lib, gone). Its
    // problem is the system's own text, which differs between Linux and Windows.
    EXPECT_THAT(files[5].problem, AnyOf("No such file or directory", "File not found"));
}

TEST_F(ListedFilesTest, TheProjectsTitleIsItsNameElseItsFileName) {
    // The project's own name wins. Without one, the title is the file name without its extension,
    // whatever the extension's case.
    EXPECT_EQ(ProjectTitle("x/Inventory.pbp", {"Stock keeping", {}}), "Stock keeping");
    EXPECT_EQ(ProjectTitle("x/Inventory - Linux.PBP", {}), "Inventory - Linux");
    EXPECT_TRUE(IsProjectPath("C:\\Projects\\Inventory.PbP"));
    // Only the last path part counts, and it needs a name before ".pbp".
    EXPECT_FALSE(IsProjectPath("projects.pbp/main.pb"));
    EXPECT_FALSE(IsProjectPath(".pbp"));
    EXPECT_TRUE(IsSourcePath("lib/Stock.PBI"));
    EXPECT_FALSE(IsSourcePath("pb"));
}

TEST_F(ListedFilesTest, AFolderStandsForTheIdesProjectOrItsOnlyProject) {
    // With a single .pbp in the folder, that file is chosen, with or without a trailing separator.
    const std::string project = folder.Write("Inventory.pbp", "<project/>");
    EXPECT_EQ(Slashed(ProjectInFolder(folder.Path().string(), "").path), Slashed(project));
    EXPECT_EQ(Slashed(ProjectInFolder(Folder(), "").path), Slashed(project));

    const std::string linux = folder.Write("Inventory - Linux.pbp", "<project/>");
    const ProjectChoice several = ProjectInFolder(Folder(), "");
    EXPECT_EQ(several.path, "");
    // Both names are listed sorted: "Inventory - Linux.pbp" comes first because a space sorts
    // before ".".
    EXPECT_THAT(several.problem, HasSubstr("Inventory - Linux.pbp, Inventory.pbp"));
    // The IDE's project is the one meant, however its folder is spelt.
    EXPECT_EQ(ProjectInFolder(Folder(), linux).path, linux);
    // "lib/.." names the same folder by another spelling, so the match does not depend on the
    // string as written.
    EXPECT_EQ(ProjectInFolder(Folder() + "lib/..", linux).path, linux);
    // A project elsewhere is not.
    EXPECT_EQ(ProjectInFolder((folder.Path() / "lib").string(), linux).problem,
              "no project file (.pbp) in this folder");
}

}  // namespace
}  // namespace lw
