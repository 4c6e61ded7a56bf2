// The object numbers a series keeps: found by index and by number, and read
// in order, across the runs kept whole every 64th, across gaps that take one
// byte or several, and within and across runs of numbers one after another,
// the last of them still open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/documents/pdf/number_list.h"

namespace lw::pdf {
namespace {

std::vector<int32_t> Numbers() {
    // Gaps of one byte and of two to four, on both sides of the 64th.
    const int32_t gaps[] = {1, 2, 127, 128, 300, 16383, 16384, 1 << 21, 1 << 22, 5};
    std::vector<int32_t> numbers;
    int32_t number = 3;
    for (int i = 0; i < 200; ++i) {
        numbers.push_back(number);
        number += gaps[i % 10];
    }
    return numbers;
}

TEST(NumberList, EveryNumberIsFoundByItsIndexAndItsIndexByIt) {
    const std::vector<int32_t> numbers = Numbers();
    NumberList list;
    for (const int32_t number : numbers) {
        list.Append(number);
    }
    ASSERT_EQ(list.Size(), 200);
    for (size_t index = 0; index < numbers.size(); ++index) {
        EXPECT_EQ(list.At(static_cast<int64_t>(index)), numbers[index]) << index;
        EXPECT_EQ(list.IndexOf(numbers[index]), static_cast<int64_t>(index)) << index;
    }
    EXPECT_EQ(list.IndexOf(2), -1);
    EXPECT_EQ(list.IndexOf(numbers[63] + 1), -1);
    EXPECT_EQ(list.IndexOf(numbers.back() + 1), -1);
}

TEST(NumberList, AReaderGoesOnInOrderFromAnyIndex) {
    const std::vector<int32_t> numbers = Numbers();
    NumberList list;
    for (const int32_t number : numbers) {
        list.Append(number);
    }
    for (const int64_t start : {0, 1, 63, 64, 130}) {
        std::vector<int32_t> read;
        for (NumberList::Reader reader(list, start); !reader.Done(); reader.Next()) {
            EXPECT_EQ(reader.Index(), start + static_cast<int64_t>(read.size()));
            read.push_back(reader.Number());
        }
        EXPECT_EQ(read, std::vector<int32_t>(numbers.begin() + start, numbers.end())) << start;
    }
    EXPECT_TRUE(NumberList::Reader(NumberList{}, 0).Done());
}

// A list's shape: runs of numbers one after another, each after a gap from
// the run before.
struct Run {
    int32_t gap;
    int32_t length;
};

struct Shape {
    std::string name;
    std::vector<Run> runs;
};

std::vector<int32_t> NumbersOf(const Shape& shape) {
    std::vector<int32_t> numbers;
    int32_t last = 0;
    for (const Run& run : shape.runs) {
        for (int32_t i = 0; i < run.length; ++i) {
            numbers.push_back(last + (i == 0 ? run.gap : 1));
            last = numbers.back();
        }
    }
    return numbers;
}

std::vector<Shape> Shapes() {
    // Lengths from 1 to 131 and gaps of one byte and of several, 150 runs:
    // over two checkpoints.
    std::vector<Run> mixed;
    const int32_t gaps[] = {2, 63, 64, 1 << 14, 1 << 21, 3};
    for (int32_t i = 0; i < 150; ++i) {
        mixed.push_back({gaps[i % 6], 1 + (i * 37) % 131});
    }
    // Runs of one and two in turn, as numbers of two kinds reserved in turn
    // leave them; the last run a single number.
    std::vector<Run> alternating;
    for (int32_t i = 0; i < 131; ++i) {
        alternating.push_back({2, 1 + i % 2});
    }
    // Exactly 64 runs before a long open one, which begins the second
    // checkpoint.
    std::vector<Run> openAtCheckpoint(64, Run{5, 3});
    openAtCheckpoint.push_back({2, 300});
    return {
        {"a single number", {{7, 1}}},
        {"a single open run", {{1, 1000}}},
        {"a run of two", {{4, 2}}},
        {"mixed lengths and gaps", mixed},
        {"alternating ones and twos", alternating},
        {"open run at a checkpoint", openAtCheckpoint},
    };
}

TEST(NumberList, RunsOfEveryShapeAreFoundByIndexAndByNumberAndReadFromAnyIndex) {
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        const std::vector<int32_t> numbers = NumbersOf(shape);
        NumberList list;
        for (const int32_t number : numbers) {
            list.Append(number);
        }
        ASSERT_EQ(list.Size(), static_cast<int64_t>(numbers.size()));
        for (size_t index = 0; index < numbers.size(); ++index) {
            ASSERT_EQ(list.At(static_cast<int64_t>(index)), numbers[index]) << index;
            ASSERT_EQ(list.IndexOf(numbers[index]), static_cast<int64_t>(index)) << index;
            // The numbers in a gap after it: those just after it and the
            // one just before the next.
            if (index + 1 < numbers.size()) {
                const int32_t next = numbers[index + 1];
                for (int32_t between = numbers[index] + 1;
                     between < next && between < numbers[index] + 70; ++between) {
                    ASSERT_EQ(list.IndexOf(between), -1) << between;
                }
                if (next - 1 > numbers[index]) {
                    ASSERT_EQ(list.IndexOf(next - 1), -1) << next - 1;
                }
            }
        }
        EXPECT_EQ(list.IndexOf(numbers.front() - 1), -1);
        EXPECT_EQ(list.IndexOf(numbers.back() + 1), -1);
        // A reader from each start goes on to the end; from some starts only,
        // as reading from each would take long for the longest.
        for (size_t start = 0; start < numbers.size(); start += 1 + start / 8) {
            std::vector<int32_t> read;
            for (NumberList::Reader reader(list, static_cast<int64_t>(start)); !reader.Done();
                 reader.Next()) {
                ASSERT_EQ(reader.Index(), static_cast<int64_t>(start + read.size()));
                read.push_back(reader.Number());
            }
            ASSERT_EQ(read, std::vector<int32_t>(numbers.begin() + static_cast<int64_t>(start),
                                                 numbers.end()))
                << start;
        }
    }
}

TEST(NumberList, ANumberThatFollowsTheOpenRunAfterAReadIsFound) {
    NumberList list;
    for (const int32_t number : {10, 11, 12}) {
        list.Append(number);
    }
    EXPECT_EQ(list.IndexOf(13), -1);
    EXPECT_EQ(list.At(2), 12);
    list.Append(13);
    list.Append(20);
    EXPECT_EQ(list.IndexOf(13), 3);
    EXPECT_EQ(list.At(3), 13);
    EXPECT_EQ(list.At(4), 20);
    EXPECT_EQ(list.IndexOf(14), -1);
}

}  // namespace
}  // namespace lw::pdf
