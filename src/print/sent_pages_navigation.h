// Navigation for a job of which only the pages chosen are sent: the page
// numbers of the whole listing become those of the document, and whatever
// lies on a page that is not sent is left out, so that nothing leads to a
// page the document does not have.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "print/document_navigation.h"

namespace lw {

class SentPagesNavigation final : public DocumentNavigation {
  public:
    // No page sent, and no document: at the start and the end of a job.
    void Clear();
    // Page `listingPage` of the listing is the document's next page; the
    // document's navigation, null when it has none.
    void PageSent(int32_t listingPage, DocumentNavigation* document);

    void MarkLine(int32_t page, int32_t lineNumber, int32_t y) override;
    void NameLines(const std::string& prefix, int32_t firstLine, int32_t lastLine) override;
    void AddLink(int32_t page, const PageArea& area, int32_t targetLine) override;
    int32_t AddForwardLink(int32_t page, const PageArea& area) override;
    void SetForwardTarget(int32_t link, int32_t targetLine) override;
    void AddOutlineEntry(int32_t depth, const std::string& title, TextEncoding encoding,
                         int32_t targetLine) override;
    void BeginSourceLine(std::string_view text, TextEncoding encoding) override;
    void BeginLineText(int32_t page) override;
    void EndLineText() override;
    // Kept for the document, which may come later.
    void SetLanguage(std::string_view tag) override;

  private:
    // Listing pages sent one after another: a run for each range chosen.
    struct SentRun {
        int32_t firstListingPage;
        int32_t firstDocumentPage;
        int32_t count;
    };

    // The document's page of a listing page; 0 when it was not sent.
    int32_t DocumentPage(int32_t listingPage) const;

    DocumentNavigation* document_ = nullptr;
    std::vector<SentRun> runs_;  // by listing page, ascending
    int32_t pagesSent_ = 0;
    std::string language_;
    bool lineTextSent_ = false;  // the line's text drawn now is on a page sent
};

}  // namespace lw
