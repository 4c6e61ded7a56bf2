#include "navigation/listing_navigation.h"

#include <algorithm>

#include "settings/editor_prefs.h"
#include "support/tab_expanded_text.h"
#include "support/text.h"

namespace lw {

namespace {

// A marked line's title shows this many characters of its text at most, and
// a definition's title this many of its name (names are ASCII).
constexpr size_t kLongestMarkerText = 48;
constexpr size_t kLongestTitleName = 100;

// `text` in lower case into `lower`, whose memory is reused.
std::string_view LowerCase(std::string_view text, std::string& lower) {
    lower.assign(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

bool IsModule(DefinitionKind kind) {
    return kind == DefinitionKind::Module || kind == DefinitionKind::DeclareModule;
}

bool Fits(UseKind use, DefinitionKind definition) {
    switch (use) {
        case UseKind::Call:
            return definition == DefinitionKind::Procedure || definition == DefinitionKind::Macro;
        case UseKind::Type:
            return definition == DefinitionKind::Structure ||
                   definition == DefinitionKind::Interface;
        case UseKind::Word:
            return definition == DefinitionKind::Macro;
    }
    return false;
}

std::string DefinitionTitle(const NameEvent& event, int32_t line) {
    std::string title;
    if (event.definition == DefinitionKind::Module) {
        title = "Module ";
    } else if (event.definition == DefinitionKind::DeclareModule) {
        title = "DeclareModule ";
    }
    title.append(event.name, 0, kLongestTitleName);
    if (event.name.size() > kLongestTitleName) {
        title += "...";
    }
    title += " \xE2\x80\x94 line ";  // an em dash
    title += std::to_string(line);
    return title;
}

// "line 12: " and the start of the line's text as printed, blanks taken off
// its ends.
std::string MarkedLineTitle(int32_t line, std::string_view text, TextEncoding encoding,
                            int32_t tabLength) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    TabExpandedText printed(text, tabLength);
    // As many bytes as the longest title's characters can take, and one
    // character's more, to tell where the last of them ends.
    const std::string_view shown = printed.Next((kLongestMarkerText + 1) * 4);
    size_t end = 0;
    size_t characters = 0;
    while (end < shown.size() && characters < kLongestMarkerText) {
        ++end;
        while (end < shown.size() && !IsCharacterStart(shown, end, encoding)) {
            ++end;
        }
        ++characters;
    }
    std::string title = "line " + std::to_string(line) + ": ";
    title.append(shown.substr(0, end));
    if (end < printed.Size()) {
        title += "...";
    }
    return title;
}

}  // namespace

ListingNavigation::ListingNavigation(DocumentNavigation& document, std::string_view markers,
                                     TextEncoding encoding, int32_t tabLength)
    : document_(document), encoding_(encoding), tabLength_(std::min(tabLength, kLongestTab)) {
    Intern("");  // number 0: outside any module
    SetMarkers(markers);
}

void ListingNavigation::SetMarkers(std::string_view markers) {
    markers_.clear();
    while (!markers.empty()) {
        const size_t comma = markers.find(',');
        const std::string_view field = markers.substr(0, comma);
        const auto line = static_cast<int32_t>(static_cast<uint32_t>(ParseInteger(field)));
        if (line > 0) {
            markers_.push_back(line);
        }
        markers.remove_prefix(comma == std::string_view::npos ? markers.size() : comma + 1);
    }
    std::sort(markers_.begin(), markers_.end());
    markers_.erase(std::unique(markers_.begin(), markers_.end()), markers_.end());
}

void ListingNavigation::BeginFile(const std::string& path, int32_t firstLine,
                                  std::string_view markers, TextEncoding encoding) {
    if (!book_) {
        book_ = true;  // read first to learn, until EndLearning
        phase_ = Phase::Learning;
    }
    firstLine_ = firstLine;
    fileLine_ = 0;
    filePath_ = path;
    fileNamed_ = false;
    includePath_.clear();
    // A file begins outside any module, using none.
    module_ = 0;
    usedModules_.clear();
    ModulesInUseChanged();
    encoding_ = encoding;
    SetMarkers(markers);
    markedLines_.clear();
}

void ListingNavigation::EndFile() {
    if (phase_ == Phase::Learning) {
        // A file without lines has no line to lead to.
        if (fileLine_ > 0) {
            std::string lower;
            files_.push_back({std::string(LowerCase(filePath_, lower)), firstLine_});
        }
        return;
    }
    AddMarkedLinesToOutline(1);
}

void ListingNavigation::EndLearning() {
    phase_ = Phase::Printing;
}

void ListingNavigation::BeginLine(int32_t page, int32_t lineNumber, int32_t y,
                                  std::string_view text) {
    fileLine_ = lineNumber;
    line_ = static_cast<int32_t>(int64_t{firstLine_} - 1 + lineNumber);
    scanner_.BeginLine();
    if (phase_ == Phase::Learning) {
        return;
    }
    document_.MarkLine(page, line_, y);
    document_.BeginSourceLine(text, encoding_);
    if (book_ && !fileNamed_) {
        document_.AddOutlineEntry(0, filePath_, TextEncoding::Utf8, line_);
        fileNamed_ = true;
    }
    if (std::binary_search(markers_.begin(), markers_.end(), lineNumber)) {
        markedLines_.push_back({line_, MarkedLineTitle(lineNumber, text, encoding_, tabLength_)});
    }
}

void ListingNavigation::Token(std::string_view text, int32_t type, const TokenPlace& place) {
    scanner_.Token(text, type, place, events_);
    for (NameEvent& event : events_) {
        Handle(event);
    }
    events_.clear();
}

void ListingNavigation::EndLine() {
    scanner_.EndLine(events_);
    for (NameEvent& event : events_) {
        Handle(event);
    }
    events_.clear();
}

ListingNavigation::NameId ListingNavigation::Intern(std::string_view name) {
    std::string_view lower = LowerCase(name, lowered_);
    if (const auto found = names_.find(lower); found != names_.end()) {
        return found->second;
    }
    const auto number = static_cast<NameId>(entries_.size());
    names_.emplace(std::string(lower), number);
    entries_.emplace_back();
    return number;
}

const ListingNavigation::NameId* ListingNavigation::Find(std::string_view name) {
    const auto found = names_.find(LowerCase(name, lowered_));
    return found == names_.end() ? nullptr : &found->second;
}

void ListingNavigation::Handle(const NameEvent& event) {
    switch (event.what) {
        case NameEvent::What::Definition:
            Define(event);
            return;
        case NameEvent::What::ModuleEnd:
            // What a module's code used ends with it.
            std::erase_if(usedModules_, [&](const UsedModule& used) {
                return module_ != 0 && used.usedIn == module_;
            });
            module_ = 0;
            ModulesInUseChanged();
            return;
        case NameEvent::What::Include:
        case NameEvent::What::IncludePath:
            Include(event);
            return;
        case NameEvent::What::ModuleUsed:
        case NameEvent::What::ModuleUnused: {
            const NameId module = Intern(event.name);
            std::erase_if(usedModules_,
                          [&](const UsedModule& used) { return used.module == module; });
            if (event.what == NameEvent::What::ModuleUsed) {
                usedModules_.push_back({module, module_});
            }
            ModulesInUseChanged();
            return;
        }
        case NameEvent::What::Use:
            break;
    }
    if (phase_ == Phase::Learning) {
        return;
    }
    // Most names used are variables and the language's own functions and
    // types: defined nowhere above, they are never linked.
    const NameId* name = Find(event.name);
    if (name == nullptr) {
        return;
    }
    Use use{event.use, !event.qualifier.empty(), *name, module_, modulesInUse_};
    if (use.qualified) {
        // Module::Name needs a module of that name above it.
        const NameId* module = Find(event.qualifier);
        if (module == nullptr || !entries_[*module].module) {
            return;
        }
        use.scope = *module;
    }
    LinkOrWait(use, event.place, use.kind == UseKind::Call && entries_[use.name].declared);
}

void ListingNavigation::ModulesInUseChanged() {
    std::vector<NameId> inUse;
    for (const UsedModule& used : usedModules_) {
        inUse.push_back(used.module);
    }
    if (inUse != modulesInUseSets_[modulesInUse_]) {
        modulesInUseSets_.push_back(std::move(inUse));
        modulesInUse_ = modulesInUseSets_.size() - 1;
    }
}

void ListingNavigation::LinkOrWait(const Use& use, const TokenPlace& place, bool mayWait) {
    // A book's definitions are all known before it is printed: a use leads
    // to its own, wherever it lies.
    if (const Definition* definition = Resolve(use, !mayWait || book_)) {
        if (definition->line <= line_) {
            document_.AddLink(place.page, place.area, definition->line);
        } else if (const int32_t link = document_.AddForwardLink(place.page, place.area)) {
            waiting_.push_back({use, link});
        }
    } else if (mayWait && !book_) {
        if (const int32_t link = document_.AddForwardLink(place.page, place.area)) {
            waiting_.push_back({use, link});
        }
    }
}

void ListingNavigation::Define(const NameEvent& event) {
    const NameId name = Intern(event.name);
    if (event.definition == DefinitionKind::Declaration) {
        // A Declare is no definition, but leads to the one further on.
        entries_[name].declared = true;
        if (phase_ == Phase::Printing) {
            LinkOrWait({UseKind::Call, false, name, module_, modulesInUse_}, event.place, true);
        }
        return;
    }
    if (IsModule(event.definition)) {
        module_ = name;
        entries_[name].module = true;
    }
    if (phase_ == Phase::Printing) {
        document_.AddOutlineEntry(OutlineDepth(event), DefinitionTitle(event, fileLine_),
                                  TextEncoding::Utf8, line_);
    }
    if (IsModule(event.definition)) {
        return;
    }
    // A name defined again in the same module leads to where it was first
    // defined, as the first fitting definition is the one linked: the later
    // one need not be kept.
    std::vector<Definition>& definitions = entries_[name].definitions;
    const bool known =
        std::any_of(definitions.begin(), definitions.end(), [&](const Definition& definition) {
            return definition.kind == event.definition && definition.module == module_;
        });
    if (!known) {
        definitions.push_back({event.definition, line_, module_});
    }
    if (event.definition == DefinitionKind::Macro) {
        scanner_.ReportLoneWords(true);
    }
}

const ListingNavigation::Definition* ListingNavigation::Resolve(const Use& use,
                                                                bool settled) const {
    // Module::Name is the one in that module; a plain name is first the one
    // of the module it is used in, then one of the modules in use there, the
    // last one used first, then one outside any module, then any.
    const Definition* outside = nullptr;
    const Definition* any = nullptr;
    for (const Definition& definition : entries_[use.name].definitions) {
        if (!Fits(use.kind, definition.kind)) {
            continue;
        }
        if (definition.module == use.scope) {
            return &definition;
        }
        if (outside == nullptr && definition.module == 0) {
            outside = &definition;
        }
        if (any == nullptr) {
            any = &definition;
        }
    }
    if (!settled || use.qualified) {
        return nullptr;
    }
    const std::vector<NameId>& inUse = modulesInUseSets_[use.modulesInUse];
    for (auto module = inUse.rbegin(); module != inUse.rend(); ++module) {
        for (const Definition& definition : entries_[use.name].definitions) {
            if (definition.module == *module && Fits(use.kind, definition.kind)) {
                return &definition;
            }
        }
    }
    return outside != nullptr ? outside : any;
}

int32_t ListingNavigation::OutlineDepth(const NameEvent& event) const {
    const int32_t inModule = !IsModule(event.definition) && module_ != 0 ? 1 : 0;
    return (book_ ? 1 : 0) + inModule;
}

void ListingNavigation::Include(const NameEvent& event) {
    if (!book_ || phase_ == Phase::Learning) {
        return;
    }
    if (event.what == NameEvent::What::IncludePath) {
        includePath_ = event.name;
        return;
    }
    // Looked for as the compiler would: from the including file's folder,
    // then from the project's, in any letter case, as on Windows.
    const std::string within = includePath_.empty() ? event.name : includePath_ + "/" + event.name;
    std::string lower;
    for (const std::string& candidate :
         {CleanRelativePath(std::string(FolderPart(filePath_)) + within),
          CleanRelativePath(within)}) {
        if (candidate.empty()) {
            continue;
        }
        const std::string_view wanted = LowerCase(candidate, lower);
        const auto file = std::find_if(files_.begin(), files_.end(),
                                       [&](const BookFile& f) { return f.path == wanted; });
        if (file == files_.end()) {
            continue;
        }
        if (file->firstLine <= line_) {
            document_.AddLink(event.place.page, event.place.area, file->firstLine);
        } else if (const int32_t link =
                       document_.AddForwardLink(event.place.page, event.place.area)) {
            waitingIncludes_.push_back({link, file->firstLine});
        }
        return;
    }
}

void ListingNavigation::AddMarkedLinesToOutline(int32_t depth) {
    if (!markedLines_.empty()) {
        document_.AddOutlineEntry(depth, "Markers", TextEncoding::Utf8, markedLines_.front().line);
        for (const MarkedLine& marked : markedLines_) {
            document_.AddOutlineEntry(depth + 1, marked.title, encoding_, marked.line);
        }
    }
    markedLines_.clear();
}

void ListingNavigation::Finish() {
    for (const WaitingCall& call : waiting_) {
        const Definition* definition = Resolve(call.use, true);
        document_.SetForwardTarget(call.link, definition != nullptr ? definition->line : 0);
    }
    waiting_.clear();
    for (const auto& [link, line] : waitingIncludes_) {
        document_.SetForwardTarget(link, line);
    }
    waitingIncludes_.clear();
    if (!book_) {
        AddMarkedLinesToOutline(0);
    }
}

}  // namespace lw
