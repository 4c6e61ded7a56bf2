// The book is laid out twice: once on a surface that only measures, to learn
// the page each file begins on before the contents page that lists them is
// printed, then on the job's surface. Each file is read anew each time, a
// line at a time, so memory holds no more of a large project than of one of
// its files.
#include "app/book_run.h"

#include <optional>

#include "navigation/listing_navigation.h"
#include "print/layout_only_surface.h"
#include "project/listed_files.h"
#include "project/project_file.h"
#include "project/project_location.h"
#include "render/contents_page.h"
#include "render/page_frame.h"
#include "settings/language_tag.h"
#include "support/environment.h"
#include "support/file_identity.h"
#include "support/line_reader.h"
#include "support/text.h"

namespace lw {

namespace {

// A file of the book that is printed, with what its pages need.
struct BookSource {
    size_t entry = 0;  // its row in the contents
    std::string listedPath;
    std::string path;
    int32_t firstLine = 0;  // its line 1, counted through the book
    SourceSettings settings;
    TextEncoding encoding = TextEncoding::Utf8;
    Options options;
};

struct Book {
    std::string projectPath;
    std::string title;
    std::vector<ContentsEntry> contents;
    std::vector<BookSource> sources;
};

ContentsEntry::Status EntryStatus(ListedFileKind kind) {
    switch (kind) {
        case ListedFileKind::Source:
            break;
        case ListedFileKind::Other:
            return ContentsEntry::Status::NotSource;
        case ListedFileKind::Missing:
            return ContentsEntry::Status::Missing;
        case ListedFileKind::OutsideFolder:
            return ContentsEntry::Status::OutsideFolder;
    }
    return ContentsEntry::Status::Printed;
}

// The cursor line is the cursor's file's only; a path given relative is
// taken as the project lists its files, then as from the current folder.
bool HoldsCursor(const Options& options, const std::string& projectPath, const ListedFile& file) {
    if (options.cursorFile.empty()) {
        return false;
    }
    const std::string cursorFile = ReplaceAll(options.cursorFile, "\\", "/");
    return cursorFile == file.listedPath ||
           NamesSameFile(std::string(FolderPart(projectPath)) + options.cursorFile, file.path) ||
           NamesSameFile(options.cursorFile, file.path);
}

// Each file prints whole, titled by its path, its cursor line its own.
Options SourceOptions(const Options& book, const std::string& projectPath, const ListedFile& file) {
    Options options = book;
    options.fileName = file.path;
    options.cursorFile.clear();
    options.cursorLine = HoldsCursor(book, projectPath, file) ? book.cursorLine : 0;
    options.selectionFirst = 0;
    options.selectionLast = 0;
    return options;
}

PrintContext ContextFor(const PrintContext& book, RunState& run, PrintSurface& surface,
                        const Options& options, const SourceSettings& settings) {
    PrintContext context{run, book.prefs, options, settings, surface};
    context.currentDate = book.currentDate;
    context.preferencesPath = book.preferencesPath;
    return context;
}

struct Reader {
    ReaderHandle handle;
    ~Reader() { CloseReader(handle); }
};

// Prints the contents and then every source from the page begun, on
// `surface`, counting the pages in `run`. The sources' sizes, lines and first
// pages are entered in the contents, and their first lines in the book, as
// they are printed; `navigation` (none when the document has none) is told
// of every file; `links` receives the contents' links to the files. False
// when a file can no longer be read, after a message.
bool PrintPages(Book& book, const PrintContext& bookContext, RunState& run, PrintSurface& surface,
                HighlighterFunction highlighter, ListingNavigation* navigation,
                std::vector<int32_t>& links) {
    const Reader projectFile{ReadFile(book.projectPath)};
    Options contentsOptions = bookContext.options;
    contentsOptions.fileName = book.projectPath;
    contentsOptions.cursorLine = 0;
    const SourceSettings noSettings;
    PrintContext contents = ContextFor(bookContext, run, surface, contentsOptions, noSettings);
    contents.sourceFile = projectFile.handle;
    DrawPageStart(contents);
    links = DrawContents(contents, book.title, book.contents);

    int32_t nextLine = 1;
    for (BookSource& source : book.sources) {
        const Reader file{ReadFile(source.path)};
        if (file.handle == 0) {
            surface.ShowMessage(kMessageTitle, "ReadFile(\"" + source.path + "\") failed !",
                                WhyFileCannotBeRead(source.path));
            return false;
        }
        PrintContext context =
            ContextFor(bookContext, run, surface, source.options, source.settings);
        context.sourceFile = file.handle;
        context.sourceEncoding = source.encoding;
        context.navigation = navigation;
        run.lineNumber = 1;
        run.inProcedure = 0;
        BeginNextPage(context);
        ContentsEntry& entry = book.contents[source.entry];
        entry.firstPage = run.pageNumber;
        source.firstLine = nextLine;
        if (navigation != nullptr) {
            navigation->BeginFile(source.listedPath, source.firstLine, source.settings.Markers,
                                  source.encoding);
        }
        PrintLines(context, highlighter);
        if (navigation != nullptr) {
            navigation->EndFile();
        }
        entry.lines = run.lineNumber - 1;
        entry.size = FileLength(file.handle);
        nextLine += entry.lines;
        if (surface.JobFailed()) {
            break;
        }
    }
    return true;
}

// Each file's lines are named by its path, the first file's by their numbers
// too, as a listing of that file alone names them; the contents lead to
// where each file begins.
void NameBookLines(DocumentNavigation& document, const Book& book,
                   const std::vector<int32_t>& links) {
    for (const BookSource& source : book.sources) {
        const int32_t lines = book.contents[source.entry].lines;
        if (lines == 0) {
            continue;
        }
        const int32_t lastLine = source.firstLine + lines - 1;
        if (&source == &book.sources.front()) {
            document.NameLines("", source.firstLine, lastLine);
        }
        document.NameLines(source.listedPath + ":", source.firstLine, lastLine);
        document.SetForwardTarget(links[source.entry], source.firstLine);
    }
}

// What the project lists that is left out of the book, each with why.
std::string LeftOut(const std::vector<ListedFile>& files) {
    std::string text;
    for (const ListedFile& file : files) {
        std::string why;
        if (file.kind == ListedFileKind::Missing) {
            why = file.problem;
        } else if (file.kind == ListedFileKind::OutsideFolder) {
            why = "outside the project's folder";
        } else {
            continue;
        }
        text += text.empty() ? "" : ", ";
        text += file.listedPath + " (" + why + ")";
    }
    return text;
}

}  // namespace

RunOutcome PrintBook(const std::string& project, PrintContext& context,
                     HighlighterFunction highlighter) {
    PrintSurface& surface = context.surface;
    Book book;
    book.projectPath = project;
    if (PathSize(project) == -2) {
        const ProjectChoice choice = ProjectInFolder(project, EnvironmentValue("PB_TOOL_Project"));
        if (choice.path.empty()) {
            surface.ShowMessage(kMessageTitle, "ReadProject(\"" + project + "\") failed !",
                                choice.problem);
            return RunOutcome::Failed;
        }
        book.projectPath = choice.path;
    }
    const ProjectReading reading = ReadProjectFile(book.projectPath);
    if (!reading.project) {
        surface.ShowMessage(kMessageTitle, "ReadProject(\"" + book.projectPath + "\") failed !",
                            reading.problem);
        return RunOutcome::Failed;
    }
    book.title = ProjectTitle(book.projectPath, *reading.project);
    const std::vector<ListedFile> files = ListedFiles(book.projectPath, *reading.project);
    std::vector<std::string> pathsRead{book.projectPath};
    for (const ListedFile& file : files) {
        book.contents.push_back({file.listedPath, EntryStatus(file.kind)});
        if (file.kind == ListedFileKind::Source) {
            BookSource& source = book.sources.emplace_back();
            source.entry = book.contents.size() - 1;
            source.listedPath = file.listedPath;
            source.path = file.path;
            source.options = SourceOptions(context.options, book.projectPath, file);
            ReadSourceSettings(file.path, source.settings);
            source.encoding = SourceTextEncoding(file.path);
            pathsRead.push_back(file.path);
        }
    }
    const std::string leftOut = LeftOut(files);
    if (book.sources.empty()) {
        surface.ShowMessage(kMessageTitle, "ReadProject(\"" + book.projectPath + "\") failed !",
                            leftOut.empty() ? "it lists no PureBasic source"
                                            : "none of its sources can be printed: " + leftOut);
        return RunOutcome::Failed;
    }
    if (!leftOut.empty()) {
        surface.ShowMessage(kMessageTitle, "Not printed: " + leftOut, "");
    }

    if (const std::optional<RunOutcome> ended = TakePrinter(context, pathsRead)) {
        return *ended;
    }
    // A document that can carry the files carries each printed, named as
    // the project lists it.
    JobSources sources{book.title, {}};
    for (const BookSource& source : book.sources) {
        sources.files.push_back(
            {source.path, std::string(FileNamePart(source.path)), source.listedPath});
    }
    sources.tagged = context.options.tagged;
    surface.DescribeJob(sources);
    if (!BeginJob(context, book.title)) {
        return RunOutcome::Failed;
    }

    // A document that can be navigated learns every definition in the
    // layout, so that a use leads to its definition wherever it lies.
    std::optional<ListingNavigation> navigation;
    DocumentNavigation* document = surface.Navigation();
    if (document != nullptr) {
        navigation.emplace(*document, "", TextEncoding::Utf8, context.prefs.TabLength);
        document->SetLanguage(LanguageTag(context.prefs.CurrentLanguage));
    }
    ListingNavigation* bookNavigation = navigation ? &*navigation : nullptr;
    std::vector<int32_t> links;
    RunState layoutRun = context.run;
    LayoutOnlySurface layout(surface);
    if (!PrintPages(book, context, layoutRun, layout, highlighter, bookNavigation, links)) {
        return RunOutcome::Failed;
    }
    if (navigation) {
        navigation->EndLearning();
    }
    if (!PrintPages(book, context, context.run, surface, highlighter, bookNavigation, links)) {
        return RunOutcome::Failed;
    }
    if (navigation) {
        NameBookLines(*document, book, links);
        navigation->Finish();
    }
    const RunOutcome outcome = FinishJob(context);
    return outcome == RunOutcome::Finished && !leftOut.empty() ? RunOutcome::Incomplete : outcome;
}

}  // namespace lw
