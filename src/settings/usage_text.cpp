// The text that --help prints.
#include <string>

#include "settings/editor_prefs.h"
#include "settings/options.h"

namespace lw {

namespace {

// kFixedDate is shared by both platform branches: on Windows it is the whole Environment section,
// elsewhere it follows the LPDEST, PRINTER and PAPERSIZE entries. It ends with a newline, so
// whatever is appended after it starts on a fresh line.
constexpr char kFixedDate[] = R"(  SOURCE_DATE_EPOCH
      A count of seconds since 1970: the footer and the document are dated
      by it, in UTC, so that a listing printed twice is the same file.
)";

#ifdef _WIN32
// On Windows a file is printed through the printer's own driver.
constexpr char kDestinationOptions[] = R"(  OUTPUT=<path>
      Prints into that file instead of on paper, through the printer's
      driver: a PDF from "Microsoft Print to PDF", PostScript from a
      PostScript printer. "-" is standard output; a device (NUL, COM1, a
      pipe) gets the finished document. The file being printed and the
      preferences file are never overwritten.
  PRINTER=<name>
      Prints on that printer instead of the default one, e.g.
      "PRINTER=Microsoft Print to PDF" OUTPUT=listing.pdf
      (a parameter whose value holds spaces is quoted whole)
)";

// The numbered entries are printed as the order in which preferences are looked for. The Windows
// list has three places and the POSIX list four, so each branch keeps its own copy of the text.
constexpr char kPreferencesLocations[] =
    R"(IDE preferences (PureBasic.prefs) are taken from the first of these that
exists:
  1. PureBasic.prefs in the current directory;
  2. the file named by %PB_TOOL_Preferences% (the IDE sets it for its tools);
  3. %APPDATA%\PureBasic\PureBasic.prefs, where the IDE keeps them.
)";

// This fills the "Commandline:" line of the IDE tool set-up at the end of UsageText. On Windows it
// is a description for the reader, not a runnable name.
constexpr char kToolProgram[] = "listwright.exe, with its full path";
// This is a std::string built by concatenation rather than a constexpr array. The extra "\n" after
// kFixedDate leaves a blank line before the preferences paragraph, as the POSIX branch does.
const std::string kEnvironment = "Environment:\n" + std::string(kFixedDate) + "\n";
#else
// UsageText inserts this text between the TAGS entry and the --help lines. It therefore keeps the
// two-space indent of the option entries and must end with a newline.
constexpr char kDestinationOptions[] = R"(  OUTPUT=<path>
      Prints into that file instead of on a printer: PostScript when the
      name ends in ".ps", PDF otherwise. "-" is standard output, so
      OUTPUT=- | lp works; a pipe or a device is written in place. The file
      being printed and the preferences file are never overwritten.
  PRINTER=<name>[/<instance>]
      Prints on that CUPS destination instead of the default one.
)";

// The section starts with "Environment:" directly after the opening "(", so no leading newline is
// printed. The closing R"( + newline + )" adds the blank line before the preferences paragraph.
// Being a namespace-scope std::string, it is filled in during dynamic initialization, which
// UsageText relies on having run.
const std::string kEnvironment = R"(Environment:
  LPDEST, PRINTER
      The CUPS destination when PRINTER= is not given: LPDEST first, then
      PRINTER, then the default set with lpoptions -d, then the scheduler's.
      The destination's options saved with lpoptions go with the job.
  PAPERSIZE
      The paper of OUTPUT files (a4, letter, legal, a5, ...); else the paper
      named in $PAPERCONF or /etc/papersize; else A4.
)" + std::string(kFixedDate) + R"(
)";

// The XDG path is tried before the HOME fallback shown in parentheses. The lower-case file in
// $HOME/.purebasic comes last.
constexpr char kPreferencesLocations[] =
    R"(IDE preferences (PureBasic.prefs) are taken from the first of these that
exists:
  1. PureBasic.prefs in the current directory;
  2. the file named by $PB_TOOL_Preferences (the IDE sets it for its tools);
  3. $XDG_CONFIG_HOME/PureBasic/PureBasic.prefs
     (else $HOME/.config/PureBasic/PureBasic.prefs);
  4. $HOME/.purebasic/purebasic.prefs, where the IDE keeps them.
)";

// On POSIX the bare program name goes in the Commandline field.
constexpr char kToolProgram[] = "listwright";
#endif

}  // namespace

