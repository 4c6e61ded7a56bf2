// The device that writes a PDF file with the program's own writer on Windows:
// the document device of every platform, with the faces GDI picks.
#pragma once

#include <memory>
#include <string>

#include "print/documents/document_device.h"
#include "print/platform_surface.h"

namespace lw::windows_devices {

// Writes `destination.outputPath` on the paper the locale measures in; when
// the print dialog is asked for, it chooses the pages, and the PDF takes the
// paper of the printer chosen there.
std::unique_ptr<documents::DocumentDevice> PdfWriterDevice(const PrintDestination& destination);

// Writes `path`, named for "Print to file" of the printer whose paper is
// `paper`.
std::unique_ptr<documents::DocumentDevice> PdfWriterDevice(const std::string& path,
                                                           const documents::PageGeometry& paper);

}  // namespace lw::windows_devices
