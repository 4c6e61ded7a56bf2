// The wall clock as it reads in the user's time zone, or the fixed time that
// SOURCE_DATE_EPOCH gives, so that the same listing printed twice is the same
// file, as reproducible builds expect.
#pragma once

#include <cstdint>
#include <optional>

namespace lw {

struct LocalClockReading {
    int64_t year;
    int month;  // 1 to 12
    int day;    // 1 to 31
    int hour;
    int minute;
    int second;
    int utcOffsetMinutes = 0;  // east of UTC
};

// The local date and time now, or SOURCE_DATE_EPOCH's time in UTC when that
// is set to a count of seconds; none when the platform cannot tell.
std::optional<LocalClockReading> ReadLocalClock();

// The system's own clock, whatever SOURCE_DATE_EPOCH says.
std::optional<LocalClockReading> ReadSystemClock();

// SOURCE_DATE_EPOCH's seconds when it is set to a count of them.
std::optional<int64_t> SourceDateEpoch();

// The UTC date and time `seconds` after 1970-01-01 00:00:00.
LocalClockReading UtcReading(int64_t seconds);

}  // namespace lw
