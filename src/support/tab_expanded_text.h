// A token's text as it is printed, every tab as `tabLength` spaces, made only
// as far as it is read: a line of a million tabs costs no more memory than
// the part of it that one row shows. Text without a tab is read in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lw {

class TabExpandedText {
  public:
    // A negative `tabLength` counts as 0: the tabs vanish.
    TabExpandedText(std::string_view raw, int32_t tabLength);

    // Bytes left, as printed.
    size_t Size() const { return size_; }
    // True when the text holds no tab, so that all of it is read in place.
    bool InPlace() const { return inPlace_; }
    // The next `length` bytes, or all that are left when they are fewer.
    std::string_view Next(size_t length);
    // Takes off the first `length` bytes (at most all that are left).
    void Skip(size_t length);

  private:
    // Adds to `made_` until it holds `length` bytes.
    void Make(size_t length);

    std::string_view raw_;     // what is left after `made_` and the pending spaces
    size_t tabLength_;
    size_t pendingSpaces_ = 0;  // spaces of a tab cut by `made_`'s end, before `raw_`
    size_t size_;
    bool inPlace_;
    std::string made_;  // the printed bytes at the front, made from tabs and what follows them
};

}  // namespace lw
