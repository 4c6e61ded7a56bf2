// The operators of a page as the PDF writer writes them: integer device
// pixels under one transform (y negated, as PDF's runs upwards), colour and
// font stated only when they change, text placed by relative moves, glyphs as
// two bytes each, drawing order kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "print/documents/pdf/content_stream.h"

namespace lw::pdf {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace std::string_literals;

constexpr documents::PixelRect kPaper{-100, -100, 4961, 7016};
constexpr Color kRed = 0x0000FF;
constexpr Color kBand = 0xF0F4FF;

// A glyph code as fonts give them: one byte below 0x80, two from there on.
GlyphCode Code(uint32_t value) {
    return {static_cast<uint16_t>(value), value >= 0x80};
}

class ContentStreamTest : public ::testing::Test {
  protected:
    void SetUp() override { content.BeginPage("0.12 0 0 0.12 12 829.89 cm\n", kPaper); }

    // The page's operators after the transform and the white paper.
    std::string Drawn() {
        const std::string bytes(content.Bytes());
        const std::string paper = "/P cs\n0 sc\n-100 -6916 4961 7016 re f\n";
        const size_t start = bytes.find(paper);
        return start == std::string::npos ? bytes : bytes.substr(start + paper.size());
    }

    // A text of one run, its glyphs each 50 pixels wide and leaving ink.
    void Text(const GlyphStyle& style, Color colour, double x, double baseline,
              std::initializer_list<uint32_t> glyphs) {
        const double width = 50.0 * static_cast<double>(glyphs.size());
        content.BeginText(documents::Area{x, baseline - 60, width, 70}, false);
        Run(style, colour, x, baseline, glyphs);
        content.EndText(x + width);
    }

    void Run(const GlyphStyle& style, Color colour, double x, double baseline,
             std::initializer_list<uint32_t> glyphs, bool continued = false) {
        content.BeginGlyphs(style, colour, x, baseline, continued);
        std::vector<ShownGlyph> shown;
        for (const uint32_t glyph : glyphs) {
            shown.push_back({Code(glyph)});
        }
        content.Glyphs(shown);
    }

