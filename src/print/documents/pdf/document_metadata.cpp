/*
 * Builds the document's self-description twice from one DocumentFacts: once as a PDF information
 * dictionary and once as an XMP packet. FactsOf decodes the UTF-8 title and replaces each
 * character that XML cannot hold with U+FFFD. It does this before either form is written, so the
 * PDF title and the XMP title carry the same characters. XmlText escapes markup characters and
 * whitespace for the XMP body. The creator and producer constants appear in both forms. The
 * creation time is rendered by PdfDate in one and by XmpDate in the other.
 */
#include "print/documents/pdf/document_metadata.h"

#include "print/documents/pdf/pdf_dates.h"
#include "print/documents/pdf/pdf_strings.h"
#include "support/text_decoding.h"

namespace lw::pdf {

namespace {

constexpr char kCreator[] = "Listwright";
constexpr char kProducer[] = "Listwright " LW_VERSION;
constexpr char32_t kReplacement = 0xFFFD;

bool XmlCanHold(char32_t c) {
    // Below U+0020, only tab, line feed and carriage return are allowed. For example, U+0007 fails
    // this check and becomes U+FFFD.
    if (c < 0x20) {
        return c == '\t' || c == '\n' || c == '\r';
    }
    // Surrogate code points and U+FFFE and U+FFFF are rejected. Everything else passes, including
    // characters above U+FFFF.
    return !(c >= 0xD800 && c <= 0xDFFF) && c != 0xFFFE && c != 0xFFFF;
}

// Markup characters as references, and so the line ends and tabs too, which
// an XML reader would otherwise turn into plain line feeds or spaces.
std::string XmlText(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\t':
                out += "&#9;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                // Each remaining character is encoded to UTF-8 on its own.
                out += EncodeUtf8(std::u32string_view(&c, 1));
        }
    }
    return out;
}

}  // namespace

DocumentFacts FactsOf(std::string_view titleUtf8, const LocalClockReading& created) {
    std::u32string title = DecodeText(titleUtf8, TextEncoding::Utf8);
    // The replacement is done in place on the decoded title, before either output is built.
    for (char32_t& c : title) {
        if (!XmlCanHold(c)) {
            c = kReplacement;
        }
    }
    return {std::move(title), created};
}

std::string InformationDictionary(const DocumentFacts& facts) {
    std::string out = "<</Title ";
    AppendTextString(out, facts.title);
    out += " /Creator (";
    out += kCreator;
    out += ") /Producer (";
    out += kProducer;
    out += ") /CreationDate (";
    // The same reading of the clock also goes to XmpDate in the packet, so both dates name one
    // moment.
    out += PdfDate(facts.created);
    out += ")>>";
    return out;
}

std::string XmpPacket(const DocumentFacts& facts) {
    std::string out =
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
        "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
        "<dc:format>application/pdf</dc:format>\n"
        "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">";
    // The title here has already passed XmlCanHold, so XmlText only needs to escape characters,
    // never drop them.
    out += XmlText(facts.title);
    out += "</rdf:li></rdf:Alt></dc:title>\n<xmp:CreatorTool>";
    out += kCreator;
    out += "</xmp:CreatorTool>\n<xmp:CreateDate>";
    out += XmpDate(facts.created);
    out += "</xmp:CreateDate>\n<pdf:Producer>";
    out += kProducer;
    out +=
        "</pdf:Producer>\n"
        "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n"
        "<?xpacket end=\"w\"?>";
    return out;
}

}  // namespace lw::pdf
