// The clock's reading, and the fixed time that SOURCE_DATE_EPOCH gives.
#include "support/local_clock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "harness/portable_process.h"

namespace lw {
namespace {

// Unsets SOURCE_DATE_EPOCH after each test, so later tests read the real clock again.
class LocalClockTest : public ::testing::Test {
  protected:
    void TearDown() override { test::SetVariable("SOURCE_DATE_EPOCH", std::nullopt); }
};

// The value is read as UTC seconds, so the offset is always 0. 951782400 lands on Feb 29 because
// 2000 is divisible by 400, and 4102444800 checks a value beyond 32 bits.
TEST_F(LocalClockTest, SourceDateEpochIsReadAsUtcSeconds) {
    const struct {
        const char* seconds;
        LocalClockReading reading;
    } cases[] = {
        {"0", {1970, 1, 1, 0, 0, 0, 0}},
        {"1700000000", {2023, 11, 14, 22, 13, 20, 0}},
        {"951782399", {2000, 2, 28, 23, 59, 59, 0}},
        {"951782400", {2000, 2, 29, 0, 0, 0, 0}},  // a leap day of a fourth century
        {"4102444800", {2100, 1, 1, 0, 0, 0, 0}},  // past 32-bit seconds
    };
    for (const auto& c : cases) {
        test::SetVariable("SOURCE_DATE_EPOCH", std::string(c.seconds));
        const std::optional<LocalClockReading> read = ReadLocalClock();
        ASSERT_TRUE(read.has_value()) << c.seconds;
        EXPECT_EQ(read->year, c.reading.year) << c.seconds;
        EXPECT_EQ(read->month, c.reading.month) << c.seconds;
        EXPECT_EQ(read->day, c.reading.day) << c.seconds;
        EXPECT_EQ(read->hour, c.reading.hour) << c.seconds;
        EXPECT_EQ(read->minute, c.reading.minute) << c.seconds;
        EXPECT_EQ(read->second, c.reading.second) << c.seconds;
        EXPECT_EQ(read->utcOffsetMinutes, 0) << c.seconds;
    }
}

TEST_F(LocalClockTest, AnythingButACountOfSecondsLeavesTheSystemClock) {
    const std::optional<LocalClockReading> system = ReadSystemClock();
    ASSERT_TRUE(system.has_value());
    // A negative sign, trailing letters, a leading space, an exponent and a count too big for 64
    // bits are each rejected. The year is then at least the system clock's year, since that clock
    // is read afterwards.
    for (const char* junk : {"", "-5", "12x", " 12", "1e9", "99999999999999999999"}) {
        test::SetVariable("SOURCE_DATE_EPOCH", std::string(junk));
        const std::optional<LocalClockReading> read = ReadLocalClock();
        ASSERT_TRUE(read.has_value()) << junk;
        EXPECT_GE(read->year, system->year) << junk;
    }
}

}  // namespace
}  // namespace lw
