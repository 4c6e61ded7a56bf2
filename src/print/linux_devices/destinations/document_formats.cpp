/*
 * Holds the table of output kinds and three lookups over it: by the ending of a file's name, by
 * the print dialog's name, and by the format a destination takes. Each lookup falls back to the
 * table's first row, PDF, when nothing matches.
 */
#include "print/linux_devices/destinations/document_formats.h"

#include <algorithm>
#include <array>

#include "print/documents/pdf/pdf_document.h"
#include "print/documents/postscript/cairo_document.h"
#include "support/text.h"

namespace lw::destinations {

using documents::DocumentFormat;
using documents::JobDestination;
using documents::PageDocument;

namespace {

std::unique_ptr<PageDocument> StartPostScript(JobDestination& destination,
                                              const std::string& titleUtf8) {
    return postscript::StartCairoDocument(destination, DocumentFormat::PostScript, titleUtf8);
}

// PDF is written by the program's own writer, PostScript by Cairo. The first
// row is the kind taken when nothing names another.
constexpr std::array kKinds{
    DocumentKind{DocumentFormat::Pdf, ".pdf", "pdf", pdf::StartPdfDocument},
    DocumentKind{DocumentFormat::PostScript, ".ps", "ps", StartPostScript},
};

// Only the last ending.size() characters are compared, and a text shorter than the ending never
// matches. For example, "Report.PS" ends with ".ps" when case is ignored.
bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() &&
           SameIgnoringAsciiCase(text.substr(text.size() - ending.size()), ending);
}

}  // namespace

const DocumentKind& KindForFileName(std::string_view path) {
    // Rows are tried in table order, and the first whose ending fits wins. A name like "out", with
    // no listed ending, gets PDF.
    const auto kind = std::ranges::find_if(kKinds, [path](const DocumentKind& k) {
        return EndsWithIgnoringCase(path, k.fileNameEnding);
    });
    return kind != kKinds.end() ? *kind : kKinds.front();
}

const DocumentKind& KindNamedInDialog(std::string_view dialogName) {
    // Unlike file names, dialog names must match exactly, case included.
    const auto kind = std::ranges::find(kKinds, dialogName, &DocumentKind::dialogName);
    return kind != kKinds.end() ? *kind : kKinds.front();
}

std::unique_ptr<PageDocument> StartDocument(JobDestination& destination,
                                            const std::string& titleUtf8) {
    const auto kind = std::ranges::find(kKinds, destination.Format(), &DocumentKind::format);
    // A format with no row still gets a document of the first row's kind. The start function may
    // itself return null.
    return (kind != kKinds.end() ? *kind : kKinds.front()).start(destination, titleUtf8);
}

}  // namespace lw::destinations
