#include "highlight/line_scanner.h"

#include <utility>

#include "highlight/byte_classes.h"

namespace lw {

LineScanner::LineScanner(const char* text, std::size_t length, TokenCallback callback)
    : text_(text), length_(length), callback_(callback) {}

void LineScanner::Run() {
    ScanBlanks();
    // An assembler line: "!" first after the indentation; the rest goes verbatim.
    if (ByteAt(position_) == '!') {
        Emit(length_, TokenAsmKeyword);
        return;
    }
    while (position_ < length_) {
        ScanToken();
    }
}

void LineScanner::ScanToken() {
    const unsigned char byte = ByteAt(position_);
    const unsigned char next = ByteAt(position_ + 1);
    if (HasClass(byte, kBlank)) {
        ScanBlanks();
        return;
    }
    if (byte == '.' && position_ == suffixableEnd_ && HasClass(next, kWordStart)) {
        ScanTypeSuffix();
        return;
    }
    const KeywordRole pendingRole = std::exchange(pendingRole_, KeywordRole::None);
    const bool atStatementStart = std::exchange(statementStart_, false);
    if (HasClass(byte, kWordStart)) {
        ScanWord(pendingRole, atStatementStart);
        return;
    }
    if (HasClass(byte, kDecimalDigit)) {
        ScanDecimalNumber();
        return;
    }
    switch (byte) {
        case ';':
            Emit(length_, TokenComment);
            return;
        case '"':
            ScanQuoted(position_ + 1, '"', false);
            return;
        case '\'':
            ScanQuoted(position_ + 1, '\'', false);
            return;
        case '~':
            if (next == '"') {
                ScanQuoted(position_ + 2, '"', true);
                return;
            }
            break;  // bitwise not
        case '#':
            if (HasClass(next, kWordStart)) {
                ScanConstant();
                return;
            }
            break;  // a lone "#" is nothing known
        case '*':
            if (operandExpected_ && HasClass(next, kWordStart)) {
                ScanPointer();
                return;
            }
            break;  // after an operand, multiplication
        case '$':
            if (operandExpected_ && HasClass(next, kHexDigit)) {
                ScanNumber(position_ + 1, kHexDigit);
                return;
            }
            break;
        case '%':
            if (operandExpected_ && HasClass(next, kBinaryDigit)) {
                ScanNumber(position_ + 1, kBinaryDigit);
                return;
            }
            break;  // modulo
        case ':':
            if (next == ':') {
                Emit(position_ + 2, TokenSeparator);
            } else {
                Emit(position_ + 1, TokenSeparator);
                statementStart_ = true;
            }
            operandExpected_ = true;
            return;
        case '\\':
            ScanFieldAccess();
            return;
        case ',':
        case '(':
        case '[':
        case '{':
            Emit(position_ + 1, TokenSeparator);
            operandExpected_ = true;
            return;
        case ')':
        case ']':
        case '}':
            Emit(position_ + 1, TokenSeparator);
            operandExpected_ = false;
            return;
        default:
            break;
    }
    if (HasClass(byte, kOperator)) {
        ScanOperator();
        return;
    }
    Emit(position_ + 1, TokenNormalText);
}

void LineScanner::ScanBlanks() {
    const std::size_t end = EndOfClass(position_, kBlank);
    if (end > position_) {
        Emit(end, TokenNormalText);
    }
}

void LineScanner::ScanWord(KeywordRole pendingRole, bool atStatementStart) {
    std::size_t end = EndOfWord(position_);
    if (pendingRole == KeywordRole::NamesType) {
        Emit(end, TokenStructure);
        operandExpected_ = false;
        return;
    }
    const bool stringName = ByteAt(end) == '$';
    if (stringName) {
        ++end;
    } else if (const BasicKeyword* keyword =
                   FindBasicKeyword({text_ + position_, end - position_})) {
        Emit(end, TokenBasicKeyword);
        pendingRole_ = keyword->role;
        operandExpected_ = true;
        suffixableEnd_ = end;
        return;
    }
    const unsigned char next = ByteAt(end);
    const bool moduleName = next == ':' && ByteAt(end + 1) == ':';
    if (next == ':' && !moduleName && atStatementStart && !stringName) {
        Emit(end + 1, TokenLabel);
        statementStart_ = true;
        operandExpected_ = true;
        return;
    }
    // A word right before "(" calls a function, except the name that a
    // Procedure, Declare, Dim, NewList... line is defining.
    const bool call = next == '(' && pendingRole != KeywordRole::DeclaresName;
    Emit(end, call ? TokenPureKeyword : TokenNormalText);
    operandExpected_ = false;
    if (!stringName) {
        suffixableEnd_ = end;
    }
}

// ".l", ".s{20}", ".Point" right after a word: the dot separates, the name is a type.
// The operand state stays as the word left it (after Define.l, a pointer may follow).
void LineScanner::ScanTypeSuffix() {
    Emit(position_ + 1, TokenSeparator);
    Emit(EndOfWord(position_), TokenStructure);
}

// "\" reaches into a structure; the field named after it is coloured as a
// structure item, even when "(" follows (an array field or interface method).
void LineScanner::ScanFieldAccess() {
    Emit(position_ + 1, TokenSeparator);
    operandExpected_ = true;
    if (!HasClass(ByteAt(position_), kWordStart)) {
        return;
    }
    std::size_t end = EndOfWord(position_);
    if (ByteAt(end) == '$') {
        ++end;
    }
    Emit(end, TokenStructure);
    operandExpected_ = false;
}

// "#Name" or "#Name$".
void LineScanner::ScanConstant() {
    std::size_t end = EndOfWord(position_ + 1);
    if (ByteAt(end) == '$') {
        ++end;
    }
    Emit(end, TokenConstant);
    operandExpected_ = false;
}

// "*name", which may carry a type suffix: *p.Point.
void LineScanner::ScanPointer() {
    const std::size_t end = EndOfWord(position_ + 1);
    Emit(end, TokenPointer);
    operandExpected_ = false;
    suffixableEnd_ = end;
}

// "$FF" and "%1010": the prefix, then the digits of its base.
void LineScanner::ScanNumber(std::size_t digitsStart, uint8_t digitClass) {
    Emit(EndOfClass(digitsStart, digitClass), TokenNumber);
    operandExpected_ = false;
}

// 123, 1.5, 1.5e-3, 2E10. A "." or "e" that no digit follows is not part of it.
void LineScanner::ScanDecimalNumber() {
    std::size_t end = EndOfClass(position_, kDecimalDigit);
    if (ByteAt(end) == '.' && HasClass(ByteAt(end + 1), kDecimalDigit)) {
        end = EndOfClass(end + 1, kDecimalDigit);
    }
    if (ByteAt(end) == 'e' || ByteAt(end) == 'E') {
        std::size_t exponent = end + 1;
        if (ByteAt(exponent) == '+' || ByteAt(exponent) == '-') {
            ++exponent;
        }
        if (HasClass(ByteAt(exponent), kDecimalDigit)) {
            end = EndOfClass(exponent, kDecimalDigit);
        }
    }
    Emit(end, TokenNumber);
    operandExpected_ = false;
}

// A string or character constant up to its closing quote, or to the end of the
// line when it has none. With escapes, a backslash takes the next byte along.
void LineScanner::ScanQuoted(std::size_t bodyStart, char closing, bool backslashEscapes) {
    std::size_t index = bodyStart;
    while (index < length_) {
        const char byte = text_[index];
        if (byte == closing) {
            ++index;
            break;
        }
        index += backslashEscapes && byte == '\\' ? 2 : 1;
    }
    Emit(index < length_ ? index : length_, TokenString);
    operandExpected_ = false;
}

// One operator; "<>", "<=", ">=", "=<", "=>", "<<" and ">>" are single tokens.
void LineScanner::ScanOperator() {
    const unsigned char byte = ByteAt(position_);
    const unsigned char next = ByteAt(position_ + 1);
    const bool pair = (byte == '<' && (next == '>' || next == '=' || next == '<')) ||
                      (byte == '>' && (next == '=' || next == '>')) ||
                      (byte == '=' && (next == '<' || next == '>'));
    Emit(position_ + (pair ? 2 : 1), TokenOperator);
    operandExpected_ = true;
}

std::size_t LineScanner::EndOfClass(std::size_t from, uint8_t byteClass) const {
    while (from < length_ && (kByteClasses[static_cast<unsigned char>(text_[from])] & byteClass)) {
        ++from;
    }
    return from;
}

std::size_t LineScanner::EndOfWord(std::size_t from) const {
    return EndOfClass(from, kWordPart);
}

void LineScanner::Emit(std::size_t end, TokenType type) {
    callback_(text_ + position_, static_cast<int>(end - position_), type);
    position_ = end;
}

}  // namespace lw
