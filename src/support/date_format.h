// Local date and time as a count of seconds from 1970-01-01 00:00:00 of the
// wall clock (plain proleptic Gregorian arithmetic, no time zone), and its text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lw {

// 64 bits, so that dates after 2038-01-19 03:14:07 still print correctly.
using DateValue = int64_t;

DateValue CurrentDate();
DateValue DateFromFields(int64_t year, int month, int day, int hour, int minute, int second);
// Mask tokens after "%": yyyy, yy, mm, dd, hh, ii, ss, in any letter case.
std::string DateText(std::string_view mask, DateValue date);

}  // namespace lw
