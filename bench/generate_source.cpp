// Writes a PureBasic-like source of a given number of lines to standard output,
// the same bytes on every run and machine: procedures with tab-indented
// bodies, structures, keywords, strings, comments, numbers of every notation,
// constants, pointers, labels and inline assembler. About 12% of the lines are
// longer than 80 columns, all others shorter than 72 even with tabs of 8.
//
// Usage: generate_source <lines>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr int kLongLinePercent = 12;
constexpr int kDeepestIndent = 3;
constexpr int kTabColumns = 8;  // the widest tab that any of the compared tools uses
constexpr size_t kShortLineColumns = 71;

// splitmix64: a tiny generator whose sequence is fixed by its seed everywhere,
// unlike the distributions of <random>.
class Sequence {
  public:
    explicit Sequence(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    int Below(int bound) { return static_cast<int>(Next() % static_cast<uint64_t>(bound)); }
    bool Percent(int chance) { return Below(100) < chance; }

  private:
    uint64_t state_;
};

// Statement shapes inside a procedure body. "@" becomes a name, "9" a number
// in one of PureBasic's notations, "&" a string literal.
constexpr std::string_view kBodyShapes[] = {
    "Protected @.i = 9",
    "*@ = AllocateMemory(9)",
    "If @ <> #@ And @ >= 9",
    "@\\@ = @\\@ * 9",
    "Debug & + Str(@)",
    "ElseIf @ % 9 = 0 Or Not @",
    "ForEach @()",
    "AddElement(@())",
    "Select @ : Case 'a' : Gosub @",
    "For @ = 0 To 9 : Next",
    "@::@(#@, @$)",
    "! mov eax, [v_@]",
    "PokeS(*@, &)",
    "@ = Bool(@ > 9)",
    "While @ < 9 : @ + 1 : Wend",
    "; @ holds the count of @",
    "CopyMemory(*@, *@, SizeOf(@))",
    "ProcedureReturn @ << 2",
    "",
};

constexpr std::string_view kTopShapes[] = {
    "; ---------------------------------------------------------------",
    "#@ = 9",
    "Global NewMap @.i(), Dim @.f(9)",
    "XIncludeFile &",
    "EnableExplicit",
    "@:",
    "Declare.i @(*@.@, @.s)",
    "",
};

constexpr std::string_view kNames[] = {
    "count",  "index", "buffer", "total", "window", "gadget", "item", "node",
    "result", "text",  "offset", "size",  "first",  "last",   "key",  "value",
};

constexpr std::string_view kWords[] = {
    "the",  "size", "of",     "each", "entry", "is",  "read",  "before",  "it",  "grows",
    "list", "wird", "größer", "when", "a",     "new", "value", "arrives", "and", "then",
};

class SourceWriter {
  public:
    explicit SourceWriter(uint64_t seed) : random_(seed) {}

    void Name() {
        const std::string_view name = kNames[random_.Below(std::size(kNames))];
        line_ += name;
        line_ += std::to_string(random_.Below(100));
    }

    void Number() {
        switch (random_.Below(5)) {
            case 0:
                line_ += "$" + Hex(random_.Below(0x10000));
                break;
            case 1:
                line_ += "%101" + std::to_string(random_.Below(2));
                break;
            case 2:
                line_ += std::to_string(random_.Below(1000)) + ".5e-3";
                break;
            default:
                line_ += std::to_string(random_.Below(100000));
                break;
        }
    }

    void StringLiteral(int words) {
        line_ += '"';
        Words(words);
        line_ += '"';
    }

    void Words(int count) {
        for (int i = 0; i < count; ++i) {
            if (i > 0) {
                line_ += ' ';
            }
            line_ += kWords[random_.Below(std::size(kWords))];
        }
    }

    void Shape(std::string_view shape) {
        for (const char c : shape) {
            switch (c) {
                case '@':
                    Name();
                    break;
                case '9':
                    Number();
                    break;
                case '&':
                    StringLiteral(1 + random_.Below(3));
                    break;
                default:
                    line_ += c;
                    break;
            }
        }
    }

    // Long enough that every listing tool has to wrap or cut it: a call with
    // many arguments, a long string, or a long comment.
    void LongStatement(int columnsUsed) {
        const size_t start = line_.size();
        const size_t wanted = 90 + random_.Below(130);
        switch (random_.Below(3)) {
            case 0:
                Name();
                line_ += " = ";
                Name();
                line_ += '(';
                while (line_.size() - start + columnsUsed < wanted) {
                    Name();
                    line_ += " * ";
                    Number();
                    line_ += ", ";
                }
                Name();
                line_ += ')';
                break;
            case 1:
                line_ += "MessageRequester(\"Note\", \"";
                while (line_.size() - start + columnsUsed < wanted) {
                    Words(1);
                    line_ += ' ';
                }
                line_ += "\")";
                break;
            default:
                line_ += "; ";
                while (line_.size() - start + columnsUsed < wanted) {
                    Words(1);
                    line_ += ' ';
                }
                break;
        }
    }

    void Generate(long lineCount) {
        long written = 0;
        while (written < lineCount) {
            // A few lines at the top level, then a procedure.
            const int topLines = random_.Below(4);
            for (int i = 0; i < topLines && written < lineCount; ++i, ++written) {
                Line(0, kTopShapes[random_.Below(std::size(kTopShapes))]);
            }
            if (written < lineCount) {
                Line(0, "Procedure.i @(*@.@, @.s, List @())");
                ++written;
            }
            const int bodyLines = 4 + random_.Below(30);
            for (int i = 0; i < bodyLines && written < lineCount; ++i, ++written) {
                Line(1 + random_.Below(kDeepestIndent),
                     kBodyShapes[random_.Below(std::size(kBodyShapes))]);
            }
            if (written < lineCount) {
                Line(0, "EndProcedure");
                ++written;
            }
        }
        std::fwrite(out_.data(), 1, out_.size(), stdout);
    }

  private:
    static std::string Hex(int value) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%X", value);
        return digits;
    }

    // A short line that came out too long is drawn again with fresh names and
    // numbers, and after a few tries replaced by a bare keyword.
    void Line(int indent, std::string_view shape) {
        const std::string indentation(static_cast<size_t>(indent), '\t');
        const size_t indentColumns = static_cast<size_t>(indent) * kTabColumns;
        line_ = indentation;
        if (random_.Percent(kLongLinePercent)) {
            LongStatement(static_cast<int>(indentColumns));
        } else {
            Shape(shape);
            for (int tries = 0;
                 indentColumns + line_.size() - indentation.size() > kShortLineColumns; ++tries) {
                line_ = indentation;
                Shape(tries < 8 ? shape : "Next");
            }
        }
        out_ += line_;
        out_ += '\n';
        if (out_.size() > (1 << 20)) {
            std::fwrite(out_.data(), 1, out_.size(), stdout);
            out_.clear();
        }
    }

    Sequence random_;
    std::string line_;
    std::string out_;
};

}  // namespace

int main(int argc, char** argv) {
    const long lines = argc == 2 ? std::strtol(argv[1], nullptr, 10) : -1;
    if (lines < 0) {
        std::fprintf(stderr, "usage: generate_source <lines>\n");
        return 2;
    }
    SourceWriter(20240607).Generate(lines);
    return 0;
}
