#include "support/print/cairo/print_dialog.h"

#include <cstdio>

namespace lw::cairo_backend {

// Always reports on stderr that no dialog exists and returns no destination, as a cancel would.
std::optional<PrintDestination> ChoosePrintDestination() {
    std::fputs("The print dialog is not available in this build.\n", stderr);
    return std::nullopt;
}

}  // namespace lw::cairo_backend
