// A listing PDF read back as a viewer reads it, with qpdf and poppler: its
// outline, its links and its named destinations, and where each one leads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "harness/program_run.h"
#include "print/documents/file_job.h"

namespace lw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;
using ::testing::UnorderedElementsAre;

// Where a destination leads: a page and the top of the view in points from
// the page's bottom.
struct Place {
    int page = 0;
    double top = 0;
};

struct OutlineEntry {
    int depth = 0;
    std::string title;
    Place place;
};

struct Link {
    int page = 0;
    double left = 0, bottom = 0, right = 0, top = 0;
    Place target;
};

std::vector<std::string> OutputLines(const std::string& commandLine) {
    const CommandResult result = RunCommand(commandLine);
    EXPECT_EQ(result.exitCode, 0) << commandLine;
    std::vector<std::string> lines;
    std::istringstream in(result.output);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The outline, depth first, as qpdf finds it.
std::vector<OutlineEntry> ReadOutline(const std::string& pdf) {
    const std::string program =
        "def walk(d): .[] | (\"\\(d)\\t\\(.title)\\t\\(.destpageposfrom1)\\t\\(.dest[3])\"), "
        "(.kids | walk(d + 1)); .outlines | walk(0)";
    std::vector<OutlineEntry> entries;
    for (const std::string& line :
         OutputLines("qpdf --json=2 --json-key=outlines '" + pdf + "' | jq -r '" + program + "'")) {
        OutlineEntry entry;
        std::istringstream fields(line);
        std::string depth, page, top;
        std::getline(fields, depth, '\t');
        std::getline(fields, entry.title, '\t');
        std::getline(fields, page, '\t');
        std::getline(fields, top, '\t');
        entry.depth = std::stoi(depth);
        entry.place = {page == "null" ? 0 : std::stoi(page), top == "null" ? 0 : std::stod(top)};
        entries.push_back(entry);
    }
    return entries;
}

// Every link annotation of every page, with the page and top it leads to
// (page 0 for none); a link to a line further on names an object that holds
// its destination.
std::vector<Link> ReadLinks(const std::string& pdf) {
    const std::string program = R"jq(
        .qpdf[1] as $o
        | (.pages | to_entries | map({key: .value.object, value: (.key + 1)}) | from_entries) as $n
        | .pages | to_entries[] | (.key + 1) as $page
        | $o["obj:" + .value.object].value["/Annots"] as $annots | select($annots != null)
        | $o["obj:" + $annots].value[] | $o["obj:" + .].value
        | (.["/Dest"] | if type == "string" then $o["obj:" + .].value else . end) as $dest
        | "\($page) \(.["/Rect"] | map(tostring) | join(" ")) \(if $dest == null then "0 0" else "\($n[$dest[0]]) \($dest[3])" end)")jq";
    std::vector<Link> links;
    for (const std::string& line :
         OutputLines("qpdf --json=2 '" + pdf + "' | jq -r '" + program + "'")) {
        Link link;
        std::sscanf(line.c_str(), "%d %lf %lf %lf %lf %d %lf", &link.page, &link.left, &link.bottom,
                    &link.right, &link.top, &link.target.page, &link.target.top);
        links.push_back(link);
    }
    return links;
}

// The named destinations as pdfinfo lists them.
std::map<std::string, Place> ReadDestinations(const std::string& pdf) {
    std::map<std::string, Place> destinations;
    for (const std::string& line : OutputLines("pdfinfo -dests '" + pdf + "'")) {
        Place place;
        char name[64] = {};
        if (std::sscanf(line.c_str(), " %d [ XYZ %*s %lf %*s ] \"%63[^\"]\"", &place.page,
                        &place.top, name) == 3) {
            destinations[name] = place;
        }
    }
    return destinations;
}

