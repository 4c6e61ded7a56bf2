// Reading back what a PDF holds for archives, with qpdf, poppler and jq: its
// attached files, its XMP metadata, single objects, and the rules of an
// archival PDF (PDF/A-3) that it breaks.
#pragma once

#include <string>
#include <vector>

namespace lw::test {

// The names of the attached files, as pdfdetach lists them, in its order.
std::vector<std::string> PdfAttachmentNames(const std::string& pdf);
// The bytes of the `index`-th attached file (from 1), as pdfdetach saves it.
std::string PdfAttachment(const std::string& pdf, int index);
// The XMP metadata as pdfinfo prints it.
std::string PdfXmp(const std::string& pdf);
// An object as qpdf shows it: "1" for object 1, "trailer" for the trailer.
std::string PdfObject(const std::string& pdf, const std::string& object);

// Each rule that the document breaks, in a line of its own: those that its
// objects can tell (archive_rules.jq), every font embedded with its text, and
// no string in the pages' contents longer than 32767 bytes. Empty when it
// keeps them all.
std::vector<std::string> ArchiveRuleBreaches(const std::string& pdf);

}  // namespace lw::test
