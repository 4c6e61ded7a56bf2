// Gives a document that can be navigated what a reader of a listing moves
// by: a destination where each printed line begins, an outline of the
// definitions (modules holding their own) and of the marked lines, and links
// from each use of a procedure, macro or type to the line that defines it.
// Only the printed lines take part. What it keeps is a table of names and of
// the uses that wait for a definition further on, never the pages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "render/source_names.h"
#include "support/print/document_navigation.h"
#include "support/text_encoding.h"

namespace lw {

class ListingNavigation {
  public:
    // `markers`: the source's marked lines, numbers separated by commas.
    // `encoding`: how the source's bytes are read.
    ListingNavigation(DocumentNavigation& document, std::string_view markers,
                      TextEncoding encoding);

    // Line `lineNumber`, whose text is `text`, begins at `y` on page `page`.
    void BeginLine(int32_t page, int32_t lineNumber, int32_t y, std::string_view text);
    // A token of the line, as it was drawn.
    void Token(std::string_view text, int32_t type, const TokenPlace& place);
    void EndLine();
    // Links the uses whose definitions came after them, and adds the marked
    // lines to the outline.
    void Finish();

  private:
    // Names are kept once each, in lower case, and known by their number;
    // number 0 is the empty name (outside any module).
    using NameId = uint32_t;
    struct Definition {
        DefinitionKind kind;
        int32_t line;
        NameId module;
    };
    // A use that waits for its definition: a few numbers, whatever its name.
    struct Use {
        UseKind kind;
        bool qualified;  // Module::Name
        NameId name;
        NameId scope;    // the module named, or the one the use is in
        TokenPlace place;
    };
    struct MarkedLine {
        int32_t line;
        std::string title;
    };

    void Handle(const NameEvent& event);
    void Define(const NameEvent& event);
    NameId Intern(const std::string& lowerName);
    // The definition `use` leads to: with `settled`, any fitting one; else only
    // one that no later definition could fit better.
    const Definition* Resolve(const Use& use, bool settled) const;

    DocumentNavigation& document_;
    TextEncoding encoding_;
    SourceNameScanner scanner_;
    std::vector<NameEvent> events_;
    int32_t line_ = 0;

    std::unordered_map<std::string, NameId> names_;
    std::vector<std::vector<Definition>> definitions_;  // by name
    NameId module_ = 0;  // the module being read
    std::vector<Use> waiting_;

    std::vector<int32_t> markers_;  // ascending, each once
    std::vector<MarkedLine> markedLines_;
};

}  // namespace lw
