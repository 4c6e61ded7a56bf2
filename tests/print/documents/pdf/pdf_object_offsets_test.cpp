// The plain objects' offsets: read back as set, in any order, 0 for those
// never written, across groups of 64, from the start of a group on, and whole
// where they lie 4 GiB or more past their group's start.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "print/documents/pdf/object_offsets.h"

namespace lw::pdf {
namespace {

constexpr uint64_t k4GiB = uint64_t{1} << 32;

// An object: the file's length when it is reserved, and where it is written;
// 0 when it is never written.
struct Object {
    uint64_t reservedAt;
    uint64_t writtenAt;
};

std::vector<Object> Objects() {
    std::vector<Object> objects = {
        // Written at the very start of its group, and never written.
        {100, 100},
        {100, 0},
        // Written as far from its group's start as a distance goes, and one
        // byte further, and then past 4 GiB many times over.
        {120, 100 + k4GiB - 2},
        {120, 100 + k4GiB - 1},
        {130, 100 + 5 * k4GiB},
    };
    // Groups of 64 and more that begin far into the file, some objects
    // written late.
    for (uint64_t i = 0; i < 200; ++i) {
        const uint64_t reservedAt = 1000 + 3 * k4GiB + i * 500;
        objects.push_back({reservedAt, reservedAt + (i % 7 == 0 ? 2 * k4GiB : i % 3)});
    }
    return objects;
}

TEST(ObjectOffsets, EachOffsetIsReadBackAsSetInAnyOrderAndZeroUntilSet) {
    const std::vector<Object> objects = Objects();
    ObjectOffsets offsets;
    for (const Object& object : objects) {
        offsets.Add(object.reservedAt);
    }
    // The odd ones first, then the even ones from the last.
    std::vector<size_t> order;
    for (size_t i = 1; i < objects.size(); i += 2) {
        order.push_back(i);
    }
    for (size_t i = objects.size(); i-- > 0;) {
        if (i % 2 == 0) {
            order.push_back(i);
        }
    }
    for (const size_t i : order) {
        EXPECT_EQ(offsets.At(static_cast<int64_t>(i)), 0u) << i;
        if (objects[i].writtenAt != 0) {
            offsets.Set(static_cast<int64_t>(i), objects[i].writtenAt);
        }
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(offsets.At(static_cast<int64_t>(i)), objects[i].writtenAt) << i;
    }
}

}  // namespace
}  // namespace lw::pdf
