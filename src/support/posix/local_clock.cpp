/*
 * Reads the wall clock as local calendar fields, or nothing when the time cannot be converted.
 */
#include "support/local_clock.h"

#include <time.h>

namespace lw {

std::optional<LocalClockReading> ReadSystemClock() {
    const time_t now = time(nullptr);
    struct tm local {};
    if (localtime_r(&now, &local) == nullptr) {
        return std::nullopt;
    }
    // struct tm counts years from 1900 and months from 0. The seconds east of UTC in tm_gmtoff
    // become minutes, so 3600 gives 60.
    return LocalClockReading{int64_t{local.tm_year} + 1900,
                             local.tm_mon + 1,
                             local.tm_mday,
                             local.tm_hour,
                             local.tm_min,
                             local.tm_sec,
                             static_cast<int>(local.tm_gmtoff / 60)};
}

}  // namespace lw
