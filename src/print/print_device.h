// The steps a platform takes for a print job: take a printer, begin and end
// a document and its pages, draw and measure. The job itself (which printer
// is taken, which pages are sent, a job that failed or was left, what the
// user is told) is kept by the print job surface above, once for every
// platform. Coordinates, colours and texts are as the print surface has them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "print/document_navigation.h"
#include "print/job_sources.h"
#include "print/page_selection.h"
#include "print/print_surface.h"
#include "support/text_encoding.h"

namespace lw {

// A printer taken, or why none was.
struct TakenPrinter {
    bool taken = false;
    PageSelection pages;  // the pages to print on it, as the print dialog chose them
    std::string
        outputFile;  // the file it writes the job into, as the user named it; empty for a printer
    // Without a printer: why none could be had; empty when the user cancelled.
    std::string whyNot;
};

class PrintDevice {
  public:
    virtual ~PrintDevice() = default;

    // Shows the print dialog and takes what the user confirmed there; a
    // printer taken before is let go first.
    virtual TakenPrinter ChoosePrinter() = 0;
    // Takes the printer or the file the program was asked for, else the
    // default printer.
    virtual TakenPrinter TakeRequestedPrinter() = 0;
    // Of the printer taken.
    virtual int32_t PrintableWidth() = 0;
    virtual int32_t PrintableHeight() = 0;

    // Begins a job titled `jobName` (the program's bytes): its number (> 0),
    // or 0.
    virtual int32_t BeginJob(const std::string& jobName) = 0;
    // Begins a page sent to the printer, the document with the job's first
    // one; `afterPageTurn` when the listing's page before it was drawn, sent
    // or not. False when it cannot be begun.
    virtual bool BeginPage(bool afterPageTurn) = 0;
    // Ends a page sent to the printer; false when it cannot be ended.
    virtual bool EndPage() = 0;
    // The listing's page has turned, whether the pages on either side were
    // sent or not: what a page change may have reset is put back.
    virtual void PageTurned() {}
    // Ends the last page, the document and the job: false when they could
    // not be completed, nothing of the job then being left.
    virtual bool EndJob() = 0;
    // Drops the job unfinished, leaving nothing of it behind.
    virtual void AbandonJob() = 0;
    // True once the job can no longer be completed (a write failed, the
    // printer went away).
    virtual bool Lost() = 0;
    // Why the last step that failed failed, in the system's words; empty when
    // not known.
    virtual std::string FailureReason() = 0;
    // What the document being made can hold for navigating it; null when
    // nothing, or before its first page.
    virtual DocumentNavigation* Navigation() { return nullptr; }
    // Whether the documents this device makes can be navigated at all.
    virtual bool MakesNavigableDocuments() const { return false; }
    // What the next job prints, for a document that carries it.
    virtual void DescribeJob(const JobSources& /*sources*/) {}
    // What the job's document, ended by EndJob, had to leave out of what it
    // was to carry, each in words for the user; then forgotten.
    virtual std::vector<std::string> TakeOmissions() { return {}; }

    // Drawing begins on the printer taken, in black, with no font selected.
    virtual void BeginDrawing() = 0;
    virtual void EndDrawing() = 0;
    virtual FontHandle MakeFont(const std::string& face, int32_t size, int32_t style) = 0;
    virtual void UseFont(FontHandle font) = 0;
    virtual void SetDrawingMode(int32_t mode) = 0;
    virtual int32_t MeasureTextWidth(std::string_view text, TextEncoding encoding) = 0;
    virtual int32_t MeasureTextHeight(std::string_view text, TextEncoding encoding) = 0;
    // Draws on a page sent; gives x just past the text.
    virtual int32_t DrawTextAt(int32_t x, int32_t y, std::string_view text, Color colour,
                               TextEncoding encoding) = 0;
    virtual void FillBox(int32_t x, int32_t y, int32_t width, int32_t height, Color colour) = 0;
    virtual void DrawLine(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    virtual void ReleaseFonts() = 0;

    // A modal box with the message and one OK button; waits until it is closed.
    virtual void ShowMessageBox(const std::string& title, const std::string& text,
                                const std::string& reason) = 0;
};

}  // namespace lw
