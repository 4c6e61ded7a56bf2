/*
 * Walks the command-line parameters in the parser's order and collects a message for each one the
 * parser would pass over or misread. Run visits each index once, and CheckRead sorts a parameter
 * into keyword, dash option, file name, misspelling or unknown key. Each keyword's value is tested
 * by its entry in kKeywords. ValueFromNext may claim the following parameter as a value, which Run
 * then skips. Report marks a problem as refusing the run when it concerns an output or printer, so
 * a mistyped destination stops printing.
 */
#include "settings/parameter_check.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "settings/options.h"
#include "support/text.h"

namespace lw {

namespace {

// A whole integer as the parser reads one: a sign, then "$" and hexadecimal
// digits, "%" and binary digits, or decimal digits, and nothing more.
bool IsInteger(std::string_view text) {
    // The sign is taken once: "+-5" leaves "-5", which then fails the digit test.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    std::string_view digits = "0123456789";
    // The prefix only changes the set of accepted digits; no value is computed, so "$FFFFFFFFFF"
    // passes however large it is.
    if (!text.empty() && text.front() == '$') {
        digits = "0123456789ABCDEFabcdef";
        text.remove_prefix(1);
    } else if (!text.empty() && text.front() == '%') {
        digits = "01";
        text.remove_prefix(1);
    }
    // Nothing left after sign and prefix fails, so "-", "$" and "%" alone are not integers; "%102"
    // fails on its "2".
    return !text.empty() && text.find_first_not_of(digits) == std::string_view::npos;
}

// A whole decimal number: a sign, digits with one decimal point, an exponent.
bool IsDecimal(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    // The mantissa runs to the first "e" or "E", or to the end; std::min clamps find_first_of's
    // npos to the size.
    const size_t mantissaEnd = std::min(text.find_first_of("eE"), text.size());
    std::string_view mantissa = text.substr(0, mantissaEnd);
    const size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    // At least one digit is needed on either side of the point: "6", "6." and ".5" pass, "." and
    // "" fail, and a second point fails because it lands in the fraction.
    if (whole.size() + fraction.size() == 0 ||
        (whole.find_first_not_of("0123456789") != std::string_view::npos) ||
        (fraction.find_first_not_of("0123456789") != std::string_view::npos)) {
        return false;
    }
    if (mantissaEnd == text.size()) {
        return true;
    }
    // A trailing "e" leaves an empty exponent and fails; "1.5e-3" passes, and "1e2e3" fails on its
    // second "e".
    std::string_view exponent = text.substr(mantissaEnd + 1);
    if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+')) {
        exponent.remove_prefix(1);
    }
    return !exponent.empty() && exponent.find_first_not_of("0123456789") == std::string_view::npos;
}

// `count` fields at most, split at "x", each a whole integer; at least `least`.
bool IsIntegerFields(std::string_view value, size_t least, size_t count) {
    size_t fields = 0;
    // Every field, empty ones included, must be an integer, so "12x" and "x4" fail; `fields`
    // counts the fields checked before the current one.
    for (size_t start = 0;; ++fields) {
        const size_t end = std::min(value.find('x', start), value.size());
        if (!IsInteger(value.substr(start, end - start))) {
            return false;
        }
        if (end == value.size()) {
            // "3x4" ends on its second field, so fields + 1 is 2: MARGINS (1 to 4 fields) accepts
            // it and SELECTION (3 to 4) rejects it.
            return fields + 1 >= least && fields + 1 <= count;
        }
        start = end + 1;
    }
}

struct Keyword {
    std::string_view key;
    bool (*accepts)(std::string_view value);
    std::string_view form;  // what the key takes, as --help writes it
};

constexpr std::array kKeywords{
    Keyword{"COLORMODE",
            [](std::string_view value) {
                const std::string mode = UpperCase(value);
                return mode == "IDE" || mode == "IDEONWHITE" || mode == "BLACKONWHITE";
            },
            "IDE, IDEONWHITE or BLACKONWHITE"},
    // The IDE's cursor is a line, then "x" and its column; a file in front
    // names the file of a project that it lies in.
    Keyword{"CURSOR",
            [](std::string_view value) {
                // With rfind, colons inside a path stay with the file. Without a colon, npos + 1
                // wraps to 0, so the whole value is tested as line and column. A colon at the very
                // start (":12") names no file and is rejected.
                const size_t fileEnd = value.rfind(':');
                return (fileEnd == std::string_view::npos || fileEnd > 0) &&
                       IsIntegerFields(value.substr(fileEnd + 1), 1, 2);
            },
            "[<file>:]<line>[x<column>]"},
    Keyword{"MAGNIFICATION", IsDecimal, "<factor>, a number such as 6"},
    Keyword{"MARGINS", [](std::string_view value) { return IsIntegerFields(value, 1, 4); },
            "<left>x<right>x<top>x<bottom>"},
    Keyword{"PAGEBREAKS", [](std::string_view value) { return value == "0" || value == "1"; },
            "1 or 0"},
    Keyword{"REQUESTER", [](std::string_view value) { return value == "0" || value == "1"; },
            "1 or 0"},
    Keyword{"SELECTION", [](std::string_view value) { return IsIntegerFields(value, 3, 4); },
            "<first>x<column>x<end>x<column>"},
    Keyword{"TAGS", [](std::string_view value) { return value == "0" || value == "1"; }, "1 or 0"},
    Keyword{"OUTPUT", [](std::string_view) { return true; }, "<path>"},
    Keyword{"PRINTER", [](std::string_view) { return true; }, "<name>"},
};

const Keyword* KeywordNamed(std::string_view key) {
    for (const Keyword& keyword : kKeywords) {
        if (keyword.key == key) {
            return &keyword;
        }
    }
    return nullptr;
}

bool IsDestinationKey(std::string_view key) {
    return key == "OUTPUT" || key == "PRINTER";
}

// How many letters must be put in, taken out or changed to make one text the other.
size_t EditDistance(std::string_view a, std::string_view b) {
    // Levenshtein distance kept in one row: row[j] holds the previous row's value until it is
    // overwritten, and `diagonal` carries the previous row's value at j - 1. "MARGIN" against
    // "MARGINS" gives 1.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The keyword that `key` misspells: the nearest within two letters.
const Keyword* MisspeltKeyword(std::string_view key) {
    // The strict comparison keeps the earlier table entry on a tie. A key more than two edits from
    // every keyword gives null; "PRINTR" finds PRINTER at distance 1.
    constexpr size_t kMostLettersWrong = 2;
    const Keyword* nearest = nullptr;
    size_t nearestDistance = kMostLettersWrong + 1;
    for (const Keyword& keyword : kKeywords) {
        const size_t distance = EditDistance(key, keyword.key);
        if (distance < nearestDistance) {
            nearest = &keyword;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// The options of other printing programs that name a file or a destination,
// and the key meant by each.
struct ForeignOption {
    std::string_view prefix;
    std::string_view meant;
};
// Options are matched by prefix in this order, so "-ox.pdf" and "--output=x.pdf" are caught; "-P"
// and "-d" are case-sensitive.
constexpr std::array kForeignDestinationOptions{
    ForeignOption{"--output", "OUTPUT"}, ForeignOption{"--printer", "PRINTER"},
    ForeignOption{"-o", "OUTPUT"},       ForeignOption{"-P", "PRINTER"},
    ForeignOption{"-d", "PRINTER"},
};

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

// Reads the parameters one by one, as the parser does, keeping what a
// problem's message needs: the file taken, and a parameter used up as the
// value of the one before it.
class CommandLineCheck {
  public:
    explicit CommandLineCheck(const std::vector<std::string>& parameters)
        : parameters_(parameters) {}

    std::vector<ParameterProblem> Run() {
        // index_ is a member so that ValueFromNext can look one past it; a parameter it claimed is
        // skipped on the next pass. Empty parameters among the first ten are passed over without a
        // message.
        for (index_ = 0; index_ < parameters_.size(); ++index_) {
            if (index_ == usedAsValue_) {
                continue;
            }
            const std::string& parameter = parameters_[index_];
            if (index_ >= static_cast<size_t>(kParametersRead)) {
                CheckUnread(parameter);
            } else if (!parameter.empty()) {
                CheckRead(parameter);
            }
        }
        // problems_ is moved out, so each object gives its problems once.
        return std::move(problems_);
    }

  private:
    // A parameter past the tenth is only reported. It refuses the run when it would have chosen an
    // output or printer, by key or by a foreign option.
    void CheckUnread(const std::string& parameter) {
        const std::string key = UpperCase(Field(parameter, 1, "="));
        const bool destination = IsDestinationKey(key) || ForeignDestination(parameter) != nullptr;
        Report(
            "parameter " + Quoted(parameter) + " ignored: only the first ten parameters are read",
            destination);
    }

    void CheckRead(const std::string& parameter) {
        const std::string key = UpperCase(Field(parameter, 1, "="));
        const bool hasValue = parameter.find('=') != std::string::npos;
        if (key.empty()) {
            Report(NotUnderstood(parameter) + "there is no key before \"=\"", false);
            return;
        }
        if (const Keyword* keyword = KeywordNamed(key)) {
            CheckKeyword(parameter, *keyword, hasValue);
            return;
        }
        // "-" alone goes on to the file-name branch, as the name for standard input.
        if (parameter.starts_with('-') && parameter != "-") {
            CheckDashOption(parameter);
            return;
        }
        // The first parameter that is neither a keyword nor a dash option becomes the file, even
        // one that looks like a misspelt key, as the parser's last branch takes it. Only later
        // ones are checked for misspellings.
        if (fileName_.empty()) {
            fileName_ = parameter;
            return;
        }
        if (const Keyword* meant = MisspeltKeyword(key)) {
            // The suggested value comes from after "=", or else from the next parameter, which is
            // then not reported on its own.
            const std::string value = hasValue ? Field(parameter, 2, "=") : ValueFromNext();
            Report(NotUnderstood(parameter) + "there is no key " + key + "; did you mean " +
                       std::string(meant->key) + "=" +
                       (value.empty() ? std::string(meant->form) : value) + "?",
                   IsDestinationKey(meant->key));
        } else if (hasValue) {
            Report(NotUnderstood(parameter) + "there is no key " + key +
                       " (listwright --help lists them)",
                   false);
        } else {
            Report("parameter " + Quoted(parameter) + " ignored: only the first file, " +
                       Quoted(fileName_) + ", is printed",
                   false);
        }
    }

    void CheckKeyword(const std::string& parameter, const Keyword& keyword, bool hasValue) {
        const bool destination = IsDestinationKey(keyword.key);
        // Without "=", only a destination keyword borrows the next parameter, so the message can
        // show the intended OUTPUT=... while the run is refused.
        if (!hasValue) {
            // A destination is never guessed: "OUTPUT x.pdf" means OUTPUT=x.pdf.
            const std::string value = destination ? ValueFromNext() : "";
            Report(NotUnderstood(parameter) + "it has no value; did you mean " +
                       std::string(keyword.key) + "=" +
                       (value.empty() ? std::string(keyword.form) : value) + "?",
                   destination);
            return;
        }
        // The quotes are stripped one end at a time, as the parser strips them, so the value is
        // tested as it will be applied: COLORMODE="ide" passes.
        std::string value = Field(parameter, 2, "=");
        if (value.starts_with('"')) {
            value.erase(0, 1);
        }
        if (value.ends_with('"')) {
            value.pop_back();
        }
        // A bad value only warns; OUTPUT and PRINTER accept any value, so a destination never
        // reaches this report.
        if (!keyword.accepts(value)) {
            Report(NotUnderstood(parameter) + std::string(keyword.key) + " takes " +
                       std::string(keyword.form),
                   false);
        }
    }

    void CheckDashOption(const std::string& parameter) {
        const ForeignOption* foreign = ForeignDestination(parameter);
        if (foreign == nullptr) {
            Report(NotUnderstood(parameter) +
                       "parameters are KEY=VALUE (listwright --help lists them)",
                   false);
            return;
        }
        // "-o x.pdf", "-ox.pdf", "--output=x.pdf", "--output x.pdf"
        std::string value = parameter.substr(foreign->prefix.size());
        if (value.starts_with('=')) {
            value.erase(0, 1);
        }
        if (value.empty()) {
            value = ValueFromNext();
        }
        // KeywordNamed cannot give null here, because each meant key is OUTPUT or PRINTER and both
        // are in kKeywords. A foreign destination option always refuses the run.
        Report(NotUnderstood(parameter) + "did you mean " + std::string(foreign->meant) + "=" +
                   (value.empty() ? std::string(KeywordNamed(foreign->meant)->form) : value) + "?",
               true);
    }

    static const ForeignOption* ForeignDestination(std::string_view parameter) {
        for (const ForeignOption& option : kForeignDestinationOptions) {
            if (parameter.starts_with(option.prefix)) {
                return &option;
            }
        }
        return nullptr;
    }

    // The next parameter, taken as the value of this one and not reported
    // on its own; empty when there is none or it is itself an option.
    std::string ValueFromNext() {
        const size_t next = index_ + 1;
        // A next parameter that is empty, starts with "-" or contains "=" is left to be checked on
        // its own.
        if (next >= parameters_.size() || parameters_[next].empty() ||
            parameters_[next].starts_with('-') ||
            parameters_[next].find('=') != std::string::npos) {
            return "";
        }
        // One claimed index is enough, because it is always the index Run visits next.
        usedAsValue_ = next;
        return parameters_[next];
    }

    static std::string NotUnderstood(const std::string& parameter) {
        return "parameter " + Quoted(parameter) + " not understood: ";
    }

    void Report(std::string message, bool refusesRun) {
        // A message that ends in a question gets the sentence directly, as in "...did you mean
        // OUTPUT=x.pdf? Nothing printed."
        if (refusesRun) {
            message += message.ends_with('?') ? " Nothing printed." : ". Nothing printed.";
        }
        problems_.push_back({std::move(message), refusesRun});
    }

    // Held by reference, so the vector must outlive the check.
    const std::vector<std::string>& parameters_;
    size_t index_ = 0;
    // The largest size_t matches no parameter's index until ValueFromNext claims one.
    size_t usedAsValue_ = static_cast<size_t>(-1);
    std::string fileName_;
    std::vector<ParameterProblem> problems_;
};

}  // namespace

std::vector<ParameterProblem> CheckCommandLine(const std::vector<std::string>& parameters) {
    return CommandLineCheck(parameters).Run();
}

}  // namespace lw
