// A job printed on a CUPS destination: PDF streamed into a job on the
// scheduler, page by page as it is drawn, on the destination's default media.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/print/destinations/job_destination.h"

namespace lw::destinations {

// What the print dialog asks of the jobs beyond the destination's defaults:
// the paper and printable area of its page set-up, and its settings as CUPS
// job options (copies, collation, paper, the printer's own options).
struct CupsJobSettings {
    std::optional<PageGeometry> page;
    std::vector<std::pair<std::string, std::string>> options;
};

// The destination named `name` ("queue" or "queue/instance"), or the user's
// default destination (LPDEST, PRINTER, lpoptions, then the scheduler's) when
// `name` is empty. None, and why, when no scheduler answers or there is no
// such destination. Without a page in `settings`, jobs are printed on the
// destination's default media.
OpenedDestination OpenCupsDestination(const std::string& name,
                                      const CupsJobSettings& settings = {});

}  // namespace lw::destinations
