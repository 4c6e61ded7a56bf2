// Colours on white paper: WCAG 2's relative luminance and contrast ratio, and
// the colours of a dark editor scheme moved, keeping their hue, to where they
// read on white: text darkened until it reaches the contrast that WCAG asks
// of large text, a band that dark lightened to a pale tint.
#pragma once

#include <cstdint>

namespace lw {

// WCAG's floor for large text, and the least a printed text colour gets
// against white paper.
inline constexpr double kInkContrast = 3.0;
// How far a pale tint made of a dark band stands out from white: about as far
// as the bands of light schemes (the default yellow cursor line 1.07:1, the
// sample's bands 1.13:1 and 1.26:1), so that text at the floor keeps 2.6:1
// on it.
inline constexpr double kBandContrast = 1.15;

// Colours are 0x00BBGGRR; only the low 24 bits are looked at.

// WCAG 2's relative luminance, 0 (black) to 1 (white).
double RelativeLuminance(int32_t colour);
// WCAG 2's contrast ratio of two colours, 1 to 21, whichever is lighter.
double ContrastRatio(int32_t first, int32_t second);

// A text colour as it is printed on white: `colour` itself, unchanged in
// every bit, when it reaches kInkContrast against white; otherwise the
// lightest colour of its hue (its linear red, green and blue scaled alike),
// rounded to 8 bits a channel, that reaches it.
int32_t ReadableOnWhite(int32_t colour);

// A band colour as it is printed on white: a colour dark enough to reach
// kInkContrast against white, as a dark scheme's bands are, becomes the
// darkest tint of its hue (mixed with white in linear light), rounded to 8
// bits a channel, within kBandContrast of white; any lighter colour is
// `colour` itself, unchanged in every bit.
int32_t PaleBandOnWhite(int32_t colour);

}  // namespace lw
