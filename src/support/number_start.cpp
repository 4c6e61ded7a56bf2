/*
 * Leading spaces and the bytes tab to carriage return are skipped, then at most one sign. Nothing
 * checks that a digit follows, so "+-5" stops at "-".
 */
#include "support/number_start.h"

namespace lw {

NumberStart FindNumberStart(std::string_view text) {
    NumberStart start;
    while (start.position < text.size() &&
           (text[start.position] == ' ' ||
            (text[start.position] >= '\t' && text[start.position] <= '\r'))) {
        ++start.position;
    }
    if (start.position < text.size() &&
        (text[start.position] == '+' || text[start.position] == '-')) {
        start.negative = text[start.position] == '-';
        ++start.position;
    }
    return start;
}

}  // namespace lw