class PdfNavigationTest : public ProgramTest {
  protected:
    // Prints `source` (the sample when empty) into listing.pdf.
    std::string PrintToPdf(const std::string& arguments, const std::string& source = "") {
        if (!source.empty()) {
            WriteWholeFile(folder.File("sample.pb"), source);
        }
        const ProgramResult run = Run("sample.pb OUTPUT=listing.pdf " + arguments);
        EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
        const std::string pdf = folder.File("listing.pdf");
        EXPECT_EQ(QpdfProblems(pdf), "");
        return pdf;
    }

    // The row a place opens at holds the number of line `line`: the word's
    // top lies within one row below the place.
    void ExpectRowOfLine(const std::string& pdf, const Place& place, int line,
                         const std::string& what) {
        const double pageHeight = 841.89;  // A4
        const double rowTop = pageHeight - place.top;
        bool found = false;
        for (const PdfWord& word : PdfPageWords(pdf, place.page)) {
            // The number, or the number run together with the line's text.
            const std::string number = std::to_string(line);
            const bool isNumber =
                word.text.starts_with(number) &&
                (word.text.size() == number.size() ||
                 !std::isdigit(static_cast<unsigned char>(word.text[number.size()])));
            // Destinations are to the whole point.
            if (isNumber && word.top >= rowTop - 0.5 && word.top < rowTop + 14) {
                found = true;
            }
        }
        EXPECT_TRUE(found) << what << " leads to page " << place.page << " at " << place.top
                           << ", not to the row of line " << line;
    }
};

TEST_F(PdfNavigationTest, TheSampleHasAnOutlineOfItsDefinitionsAndMarkersLeadingToTheirRows) {
    const std::string pdf = PrintToPdf("CURSOR=62 PAGEBREAKS=1 MAGNIFICATION=6.25 COLORMODE=IDE");
    const std::vector<OutlineEntry> outline = ReadOutline(pdf);
    std::vector<std::string> titles;
    for (const OutlineEntry& entry : outline) {
        titles.push_back(std::string(entry.depth * 2, ' ') + entry.title);
    }
    EXPECT_THAT(titles,
                ElementsAre("Part \xE2\x80\x94 line 14", "Command \xE2\x80\x94 line 21",
                            "AddPart \xE2\x80\x94 line 34", "FindPart \xE2\x80\x94 line 52",
                            "PrintPart \xE2\x80\x94 line 61", "StockValue \xE2\x80\x94 line 68",
                            "Checksum \xE2\x80\x94 line 77", "Markers",
                            "  line 33: ; Adds a part, or raises the count of the one th...",
                            "  line 76: ; Mixes the bits of a part code; the result is l..."));
    const int lines[] = {14, 21, 34, 52, 61, 68, 77, 33, 33, 76};
    for (size_t i = 0; i < outline.size() && i < std::size(lines); ++i) {
        ExpectRowOfLine(pdf, outline[i].place, lines[i], outline[i].title);
    }
    // The viewer opens with the outline shown.
    EXPECT_THAT(OutputLines("qpdf --json=2 '" + pdf +
                            "' | jq -r '.qpdf[1] as $o | $o[\"obj:\" + $o.trailer.value[\"/Root\"]]"
                            ".value[\"/PageMode\"]'"),
                ElementsAre("/UseOutlines"));
}

TEST_F(PdfNavigationTest, EveryPrintedLineIsANamedDestinationAtItsRow) {
    const std::string pdf = PrintToPdf("PAGEBREAKS=1");
    const std::map<std::string, Place> destinations = ReadDestinations(pdf);
    EXPECT_THAT(destinations, SizeIs(119));
    for (const int line : {1, 33, 34, 76, 119}) {
        const std::string name = "L" + std::to_string(line);
        ASSERT_TRUE(destinations.contains(name)) << name;
        ExpectRowOfLine(pdf, destinations.at(name), line, name);
    }
}

