// What a reader gets who opens a PDF in a real viewer, selects all with the
// keyboard and copies: the viewer started on the virtual desktop with a home,
// profile and D-Bus session of its own, ctrl+a and ctrl+c pressed in the
// document, the clipboard read back, and the viewer (with all it started)
// ended again.
#pragma once

#include <chrono>
#include <string>

#include "harness/virtual_desktop.h"

namespace lw::test {

// The viewers, each with the PDF engine of its own: Firefox ESR shows PDFs
// with pdf.js, Chromium with PDFium, Evince with poppler.
enum class PdfViewer { kFirefox, kChromium, kEvince };

// The viewer as messages name it, e.g. "Firefox (pdf.js)".
std::string ViewerName(PdfViewer viewer);
// The viewer's version as the viewer itself reports it, e.g. "Mozilla
// Firefox 115.9.0esr"; empty when it cannot be run.
std::string ViewerVersion(PdfViewer viewer);

struct ViewerCopy {
    // What the clipboard held once two copies in a row agreed; the viewer's
    // line ends, as they came.
    std::string text;
    // Empty when the text was copied; else what went wrong, naming the viewer.
    std::string problem;
    // From starting the viewer until the document was shown, and until the
    // text was copied; and how many rounds of ctrl+a, ctrl+c that took.
    std::chrono::milliseconds shown{0};
    std::chrono::milliseconds took{0};
    int rounds = 0;
};

// Opens `pdf` in `viewer` on `desktop`, waits until the document is shown (a
// window whose title names the PDF's title, or its file name when it has
// none), clicks into it, presses ctrl+a and ctrl+c until the clipboard holds
// the same text twice in a row, ends the viewer and returns the text. Each
// wait is bounded; on failure `problem` says which and what the viewer wrote
// on standard error.
ViewerCopy CopyAllText(const VirtualDesktop& desktop, PdfViewer viewer, const std::string& pdf);

}  // namespace lw::test
