// Finds, in the tokens of the printed lines, where procedures, macros, types,
// enumerations and modules are defined and where procedures, macros and types
// are used. It reads the tokens as the highlighter delivers them, by their
// text, so it works with any highlighter that splits words from punctuation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "print/document_navigation.h"

namespace lw {

enum class DefinitionKind {
    Procedure,
    Macro,
    Structure,
    Interface,
    Enumeration,
    Module,
    DeclareModule,
    Declaration,  // Declare Name( : no definition, a procedure defined further on
};

// How a name is used: what kind of definition it can lead to.
enum class UseKind {
    Call,  // Name( : a procedure or a macro
    Type,  // .Name, Extends Name : a structure or an interface
    Word,  // Name alone: a macro
};

// Where a token was drawn.
struct TokenPlace {
    int32_t page = 0;
    PageArea area;
};

struct NameEvent {
    // ModuleUsed and ModuleUnused: UseModule and UnuseModule of `name`.
    // Include: XIncludeFile or IncludeFile "name"; IncludePath: IncludePath
    // "name", where the files included after it are looked for.
    enum class What { Definition, ModuleEnd, Use, ModuleUsed, ModuleUnused, Include, IncludePath };
    What what = What::Use;
    DefinitionKind definition = DefinitionKind::Procedure;  // for a definition
    UseKind use = UseKind::Call;                            // for a use
    std::string name;       // as written; an included file's or path's between the quotes
    std::string qualifier;  // Module of Module::Name, as written; empty without
    TokenPlace place;       // of the name
};

class SourceNameScanner {
  public:
    // Each line is read on its own: a definition's keyword and its name are
    // on one line, as are a name and the "(" of its call.
    void BeginLine();
    // The next token of the line and where it was drawn; what it completes is
    // added to `events`.
    void Token(std::string_view text, int32_t type, const TokenPlace& place,
               std::vector<NameEvent>& events);
    void EndLine(std::vector<NameEvent>& events);
    // Whether words alone are reported as uses: they can only be macros, so
    // none are until a macro has been defined.
    void ReportLoneWords(bool report) { reportLoneWords_ = report; }

  private:
    // A word whose meaning the token after it decides.
    struct PendingWord {
        std::string name;
        std::string qualifier;
        TokenPlace place;
        bool isType = false;  // after "." or Extends
    };

    void SettleWord(bool callFollows, std::vector<NameEvent>& events);
    void Word(std::string_view word, const TokenPlace& place, std::vector<NameEvent>& events);
    // A definition keyword with its result's type written on it ("Procedure$").
    bool TypedKeyword(std::string_view text);
    void Punctuation(std::string_view text, std::vector<NameEvent>& events);
    // A keyword that defines, ends a module or names a base type: handled,
    // and true.
    bool Keyword(std::string_view word, std::vector<NameEvent>& events);

    bool reportLoneWords_ = false;
    bool hasPendingWord_ = false;
    PendingWord pendingWord_;
    // A definition keyword was read; the next word is the name it defines.
    bool awaitingName_ = false;
    DefinitionKind awaitedKind_ = DefinitionKind::Procedure;
    // After the keyword's "." the next word is its type suffix, not the name.
    bool suffixFollows_ = false;
    // An include keyword was read; a string next is what it names.
    std::optional<NameEvent::What> awaitedInclude_;
    // UseModule or UnuseModule was read; the next word is the module it names.
    bool awaitingModule_ = false;
    NameEvent::What moduleChange_ = NameEvent::What::ModuleUsed;
    // What came before the current token, blanks left out.
    enum class Previous { Other, Word, Dot, FieldMark, ModuleMark, Extends };
    Previous previous_ = Previous::Other;
    std::string previousWord_;
    // The module before "::" named a type's module (.Module::Type).
    bool typeModule_ = false;
};

}  // namespace lw