// The text inside a link's rectangle, as pdftotext reads it there.
std::string LinkedText(const std::string& pdf, const Link& link) {
    const double pageHeight = 841.89;
    // Whole points, inside the rectangle, so that no neighbour is caught.
    const int left = static_cast<int>(std::ceil(link.left));
    const int top = static_cast<int>(std::ceil(pageHeight - link.top));
    char crop[160];
    std::snprintf(crop, sizeof crop, "-x %d -y %d -W %d -H %d", left, top,
                  static_cast<int>(std::floor(link.right)) - left - 1,
                  static_cast<int>(std::floor(pageHeight - link.bottom)) - top);
    std::string text =
        RunCommand("pdftotext -f " + std::to_string(link.page) + " -l " +
                   std::to_string(link.page) + " -r 72 " + crop + " '" + PdfAsDrawn(pdf) + "' -")
            .output;
    std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    return text;
}

// Each link covers the name of a use and leads where the outline entry of
// the name's definition leads.
TEST_F(PdfNavigationTest, EachLinkCoversAUseAndLeadsToItsDefinition) {
    const std::string source =
        "DeclareModule Stock\n"                  // 1
        "  Declare Count()\n"                    // 2: leads to line 5
        "EndDeclareModule\n"                     // 3
        "Module Stock\n"                         // 4
        "  Procedure Count()\n"                  // 5
        "    ProcedureReturn Helper()\n"         // 6: not declared before: no link
        "  EndProcedure\n"                       // 7
        "  Procedure Helper()\n"                 // 8
        "  EndProcedure\n"                       // 9
        "EndModule\n"                            // 10
        "Declare Later(*p.Item)\n"               // 11: to line 14; Item is not yet defined
        "Structure Item : x.i : EndStructure\n"  // 12
        "Stock::count() : LATER(0)\n"            // 13: names in another case
        "Procedure Later(*p.ITEM)\n"             // 14
        "EndProcedure\n";                        // 15
    const std::string pdf = PrintToPdf("", source);
    std::map<std::string, Place> definitions;  // by name in lower case
    for (const OutlineEntry& entry : ReadOutline(pdf)) {
        std::string name = entry.title.substr(0, entry.title.find(' '));
        std::transform(name.begin(), name.end(), name.begin(), ::tolower);
        definitions[name] = entry.place;
    }
    std::vector<std::string> linked;
    for (const Link& link : ReadLinks(pdf)) {
        const std::string text = LinkedText(pdf, link);
        linked.push_back(text);
        std::string name = text;
        std::transform(name.begin(), name.end(), name.begin(), ::tolower);
        ASSERT_TRUE(definitions.contains(name)) << text << " is no definition of the outline";
        EXPECT_EQ(link.target.page, definitions[name].page) << text;
        EXPECT_NEAR(link.target.top, definitions[name].top, 0.01) << text;
    }
    EXPECT_THAT(linked, UnorderedElementsAre("Count", "Later", "count", "LATER", "ITEM"));
}

TEST_F(PdfNavigationTest, OnlyPrintedLinesTakePart) {
    // Lines 30 to 59: AddPart (34) is in, FindPart (52) is in, the others out.
    const std::string pdf = PrintToPdf("SELECTION=30x0x60x0");
    std::vector<std::string> titles;
    std::vector<double> definitionTops;
    for (const OutlineEntry& entry : ReadOutline(pdf)) {
        titles.push_back(entry.title);
        definitionTops.push_back(entry.place.top);
    }
    EXPECT_THAT(
        titles,
        ElementsAre("AddPart \xE2\x80\x94 line 34", "FindPart \xE2\x80\x94 line 52", "Markers",
                    "line 33: ; Adds a part, or raises the count of the one th..."));
    const std::map<std::string, Place> destinations = ReadDestinations(pdf);
    EXPECT_THAT(destinations, SizeIs(30));
    EXPECT_TRUE(destinations.contains("L30") && destinations.contains("L59"));
    EXPECT_FALSE(destinations.contains("L29") || destinations.contains("L60"));
    // Part (line 14) and PrintPart (61) are not printed: the uses of .Part
    // and of PrintPart( lead nowhere; those of AddPart and FindPart do.
    // A call of PrintPart, declared above, was listed as a link before its
    // definition was known to be missing: it is left with nothing to click.
    std::vector<Link> links;
    for (const Link& link : ReadLinks(pdf)) {
        if (link.target.page == 0) {
            EXPECT_EQ(link.right - link.left, 0);
            EXPECT_EQ(link.top - link.bottom, 0);
        } else {
            links.push_back(link);
        }
    }
    EXPECT_THAT(links, SizeIs(2));  // FindPart( on lines 30 and 35
    for (const Link& link : links) {
        EXPECT_EQ(link.target.page, 1);
        EXPECT_NEAR(link.target.top, definitionTops[1], 0.01);
    }
}

}  // namespace
}  // namespace lw::test

