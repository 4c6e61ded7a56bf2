/*
 * SourceNameScanner turns the highlighter's tokens of one line into NameEvents: definitions, uses
 * of names, module changes and include targets. Token sorts each token into Word, TypedKeyword or
 * Punctuation, and these share flags that say what the next word means: a defined name, a module
 * for UseModule, or a type suffix to skip. A plain word is held as pending until the next
 * non-blank token shows whether "(" follows it, which makes it a call. BeginLine must come before
 * each line and EndLine after it, since EndLine settles a word left pending at the line's end.
 */
#include "navigation/definition_finder.h"

#include <optional>

#include "support/text.h"
#include "support/token_type.h"

namespace lw {

namespace {

struct DefinitionKeyword {
    std::string_view word;
    DefinitionKind kind;
};

// Several spellings map to one kind. DefinitionKeywordKind returns the first entry that matches,
// so each word needs only one entry.
constexpr DefinitionKeyword kDefinitionKeywords[] = {
    {"Procedure", DefinitionKind::Procedure},
    {"ProcedureC", DefinitionKind::Procedure},
    {"ProcedureDLL", DefinitionKind::Procedure},
    {"ProcedureCDLL", DefinitionKind::Procedure},
    {"Macro", DefinitionKind::Macro},
    {"Structure", DefinitionKind::Structure},
    {"Interface", DefinitionKind::Interface},
    {"Enumeration", DefinitionKind::Enumeration},
    {"EnumerationBinary", DefinitionKind::Enumeration},
    {"Module", DefinitionKind::Module},
    {"DeclareModule", DefinitionKind::DeclareModule},
    {"Declare", DefinitionKind::Declaration},
    {"DeclareC", DefinitionKind::Declaration},
    {"DeclareDLL", DefinitionKind::Declaration},
    {"DeclareCDLL", DefinitionKind::Declaration},
};

struct IncludeKeyword {
    std::string_view word;
    NameEvent::What what;
};

constexpr IncludeKeyword kIncludeKeywords[] = {
    {"XIncludeFile", NameEvent::What::Include},
    {"IncludeFile", NameEvent::What::Include},
    {"IncludePath", NameEvent::What::IncludePath},
};

// Every keyword looked for begins with one of these letters, in lower case.
bool MayBeKeyword(std::string_view word) {
    // OR-ing 0x20 turns an ASCII capital into its small letter: 'P' (0x50) becomes 'p' (0x70).
    // Callers pass only words that passed IsWord, so front() always has a byte to read.
    switch (word.front() | 0x20) {
        case 'd':
        case 'e':
        case 'i':
        case 'm':
        case 'p':
        case 's':
        case 'u':
        case 'x':
            return true;
        default:
            return false;
    }
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Only spaces and tabs are trimmed. A token made only of them trims to empty, and Token skips such
// tokens.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// A letter or '_' must come first, then letters, digits or '_'. So "Procedure$" and "12" are not
// words and fall through to TypedKeyword or Punctuation.
bool IsWord(std::string_view text) {
    if (text.empty() || !IsLetter(text.front())) {
        return false;
    }
    for (const char c : text) {
        if (!IsLetter(c) && !(c >= '0' && c <= '9')) {
            return false;
        }
    }
    return true;
}

std::optional<DefinitionKind> DefinitionKeywordKind(std::string_view word) {
    for (const DefinitionKeyword& keyword : kDefinitionKeywords) {
        if (SameIgnoringAsciiCase(word, keyword.word)) {
            return keyword.kind;
        }
    }
    return std::nullopt;
}

}  // namespace

// Clears only the state of one line. reportLoneWords_ is left alone, so once a macro has turned it
// on it stays on for later lines.
void SourceNameScanner::BeginLine() {
    hasPendingWord_ = false;
    awaitingName_ = false;
    suffixFollows_ = false;
    awaitedInclude_.reset();
    awaitingModule_ = false;
    previous_ = Previous::Other;
    previousWord_.clear();
}

void SourceNameScanner::Token(std::string_view text, int32_t type, const TokenPlace& place,
                              std::vector<NameEvent>& events) {
    // This check runs before the reset below, so the string right after the keyword, or after its
    // "(", is still reported. The quotes are stripped: "\"x.pbi\"" gives the name x.pbi, and a
    // bare pair of quotes gives an empty name.
    if (awaitedInclude_ && type == TokenString) {
        std::string_view name = Trimmed(text);
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
            NameEvent include;
            include.what = *awaitedInclude_;
            include.name = name.substr(1, name.size() - 2);
            include.place = place;
            events.push_back(std::move(include));
        }
    }
    const std::string_view trimmed = Trimmed(text);
    // XIncludeFile("x.pbi") is written too.
    if (!trimmed.empty() && trimmed != "(") {
        // The string just handled clears this too, so each include keyword reports at most one
        // string.
        awaitedInclude_.reset();
    }
    // Nothing in a comment, a string or an assembler line defines or uses a name.
    if (type == TokenComment || type == TokenString || type == TokenAsmKeyword) {
        // The pending word was not followed by "(", so it settles as a type or a lone word.
        SettleWord(false, events);
        awaitingName_ = false;
        awaitingModule_ = false;
        previous_ = Previous::Other;
        return;
    }
    if (trimmed.empty()) {
        return;  // blanks: a name and the "(" of its call may stand apart
    }
    if (IsWord(trimmed)) {
        Word(trimmed, place, events);
    } else if (!TypedKeyword(trimmed)) {
        Punctuation(trimmed, events);
    }
}

void SourceNameScanner::EndLine(std::vector<NameEvent>& events) {
    SettleWord(false, events);
}

void SourceNameScanner::Word(std::string_view word, const TokenPlace& place,
                             std::vector<NameEvent>& events) {
    // A new word means the pending one had no "(" after it.
    SettleWord(false, events);
    // The value is saved here because previous_ is overwritten just below, while the checks
    // further down still need the token that came before.
    const Previous before = previous_;
    previous_ = Previous::Word;
    // The module's event carries no place.
    if (awaitingModule_) {
        awaitingModule_ = false;
        NameEvent change;
        change.what = moduleChange_;
        change.name = word;
        events.push_back(std::move(change));
        previousWord_ = word;
        return;
    }
    if (awaitingName_) {
        if (suffixFollows_) {
            suffixFollows_ = false;  // Procedure.i: the type of its result
            return;
        }
        awaitingName_ = false;
        NameEvent definition;
        definition.what = NameEvent::What::Definition;
        definition.definition = awaitedKind_;
        definition.name = word;
        definition.place = place;
        events.push_back(std::move(definition));
        previousWord_ = word;
        return;
    }
    // MayBeKeyword is a cheap first-letter test that spares most words the string comparisons.
    if (MayBeKeyword(word) && Keyword(word, events)) {
        return;
    }
    if (before == Previous::FieldMark) {
        previousWord_ = word;  // a field or a method of a structure, not a name of its own
        return;
    }
    hasPendingWord_ = true;
    pendingWord_.name = word;
    // In Mod::Proc( the word Mod was saved in previousWord_, so Proc gets Mod as its qualifier.
    pendingWord_.qualifier = before == Previous::ModuleMark ? previousWord_ : "";
    pendingWord_.place = place;
    // In ".Mod::Point" the "." makes Mod a pending type. Then "::" copies that into typeModule_,
    // so Point is a type too.
    pendingWord_.isType = before == Previous::Dot || before == Previous::Extends ||
                          (before == Previous::ModuleMark && typeModule_);
    previousWord_ = word;
}

bool SourceNameScanner::Keyword(std::string_view word, std::vector<NameEvent>& events) {
    if (const std::optional<DefinitionKind> kind = DefinitionKeywordKind(word)) {
        awaitingName_ = true;
        awaitedKind_ = *kind;
        suffixFollows_ = false;
        previousWord_ = word;
        return true;
    }
    if (SameIgnoringAsciiCase(word, "EndModule") ||
        SameIgnoringAsciiCase(word, "EndDeclareModule")) {
        NameEvent end;
        end.what = NameEvent::What::ModuleEnd;
        events.push_back(std::move(end));
        previousWord_ = word;
        return true;
    }
    for (const IncludeKeyword& include : kIncludeKeywords) {
        if (SameIgnoringAsciiCase(word, include.word)) {
            awaitedInclude_ = include.what;
            previousWord_ = word;
            return true;
        }
    }
    // This overrides the Word value that Word had just set, so the next word becomes a type.
    // previousWord_ is left unchanged.
    if (SameIgnoringAsciiCase(word, "Extends")) {
        previous_ = Previous::Extends;
        return true;
    }
    if (SameIgnoringAsciiCase(word, "UseModule") || SameIgnoringAsciiCase(word, "UnuseModule")) {
        awaitingModule_ = true;
        moduleChange_ = SameIgnoringAsciiCase(word, "UseModule") ? NameEvent::What::ModuleUsed
                                                                 : NameEvent::What::ModuleUnused;
        previousWord_ = word;
        return true;
    }
    return false;
}

// For "Procedure$" the "$" is removed and "Procedure" is looked up. A lone "$" is rejected by the
// size check. A word that is no definition keyword gives nullopt, which equals neither kind, so
// false is returned.
bool SourceNameScanner::TypedKeyword(std::string_view text) {
    // "$" is a string's type mark; only procedures give a result.
    if (text.size() < 2 || text.back() != '$') {
        return false;
    }
    const std::optional<DefinitionKind> kind =
        DefinitionKeywordKind(text.substr(0, text.size() - 1));
    if (kind != DefinitionKind::Procedure && kind != DefinitionKind::Declaration) {
        return false;
    }
    // Any word pending before the keyword is dropped without an event.
    hasPendingWord_ = false;
    awaitingName_ = true;
    awaitedKind_ = *kind;
    suffixFollows_ = false;
    previous_ = Previous::Word;
    previousWord_ = text;
    return true;
}

void SourceNameScanner::Punctuation(std::string_view text, std::vector<NameEvent>& events) {
    awaitingModule_ = false;
    if (text == "::") {
        // The word before "::" is a module's name and not a use. Only whether it was a type is
        // kept, for the word after "::".
        typeModule_ = hasPendingWord_ && pendingWord_.isType;
        hasPendingWord_ = false;  // the word was a module's name
    } else {
        // A token starting with "(" makes the pending word a call. Trimmed text is never empty
        // here, so front() is valid.
        SettleWord(text.front() == '(', events);
    }
    // This is a "." right after the definition keyword, with no suffix begun yet. For "Procedure.i
    // Name(", the "." sets suffixFollows_, Word skips "i", and Name is defined. Any other
    // punctuation cancels the awaited name.
    const bool keywordDot = awaitingName_ && !suffixFollows_ && previous_ == Previous::Word;
    if (text == "." && keywordDot) {
        suffixFollows_ = true;
    } else {
        awaitingName_ = false;
    }
    if (text == ".") {
        previous_ = Previous::Dot;
    } else if (text == "\\") {
        previous_ = Previous::FieldMark;
    } else if (text == "::") {
        previous_ = Previous::ModuleMark;
    } else {
        previous_ = Previous::Other;
    }
}

void SourceNameScanner::SettleWord(bool callFollows, std::vector<NameEvent>& events) {
    if (!hasPendingWord_) {
        return;
    }
    hasPendingWord_ = false;
    // A type takes precedence over a call, so ".Point(" is still a Type use. A lone word is
    // reported only once ReportLoneWords(true) has been called.
    const UseKind kind = pendingWord_.isType ? UseKind::Type
                         : callFollows       ? UseKind::Call
                                             : UseKind::Word;
    if (kind == UseKind::Word && !reportLoneWords_) {
        return;
    }
    NameEvent use;
    use.what = NameEvent::What::Use;
    use.use = kind;
    // The strings are moved out of pendingWord_. That is allowed because hasPendingWord_ is
    // already false, and Word assigns fresh values before the pending word is used again.
    use.name = std::move(pendingWord_.name);
    use.qualifier = std::move(pendingWord_.qualifier);
    use.place = pendingWord_.place;
    events.push_back(std::move(use));
}

}  // namespace lw
