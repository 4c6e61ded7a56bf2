// What the document says of itself, said twice: in the document information
// dictionary, which every reader shows, and in the XMP metadata stream, which
// archives read. Both are made here from the same facts, so that they agree
// to the character.
#pragma once

#include <string>
#include <string_view>

#include "support/local_clock.h"

namespace lw::pdf {

struct DocumentFacts {
    // The title's characters, those that XML cannot hold (controls other
    // than tab and line ends, lone surrogates, U+FFFE and U+FFFF) replaced
    // by U+FFFD in both places alike.
    std::u32string title;
    LocalClockReading created;
};

DocumentFacts FactsOf(std::string_view titleUtf8, const LocalClockReading& created);
// The information dictionary: title, creator, producer and creation date.
std::string InformationDictionary(const DocumentFacts& facts);
// The same as an XMP packet, in UTF-8.
std::string XmpPacket(const DocumentFacts& facts);

}  // namespace lw::pdf
