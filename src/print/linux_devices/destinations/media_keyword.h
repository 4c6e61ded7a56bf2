// The paper size a CUPS "media" or "PageSize" value names, in any of the
// spellings CUPS takes: PWG ("iso_a5_148x210mm"), legacy ("a5") or PPD
// ("A5"), and in a "media" value the first of its comma-separated keywords
// that names a size ("A5,Tray1": a size, then a source). Header-only: the
// print dialog's module uses it as well as the program.
#pragma once

#include <cups/cups.h>

#include <string>
#include <string_view>

namespace lw::destinations {

// The size of one keyword; null when it names none.
inline pwg_media_t* MediaSizeOfKeyword(const std::string& keyword) {
    if (pwg_media_t* media = pwgMediaForPWG(keyword.c_str())) {
        return media;
    }
    if (pwg_media_t* media = pwgMediaForLegacy(keyword.c_str())) {
        return media;
    }
    return pwgMediaForPPD(keyword.c_str());
}

// The size of the first keyword of `value` that names one; null when none does.
inline pwg_media_t* MediaSizeInValue(std::string_view value) {
    while (!value.empty()) {
        const size_t comma = value.find(',');
        if (pwg_media_t* size = MediaSizeOfKeyword(std::string(value.substr(0, comma)))) {
            return size;
        }
        value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
    }
    return nullptr;
}

// The paper size the options name: "media", else "PageSize"; null when they
// name none.
inline pwg_media_t* MediaSizeInOptions(int optionCount, cups_option_t* options) {
    if (const char* media = cupsGetOption("media", optionCount, options)) {
        if (pwg_media_t* size = MediaSizeInValue(media)) {
            return size;
        }
    }
    const char* pageSize = cupsGetOption("PageSize", optionCount, options);
    return pageSize == nullptr ? nullptr : MediaSizeOfKeyword(pageSize);
}

}  // namespace lw::destinations
