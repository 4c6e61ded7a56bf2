// Splits one PureBasic line into coloured tokens.
#pragma once

#include <cstddef>
#include <cstdint>

#include "highlight/basic_keywords.h"
#include "highlight/syntax_highlight.h"
#include "support/token_type.h"

namespace lw {

// Scans one line from left to right and hands every token to the callback as
// soon as it is known. A scanner lives for one line: the little context it
// keeps (whether an operand is expected, what the next word names) is about
// that line alone, so a line colours the same whatever was scanned before it.
class LineScanner {
  public:
    LineScanner(const char* text, std::size_t length, TokenCallback callback);

    void Run();

  private:
    void ScanToken();
    void ScanBlanks();
    void ScanWord(KeywordRole pendingRole, bool atStatementStart);
    void ScanTypeSuffix();
    void ScanFieldAccess();
    void ScanNumber(std::size_t digitsStart, uint8_t digitClass);
    void ScanDecimalNumber();
    void ScanQuoted(std::size_t bodyStart, char closing, bool backslashEscapes);
    void ScanOperator();
    void ScanConstant();
    void ScanPointer();

    // The byte at `index`, or 0 past the end; a NUL inside the line reads the
    // same, and no rule looks ahead for a NUL.
    unsigned char ByteAt(std::size_t index) const {
        return index < length_ ? static_cast<unsigned char>(text_[index]) : 0;
    }
    std::size_t EndOfWord(std::size_t from) const;
    std::size_t EndOfClass(std::size_t from, uint8_t byteClass) const;

    // Delivers the bytes from the current position up to `end`.
    void Emit(std::size_t end, TokenType type);

    const char* text_;
    std::size_t length_;
    TokenCallback callback_;
    std::size_t position_ = 0;

    // Where an operand is expected, "*", "%" and "$" start a pointer or a
    // number; after an operand they are multiplication, modulo, or unknown.
    bool operandExpected_ = true;
    // A word followed by ":" is a label only here.
    bool statementStart_ = true;
    // Set by a keyword for the next word; survives blanks and a type suffix.
    KeywordRole pendingRole_ = KeywordRole::None;
    // End of the last word that may carry a type suffix (identifier, keyword,
    // pointer); a "." right there begins the suffix.
    std::size_t suffixableEnd_ = SIZE_MAX;
};

}  // namespace lw
