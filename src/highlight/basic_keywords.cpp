/*
 * Finds PureBasic keywords by name, ignoring case, through a hash table built at compile time.
 * Each table entry pairs a name with a role. The index of each entry is placed in one of 512 byte
 * slots at the position its lower-cased hash gives; a collision moves on to the next free slot,
 * wrapping at the end. Lookup hashes the word in the same way and walks the same chain until a
 * name compares equal or an empty slot ends it.
 */
#include "highlight/basic_keywords.h"

#include <array>
#include <cstddef>

namespace lw {
namespace {

constexpr KeywordRole kPlain = KeywordRole::None;
constexpr KeywordRole kDeclares = KeywordRole::DeclaresName;
constexpr KeywordRole kType = KeywordRole::NamesType;

// The order of entries does not affect lookup. If two entries had the same name, the earlier one
// would always be found first in the probe chain, so the later one could never be returned.
constexpr BasicKeyword kKeywords[] = {
    {"Align", kPlain},
    {"And", kPlain},
    {"Array", kDeclares},
    {"As", kPlain},
    {"Break", kPlain},
    {"CallDebugger", kPlain},
    {"Case", kPlain},
    {"CompilerCase", kPlain},
    {"CompilerDefault", kPlain},
    {"CompilerElse", kPlain},
    {"CompilerElseIf", kPlain},
    {"CompilerEndIf", kPlain},
    {"CompilerEndSelect", kPlain},
    {"CompilerError", kPlain},
    {"CompilerIf", kPlain},
    {"CompilerSelect", kPlain},
    {"CompilerWarning", kPlain},
    {"Continue", kPlain},
    {"Data", kPlain},
    {"DataSection", kPlain},
    {"Debug", kPlain},
    {"DebugLevel", kPlain},
    {"Declare", kDeclares},
    {"DeclareC", kDeclares},
    {"DeclareCDLL", kDeclares},
    {"DeclareDLL", kDeclares},
    {"DeclareModule", kPlain},
    {"Default", kPlain},
    {"Define", kPlain},
    {"Dim", kDeclares},
    {"DisableASM", kPlain},
    {"DisableDebugger", kPlain},
    {"DisableExplicit", kPlain},
    {"Else", kPlain},
    {"ElseIf", kPlain},
    {"EnableASM", kPlain},
    {"EnableDebugger", kPlain},
    {"EnableExplicit", kPlain},
    {"End", kPlain},
    {"EndDataSection", kPlain},
    {"EndDeclareModule", kPlain},
    {"EndEnumeration", kPlain},
    {"EndHeaderSection", kPlain},
    {"EndIf", kPlain},
    {"EndImport", kPlain},
    {"EndInterface", kPlain},
    {"EndMacro", kPlain},
    {"EndModule", kPlain},
    {"EndProcedure", kPlain},
    {"EndSelect", kPlain},
    {"EndStructure", kPlain},
    {"EndStructureUnion", kPlain},
    {"EndWith", kPlain},
    {"Enumeration", kPlain},
    {"EnumerationBinary", kPlain},
    {"Extends", kType},
    {"FakeReturn", kPlain},
    {"For", kPlain},
    {"ForEach", kPlain},
    {"ForEver", kPlain},
    {"Global", kPlain},
    {"Gosub", kPlain},
    {"Goto", kPlain},
    {"HeaderSection", kPlain},
    {"If", kPlain},
    {"Import", kPlain},
    {"ImportC", kPlain},
    {"IncludeBinary", kPlain},
    {"IncludeFile", kPlain},
    {"IncludePath", kPlain},
    {"Interface", kType},
    {"List", kDeclares},
    {"Macro", kDeclares},
    {"MacroExpandedCount", kPlain},
    {"Map", kDeclares},
    {"Module", kPlain},
    {"NewList", kDeclares},
    {"NewMap", kDeclares},
    {"Next", kPlain},
    {"Not", kPlain},
    {"Or", kPlain},
    {"Procedure", kDeclares},
    {"ProcedureC", kDeclares},
    {"ProcedureCDLL", kDeclares},
    {"ProcedureDLL", kDeclares},
    {"ProcedureReturn", kPlain},
    {"Protected", kPlain},
    {"Prototype", kDeclares},
    {"PrototypeC", kDeclares},
    {"ReDim", kDeclares},
    {"Read", kPlain},
    {"Repeat", kPlain},
    {"Restore", kPlain},
    {"Return", kPlain},
    {"Runtime", kPlain},
    {"Select", kPlain},
    {"Shared", kPlain},
    {"Static", kPlain},
    {"Step", kPlain},
    {"Structure", kType},
    {"StructureUnion", kPlain},
    {"Swap", kPlain},
    {"Threaded", kPlain},
    {"To", kPlain},
    {"UndefineMacro", kPlain},
    {"Until", kPlain},
    {"UnuseModule", kPlain},
    {"UseModule", kPlain},
    {"Wend", kPlain},
    {"While", kPlain},
    {"With", kPlain},
    {"XIncludeFile", kPlain},
    {"XOr", kPlain},
};
constexpr std::size_t kKeywordCount = std::size(kKeywords);

// The longest name here is "MacroExpandedCount", so the value is 18. With it, lookup turns away a
// 19-byte identifier without hashing it.
constexpr std::size_t kLongestKeyword = [] {
    std::size_t longest = 0;
    for (const BasicKeyword& keyword : kKeywords) {
        longest = keyword.name.size() > longest ? keyword.name.size() : longest;
    }
    return longest;
}();

// Only A-Z are lowered, so 'Q' becomes 'q'. Bytes 0x80-0xFF pass through unchanged, which means
// non-ASCII letters must match exactly.
constexpr char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// FNV-1a over the lower-cased word, so every spelling of a keyword hashes alike.
constexpr uint32_t HashLowered(std::string_view word) {
    uint32_t hash = 2166136261u;
    for (char c : word) {
        hash = (hash ^ static_cast<unsigned char>(LowerAscii(c))) * 16777619u;
    }
    return hash;
}

// Open addressing, load under a quarter: a miss, the common case for
// identifiers, usually ends at the first empty slot.
constexpr std::size_t kSlotCount = 512;
// Fewer than 128 keywords keeps at least one slot empty, which every lookup loop needs in order to
// stop. Fewer than 255 keeps index plus one within a byte.
static_assert(kKeywordCount < kSlotCount / 4 && kKeywordCount < 255);

// Each slot holds a keyword's index plus one; 0 marks an empty slot.
constexpr std::array<uint8_t, kSlotCount> kSlots = [] {
    std::array<uint8_t, kSlotCount> slots{};
    for (std::size_t i = 0; i < kKeywordCount; ++i) {
        // A slot that is already taken sends the keyword to the next one, wrapping from slot 511
        // back to 0. Lookup follows the same order, so it reaches each keyword.
        std::size_t slot = HashLowered(kKeywords[i].name) % kSlotCount;
        while (slots[slot] != 0) {
            slot = (slot + 1) % kSlotCount;
        }
        slots[slot] = static_cast<uint8_t>(i + 1);
    }
    return slots;
}();

// Differing lengths fail at once. Otherwise the bytes are compared after lowering, so "endif"
// matches "EndIf".
bool SameIgnoringCase(std::string_view word, std::string_view keyword) {
    if (word.size() != keyword.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (LowerAscii(word[i]) != LowerAscii(keyword[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

const BasicKeyword* FindBasicKeyword(std::string_view word) {
    // The shortest keywords, such as "As" and "To", have two letters, so an empty or one-byte word
    // can never match.
    if (word.size() < 2 || word.size() > kLongestKeyword) {
        return nullptr;
    }
    // Words with the same hash, or whose chains run together, share a chain, so each candidate is
    // checked by name. A miss ends at the first empty slot.
    for (std::size_t slot = HashLowered(word) % kSlotCount; kSlots[slot] != 0;
         slot = (slot + 1) % kSlotCount) {
        // A slot holds the index plus one, since zero marks an empty slot.
        const BasicKeyword& keyword = kKeywords[kSlots[slot] - 1];
        if (SameIgnoringCase(word, keyword.name)) {
            // The pointer refers to the static table, so it stays valid for as long as the program
            // runs.
            return &keyword;
        }
    }
    return nullptr;
}

}  // namespace lw
