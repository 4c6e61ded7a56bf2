// Navigation when only some pages of the listing are sent: page numbers of
// the listing become the document's, and what lies on other pages is dropped.
#include "print/sent_pages_navigation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lw::test {
namespace {

using ::testing::ElementsAre;

class CallLog final : public DocumentNavigation {
  public:
    void MarkLine(int32_t page, int32_t lineNumber, int32_t y) override {
        calls.push_back("MarkLine " + std::to_string(page) + " " + std::to_string(lineNumber) +
                        " " + std::to_string(y));
    }
    void NameLines(const std::string& prefix, int32_t firstLine, int32_t lastLine) override {
        calls.push_back("NameLines " + prefix + " " + std::to_string(firstLine) + "-" +
                        std::to_string(lastLine));
    }
    void AddLink(int32_t page, const PageArea& area, int32_t targetLine) override {
        calls.push_back("AddLink " + std::to_string(page) + " " + std::to_string(area.x) + " -> " +
                        std::to_string(targetLine));
    }
    int32_t AddForwardLink(int32_t page, const PageArea& area) override {
        calls.push_back("AddForwardLink " + std::to_string(page) + " " + std::to_string(area.x));
        return static_cast<int32_t>(calls.size());
    }
    void SetForwardTarget(int32_t link, int32_t targetLine) override {
        calls.push_back("SetForwardTarget " + std::to_string(link) + " -> " +
                        std::to_string(targetLine));
    }
    void AddOutlineEntry(int32_t depth, const std::string& title, TextEncoding,
                         int32_t targetLine) override {
        calls.push_back("Outline " + std::to_string(depth) + " " + title + " -> " +
                        std::to_string(targetLine));
    }
    void BeginSourceLine(std::string_view text, TextEncoding) override {
        calls.push_back("SourceLine " + std::string(text));
    }
    void BeginLineText(int32_t page) override {
        calls.push_back("LineText " + std::to_string(page));
    }
    void EndLineText() override { calls.push_back("EndLineText"); }
    void SetLanguage(std::string_view tag) override {
        calls.push_back("Language " + std::string(tag));
    }
    std::vector<std::string> calls;
};

TEST(SentPagesNavigation, PagesAreTheDocumentsAndWhatLiesOnOthersIsDropped) {
    CallLog document;
    SentPagesNavigation navigation;
    navigation.Clear();
    // Page 1 is not sent: nothing of it, and no document yet.
    navigation.MarkLine(1, 1, 10);
    navigation.AddOutlineEntry(0, "First", TextEncoding::Utf8, 1);
    navigation.PageSent(2, &document);
    navigation.MarkLine(2, 30, 10);
    navigation.AddLink(2, {5, 10, 20, 20}, 1);   // the document drops it: line 1 is not there
    navigation.AddLink(3, {6, 10, 20, 20}, 30);  // page 3 is not sent
    navigation.MarkLine(3, 60, 10);
    navigation.PageSent(4, &document);
    navigation.MarkLine(4, 90, 10);
    navigation.AddLink(4, {7, 10, 20, 20}, 30);
    navigation.AddOutlineEntry(1, "Late", TextEncoding::Utf8, 90);
    // Pages 4 and 5 are sent one after the other.
    navigation.PageSent(5, &document);
    EXPECT_EQ(navigation.AddForwardLink(3, {8, 10, 20, 20}), 0);
    const int32_t forward = navigation.AddForwardLink(5, {9, 10, 20, 20});
    navigation.MarkLine(5, 120, 10);
    navigation.SetForwardTarget(0, 120);  // the one dropped
    navigation.SetForwardTarget(forward, 120);
    navigation.MarkLine(6, 150, 10);  // page 6 is not sent
    // Names are of lines, whatever their pages: the document names those it has.
    navigation.NameLines("lib/stock.pbi:", 100, 150);
    EXPECT_THAT(
        document.calls,
        ElementsAre("MarkLine 1 30 10", "AddLink 1 5 -> 1", "MarkLine 2 90 10", "AddLink 2 7 -> 30",
                    "Outline 1 Late -> 90", "AddForwardLink 3 9", "MarkLine 3 120 10",
                    "SetForwardTarget 6 -> 120", "NameLines lib/stock.pbi: 100-150"));

    // A new job begins with nothing sent.
    navigation.Clear();
    navigation.MarkLine(2, 30, 10);
    navigation.NameLines("", 1, 10);
    EXPECT_THAT(document.calls, ::testing::SizeIs(9));
}

TEST(SentPagesNavigation, ALineIsTaggedOnlyWhereItsTextLiesOnAPageSent) {
    CallLog document;
    SentPagesNavigation navigation;
    navigation.Clear();
    navigation.PageSent(2, &document);
    // A line wrapped from page 2 over page 3, which is not sent, onto page 4.
    navigation.BeginSourceLine("  x = 1", TextEncoding::Utf8);
    navigation.BeginLineText(2);
    navigation.EndLineText();
    navigation.BeginLineText(3);
    navigation.EndLineText();
    navigation.PageSent(4, &document);
    navigation.BeginLineText(4);
    navigation.EndLineText();
    EXPECT_THAT(document.calls, ElementsAre("SourceLine   x = 1", "LineText 1", "EndLineText",
                                            "LineText 2", "EndLineText"));
}

TEST(SentPagesNavigation, TheLanguageReachesADocumentThatComesOnlyWithALaterPage) {
    CallLog document;
    SentPagesNavigation navigation;
    navigation.Clear();
    navigation.SetLanguage("de");  // page 1 is not sent: no document yet
    navigation.PageSent(3, &document);
    navigation.PageSent(4, &document);
    EXPECT_THAT(document.calls, ElementsAre("Language de"));
}

}  // namespace
}  // namespace lw::test
