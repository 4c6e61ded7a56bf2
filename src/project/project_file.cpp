// The project file read with expat as its bytes arrive: a conforming parser,
// so that whatever is not well-formed XML is told as such, and the file is
// never held whole.
#include "project/project_file.h"

#include <expat.h>

#include <cstring>
#include <memory>

#include "support/native_file.h"

namespace lw {

namespace {

// Names are given to the handlers as "namespace|local" when the element has
// a namespace; the IDE's own elements are known by their local names.
constexpr XML_Char kNamespaceSeparator = '|';

// Where the elements that matter lie: <project> holds <section name="...">,
// which holds <options> (config) and <file> (files).
constexpr int kSectionDepth = 2;
constexpr int kEntryDepth = 3;

const char* LocalName(const char* name) {
    const char* separator = std::strrchr(name, kNamespaceSeparator);
    return separator == nullptr ? name : separator + 1;
}

const char* Attribute(const char** attributes, const char* wanted) {
    for (; attributes[0] != nullptr; attributes += 2) {
        if (std::strcmp(LocalName(attributes[0]), wanted) == 0) {
            return attributes[1];
        }
    }
    return nullptr;
}

class ProjectParser {
  public:
    ProjectParser() : parser_(XML_ParserCreateNS(nullptr, kNamespaceSeparator)) {
        if (parser_ != nullptr) {
            XML_SetUserData(parser_.get(), this);
            XML_SetElementHandler(parser_.get(), &ProjectParser::Start, &ProjectParser::End);
        }
    }

    // Takes the next bytes of the file; `last` with the final ones. False once
    // the file has turned out not to be a project.
    bool Take(const char* bytes, size_t size, bool last) {
        if (parser_ == nullptr) {
            problem_ = "out of memory";
            return false;
        }
        if (!problem_.empty()) {
            return false;
        }
        if (XML_Parse(parser_.get(), bytes, static_cast<int>(size), last ? 1 : 0) ==
            XML_STATUS_ERROR) {
            if (problem_.empty()) {
                problem_ = std::string(XML_ErrorString(XML_GetErrorCode(parser_.get()))) +
                           " at line " + std::to_string(XML_GetCurrentLineNumber(parser_.get())) +
                           ", column " +
                           std::to_string(XML_GetCurrentColumnNumber(parser_.get()) + 1);
            }
            return false;
        }
        return true;
    }

    ProjectReading Result() {
        if (problem_.empty()) {
            return {std::move(project_), ""};
        }
        return {std::nullopt, problem_};
    }

  private:
    struct FreeParser {
        void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
    };

    static void Start(void* data, const XML_Char* name, const XML_Char** attributes) {
        static_cast<ProjectParser*>(data)->StartElement(LocalName(name), attributes);
    }
    static void End(void* data, const XML_Char*) { --static_cast<ProjectParser*>(data)->depth_; }

    void StartElement(const char* name, const char** attributes) {
        ++depth_;
        if (depth_ == 1 && std::strcmp(name, "project") != 0) {
            // Well-formed, but no project: said as the parser says its own.
            problem_ = std::string("not a PureBasic project (its root element is <") + name + ">)";
            XML_StopParser(parser_.get(), XML_FALSE);
            return;
        }
        if (depth_ == kSectionDepth) {
            const char* section =
                std::strcmp(name, "section") == 0 ? Attribute(attributes, "name") : nullptr;
            section_ = section == nullptr ? "" : section;
        } else if (depth_ == kEntryDepth) {
            const char* value = Attribute(attributes, "name");
            if (value == nullptr) {
                return;
            }
            if (section_ == "files" && std::strcmp(name, "file") == 0) {
                project_->files.emplace_back(value);
            } else if (section_ == "config" && std::strcmp(name, "options") == 0) {
                project_->name = value;
            }
        }
    }

    std::unique_ptr<XML_ParserStruct, FreeParser> parser_;
    std::optional<ProjectFile> project_{ProjectFile{}};
    std::string problem_;
    int depth_ = 0;
    std::string section_;
};

}  // namespace

ProjectReading ParseProjectText(std::string_view xml) {
    ProjectParser parser;
    // expat takes at most INT_MAX bytes a call.
    constexpr size_t kPiece = 1 << 20;
    do {
        const std::string_view piece = xml.substr(0, kPiece);
        xml.remove_prefix(piece.size());
        if (!parser.Take(piece.data(), piece.size(), xml.empty())) {
            break;
        }
    } while (!xml.empty());
    return parser.Result();
}

ProjectReading ReadProjectFile(const std::string& path) {
    const std::unique_ptr<NativeFile> file = NativeFile::OpenRegular(path);
    if (file == nullptr) {
        const std::string why = NativeFile::WhyNotOpened(path);
        return {std::nullopt, why.empty() ? "it cannot be read" : why};
    }
    ProjectParser parser;
    char buffer[64 * 1024];
    for (;;) {
        const size_t size = file->Read(buffer, sizeof buffer);
        if (!parser.Take(buffer, size, size == 0)) {
            break;
        }
        if (size == 0) {
            break;
        }
    }
    return parser.Result();
}

}  // namespace lw
