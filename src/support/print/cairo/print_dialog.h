// The desktop's print dialog, in which the user chooses the printer.
#pragma once

#include <optional>

#include "support/print/platform_surface.h"

namespace lw::cairo_backend {

// The destination the user chose; none when the dialog was cancelled or
// cannot be shown.
std::optional<PrintDestination> ChoosePrintDestination();

}  // namespace lw::cairo_backend
