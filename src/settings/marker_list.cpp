// Reading the source settings' marker lines one field at a time.
#include "settings/source_settings.h"
#include "support/text.h"

namespace lw {

MarkerList::MarkerList(std::string_view markers) : rest_(markers) {}

int32_t MarkerList::TakeNext() {
    if (exhausted_) {
        return 0;
    }
    // The list is read once from front to back, so a long list costs no more
    // than its length, however many markers are taken.
    const size_t comma = rest_.find(',');
    const std::string_view field = rest_.substr(0, comma);
    if (comma == std::string_view::npos) {
        exhausted_ = true;
    } else {
        rest_.remove_prefix(comma + 1);
    }
    return static_cast<int32_t>(static_cast<uint32_t>(ParseInteger(field)));
}

}  // namespace lw