    ContentStream content{4};
};

TEST_F(ContentStreamTest, APageBeginsWithItsTransformAndWhitePaper) {
    EXPECT_EQ(content.Bytes(),
              "0.12 0 0 0.12 12 829.89 cm\n/P cs\n0 sc\n-100 -6916 4961 7016 re f\n");
    EXPECT_EQ(content.Palette(), std::vector<Color>{0xFFFFFF});
}

TEST_F(ContentStreamTest, BoxesAreWholePixelsAndTheColourIsSetOnce) {
    const documents::PixelRect rows[] = {{0, 0, 4761, 117}, {0, 234, 4761, 117}};
    content.FillRects(rows, kBand);
    content.FillRects({&rows[0], 1}, kBand);
    content.FillRects({&rows[1], 1}, kRed);
    EXPECT_EQ(Drawn(),
              "1 sc\n0 -117 4761 117 re f\n0 -351 4761 117 re f\n"
              "2 sc\n0 -351 4761 117 re f\n");
    EXPECT_EQ(content.Palette(), (std::vector<Color>{0xFFFFFF, kBand, kRed}));
}

TEST_F(ContentStreamTest, ThePaletteHoldsABoxColourBeforeTheBoxIsWritten) {
    // A box is held back for the next to join it; the page's resources may
    // be made meanwhile.
    const documents::PixelRect box{0, 0, 10, 10};
    content.FillRects({&box, 1}, kRed);
    EXPECT_EQ(content.Palette(), (std::vector<Color>{0xFFFFFF, kRed}));
}

TEST_F(ContentStreamTest, BoxesOfOneColourThatMeetEdgeToEdgeAreOneFill) {
    // Rows one under another, pieces side by side; those thinner than twice
    // the smoothing reach stay apart, as a reader may widen each to a pixel.
    const documents::PixelRect boxes[] = {
        {0, 0, 4761, 117},  {0, 117, 4761, 117}, {0, 234, 4761, 117}, {10, 400, 100, 20},
        {110, 400, 50, 20}, {10, 500, 100, 7},   {10, 507, 100, 7}};
    content.FillRects(boxes, kBand);
    EXPECT_EQ(Drawn(),
              "1 sc\n0 -351 4761 351 re f\n10 -420 150 20 re f\n10 -507 100 7 re f\n"
              "10 -514 100 7 re f\n");
}

TEST_F(ContentStreamTest, TheSameBoxFilledAgainAtOnceIsWrittenOnce) {
    const documents::PixelRect band{263, 351, 4484, 117};
    content.FillRects({&band, 1}, kBand);
    content.FillRects({&band, 1}, kBand);
    content.FillRects({&band, 1}, kRed);
    Text({4, 83, 0, false}, 0, 100, 428, {0x41});
    content.FillRects({&band, 1}, 0);
    EXPECT_EQ(Drawn(),
              "1 sc\n263 -468 4484 117 re f\n2 sc\n263 -468 4484 117 re f\n"
              "3 sc\n263 -468 4484 117 re f\nBT\n/F4 83 Tf\n100 -428 Td\n(A)Tj\nET\n"s);
}

// A text whose glyphs leave ink in `ink`.
void InkedText(ContentStream& content, const documents::Area& ink) {
    content.BeginText(ink, false);
    content.BeginGlyphs({4, 83, 0, false}, 0, ink.x, ink.y + 50, false);
    const ShownGlyph glyph{Code(0x41)};
    content.Glyphs({&glyph, 1});
    content.EndText(ink.x + ink.width);
}

// A row's band is filled from each token on to the right margin; the fill
// from the second token on repaints the band unless something was drawn there
// in between. Each row: what happens after the band's first fill, the second
// fill, and whether that is written.
struct RepaintCase {
    const char* name;
    void (*between)(ContentStream&);
    documents::PixelRect second;
    Color colour;
    bool written;
};

void PrintTo(const RepaintCase& row, std::ostream* out) {
    *out << row.name;
}

constexpr documents::PixelRect kBandRow{263, 351, 4484, 117};
constexpr documents::PixelRect kFromSecondToken{462, 351, 4285, 117};

const RepaintCase kRepaintCases[] = {
    {"InkEndingBeforeTheSecondFill",
     [](ContentStream& c) {
         InkedText(c, {262, 378, 190, 60});
     },
     kFromSecondToken, kBand, false},
    {"InkWithinSmoothingReachOfTheSecondFill",
     [](ContentStream& c) {
         InkedText(c, {262, 378, 196.5, 60});
     },
     kFromSecondToken, kBand, true},
    {"InkOnTheNextRow",
     [](ContentStream& c) {
         InkedText(c, {262, 480, 900, 60});
     },
     kFromSecondToken, kBand, false},
    {"AnotherColourFilledWithin",
     [](ContentStream& c) {
         const documents::PixelRect box{600, 351, 10, 117};
         c.FillRects({&box, 1}, kRed);
     },
     kFromSecondToken, kBand, true},
    {"AnotherColourFilledElsewhere",
     [](ContentStream& c) {
         const documents::PixelRect box{100, 500, 10, 10};
         c.FillRects({&box, 1}, kRed);
     },
     kFromSecondToken, kBand, false},
    {"InvertedWithin",
     [](ContentStream& c) {
         const documents::PixelRect box{1000, 400, 5, 5};
         c.InvertRects({&box, 1});
     },
     kFromSecondToken, kBand, true},
    {"ARuleWithinInTheSameColour",
     [](ContentStream& c) {
         c.FillArea({700.5, 440.2, 300, 5.5}, kBand);
     },
     kFromSecondToken, kBand, true},
    {"TheSecondFillInAnotherColour", [](ContentStream&) {}, kFromSecondToken, kRed, true},
    {"TheSecondFillReachingPastTheFirst",
     [](ContentStream&) {},
     {462, 351, 4286, 117},
     kBand,
     true},
    // A reader may widen a box thinner than a pixel past the one it lies in.
    {"TheSecondFillASliverAtTheEndOfTheFirst",
     [](ContentStream&) {},
     {4744, 351, 3, 117},
     kBand,
     true},
    {"ANewPageBetween",
     [](ContentStream& c) { c.BeginPage("0.12 0 0 0.12 12 829.89 cm\n", kPaper); },
     kFromSecondToken, kBand, true},
};

class RepaintTest : public ::testing::TestWithParam<RepaintCase> {};

TEST_P(RepaintTest, AFillIsLeftOutOnlyWhereItWouldChangeNoPixel) {
    const RepaintCase& row = GetParam();
    ContentStream content{4};
    content.BeginPage("0.12 0 0 0.12 12 829.89 cm\n", kPaper);
    content.FillRects({&kBandRow, 1}, kBand);
    row.between(content);
    const size_t before = content.Bytes().size();
    content.FillRects({&row.second, 1}, row.colour);
    const std::string after(content.Bytes().substr(before));
    std::string rectangle = std::to_string(row.second.x) + " " +
                            std::to_string(-(row.second.y + row.second.height)) + " " +
                            std::to_string(row.second.width) + " 117 re f\n";
    EXPECT_EQ(after.find(rectangle) != std::string::npos, row.written) << after;
}

INSTANTIATE_TEST_SUITE_P(Cases, RepaintTest, ::testing::ValuesIn(kRepaintCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentStreamTest, ATokenByTokenBandIsFilledOnceAndItsTextIsOneTextObject) {
    // As the layout draws a row in a procedure: the band from each token's
    // cell to the right margin, then the token.
    const GlyphStyle mono{4, 83, 0, false};
    const int64_t starts[] = {259, 458, 508, 757};
    for (const int64_t x : starts) {
        const documents::PixelRect band{x + 4, 351, 4747 - (x + 4), 117};
        content.FillRects({&band, 1}, kBand);
        Text(mono, x == 458 ? kRed : 0, static_cast<double>(x), 428, {0x41});
    }
    EXPECT_EQ(Drawn(),
              "1 sc\n263 -468 4484 117 re f\n2 sc\nBT\n/F4 83 Tf\n259 -428 Td\n(A)Tj\n"
              "3 sc\n199 0 Td\n(A)Tj\n2 sc\n(A)Tj\n299 0 Td\n(A)Tj\nET\n"s);
}

TEST_F(ContentStreamTest,
       TextIsPlacedOnceThenMovedByWholePixelsAndFontAndColourChangeOnlyWhenTheyDo) {
    const GlyphStyle mono{4, 83, 0, false};
    const GlyphStyle bold{5, 83, 0, false};
    Text(mono, kRed, 100, 177, {0x41, 0x42});
    Text(mono, kRed, 200, 177, {0x43});  // where the pen stands: the same string
    Text(mono, kRed, 300, 177, {0x43});  // apart from it: moved to
    Text(bold, kRed, 300, 294, {0x44});
    Text(mono, 0, 10, 294, {0x4528});
    EXPECT_EQ(Drawn(),
              "1 sc\nBT\n/F4 83 Tf\n100 -177 Td\n(ABC)Tj\n"
              "200 0 Td\n(C)Tj\n"
              "/F5 83 Tf\n0 -117 Td\n(D)Tj\n"
              "2 sc\n/F4 83 Tf\n-290 0 Td\n(E\\()Tj\nET\n"s);
}

TEST_F(ContentStreamTest, ATextWithinAPixelOfThePenGoesOnFromItShiftedInATjArray) {
    // Token starts are rounded to the pixel: each ends up to half a pixel
    // off where the one before it left the pen. The shift is in thousandths
    // of the 83-pixel em, rounded so that the glyphs land on their place or a
    // hair past it; the next shift counts from where they landed.
    const GlyphStyle mono{4, 83, 0, false};
    const GlyphStyle bold{5, 83, 0, false};
    Text(mono, 0, 100, 177, {0x41});
    Text(mono, 0, 150.4, 177, {0x42});     // 0.4 right of the pen
    Text(mono, kRed, 199.6, 177, {0x43});  // 0.8 left of it: after a colour
    Text(bold, kRed, 250, 177, {0x44});    // 0.4 right of it: after a font
    Text(bold, kRed, 300, 177, {0x45});    // none
    Text(bold, kRed, 351.5, 177, {0x46});  // more than a pixel: moved to
    EXPECT_EQ(Drawn(),
              "1 sc\nBT\n/F4 83 Tf\n100 -177 Td\n[(A)-4.82(B)]TJ\n"
              "2 sc\n[9.63(C)]TJ\n/F5 83 Tf\n[-4.82(DE)]TJ\n"
              "1 0 0 1 351.5 -177 Tm\n(F)Tj\nET\n"s);
}

TEST_F(ContentStreamTest, BytesThatWouldEndOrBreakTheStringAndLineEndsAreEscaped) {
    Text({4, 83, 0, false}, 0, 0, 100, {0x2829, 0x5C0D, 0x0A00});
    EXPECT_THAT(Drawn(), HasSubstr("(\\(\\)\\\\\\r\\n\0)Tj\n"s));
}

TEST_F(ContentStreamTest, ABoxOverWaitingTextEndsTheTextObjectSoTheOrderIsKept) {
    const GlyphStyle mono{4, 83, 0, false};
    Text(mono, 0, 100, 177, {0x41});
    const documents::PixelRect band{0, 60, 4761, 117};
    content.FillRects({&band, 1}, kBand);
    Text(mono, 0, 200, 177, {0x42});
    EXPECT_EQ(Drawn(),
              "1 sc\nBT\n/F4 83 Tf\n100 -177 Td\n(A)Tj\nET\n"
              "2 sc\n0 -177 4761 117 re f\n"
              "1 sc\nBT\n200 -177 Td\n(B)Tj\nET\n"s);
}

TEST_F(ContentStreamTest, BoxesBesideWaitingTextAreWrittenBeforeItSoRowsAreOneTextObject) {
    // Each row: its line number, then its band, then its token.
    const GlyphStyle mono{4, 83, 0, false};
    for (const int64_t top : {351, 468, 585}) {
        Text(mono, kRed, 159, static_cast<double>(top + 77), {0x31});
        const documents::PixelRect band{263, top, 4484, 117};
        content.FillRects({&band, 1}, kBand);
        Text(mono, 0, 259, static_cast<double>(top + 77), {0x41});
    }
    EXPECT_EQ(Drawn(),
              "2 sc\n263 -702 4484 351 re f\n1 sc\nBT\n/F4 83 Tf\n159 -428 Td\n(1)Tj\n"
              "3 sc\n100 0 Td\n(A)Tj\n1 sc\n-100 -117 Td\n(1)Tj\n"
              "3 sc\n100 0 Td\n(A)Tj\n1 sc\n-100 -117 Td\n(1)Tj\n"
              "3 sc\n100 0 Td\n(A)Tj\nET\n"s);
}

TEST_F(ContentStreamTest, SpacesGoOnWhereTheTextBeforeThemEndedWithinHalfAPixel) {
    const GlyphStyle mono{4, 83, 0, false};
    const GlyphStyle bold{5, 83, 0, false};
    const auto spaces = [&](const GlyphStyle& style, double x, int count) {
        content.BeginText(std::nullopt, true);
        content.BeginGlyphs(style, kRed, x, 177, false);
        const std::vector<ShownGlyph> shown(static_cast<size_t>(count), {Code(0x20)});
        content.Glyphs(shown);
        content.EndText(x + 49.8 * count);
    };
    Text(mono, 0, 100, 177, {0x41});  // ends at 150
    spaces(mono, 150.4, 2);           // goes on at 150, ends at 249.6
    spaces(bold, 250, 1);             // goes on at 249.6 in its own font
    spaces(mono, 300, 1);             // 0.6 from where the last ended: shifted
    spaces(mono, 401, 1);             // more than a pixel from it: placed
    Text(mono, 0, 500, 177, {0x42});
    content.BeginText(std::nullopt, false);  // no ink, but not spaces: shifted
    content.BeginGlyphs(mono, kRed, 550.4, 177, false);
    const ShownGlyph space{Code(0xA0)};
    content.Glyphs({&space, 1});
    content.EndText(600.4);
    EXPECT_EQ(Drawn(),
              "1 sc\nBT\n/F4 83 Tf\n100 -177 Td\n(A  )Tj\n/F5 83 Tf\n( )Tj\n"
              "/F4 83 Tf\n[-7.23( )]TJ\n301 0 Td\n( )Tj\n99 0 Td\n[(B)-4.82(\0\240)]TJ\n"
              "ET\n"s);
}

TEST_F(ContentStreamTest, AContinuedRunGoesOnWhereTheLastEnded) {
    const GlyphStyle latin{4, 83, 0, false};
    const GlyphStyle cjk{6, 83, 0, false};
    content.BeginText(documents::Area{100, 100, 150, 100}, false);
    Run(latin, 0, 100, 177, {0x41});
    Run(cjk, 0, 149.8, 177, {0x3A5C}, true);
    content.EndText(249.8);
    EXPECT_THAT(Drawn(), HasSubstr("(A)Tj\n/F6 83 Tf\n(:\\\\)Tj\n"s));
}

TEST_F(ContentStreamTest, MadeSlantAndBoldAreAShearedMatrixAndAStrokeOfOneTwentyFourthEm) {
    const GlyphStyle made{6, 96, 0.2, true};
    content.BeginText(documents::Area{100, 100, 150, 100}, false);
    Run(made, kRed, 100, 177, {0x3A5C});
    Run({4, 96, 0, false}, kRed, 200.5, 177, {0x41}, true);
    content.EndText(250.5);
    EXPECT_EQ(Drawn(),
              "1 sc\nBT\n2 Tr\n1 0 0 RG\n4 w\n/F6 96 Tf\n1 0 0.2 1 100 -177 Tm\n(:\\\\)Tj\n"
              "0 Tr\n/F4 96 Tf\n1 0 0 1 200.5 -177 Tm\n(A)Tj\nET\n"s);
}

TEST_F(ContentStreamTest, AGlyphWithAnotherTextCarriesItAsActualText) {
    content.BeginText(documents::Area{100, 100, 150, 100}, false);
    content.BeginGlyphs({4, 83, 0, false}, 0, 100, 177, false);
    const ShownGlyph glyphs[] = {{Code(0x41)}, {Code(0), U'\U0001F600'}, {Code(0x42)}};
    content.Glyphs(glyphs);
    content.EndText(250);
    EXPECT_THAT(Drawn(), HasSubstr("(A)Tj\n/Span <</ActualText <FEFFD83DDE00>>> BDC (\0)Tj\n"
                                   "EMC\n(B)Tj\n"s));
}

TEST_F(ContentStreamTest, InversionIsADifferenceBlendOfWhiteAndThenPaintingAgain) {
    EXPECT_FALSE(content.Inverts());
    const documents::PixelRect box{10, 10, 4, 4};
    content.InvertRects({&box, 1});
    content.FillRects({&box, 1}, 0xFFFFFF);
    EXPECT_TRUE(content.Inverts());
    EXPECT_EQ(Drawn(), "/Invert gs\n10 -14 4 4 re f\n/Paint gs\n10 -14 4 4 re f\n");
    EXPECT_THAT(Drawn(), Not(HasSubstr("sc")));
}

TEST_F(ContentStreamTest, BeyondTheTwoHundredAndFiftySixthColourColoursAreRgb) {
    const documents::PixelRect box{0, 0, 1, 1};
    for (Color colour = 1; colour <= 256; ++colour) {
        content.FillRects({&box, 1}, colour);
    }
    content.FillRects({&box, 1}, 1);
    EXPECT_EQ(content.Palette().size(), 256u);
    EXPECT_THAT(Drawn(), HasSubstr("255 sc\n0 -1 1 1 re f\n0 0.0039 0 rg\n0 -1 1 1 re f\n"
                                   "/P cs\n1 sc\n0 -1 1 1 re f\n"));
}

TEST_F(ContentStreamTest, WaitingTextSetsItsColourWhenWrittenAsRgbBeyondThePalette) {
    const documents::PixelRect box{0, 0, 1, 1};
    for (Color colour = 1; colour <= 255; ++colour) {
        content.FillRects({&box, 1}, colour);
    }
    Text({4, 83, 0, false}, 0x123456, 100, 177, {0x41});
    // Beside the text: written before it, in a colour of the palette.
    const documents::PixelRect beside{0, 1000, 10, 10};
    content.FillRects({&beside, 1}, 2);
    EXPECT_THAT(Drawn(), HasSubstr("2 sc\n0 -1010 10 10 re f\n0.3373 0.2039 0.0706 rg\nBT\n"
                                   "/F4 83 Tf\n100 -177 Td\n(A)Tj\nET\n"));
}

TEST_F(ContentStreamTest, AnInversionIsWrittenBeforeWaitingTextOnlyWhereItMissesItsInk) {
    Text({4, 83, 0, false}, 0, 100, 177, {0x41});
    const documents::PixelRect elsewhere{1000, 1000, 4, 4};
    content.InvertRects({&elsewhere, 1});
    const documents::PixelRect over{110, 150, 4, 4};
    content.InvertRects({&over, 1});
    EXPECT_EQ(Drawn(),
              "/Invert gs\n1000 -1004 4 4 re f\n/Paint gs\n1 sc\nBT\n/F4 83 Tf\n100 -177 Td\n"
              "(A)Tj\nET\n/Invert gs\n0 sc\n110 -154 4 4 re f\n/Paint gs\n");
}

}  // namespace
}  // namespace lw::pdf
