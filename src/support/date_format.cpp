#include "support/date_format.h"

#include <algorithm>
#include <array>

#include "support/local_clock.h"
#include "support/text.h"

namespace lw {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kDaysPerEra = 146097;  // 400 Gregorian years
// Day number of 1970-01-01 counted from 0000-03-01.
constexpr int64_t kEpochDayFromMarch = 719468;
// Far beyond any real date, yet small enough that the seconds cannot overflow.
constexpr int64_t kYearLimit = 100'000'000'000;

struct DateFields {
    int64_t year = 0;
    int64_t month = 0;
    int64_t day = 0;
    int64_t hour = 0;
    int64_t minute = 0;
    int64_t second = 0;
};

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar. The
// year is counted from March, so that the leap day ends it.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
    const int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * kDaysPerEra + dayOfEra - kEpochDayFromMarch;
}

// The calendar reading of a date value; every field is 0 for a negative one.
DateFields SplitDate(DateValue date) {
    DateFields fields;
    if (date < 0) {
        return fields;
    }
    const int64_t dayNumber = date / kSecondsPerDay + kEpochDayFromMarch;
    const int64_t secondOfDay = date % kSecondsPerDay;
    const int64_t era = dayNumber / kDaysPerEra;
    const int64_t dayOfEra = dayNumber - era * kDaysPerEra;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / (kDaysPerEra - 1)) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    fields.day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    fields.month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    fields.year = era * 400 + yearOfEra + (fields.month <= 2 ? 1 : 0);
    fields.hour = secondOfDay / 3600;
    fields.minute = secondOfDay / 60 % 60;
    fields.second = secondOfDay % 60;
    return fields;
}

std::string ZeroPadded(int64_t value, int64_t width) {
    const std::string digits = IntegerText(value);
    return std::string(static_cast<size_t>(std::max<int64_t>(0, width - TextLength(digits))), '0') +
           digits;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) {
        return false;
    }
    for (size_t i = 0; i < lowerPrefix.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c) != lowerPrefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

DateValue DateFromFields(int64_t year, int month, int day, int hour, int minute, int second) {
    // A month outside 1 to 12 carries into the year, as the other fields carry
    // into the next larger one through plain addition.
    const int64_t monthIndex = int64_t{month} - 1;
    int64_t carriedYears = monthIndex / 12;
    int64_t monthOfYear = monthIndex % 12;
    if (monthOfYear < 0) {
        monthOfYear += 12;
        --carriedYears;
    }
    const int64_t fullYear = std::clamp(year, -kYearLimit, kYearLimit) + carriedYears;
    return DaysFromCivil(fullYear, monthOfYear + 1, day) * kSecondsPerDay + int64_t{hour} * 3600 +
           int64_t{minute} * 60 + second;
}

DateValue CurrentDate() {
    const std::optional<LocalClockReading> now = ReadLocalClock();
    if (!now) {
        return 0;
    }
    return DateFromFields(now->year, now->month, now->day, now->hour, now->minute, now->second);
}

std::string DateText(std::string_view mask, DateValue date) {
    const DateFields fields = SplitDate(date);
    // In the order they are tried: "yyyy" before "yy".
    const std::array<std::pair<std::string_view, std::string>, 7> tokens = {{
        {"yyyy", ZeroPadded(fields.year, 4)},
        {"yy", ZeroPadded(fields.year % 100, 2)},
        {"mm", ZeroPadded(fields.month, 2)},
        {"dd", ZeroPadded(fields.day, 2)},
        {"hh", ZeroPadded(fields.hour, 2)},
        {"ii", ZeroPadded(fields.minute, 2)},
        {"ss", ZeroPadded(fields.second, 2)},
    }};
    std::string text;
    size_t pos = 0;
    while (pos < mask.size()) {
        if (mask[pos] != '%') {
            text.push_back(mask[pos++]);
            continue;
        }
        const std::string_view rest = mask.substr(pos + 1);
        const auto token = std::find_if(tokens.begin(), tokens.end(), [&](const auto& entry) {
            return StartsWithIgnoringCase(rest, entry.first);
        });
        if (token == tokens.end()) {
            text.push_back('%');  // begins no token: kept, and the next character is read anew
            ++pos;
            continue;
        }
        text += token->second;
        pos += 1 + token->first.size();
    }
    return text;
}

}  // namespace lw
