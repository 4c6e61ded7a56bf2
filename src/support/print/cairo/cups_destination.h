// A job printed on a CUPS destination: PDF streamed into a job on the
// scheduler, page by page as it is drawn, on the destination's default media.
#pragma once

#include <memory>
#include <string>

#include "support/print/cairo/job_destination.h"

namespace lw::cairo_backend {

// The destination named `name` ("queue" or "queue/instance"), or the user's
// default destination (LPDEST, PRINTER, lpoptions, then the scheduler's) when
// `name` is empty. Null when no scheduler answers or there is no such
// destination.
std::unique_ptr<JobDestination> OpenCupsDestination(const std::string& name);

}  // namespace lw::cairo_backend
