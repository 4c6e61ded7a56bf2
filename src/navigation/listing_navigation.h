// Gives a document that can be navigated what a reader of a listing moves
// by: a destination where each printed line begins, an outline of the
// definitions (modules holding their own) and of the marked lines, and links
// from each use of a procedure, macro or type to the line that defines it.
// Only the printed lines take part. What it keeps is a table of names and of
// the calls that wait for a definition further on, never the pages.
//
// PureBasic reads a file once, from the top: a macro, a structure or an
// interface is defined before it is used, and a procedure before it is
// called, unless a Declare of it came first. So a use that names nothing
// defined or declared above it is never linked, and only the calls of
// declared procedures wait for their definition.
//
// A book of many files is read twice: first to learn every definition and
// where each file begins (nothing reaches the document), then as it is
// printed, when a use, and an XIncludeFile of a file of the book, leads
// wherever its definition lies, in its own file or another, above or
// below. The book's lines are counted through all its files; the outline
// holds a level for each file, its definitions under it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "navigation/definition_finder.h"
#include "print/document_navigation.h"
#include "support/text_encoding.h"

namespace lw {

class ListingNavigation {
  public:
    // `markers`: the source's marked lines, numbers separated by commas.
    // `encoding`: how the source's bytes are read. `tabLength`: how many
    // spaces a tab of a line prints as.
    ListingNavigation(DocumentNavigation& document, std::string_view markers, TextEncoding encoding,
                      int32_t tabLength);

    // A book's file begins, whose line 1 is the book's line `firstLine`;
    // `path` is its path as its project lists it ("lib/stock.pbi"), which
    // names it in the outline. `markers` and `encoding` as for one file.
    void BeginFile(const std::string& path, int32_t firstLine, std::string_view markers,
                   TextEncoding encoding);
    // The file's marked lines go to the outline, under the file.
    void EndFile();
    // Every file of the book has been read once: from now on it is printed.
    void EndLearning();

    // Line `lineNumber` (of the file), whose text as read is `text`, begins
    // at `y` on page `page`.
    void BeginLine(int32_t page, int32_t lineNumber, int32_t y, std::string_view text);
    // A token of the line, as it was drawn.
    void Token(std::string_view text, int32_t type, const TokenPlace& place);
    void EndLine();
    // A text of the line is drawn on page `page` between these.
    void BeginLineText(int32_t page) { document_.BeginLineText(page); }
    void EndLineText() { document_.EndLineText(); }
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
    struct NameEntry {
        std::vector<Definition> definitions;
        bool declared = false;  // by a Declare
        bool module = false;    // a Module or DeclareModule
    };
    // Names are looked up by a view of their lower-case letters, unstored.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    // A use of a name: a few numbers, whatever its name.
    struct Use {
        UseKind kind;
        bool qualified;  // Module::Name
        NameId name;
        NameId scope;         // the module named, or the one the use is in
        size_t modulesInUse;  // which of the sets of modules in use holds where it is
    };
    // A module that UseModule made usable, and the module whose code said so.
    struct UsedModule {
        NameId module;
        NameId usedIn;
    };
    // A call that waits for its definition, as a forward link of the document.
    struct WaitingCall {
        Use use;
        int32_t link;
    };
    struct MarkedLine {
        int32_t line;
        std::string title;
    };

    enum class Phase {
        Printing,  // of one file, or of a book whose definitions are known
        Learning,  // a book read for its definitions: nothing reaches the document
    };
    // A file of a book, known by its path in lower case.
    struct BookFile {
        std::string path;
        int32_t firstLine;
    };

    void Handle(const NameEvent& event);
    void Include(const NameEvent& event);
    void SetMarkers(std::string_view markers);
    void AddMarkedLinesToOutline(int32_t depth);
    // How deep a definition's entry lies in the outline.
    int32_t OutlineDepth(const NameEvent& event) const;
    // Keeps the modules in use now as a set of its own.
    void ModulesInUseChanged();
    void Define(const NameEvent& event);
    // Links `use` at `place` now when it can be; else, when `mayWait`, keeps it
    // for the end.
    void LinkOrWait(const Use& use, const TokenPlace& place, bool mayWait);
    NameId Intern(std::string_view name);
    // The number of `name`, none when it was never defined or declared.
    const NameId* Find(std::string_view name);
    // The definition `use` leads to: with `settled`, any fitting one; else only
    // one that no later definition could fit better.
    const Definition* Resolve(const Use& use, bool settled) const;

    DocumentNavigation& document_;
    TextEncoding encoding_;
    int32_t tabLength_;
    SourceNameScanner scanner_;
    std::vector<NameEvent> events_;
    int32_t line_ = 0;      // of the document
    int32_t fileLine_ = 0;  // of its file

    bool book_ = false;
    Phase phase_ = Phase::Printing;
    int32_t firstLine_ = 1;    // the file's line 1 in the document
    std::string filePath_;     // of the book's file being read
    bool fileNamed_ = false;   // its outline entry is made
    std::string includePath_;  // the file's last IncludePath
    std::vector<BookFile> files_;

    std::unordered_map<std::string, NameId, NameHash, std::equal_to<>> names_;
    std::vector<NameEntry> entries_;       // by name
    std::string lowered_;                  // the name being looked up, in lower case
    NameId module_ = 0;                    // the module being read
    std::vector<UsedModule> usedModules_;  // in the order used, the innermost last
    // Every set of modules in use so far, each the innermost last; the first
    // is none. Uses that wait keep which set held where they were.
    std::vector<std::vector<NameId>> modulesInUseSets_{{}};
    size_t modulesInUse_ = 0;
    std::vector<WaitingCall> waiting_;
    // XIncludeFile links to a file further on: the link and the file's first line.
    std::vector<std::pair<int32_t, int32_t>> waitingIncludes_;

    std::vector<int32_t> markers_;  // ascending, each once
    std::vector<MarkedLine> markedLines_;
};

}  // namespace lw
