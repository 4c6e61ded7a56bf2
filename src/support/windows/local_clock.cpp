#include "support/local_clock.h"

#include <windows.h>

namespace lw {

std::optional<LocalClockReading> ReadSystemClock() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    // The bias is minutes west of UTC, the daylight one added while it applies.
    TIME_ZONE_INFORMATION zone{};
    const DWORD state = GetTimeZoneInformation(&zone);
    const LONG bias = zone.Bias + (state == TIME_ZONE_ID_DAYLIGHT   ? zone.DaylightBias
                                   : state == TIME_ZONE_ID_STANDARD ? zone.StandardBias
                                                                    : 0);
    return LocalClockReading{now.wYear,
                             now.wMonth,
                             now.wDay,
                             now.wHour,
                             now.wMinute,
                             now.wSecond,
                             static_cast<int>(-bias)};
}

}  // namespace lw
