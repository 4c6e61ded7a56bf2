#include "support/paper_contrast.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lw {

namespace {

constexpr int32_t kWhite = 0xFFFFFF;

// Enough halvings of [0, 1] to come closer to its end than any change of an
// 8-bit channel.
constexpr int kHalvings = 60;

// The red, green and blue of a colour in linear light, 0 to 1.
using LinearRgb = std::array<double, 3>;

// sRGB's transfer function, as WCAG 2 takes it (its threshold 0.03928 and
// sRGB's 0.04045 part no two 8-bit levels).
double Linear(int32_t level) {
    const double encoded = level / 255.0;
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

// The 8-bit level nearest to a linear value.
int32_t Level(double linear) {
    linear = std::clamp(linear, 0.0, 1.0);
    const double encoded =
        linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
    return std::clamp(static_cast<int32_t>(std::lround(encoded * 255.0)), 0, 255);
}

LinearRgb LinearOf(int32_t colour) {
    return {Linear(colour & 0xFF), Linear((colour >> 8) & 0xFF), Linear((colour >> 16) & 0xFF)};
}

int32_t ColourOf(const LinearRgb& rgb) {
    return Level(rgb[0]) | Level(rgb[1]) << 8 | Level(rgb[2]) << 16;
}

double ContrastOnWhite(int32_t colour) {
    return ContrastRatio(colour, kWhite);
}

// The colour `along`(t) for the greatest t in [0, 1] that `fits`, found by
// bisection, given that it fits at 0 and not at 1 and that, t growing, the
// colours move steadily away from fitting. The colour is tested as rounded,
// so it is the 8-bit colour given that fits.
template <typename Along, typename Fits>
int32_t Farthest(Along along, Fits fits) {
    double fitting = 0.0;
    double failing = 1.0;
    for (int halving = 0; halving < kHalvings; ++halving) {
        const double middle = (fitting + failing) / 2.0;
        (fits(along(middle)) ? fitting : failing) = middle;
    }
    return along(fitting);
}

}  // namespace

double RelativeLuminance(int32_t colour) {
    const LinearRgb rgb = LinearOf(colour);
    return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
}

double ContrastRatio(int32_t first, int32_t second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

int32_t ReadableOnWhite(int32_t colour) {
    if (ContrastOnWhite(colour) >= kInkContrast) {
        return colour;
    }
    // Scaling all three alike in linear light keeps the colour's chromaticity:
    // the same light, dimmer. From black (scale 0, 21:1) to the colour itself
    // (scale 1, too light).
    const LinearRgb rgb = LinearOf(colour);
    const auto dimmed = [&](double scale) {
        return ColourOf({rgb[0] * scale, rgb[1] * scale, rgb[2] * scale});
    };
    return Farthest(dimmed,
                    [](int32_t candidate) { return ContrastOnWhite(candidate) >= kInkContrast; });
}

int32_t PaleBandOnWhite(int32_t colour) {
    if (ContrastOnWhite(colour) < kInkContrast) {
        return colour;
    }
    // Mixing with white in linear light keeps the colour's hue, paler: from
    // white (share 0) to the colour itself (share 1).
    const LinearRgb rgb = LinearOf(colour);
    const auto tint = [&](double share) {
        return ColourOf({1.0 - share * (1.0 - rgb[0]), 1.0 - share * (1.0 - rgb[1]),
                         1.0 - share * (1.0 - rgb[2])});
    };
    return Farthest(tint,
                    [](int32_t candidate) { return ContrastOnWhite(candidate) <= kBandContrast; });
}

}  // namespace lw
