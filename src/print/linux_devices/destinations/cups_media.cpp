/*
 * Works out the page a CUPS job is laid out on, as a PageGeometry whose paper size is in points
 * and whose printable area is in device pixels. JobPaperGeometry tries four sources in order: the
 * paper the job's options name, the destination's default media by name, that default by its
 * media-col dimensions, and the user's default paper with a fixed border. Each source is tried
 * only when the ones before it gave nothing. Sizes and margins from CUPS are in hundredths of a
 * millimetre. They pass through GeometryOfSize, which refuses media whose margins leave no
 * printable area.
 */
#include "print/linux_devices/destinations/cups_media.h"

#include <cmath>
#include <optional>

#include "print/linux_devices/destinations/media_keyword.h"
#include "print/linux_devices/destinations/paper_size.h"

namespace lw::destinations {

namespace {

// Where the destination reports no media, or not the one named, the paper
// gets the border of an ordinary office printer, 1/6 inch.
constexpr int32_t kFallbackBorder = 100;
// An inch is 25.4 mm, which is 2540 hundredths. Every CUPS length handled here is in those units.
constexpr double kHundredthsOfMillimetrePerInch = 2540;

// Converts through inches and rounds to the nearest whole pixel with lround, rather than
// truncating.
int32_t DevicePixelsFromHundredthsOfMillimetre(int value) {
    return static_cast<int32_t>(
        std::lround(value * documents::kDevicePixelsPerInch / kHundredthsOfMillimetrePerInch));
}

// A missing member reads as 0. An absent margin becomes no margin, and an absent dimension becomes
// a zero size, which GeometryOfSize then refuses.
int IntegerMember(ipp_t* collection, const char* name) {
    ipp_attribute_t* member = ippFindAttribute(collection, name, IPP_TAG_INTEGER);
    return member == nullptr ? 0 : ippGetInteger(member, 0);
}

// The size the destination gives the media `name` (PWG or IPP name).
std::optional<cups_size_t> MediaNamed(http_t* http, cups_dest_t* destination, cups_dinfo_t* info,
                                      const char* name) {
    cups_size_t size{};
    // A null or empty name is refused before CUPS is asked, and cupsGetDestMediaByName returns 0
    // when the destination lists no such media. Both cases give nullopt.
    if (name == nullptr || *name == '\0' ||
        cupsGetDestMediaByName(http, destination, info, name, CUPS_MEDIA_FLAGS_DEFAULT, &size) ==
            0) {
        return std::nullopt;
    }
    return size;
}

// The default media by its name, as most destinations report it.
std::optional<cups_size_t> NamedDefaultMedia(http_t* http, cups_dest_t* destination,
                                             cups_dinfo_t* info) {
    // Only the first value of the default "media" is used. With no default, a null name reaches
    // MediaNamed, which gives nullopt.
    ipp_attribute_t* media = cupsFindDestDefault(http, destination, info, "media");
    return MediaNamed(http, destination, info,
                      media == nullptr ? nullptr : ippGetString(media, 0, nullptr));
}

// The default media by its dimensions: queues whose PPD names a paper that
// has no IPP name (cups-pdf's Letter, say) report only these.
std::optional<cups_size_t> MeasuredDefaultMedia(http_t* http, cups_dest_t* destination,
                                                cups_dinfo_t* info) {
    ipp_attribute_t* mediaCol = cupsFindDestDefault(http, destination, info, "media-col");
    ipp_t* media = mediaCol == nullptr ? nullptr : ippGetCollection(mediaCol, 0);
    // Any of the three levels (media-col, its first collection, or media-size within it) may be
    // absent. Any gap ends in nullopt rather than in a size of zeros.
    ipp_attribute_t* sizeAttribute =
        media == nullptr ? nullptr
                         : ippFindAttribute(media, "media-size", IPP_TAG_BEGIN_COLLECTION);
    ipp_t* dimensions = sizeAttribute == nullptr ? nullptr : ippGetCollection(sizeAttribute, 0);
    if (dimensions == nullptr) {
        return std::nullopt;
    }
    cups_size_t size{};
    size.width = IntegerMember(dimensions, "x-dimension");
    size.length = IntegerMember(dimensions, "y-dimension");
    // The margins are read from the outer media-col collection, beside media-size and not inside
    // it.
    size.left = IntegerMember(media, "media-left-margin");
    size.right = IntegerMember(media, "media-right-margin");
    size.top = IntegerMember(media, "media-top-margin");
    size.bottom = IntegerMember(media, "media-bottom-margin");
    return size;
}

std::optional<documents::PageGeometry> GeometryOfSize(const std::optional<cups_size_t>& size) {
    // Margins that meet or pass the width or length leave nothing printable. For example, a width
    // of 21000 with left and right margins of 635 leaves 19730 printable, while a width of 0 from
    // a missing dimension fails because 0 <= 0.
    if (!size || size->width <= size->left + size->right ||
        size->length <= size->top + size->bottom) {
        return std::nullopt;
    }
    const double pointsPerHundredth = documents::kPointsPerInch / kHundredthsOfMillimetrePerInch;
    // The paper size stays fractional in points. The origin and the printable extent are whole
    // pixels, and the extent is the size less both margins.
    return documents::PageGeometry{
        size->width * pointsPerHundredth,
        size->length * pointsPerHundredth,
        DevicePixelsFromHundredthsOfMillimetre(size->left),
        DevicePixelsFromHundredthsOfMillimetre(size->top),
        DevicePixelsFromHundredthsOfMillimetre(size->width - size->left - size->right),
        DevicePixelsFromHundredthsOfMillimetre(size->length - size->top - size->bottom)};
}

documents::PageGeometry BorderedGeometry(const PaperSize& paper) {
    // Each printable extent is the paper's size in device pixels less twice kFallbackBorder, one
    // border on each side.
    return {paper.widthPoints,
            paper.heightPoints,
            kFallbackBorder,
            kFallbackBorder,
            documents::DevicePixelsFromPoints(paper.widthPoints) - 2 * kFallbackBorder,
            documents::DevicePixelsFromPoints(paper.heightPoints) - 2 * kFallbackBorder};
}

// The paper the options name, as the destination has it; a paper it does not
// list is taken as named, with an office printer's border.
std::optional<documents::PageGeometry> NamedPaperGeometry(http_t* http, cups_dest_t* destination,
                                                          cups_dinfo_t* info, int optionCount,
                                                          cups_option_t* options) {
    const pwg_media_t* named = MediaSizeInOptions(optionCount, options);
    if (named == nullptr) {
        return std::nullopt;
    }
    // The destination's own entry for the named paper is preferred, because it carries that
    // printer's margins.
    if (auto page = GeometryOfSize(MediaNamed(http, destination, info, named->pwg))) {
        return page;
    }
    // The named size, like the CUPS sizes, is in hundredths of a millimetre, so the same factor
    // converts it to points.
    const double pointsPerHundredth = documents::kPointsPerInch / kHundredthsOfMillimetrePerInch;
    return BorderedGeometry(
        {named->width * pointsPerHundredth, named->length * pointsPerHundredth});
}

}  // namespace

documents::PageGeometry JobPaperGeometry(http_t* http, cups_dest_t* destination, cups_dinfo_t* info,
                                         int optionCount, cups_option_t* options) {
    std::optional<documents::PageGeometry> page =
        NamedPaperGeometry(http, destination, info, optionCount, options);
    if (!page) {
        page = GeometryOfSize(NamedDefaultMedia(http, destination, info));
    }
    if (!page) {
        page = GeometryOfSize(MeasuredDefaultMedia(http, destination, info));
    }
    // The user's default paper with the fallback border is used only when no source from the
    // options or the destination gave a usable size.
    return page.value_or(BorderedGeometry(DefaultPaperSize()));
}

}  // namespace lw::destinations
