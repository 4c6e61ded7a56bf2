// Where a number begins as the C library reads one: after leading white space
// (of the "C" locale) and one optional sign.
#pragma once

#include <cstddef>
#include <string_view>

namespace lw {

struct NumberStart {
    size_t position = 0;  // of the first byte after the white space and the sign
    bool negative = false;
};

NumberStart FindNumberStart(std::string_view text);

}  // namespace lw
