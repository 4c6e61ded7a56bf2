// cairo dates a PostScript document by the system's clock alone. The
// document's "%%CreationDate:" comment is given the program's time instead:
// the local clock, or the fixed time of SOURCE_DATE_EPOCH, so that a listing
// printed twice with that set is the same file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "support/local_clock.h"

namespace lw::postscript {

// The time as the comment writes it, as ctime does: "Sun Dec 13 12:40:42 2026".
std::string DscDateText(const LocalClockReading& time);

class DscCreationDate {
  public:
    using Forward = std::function<bool(std::string_view)>;

    explicit DscCreationDate(std::string dateText) : dateText_(std::move(dateText)) {}

    // Passes the document's bytes on, the first ones held back until the
    // comment's line is whole and its date replaced; false when `forward` failed.
    bool Write(std::string_view bytes, const Forward& forward);
    // Passes on what is still held back.
    bool Finish(const Forward& forward);

  private:
    std::string dateText_;
    std::string held_;
    bool passed_ = false;  // the comment, or as far as it could be, has gone
};

}  // namespace lw::postscript
