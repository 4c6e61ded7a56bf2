// What is delivered with listwright.exe: the program needs no DLL but
// Windows' own, so whatever it carries inside is linked in, and the notices
// beside it name each of those parts with its licence; the release archive
// holds the program as built, with them and the README.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>

#include "wine_program.h"

namespace lw::test {
namespace {

using ::testing::HasSubstr;

// The DLLs the program imports, upper-cased, as its import table names them.
std::set<std::string> ImportedDlls(const std::string& exe) {
    // objdump -p prints the PE headers, and each entry of the import directory appears there on a
    // line of the form "DLL Name: NAME". A failed dump is recorded but its output is still parsed,
    // so the set may come back empty.
    const CommandResult dump = RunCommand("x86_64-w64-mingw32-objdump -p " + ShellQuoted(exe));
    EXPECT_EQ(dump.exitCode, 0);
    std::set<std::string> dlls;
    std::istringstream lines(dump.output);
    const std::string label = "DLL Name: ";
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find(label);
        if (at != std::string::npos) {
            std::string name = line.substr(at + label.size());
            // The names are upper-cased so they match the set in the test whatever case the linker
            // wrote. Casting each byte through unsigned char keeps toupper defined for bytes above
            // 127.
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            dlls.insert(name);
        }
    }
    return dlls;
}

TEST(WindowsPackage, ImportsOnlyWindowsOwnDlls) {
    const std::set<std::string> windowsOwn = {
        "ADVAPI32.DLL", "COMCTL32.DLL", "COMDLG32.DLL", "GDI32.DLL",  "KERNEL32.DLL",
        "MSVCRT.DLL",   "OLE32.DLL",    "SHELL32.DLL",  "USER32.DLL", "WINSPOOL.DRV"};
    const std::set<std::string> imported = ImportedDlls(kProgramExe);
    // An empty set would pass the loop below without a single check, so a dump that found no
    // imports, or failed, has to fail the test here.
    ASSERT_FALSE(imported.empty());
    for (const std::string& dll : imported) {
        EXPECT_TRUE(windowsOwn.count(dll) == 1)
            << dll
            << " is no DLL of Windows': a library linked so must be shipped with the "
               "program and named in its notices";
    }
}

TEST(WindowsPackage, CarriesItsLicenceAndTheNoticesOfWhatItLinks) {
    EXPECT_THAT(ReadWholeFile(kWindowsBuild + "/LICENSE.txt"),
                HasSubstr("Copyright (c) 2026 the Listwright authors"));
    const std::string notices = ReadWholeFile(kWindowsBuild + "/THIRD-PARTY-NOTICES.txt");
    // Each notice is matched as a substring: the text around it may change, but every phrase must
    // appear verbatim.
    for (const char* part :
         {"libgcc and libstdc++", "GCC RUNTIME LIBRARY EXCEPTION", "The mingw-w64 runtime",
          "Zope Public License 2.1", "Lucent Technologies", "winpthreads", "Lockless Inc.",
          "Portions of this software are copyright (c) 2022 The FreeType Project",
          "The FreeType Project LICENSE",
          "HarfBuzz is licensed under the so-called \"Old MIT\" license",
          "Copyright 2016 Eric Biggers",
          "Copyright (C) 1995-2022 Jean-loup Gailly and Mark Adler"}) {
        EXPECT_THAT(notices, HasSubstr(part));
    }
}

TEST(WindowsPackage, TheReleaseArchiveHoldsTheProgramAsBuiltWithItsReadmeAndLicences) {
    // ls exits non-zero when the glob matches nothing. When several archives match, it lists them
    // one per line in sorted order, and only the first is taken.
    const CommandResult found =
        RunCommand("ls " + ShellQuoted(kWindowsBuild) + "/listwright-*-windows-x86_64.zip");
    ASSERT_EQ(found.exitCode, 0) << "scripts/build-windows makes the archive";
    const std::string archive = found.output.substr(0, found.output.find('\n'));
    // This drops the directory and the 4 characters of ".zip", plus 1 for the slash. For
    // "/b/a.zip", rfind gives 2 and the length is 8 - 2 - 5 = 1, so the folder is "a/".
    const std::string folder =
        archive.substr(archive.rfind('/') + 1, archive.size() - archive.rfind('/') - 5) + "/";
    // unzip -Z1 prints only entry names, one per line, directory entries such as "docs/" included.
    const CommandResult listing = RunCommand("unzip -Z1 " + ShellQuoted(archive));
    ASSERT_EQ(listing.exitCode, 0);
    std::set<std::string> entries;
    std::istringstream lines(listing.output);
    for (std::string line; std::getline(lines, line);) {
        entries.insert(line);
    }
    const std::set<std::string> expected = {
        folder + "listwright.exe",          folder + "README.md", folder + "LICENSE.txt",
        folder + "THIRD-PARTY-NOTICES.txt", folder + "docs/",     folder + "docs/bookmarks.png"};
    // Comparing sets ignores order, but any entry that is missing or extra fails.
    EXPECT_EQ(entries, expected);
    // unzip -p streams the entry to standard output, and cmp -s compares that stream with the
    // built program. The exit code is 0 only when the two are byte for byte the same.
    EXPECT_TRUE(RunCommand("unzip -p " + ShellQuoted(archive) + " " +
                           ShellQuoted(folder + "listwright.exe") + " | cmp -s - " +
                           ShellQuoted(kProgramExe))
                    .exitCode == 0)
        << "the archive's program is the one built";
}

}  // namespace
}  // namespace lw::test
