/*
 * Expands tabs lazily for a caller that reads the printed text from front to back: Next looks
 * ahead without consuming, and Skip consumes. Bytes up to the next tab are served straight from
 * the raw text. Only once a tab is reached are printed bytes built in made_, and a tab's spaces
 * that do not fit yet are kept in pendingSpaces_.
 */
#include "support/tab_expanded_text.h"

#include <algorithm>

namespace lw {

namespace {

size_t TabCount(std::string_view text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\t'));
}

// How many bytes before the first tab among the first `limit` of `text`.
size_t PlainBytes(std::string_view text, size_t limit) {
    const std::string_view ahead = text.substr(0, limit);
    return std::min(ahead.find('\t'), ahead.size());
}

}  // namespace

TabExpandedText::TabExpandedText(std::string_view raw, int32_t tabLength)
    : raw_(raw), tabLength_(tabLength > 0 ? static_cast<size_t>(tabLength) : 0) {
    const size_t tabs = TabCount(raw);
    inPlace_ = tabs == 0;
    // For "a\tb" with tab length 4: 3 - 1 + 4 = 6 printed bytes.
    size_ = raw.size() - tabs + tabs * tabLength_;
}

std::string_view TabExpandedText::Next(size_t length) {
    length = std::min(length, size_);
    if (made_.empty() && pendingSpaces_ == 0 &&
        raw_.substr(0, length).find('\t') == std::string_view::npos) {
        return raw_.substr(0, length);
    }
    Make(length);
    return std::string_view(made_).substr(0, length);
}

void TabExpandedText::Make(size_t length) {
    // Tracing "a\tb" with tab length 4 and Make(3): "a" is copied, the tab is taken off with 4
    // spaces pending, 2 of them fill made_ to "a  ", and 2 stay pending for the next call.
    while (made_.size() < length && (pendingSpaces_ > 0 || !raw_.empty())) {
        if (pendingSpaces_ > 0) {
            const size_t spaces = std::min(pendingSpaces_, length - made_.size());
            made_.append(spaces, ' ');
            pendingSpaces_ -= spaces;
            continue;
        }
        const size_t wanted = length - made_.size();
        const size_t plain = PlainBytes(raw_, wanted);
        made_.append(raw_.substr(0, plain));
        raw_.remove_prefix(plain);
        if (plain < wanted && !raw_.empty()) {
            raw_.remove_prefix(1);  // a tab
            pendingSpaces_ = tabLength_;
        }
    }
}

void TabExpandedText::Skip(size_t length) {
    length = std::min(length, size_);
    size_ -= length;
    if (made_.empty() && pendingSpaces_ == 0 &&
        raw_.substr(0, length).find('\t') == std::string_view::npos) {
        raw_.remove_prefix(length);
        return;
    }
    Make(length);
    made_.erase(0, length);
}

}  // namespace lw
