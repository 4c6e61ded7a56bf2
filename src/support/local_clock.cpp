/*
 * ReadLocalClock prefers SOURCE_DATE_EPOCH whenever it parses as a non-negative decimal, turning
 * it into UTC fields through UtcReading with a zero offset. Otherwise it falls back to
 * ReadSystemClock.
 */
#include "support/local_clock.h"

#include <charconv>
#include <string>

#include "support/environment.h"

namespace lw {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

}  // namespace

// By the days of the proleptic Gregorian calendar in 400-year eras.
LocalClockReading UtcReading(int64_t seconds) {
    // Division truncates toward zero, so a negative remainder is moved into the previous day. For
    // example, seconds = -1 gives days 0 and rest -1, which becomes days -1 and rest 86399:
    // 1969-12-31 23:59:59.
    int64_t days = seconds / kSecondsPerDay;
    int64_t rest = seconds % kSecondsPerDay;
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    days += 719468;  // from 0000-03-01
    // This is floor division into 400-year eras, which keeps dayOfEra in 0 to 146096 for days
    // before 0000-03-01 too.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month =
        static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {year,
            month,
            day,
            static_cast<int>(rest / 3600),
            static_cast<int>(rest / 60 % 60),
            static_cast<int>(rest % 60),
            0};
}

// A decimal count, nothing else.
std::optional<int64_t> SourceDateEpoch() {
    const std::string text = EnvironmentValue("SOURCE_DATE_EPOCH");
    int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // from_chars rejects leading spaces and "+" and accepts "-", so the checks refuse empty text,
    // trailing bytes, out-of-range values and negatives alike.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || seconds < 0) {
        return std::nullopt;
    }
    return seconds;
}

std::optional<LocalClockReading> ReadLocalClock() {
    if (const std::optional<int64_t> fixed = SourceDateEpoch()) {
        return UtcReading(*fixed);
    }
    return ReadSystemClock();
}

}  // namespace lw
