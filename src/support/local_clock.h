// The operating system's wall clock, as it reads in the user's time zone.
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
};

// The local date and time now; none when the platform cannot tell.
std::optional<LocalClockReading> ReadLocalClock();

}  // namespace lw
