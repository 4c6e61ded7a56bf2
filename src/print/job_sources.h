// The files a job prints, for a document that can carry them besides its
// pages: a PDF attaches each, so that the very bytes printed travel with the
// listing, and is titled as the job says.
#pragma once

#include <string>
#include <vector>

namespace lw {

struct SourceFile {
    std::string path;   // where the file is read
    std::string name;   // its name without folders
    std::string label;  // unique among the job's files: the name, or the path a project lists
};

struct JobSources {
    std::string title;  // the file's name with its extension, or the project's title
    std::vector<SourceFile> files;
    // Whether a document that can tell its texts apart (a PDF) tags them:
    // which are the program's lines, which the page's frame.
    bool tagged = true;
};

}  // namespace lw
