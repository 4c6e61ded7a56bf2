// A job printed on a CUPS destination: PDF streamed into a job on the
// scheduler, page by page as it is drawn, with the options lp would send.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "print/documents/job_destination.h"

namespace lw::destinations {

// What the jobs ask of the destination: the paper and printable area (of the
// print dialog's page set-up), and CUPS job options (copies, collation,
// paper, the printer's own options).
struct CupsJobSettings {
    std::optional<documents::PageGeometry> page;
    std::vector<std::pair<std::string, std::string>> options;
    // True when `options` already hold what became of the destination's
    // saved options, as the print dialog's do: it starts from them. Else each
    // option of the destination that `options` do not set is added, as lp
    // adds them.
    bool savedOptionsIncluded = false;
};

// The destination named `name` ("queue" or "queue/instance"), or the user's
// default destination (LPDEST, PRINTER, lpoptions, then the scheduler's) when
// `name` is empty, with the options the user saved for it with lpoptions.
// None, and why, when no scheduler answers or there is no such destination.
// Without a page in `settings`, jobs are printed on the media the job's
// options name, else on the destination's default media.
documents::OpenedDestination OpenCupsDestination(const std::string& name,
                                                 const CupsJobSettings& settings = {});

}  // namespace lw::destinations
