// Date masks with any mask and any date value. The calendar fields are checked
// against the C library's UTC calendar (the date value counts wall-clock
// seconds without a time zone, which is what UTC arithmetic does), and
// against DateFromFields going back the other way.
#include <time.h>

#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "support/date_format.h"

namespace {

using lw::fuzz::Check;

constexpr std::string_view kFullMask = "%yyyy-%mm-%dd %hh:%ii:%ss";

// The fields of a non-negative date as the C library reads it, in the full
// mask's form; empty when the year does not fit its calendar.
std::string LibraryText(lw::DateValue date) {
    const time_t seconds = static_cast<time_t>(date);
    struct tm fields {};
    if (gmtime_r(&seconds, &fields) == nullptr) {
        return {};
    }
    char text[64];
    std::snprintf(text, sizeof text, "%04" PRId64 "-%02d-%02d %02d:%02d:%02d",
                  int64_t{fields.tm_year} + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
                  fields.tm_min, fields.tm_sec);
    return text;
}

void CheckCalendar(lw::DateValue date) {
    const std::string text = lw::DateText(kFullMask, date);
    if (date < 0) {
        Check(text == "0000-00-00 00:00:00", "a negative date reads as all zeros");
        return;
    }
    const std::string expected = LibraryText(date);
    if (expected.empty()) {
        return;
    }
    Check(text == expected, "the fields are those of the proleptic Gregorian calendar");
    int64_t year = 0;
    int month = 0, day = 0, hour = 0, minute = 0, second = 0;
    Check(std::sscanf(text.c_str(), "%" SCNd64 "-%d-%d %d:%d:%d", &year, &month, &day, &hour,
                      &minute, &second) == 6,
          "the full mask gives six numbers");
    Check(lw::DateFromFields(year, month, day, hour, minute, second) == date,
          "DateFromFields gives the date back from its fields");
}

// No token contains "%", so a mask cut before each "%" gives the same text
// piece by piece.
void CheckPieces(std::string_view mask, lw::DateValue date) {
    std::string pieces;
    size_t start = 0;
    while (start < mask.size()) {
        const size_t next = mask.find('%', start + 1);
        pieces += lw::DateText(mask.substr(start, next - start), date);
        start = next == std::string_view::npos ? mask.size() : next;
    }
    Check(lw::DateText(mask, date) == pieces, "a mask reads the same cut before each %");
    if (mask.find('%') == std::string_view::npos) {
        Check(pieces == mask, "a mask without % is its own text");
    }
}

}  // namespace

// Input: eight bytes of date value (host order), then the mask.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lw::DateValue date = 0;
    const size_t dateBytes = size < sizeof date ? size : sizeof date;
    std::memcpy(&date, data, dateBytes);
    const std::string_view mask(reinterpret_cast<const char*>(data) + dateBytes, size - dateBytes);
    CheckCalendar(date);
    CheckPieces(mask, date);
    return 0;
}
