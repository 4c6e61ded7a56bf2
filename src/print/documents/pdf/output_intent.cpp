/*
 * Reserves an object for the sRGB ICC profile and writes it deflated as a three-component stream.
 * It then appends to catalogEntries an /OutputIntents array that refers to the profile; the caller
 * puts catalogEntries into the catalog.
 */
#include "print/documents/pdf/output_intent.h"

#include "print/documents/pdf/number_format.h"
#include "print/documents/pdf/srgb_profile.h"

namespace lw::pdf {

void WriteOutputIntent(PdfOutput& output, DeflateCompressor& compressor,
                       std::string& catalogEntries) {
    const int32_t profile = output.ReserveObject();
    const std::span<const unsigned char> bytes = SrgbProfile();
    output.WriteStreamObject(
        profile, "/N 3 /Filter /FlateDecode",
        compressor.Compress({reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
    catalogEntries +=
        " /OutputIntents [<</Type /OutputIntent /S /GTS_PDFA1"
        " /OutputConditionIdentifier (sRGB IEC61966-2.1) /Info (sRGB IEC61966-2.1)"
        " /DestOutputProfile ";
    AppendReference(catalogEntries, profile);
    catalogEntries += ">>]";
}

}  // namespace lw::pdf
