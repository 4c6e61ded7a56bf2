// The user's default paper, found as libpaper finds it: the PAPERSIZE
// variable, then the paper named in the file that PAPERCONF names or in
// /etc/papersize, else A4. A name that is not a known paper is passed over.
#pragma once

#include <optional>
#include <string_view>

namespace lw::destinations {

struct PaperSize {
    double widthPoints = 0;
    double heightPoints = 0;
};

// Known paper names, without regard to case ("a4", "Letter", ...).
std::optional<PaperSize> PaperSizeNamed(std::string_view name);

PaperSize DefaultPaperSize();

}  // namespace lw::destinations
