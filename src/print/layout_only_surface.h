// A surface that lays out as the job's own surface does and puts nothing on
// its pages: it measures in the job's fonts, and drops what would draw or
// turn a page. A run drawn on it learns where its rows and pages would fall
// before anything is printed, as a contents page that lists later pages
// needs.
#pragma once

#include "print/print_surface.h"

namespace lw {

class LayoutOnlySurface final : public PrintSurface {
  public:
    explicit LayoutOnlySurface(PrintSurface& job) : job_(job) {}

    // Drawing and page turns: nothing reaches the job.
    int32_t DrawTextAt(int32_t x, int32_t y, std::string_view text,
                       std::optional<Color> colour) override;
    void FillBox(int32_t, int32_t, int32_t, int32_t, Color) override {}
    void DrawLine(int32_t, int32_t, int32_t, int32_t) override {}
    void NextPage() override {}
    // Nothing is drawn to navigate.
    DocumentNavigation* Navigation() override { return nullptr; }

    // The job's own, as they are.
    int32_t ChoosePrinter() override { return job_.ChoosePrinter(); }
    int32_t DefaultPrinter() override { return job_.DefaultPrinter(); }
    int32_t StartPrinting(const std::string& jobName) override {
        return job_.StartPrinting(jobName);
    }
    std::optional<DrawingTarget> PrinterOutput() override { return job_.PrinterOutput(); }
    int64_t StartDrawing(const std::optional<DrawingTarget>& target) override {
        return job_.StartDrawing(target);
    }
    int32_t PrintableWidth() override { return job_.PrintableWidth(); }
    int32_t PrintableHeight() override { return job_.PrintableHeight(); }
    FontHandle MakeFont(const std::string& face, int32_t size, int32_t style) override {
        return job_.MakeFont(face, size, style);
    }
    void UseFont(FontHandle font) override { job_.UseFont(font); }
    void SetDrawingMode(int32_t mode) override { job_.SetDrawingMode(mode); }
    void UseTextEncoding(TextEncoding encoding) override { job_.UseTextEncoding(encoding); }
    int32_t MeasureTextWidth(std::string_view text) override { return job_.MeasureTextWidth(text); }
    int32_t MeasureTextHeight(std::string_view text) override {
        return job_.MeasureTextHeight(text);
    }
    void FinishDrawing() override { job_.FinishDrawing(); }
    bool FinishPrinting() override { return job_.FinishPrinting(); }
    int32_t ShowMessage(const std::string& title, const std::string& text,
                        const std::string& reason) override {
        return job_.ShowMessage(title, text, reason);
    }
    std::string FailureReason() override { return job_.FailureReason(); }
    std::string OutputFile() override { return job_.OutputFile(); }
    bool JobFailed() override { return job_.JobFailed(); }
    void ReleaseFonts() override { job_.ReleaseFonts(); }

  private:
    PrintSurface& job_;
};

}  // namespace lw
