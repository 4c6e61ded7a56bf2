#include "support/local_clock.h"

#include <windows.h>

namespace lw {

std::optional<LocalClockReading> ReadLocalClock() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return LocalClockReading{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

}  // namespace lw
