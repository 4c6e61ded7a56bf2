/*
 * FormatDate writes a reading's fields with the separators each format takes. PdfDate leaves them
 * empty apart from the offset's apostrophes and prefixes D:, while XmpDate uses dashes, T and
 * colons.
 */
#include "print/documents/pdf/pdf_dates.h"

#include "print/documents/pdf/number_format.h"

namespace lw::pdf {

namespace {

void AppendTwoDigits(std::string& out, int value) {
    // Only the last two digits: 7 gives 07, 123 gives 23.
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

// The fields in order, each after its separator: date, then time, then the
// offset's sign, hours, its separator and minutes, then `end`.
std::string FormatDate(const LocalClockReading& time, std::string_view dateSeparator,
                       std::string_view dateTimeSeparator, std::string_view timeSeparator,
                       std::string_view offsetSeparator, std::string_view end) {
    std::string out;
    // The year is not padded.
    AppendInteger(out, time.year);
    out += dateSeparator;
    AppendTwoDigits(out, time.month);
    out += dateSeparator;
    AppendTwoDigits(out, time.day);
    out += dateTimeSeparator;
    AppendTwoDigits(out, time.hour);
    out += timeSeparator;
    AppendTwoDigits(out, time.minute);
    out += timeSeparator;
    AppendTwoDigits(out, time.second);
    const int offset = time.utcOffsetMinutes;
    out += offset < 0 ? '-' : '+';
    // An offset of -330 minutes writes -, 05, the separator, then 30.
    const int magnitude = offset < 0 ? -offset : offset;
    AppendTwoDigits(out, magnitude / 60);
    out += offsetSeparator;
    AppendTwoDigits(out, magnitude % 60);
    out += end;
    return out;
}

}  // namespace

std::string PdfDate(const LocalClockReading& time) {
    // The apostrophe after the minutes ends the offset as the D: form writes it.
    return "D:" + FormatDate(time, "", "", "", "'", "'");
}

std::string XmpDate(const LocalClockReading& time) {
    return FormatDate(time, "-", "T", ":", ":", "");
}

}  // namespace lw::pdf
