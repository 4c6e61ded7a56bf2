/*
 * Formats a local time as a DSC date and splices it into a PostScript stream. DscCreationDate
 * holds the incoming bytes until the whole %%CreationDate line has arrived. It then replaces the
 * text after the comment with dateText_, forwards everything held at once, and passes later bytes
 * straight through. When 64 KiB arrive without that line, or Finish is called, the held bytes go
 * out unchanged.
 */
#include "print/documents/postscript/dsc_creation_date.h"

#include <array>
#include <cstdio>

namespace lw::postscript {

namespace {

constexpr std::string_view kComment = "%%CreationDate: ";
// The comments come first; past this many bytes without the date, there is none.
constexpr size_t kLongestHeader = 64 * 1024;

// 0 for Sunday, by Zeller's congruence on the Gregorian calendar.
int Weekday(int64_t year, int month, int day) {
    // January and February count as months 13 and 14 of the year before. For 1 January 2000: 1 +
    // 36 + 99 + 24 + 4 + 95 = 259, and 259 mod 7 = 0 (Saturday), which the shift turns into 6.
    if (month < 3) {
        month += 12;
        --year;
    }
    const int64_t century = year / 100;
    const int64_t ofCentury = year % 100;
    const int64_t saturdayFirst =
        (day + 13 * (month + 1) / 5 + ofCentury + ofCentury / 4 + century / 4 + 5 * century) % 7;
    return static_cast<int>((saturdayFirst + 6) % 7);
}

}  // namespace

std::string DscDateText(const LocalClockReading& time) {
    static constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed",
                                                         "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> kMonths = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    // The result reads like "Sat Jan  1 00:00:00 2000"; %2d pads the day with a space, and month -
    // 1 indexes the names.
    std::snprintf(text, sizeof(text), "%s %s %2d %02d:%02d:%02d %lld",
                  kDays[static_cast<size_t>(Weekday(time.year, time.month, time.day))],
                  kMonths[static_cast<size_t>(time.month - 1)], time.day, time.hour, time.minute,
                  time.second, static_cast<long long>(time.year));
    return text;
}

bool DscCreationDate::Write(std::string_view bytes, const Forward& forward) {
    if (passed_) {
        return forward(bytes);
    }
    held_ += bytes;
    // The whole held text is searched each time, so a comment or line end split across two writes
    // is still found.
    const size_t comment = held_.find(kComment);
    const size_t lineEnd =
        comment == std::string::npos ? std::string::npos : held_.find('\n', comment);
    if (lineEnd != std::string::npos) {
        const size_t date = comment + kComment.size();
        // The text from after "%%CreationDate: " up to the newline is replaced, and the newline is
        // kept.
        held_.replace(date, lineEnd - date, dateText_);
    } else if (held_.size() < kLongestHeader) {
        return true;
    }
    // passed_ is set before forwarding, so later bytes pass straight through even when this
    // forward fails.
    passed_ = true;
    const bool written = forward(held_);
    held_.clear();
    return written;
}

bool DscCreationDate::Finish(const Forward& forward) {
    passed_ = true;
    // An empty hold has nothing to send and counts as written.
    const bool written = held_.empty() || forward(held_);
    held_.clear();
    return written;
}

}  // namespace lw::postscript
