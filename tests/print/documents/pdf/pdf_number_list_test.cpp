// The object numbers a series keeps: found by index and by number, and read
// in order, across the whole numbers kept every 64th and across gaps that
// take one byte or several.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace lw::pdf
