/*
 * Tests DateText, which writes a DateValue (seconds from 1970-01-01 00:00:00) through a mask of
 * %-tokens, and DateFromFields, which builds such a value from calendar fields and carries
 * out-of-range fields into the next larger one. Fixed tables pin the mask rules and both ends of
 * the 64-bit range. A sweep against the C library's UTC calendar checks both directions at once.
 * Outside Windows, a TZ guard lets CurrentDate be checked against known zone offsets.
 */
#include "support/date_format.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace lw {
namespace {

// The mask that matches strftime's "%Y-%m-%d %H:%M:%S", so library output can be compared
// directly.
constexpr const char* kIsoMask = "%yyyy-%mm-%dd %hh:%ii:%ss";

TEST(DateText, FormatsTheFooterMasks) {
    const DateValue date = DateFromFields(2026, 12, 6, 2, 5, 9);
    EXPECT_EQ(DateText(kIsoMask, date), "2026-12-06 02:05:09");
    EXPECT_EQ(DateText("%dd/%mm/%yyyy %hh:%ii:%ss", date), "06/12/2026 02:05:09");
    EXPECT_EQ(DateText("%dd.%mm.%yyyy %hh:%ii:%ss", date), "06.12.2026 02:05:09");
}

TEST(DateText, FollowsTheMaskRules) {
    const DateValue date = DateFromFields(2026, 12, 6, 2, 5, 9);
    struct Case {
        const char* mask;
        const char* expected;
    };
    // Token letters ignore case, and %yy gives two digits. "%yyy" reads %yy and then a plain y. A
    // lone %y, %m, %mi, an unknown letter or a trailing % is copied as text. In "%%dd" the first %
    // is copied and %dd expands, giving "%06". Only tokens that begin with % expand, so "%iimm"
    // gives "05mm". Bytes outside ASCII pass through untouched.
    const Case cases[] = {
        {"", ""},
        {"%YYYY", "2026"},
        {"%Mm", "12"},
        {"%DD %hH %Ii %sS", "06 02 05 09"},
        {"%yy", "26"},
        {"%yyy", "26y"},
        {"%y", "%y"},
        {"year %", "year %"},
        {"%xyz", "%xyz"},
        {"%%dd", "%06"},
        {"%%%", "%%%"},
        {"%m", "%m"},
        {"%mi", "%mi"},
        {"%iimm", "05mm"},
        {"100% sure", "100% sure"},
        {"\xE9%dd\xFF",
         "\xE9"
         "06\xFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(DateText(c.mask, date), c.expected);
    }
}

TEST(DateText, CoversTheWholeValueRange) {
    struct Case {
        DateValue date;
        const char* expected;
    };
    // The table runs from zero past the signed 32-bit limit and the four-digit years to the int64
    // maximum. Every negative value, down to the minimum, prints as all zeros.
    const Case cases[] = {
        {0, "1970-01-01 00:00:00"},
        {2147483647, "2038-01-19 03:14:07"},
        {2147483648, "2038-01-19 03:14:08"},  // past the 32-bit limit
        {253402300799, "9999-12-31 23:59:59"},
        {253402300800, "10000-01-01 00:00:00"},
        {std::numeric_limits<DateValue>::max(), "292277026596-12-04 15:30:07"},
        {-1, "0000-00-00 00:00:00"},
        {std::numeric_limits<DateValue>::min(), "0000-00-00 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(DateText(kIsoMask, c.date), c.expected);
    }
    // A negative value also zeroes the two-digit year token.
    EXPECT_EQ(DateText("%yy", -1), "00");
}

// The C library's UTC conversion serves as an independent calendar.
// Values before 1970 only count; they format as zeros. (The Windows library
// knows no time before 1970.)
TEST(DateText, AgreesWithTheLibraryCalendar) {
    // 90061 seconds, so each step moves second, minute and hour by one as well as the day, and
    // over the sweep every value of each field turns up.
    constexpr time_t kStep = 86400 + 3600 + 60 + 1;  // moves day, hour, minute and second
    // About 178,000 steps up to this end, and twice as many where the sweep also starts at -kEnd.
    constexpr time_t kEnd = 16'000'000'000;          // the year 2477
#ifdef _WIN32
    constexpr time_t kStart = 0;
#else
    constexpr time_t kStart = -kEnd;
#endif
    for (time_t t = kStart; t < kEnd; t += kStep) {
        struct tm fields {};
#ifdef _WIN32
        ASSERT_EQ(gmtime_s(&fields, &t), 0);
#else
        ASSERT_NE(gmtime_r(&t, &fields), nullptr);
#endif
        char expected[64];
        strftime(expected, sizeof expected, "%Y-%m-%d %H:%M:%S", &fields);
        // DateText writes zeros before 1970, so negative times are checked only through
        // DateFromFields below.
        if (t >= 0) {
            ASSERT_EQ(DateText(kIsoMask, t), expected) << t;
        }
        // tm_year counts from 1900 and tm_mon from 0; int64_t{1900} keeps the year sum in 64 bits.
        ASSERT_EQ(DateFromFields(fields.tm_year + int64_t{1900}, fields.tm_mon + 1, fields.tm_mday,
                                 fields.tm_hour, fields.tm_min, fields.tm_sec),
                  t)
            << expected;
    }
}

TEST(DateFromFields, CarriesFieldsOutOfRange) {
    struct Case {
        DateValue date;
        const char* expected;
    };
    // Carrying: 2100 is no leap year, so Feb 29 becomes Mar 1. Month 0 is December of the year
    // before, and -11 is January of the year before. Month 25 is January two years on. Day 0 is
    // the last day of the month before, and second 60 rolls the whole date into the next year.
    const Case cases[] = {
        {DateFromFields(2000, 2, 29, 12, 0, 0), "2000-02-29 12:00:00"},
        {DateFromFields(2100, 2, 29, 0, 0, 0), "2100-03-01 00:00:00"},
        {DateFromFields(2025, 13, 1, 0, 0, 0), "2026-01-01 00:00:00"},
        {DateFromFields(2025, 0, 1, 0, 0, 0), "2024-12-01 00:00:00"},
        {DateFromFields(2025, -11, 1, 0, 0, 0), "2024-01-01 00:00:00"},
        {DateFromFields(2025, 25, 1, 0, 0, 0), "2027-01-01 00:00:00"},
        {DateFromFields(2025, 3, 0, 0, 0, 0), "2025-02-28 00:00:00"},
        {DateFromFields(2025, 12, 31, 23, 59, 60), "2026-01-01 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(DateText(kIsoMask, c.date), c.expected);
    }
    // One second before the epoch counts as -1, not as zero.
    EXPECT_EQ(DateFromFields(1969, 12, 31, 23, 59, 59), -1);
    // Absurd years neither overflow nor wrap around to the other sign.
    EXPECT_GT(DateFromFields(std::numeric_limits<int64_t>::max(), 12, 31, 23, 59, 59), 0);
    EXPECT_LT(DateFromFields(std::numeric_limits<int64_t>::min(), 1, 1, 0, 0, 0), 0);
}

#ifndef _WIN32
// On Linux the local wall clock follows TZ. (Windows has one clock reading,
// GetLocalTime, for the zone of the whole system.)

// Sets TZ for one test and restores the previous zone afterwards.
class TimeZone {
  public:
    // The old value is saved before it is overwritten, and tzset makes the C library reread TZ.
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            saved_ = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    // Unsets TZ when it was unset before, rather than leaving it set to an empty value.
    ~TimeZone() {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

  private:
    // Empty when TZ was unset, which tells that apart from TZ set to an empty string.
    std::optional<std::string> saved_;
};

TEST(CurrentDate, CountsTheLocalWallClock) {
    struct Case {
        const char* zone;
        int64_t offset;  // seconds the local wall clock is ahead of UTC
    };
    // POSIX TZ signs run opposite to the offset: "XYZ-5" is five hours ahead of UTC, and
    // "ABC+3:30" is three and a half hours behind.
    const Case cases[] = {{"UTC0", 0}, {"XYZ-5", 5 * 3600}, {"ABC+3:30", -(3 * 3600 + 1800)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        const TimeZone zone(c.zone);
        // The clock may tick during the call, so the reading is bracketed by time() before and
        // after.
        const int64_t before = time(nullptr);
        const DateValue date = CurrentDate();
        const int64_t after = time(nullptr);
        EXPECT_GE(date, before + c.offset);
        EXPECT_LE(date, after + c.offset);
    }
}
#endif

}  // namespace
}  // namespace lw
