// The PostScript document's date comment, given the program's time on the way.
#include "print/documents/postscript/dsc_creation_date.h"

#include <gtest/gtest.h>

#include <string>

namespace lw::postscript {
namespace {

// Days are padded with a space ("Jan  1") and times with zeros. The weekday follows from the date,
// including the leap day of 2000.
TEST(DscCreationDate, WrittenAsCtimeWritesIt) {
    const struct {
        LocalClockReading time;
        const char* text;
    } cases[] = {
        {{1970, 1, 1, 0, 0, 0}, "Thu Jan  1 00:00:00 1970"},
        {{2000, 2, 29, 23, 59, 59}, "Tue Feb 29 23:59:59 2000"},
        {{2023, 11, 14, 22, 13, 20}, "Tue Nov 14 22:13:20 2023"},
        {{2026, 12, 13, 9, 5, 1}, "Sun Dec 13 09:05:01 2026"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DscDateText(c.time), c.text);
    }
}

// Each pass uses a fresh DscCreationDate, since it keeps bytes between Write calls. Piece sizes
// from the whole document down to 1 byte split the comment line at every point. Finish must pass
// on what is still held back. Only the text after "%%CreationDate: " up to its line end changes.
TEST(DscCreationDate, TheCommentsDateIsReplacedHoweverTheBytesArriveAndTheRestPassesAsItIs) {
    const std::string header =
        "%!PS-Adobe-3.0\n%%Creator: cairo 1.16.0\n%%CreationDate: Sun Dec 13 12:40:42 2026\n"
        "%%Pages: 3\n";
    const std::string body = "%%Page: 1 1\nshowpage\n";
    const std::string expected =
        "%!PS-Adobe-3.0\n%%Creator: cairo 1.16.0\n%%CreationDate: Tue Nov 14 22:13:20 2023\n"
        "%%Pages: 3\n%%Page: 1 1\nshowpage\n";
    const std::string document = header + body;
    // Whole, then in pieces of every size up to the header's.
    for (size_t piece = document.size(); piece >= 1; --piece) {
        DscCreationDate date("Tue Nov 14 22:13:20 2023");
        std::string out;
        const auto forward = [&out](std::string_view bytes) {
            out += bytes;
            return true;
        };
        for (size_t at = 0; at < document.size(); at += piece) {
            ASSERT_TRUE(date.Write(std::string_view(document).substr(at, piece), forward));
        }
        ASSERT_TRUE(date.Finish(forward));
        EXPECT_EQ(out, expected) << "in pieces of " << piece;
    }
}

// Without the comment, the bytes come out unchanged once Finish has run. A forward that returns
// false makes Write return false.
TEST(DscCreationDate, ADocumentWithoutTheCommentPassesWholeAndAFailedWriteIsSaid) {
    DscCreationDate date("Tue Nov 14 22:13:20 2023");
    std::string out;
    const auto forward = [&out](std::string_view bytes) {
        out += bytes;
        return true;
    };
    ASSERT_TRUE(date.Write("%!PS-Adobe-3.0\nshowpage\n", forward));
    ASSERT_TRUE(date.Finish(forward));
    EXPECT_EQ(out, "%!PS-Adobe-3.0\nshowpage\n");

    DscCreationDate failing("Tue Nov 14 22:13:20 2023");
    EXPECT_FALSE(failing.Write("%%CreationDate: x\n", [](std::string_view) { return false; }));
}

}  // namespace
}  // namespace lw::postscript
