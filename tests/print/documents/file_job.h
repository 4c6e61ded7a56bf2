// A print job into a file in a temporary folder, driven straight through the
// Linux print surface.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "harness/poppler.h"
#include "print/platform_surface.h"

namespace lw::test {

class FileJobTest : public ::testing::Test {
  protected:
    void SetUp() override { setenv("PAPERSIZE", "a4", 1); }

    // A surface printing into `fileName`, drawing begun on the first page.
    std::unique_ptr<PrintSurface> Begin(const std::string& fileName = "listing.pdf",
                                        const std::string& jobName = "demo") {
        auto surface = CreatePlatformSurface({folder.File(fileName), ""});
        EXPECT_NE(surface->DefaultPrinter(), 0);
        EXPECT_GT(surface->StartPrinting(jobName), 0);
        EXPECT_NE(surface->StartDrawing(surface->PrinterOutput()), 0);
        return surface;
    }

    static void Finish(PrintSurface& surface) {
        surface.FinishDrawing();
        EXPECT_TRUE(surface.FinishPrinting());
    }

    std::string Pdf() const { return folder.File("listing.pdf"); }

    TemporaryFolder folder;
};

// Device pixel (x, y) of the printable area as a pixel of the page rendered at
// 600 pixels per inch: files have a border of 100 pixels.
constexpr int kFileBorder = 100;

}  // namespace lw::test