// A new string is built on each call. The order of the pieces is: usage and options, destination
// options, --help and exit status, environment, preference locations, then the fallback font and
// tab sentence with kLongestTab, and finally the IDE tool set-up with kToolProgram.
std::string UsageText() {
    // The sentence "Without one, ..." refers to the preferences file, so kPreferencesLocations
    // must stay directly in front of it. In MAGNIFICATION, 0.16 is 96/600: for example 6.25 × 0.16
    // = 1.0 prints at the editor's own size, and 6 × 0.16 = 0.96 prints a little smaller. The
    // first operand is a raw literal; the chain still yields std::string because the next operand,
    // std::string(kDestinationOptions), is one.
    return R"(Usage: listwright FILE [KEY=VALUE ...]

Prints the PureBasic source FILE as the PureBasic IDE shows it: with the
IDE's colours, font, line numbers and switches. FILE "-" is the source read
from standard input, titled "stdin".

A project file (.pbp) as FILE prints the project as one book: a contents
page, then each of its PureBasic sources (.pb, .pbi, .pbf) in the project's
order, each from a new page as it would print alone, the pages counted
through the book. A folder as FILE stands for the IDE's current project when
it lies there (PB_TOOL_Project), else for the folder's only project file.

Parameters, in any order; only the first ten are read. Keywords may be
written in any letter case; the value is what lies between the first and
the second "=", with enclosing double quotes removed. A later option
replaces an earlier one. The first parameter that is not an option is the
file to print; quote a path that contains spaces. A parameter that is not
understood is named on standard error; one that asks for a file or a
destination (-o, -P, -d, a misspelt OUTPUT or PRINTER, or OUTPUT past the
tenth) stops the run before anything is printed.

  COLORMODE=IDE|IDEONWHITE|BLACKONWHITE
      IDE: the IDE's colours. IDEONWHITE: the IDE's colours on white
      backgrounds, with a dark scheme's light text darkened, keeping its
      hue, until it reads on white (3:1) and its dark cursor line pale.
      BLACKONWHITE: black text on white, no coloured rows.
  CURSOR=[<file>:]<line>[x<column>]
      Marks the line of the editor's cursor with the current-line colour;
      with <file>, only in that file (the file of a project it lies in).
  MAGNIFICATION=<factor>
      The size of the printed text: the editor's font size times <factor>
      times 0.16 points (the printer's 600 dots an inch against the screen's
      96), so 6.25 prints at the editor's own size and 6, as in the IDE's
      tool set-up below, a little smaller (decimal point "."). Without it,
      the text is about 10 points whatever the editor's size.
  MARGINS=<left>x<right>x<top>x<bottom>
      Page margins in printer pixels; a negative margin keeps its default,
      a missing one is 0.
  PAGEBREAKS=1
      Starts a new page at each marked line ("; Markers" in the file).
  REQUESTER=1
      Chooses the printer in the print dialog.
  SELECTION=<first>x<column>x<end>x<column>
      Prints the lines from <first> up to the line before <end>; equal
      values print the whole file. A project's files always print whole.
  TAGS=0
      Writes a PDF without tags: a smaller file, written faster, whose
      copied text is what its pages show (line numbers, frame and all)
      rather than the program's own lines.
)" + std::string(kDestinationOptions) +
           R"(
  --help, -h   Shows this text.
  --version    Shows the version.

Exit status: 0 after a printed job, a cancelled print dialog, --help or
--version; 1 when nothing was printed because of a failure (its message
says why) or a parameter that stopped the run, and after a book that left
out a file its project lists (missing, or outside the project's folder).

)" + kEnvironment +
           kPreferencesLocations +
           R"(Without one, the text is printed in black in Courier 10. A TabLength
beyond )" + std::to_string(kLongestTab) +
           R"( is printed as )" + std::to_string(kLongestTab) + R"( spaces.

As a tool of the PureBasic IDE (Tools > Configure Tools):
  Commandline: )" +
           kToolProgram +
           R"(
  Arguments:   "%FILE" CURSOR=%CURSOR SELECTION=%SELECTION MAGNIFICATION=6 COLORMODE=IDEONWHITE
and, to print the current project as a book, a second tool with
  Arguments:   "%PROJECT" "CURSOR=%FILE:%CURSOR" MAGNIFICATION=6 COLORMODE=IDEONWHITE
)";
}

}  // namespace lw
