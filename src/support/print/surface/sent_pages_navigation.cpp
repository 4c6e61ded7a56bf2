#include "support/print/surface/sent_pages_navigation.h"

namespace lw::surface {

void SentPagesNavigation::Clear() {
    document_ = nullptr;
    documentPages_.clear();
    pagesSent_ = 0;
}

void SentPagesNavigation::PageSent(int32_t listingPage, DocumentNavigation* document) {
    document_ = document;
    if (listingPage < 1) {
        return;
    }
    if (documentPages_.size() < static_cast<size_t>(listingPage)) {
        documentPages_.resize(static_cast<size_t>(listingPage), 0);
    }
    documentPages_[static_cast<size_t>(listingPage - 1)] = ++pagesSent_;
}

int32_t SentPagesNavigation::DocumentPage(int32_t listingPage) const {
    if (listingPage < 1 || static_cast<size_t>(listingPage) > documentPages_.size()) {
        return 0;
    }
    return documentPages_[static_cast<size_t>(listingPage - 1)];
}

void SentPagesNavigation::MarkLine(int32_t page, int32_t lineNumber, int32_t y) {
    if (const int32_t sent = DocumentPage(page); sent != 0 && document_ != nullptr) {
        document_->MarkLine(sent, lineNumber, y);
    }
}

void SentPagesNavigation::AddLink(int32_t page, const PageArea& area, int32_t targetLine) {
    if (const int32_t sent = DocumentPage(page); sent != 0 && document_ != nullptr) {
        document_->AddLink(sent, area, targetLine);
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

}  // namespace lw::surface