namespace lw::test {
namespace {

// Straight through the surface: what leads to a line the document does not
// have is left out, an outline entry kept only as the heading of entries
// that lead somewhere.
TEST_F(FileJobTest, WhatLeadsToALineNotPrintedIsLeftOut) {
    auto surface = Begin();
    DocumentNavigation* navigation = surface->Navigation();
    ASSERT_NE(navigation, nullptr);
    surface->UseFont(kStockSystemFont);
    surface->DrawTextAt(100, 100, "one", std::nullopt);
    navigation->MarkLine(1, 1, 100);
    navigation->AddOutlineEntry(0, "Top", TextEncoding::Utf8, 1);
    navigation->AddOutlineEntry(0, "Module M", TextEncoding::Utf8, 3);  // line 3 not printed
    const int32_t toNextPage = navigation->AddForwardLink(1, {100, 100, 300, 100});
    const int32_t toLineMissing = navigation->AddForwardLink(1, {100, 300, 300, 100});
    navigation->AddForwardLink(1, {100, 500, 300, 100});  // never given a line
    navigation->AddLink(1, {100, 700, 300, 100}, 4);      // line 4 not printed
    surface->NextPage();
    navigation->MarkLine(2, 5, 700);
    navigation->AddLink(1, {100, 900, 300, 100}, 5);  // page 1 is gone by
    navigation->SetForwardTarget(toLineMissing, 4);
    navigation->SetForwardTarget(toNextPage, 5);
    navigation->AddOutlineEntry(1, "Shown", TextEncoding::Utf8, 5);
    navigation->AddOutlineEntry(0, "Gone", TextEncoding::Utf8, 4);
    surface->DrawTextAt(100, 700, "five", std::nullopt);
    Finish(*surface);

    EXPECT_EQ(QpdfProblems(Pdf()), "");
    std::vector<std::string> outline;
    for (const OutlineEntry& entry : ReadOutline(Pdf())) {
        outline.push_back(std::string(entry.depth * 2, ' ') + entry.title + " p" +
                          std::to_string(entry.place.page));
    }
    EXPECT_THAT(outline, ElementsAre("Top p1", "Module M p0", "  Shown p2"));
    // The forward links that lead nowhere stay, with nothing to click.
    const std::vector<Link> links = ReadLinks(Pdf());
    ASSERT_THAT(links, SizeIs(3));
    for (const Link& nowhere : {links[1], links[2]}) {
        EXPECT_EQ(nowhere.target.page, 0);
        EXPECT_EQ(nowhere.right - nowhere.left, 0);
    }
    EXPECT_EQ(links[0].page, 1);
    EXPECT_EQ(links[0].target.page, 2);
    // 600 device pixels to the inch, a border of 100 pixels: line 5's row is
    // at 800 pixels from the paper's top, the view's top to the whole point.
    EXPECT_NEAR(links[0].target.top, 841.89 - 800 * 72.0 / 600, 0.5);
    EXPECT_THAT(ReadDestinations(Pdf()), SizeIs(2));
}

}  // namespace
}  // namespace lw::test
