/*
 * Maps listing pages to pages of the navigable document and passes navigation on only for pages
 * the device received. PageSent is called for each page sent, in increasing listing order, and
 * groups consecutive listing pages into runs that each remember the document page of their first
 * page; DocumentPage searches those runs. Calls that name a page are dropped when that page was
 * not sent or no document is known yet. The language tag is kept so that each new document
 * receives it.
 */
#include "print/sent_pages_navigation.h"

#include <algorithm>

namespace lw {

// Forgets the document and every run, so the next job numbers its document pages from 1.
void SentPagesNavigation::Clear() {
    document_ = nullptr;
    language_.clear();
    runs_.clear();
    pagesSent_ = 0;
}

void SentPagesNavigation::PageSent(int32_t listingPage, DocumentNavigation* document) {
    // A newly given document gets the language set earlier, since SetLanguage only reached the
    // document known at that time.
    if (document != document_ && document != nullptr && !language_.empty()) {
        document->SetLanguage(language_);
    }
    document_ = document;
    // The document is taken even for a page refused here. A listing page at or before the end of
    // the last run is refused, so no page is counted twice.
    if (listingPage < 1 ||
        (!runs_.empty() && listingPage <= runs_.back().firstListingPage + runs_.back().count - 1)) {
        return;  // pages come in increasing order
    }
    ++pagesSent_;
    // Sending pages 2, 3 and 5 gives runs {2, document 1, count 2} and {5, document 3, count 1}.
    // The sum is widened to 64 bits so a page near the int32 limit cannot overflow.
    if (!runs_.empty() &&
        int64_t{runs_.back().firstListingPage} + runs_.back().count == listingPage) {
        ++runs_.back().count;
    } else {
        runs_.push_back({listingPage, pagesSent_, 1});
    }
}

int32_t SentPagesNavigation::DocumentPage(int32_t listingPage) const {
    // upper_bound finds the first run that starts after the page, so the run before it is the only
    // one that can hold the page.
    const auto after = std::upper_bound(
        runs_.begin(), runs_.end(), listingPage,
        [](int32_t page, const SentRun& run) { return page < run.firstListingPage; });
    if (after == runs_.begin()) {
        return 0;
    }
    const SentRun& run = *(after - 1);
    const int64_t offset = int64_t{listingPage} - run.firstListingPage;
    // With the runs above, listing page 3 gives 1 + 1 = 2. Page 4 is past its run's count of 2 and
    // gives 0, and page 1 has no run before it and gives 0.
    return offset < run.count ? run.firstDocumentPage + static_cast<int32_t>(offset) : 0;
}

void SentPagesNavigation::MarkLine(int32_t page, int32_t lineNumber, int32_t y) {
    if (const int32_t sent = DocumentPage(page); sent != 0 && document_ != nullptr) {
        document_->MarkLine(sent, lineNumber, y);
    }
}

void SentPagesNavigation::NameLines(const std::string& prefix, int32_t firstLine,
                                    int32_t lastLine) {
    if (document_ != nullptr) {
        document_->NameLines(prefix, firstLine, lastLine);
    }
}

void SentPagesNavigation::AddLink(int32_t page, const PageArea& area, int32_t targetLine) {
    if (const int32_t sent = DocumentPage(page); sent != 0 && document_ != nullptr) {
        document_->AddLink(sent, area, targetLine);
    }
}

int32_t SentPagesNavigation::AddForwardLink(int32_t page, const PageArea& area) {
    if (const int32_t sent = DocumentPage(page); sent != 0 && document_ != nullptr) {
        return document_->AddForwardLink(sent, area);
    }
    // 0 marks a link on a page that was not sent, and SetForwardTarget then ignores it.
    return 0;
}

void SentPagesNavigation::SetForwardTarget(int32_t link, int32_t targetLine) {
    if (link != 0 && document_ != nullptr) {
        document_->SetForwardTarget(link, targetLine);
    }
}

void SentPagesNavigation::AddOutlineEntry(int32_t depth, const std::string& title,
                                          TextEncoding encoding, int32_t targetLine) {
    // Before the first page sent there is no document yet; an entry for a
    // line on a page not sent is left out by the document, which knows its
    // lines.
    if (document_ != nullptr) {
        document_->AddOutlineEntry(depth, title, encoding, targetLine);
    }
}

void SentPagesNavigation::BeginSourceLine(std::string_view text, TextEncoding encoding) {
    // Whether the line is in the document shows only as its texts are drawn:
    // one begun on a page not sent may go on to one that is.
    if (document_ != nullptr) {
        document_->BeginSourceLine(text, encoding);
    }
}

void SentPagesNavigation::BeginLineText(int32_t page) {
    const int32_t sent = DocumentPage(page);
    // Remembered so that EndLineText ends only a line text the document was told to begin.
    lineTextSent_ = sent != 0 && document_ != nullptr;
    if (lineTextSent_) {
        document_->BeginLineText(sent);
    }
}

void SentPagesNavigation::EndLineText() {
    if (lineTextSent_) {
        document_->EndLineText();
        lineTextSent_ = false;
    }
}

void SentPagesNavigation::SetLanguage(std::string_view tag) {
    // Kept even without a document, so that PageSent can hand it on.
    language_ = tag;
    if (document_ != nullptr) {
        document_->SetLanguage(tag);
    }
}

}  // namespace lw
