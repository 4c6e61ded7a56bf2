// A print surface that passes every call on to two others, so that one run of
// the program draws the same pages on both: the program's own PDF writer and
// Cairo's PDF, for comparing the two. The first surface's answers are the
// run's; where the second answers otherwise, the call is noted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "print/print_surface.h"

namespace lw::test {

class TeeSurface final : public PrintSurface {
  public:
    TeeSurface(std::unique_ptr<PrintSurface> first, std::unique_ptr<PrintSurface> second);

    // The calls the two surfaces answered differently, e.g.
    // "MeasureTextWidth \"If\": 100 and 99", and the messages shown: a run
    // whose pages are compared shows none.
    const std::vector<std::string>& Disagreements() const { return disagreements_; }

    int32_t ChoosePrinter() override;
    int32_t DefaultPrinter() override;
    int32_t StartPrinting(const std::string& jobName) override;
    std::optional<DrawingTarget> PrinterOutput() override;
    int64_t StartDrawing(const std::optional<DrawingTarget>& target) override;
    int32_t PrintableWidth() override;
    int32_t PrintableHeight() override;
    FontHandle MakeFont(const std::string& face, int32_t size, int32_t style) override;
    void UseFont(FontHandle font) override;
    void SetDrawingMode(int32_t mode) override;
    void UseTextEncoding(TextEncoding encoding) override;
    int32_t MeasureTextWidth(std::string_view text) override;
    int32_t MeasureTextHeight(std::string_view text) override;
    int32_t DrawTextAt(int32_t x, int32_t y, std::string_view text,
                       std::optional<Color> colour) override;
    void FillBox(int32_t x, int32_t y, int32_t width, int32_t height, Color colour) override;
    void DrawLine(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void NextPage() override;
    void FinishDrawing() override;
    bool FinishPrinting() override;
    int32_t ShowMessage(const std::string& title, const std::string& text,
                        const std::string& reason) override;
    std::string FailureReason() override;
    std::string OutputFile() override;
    bool JobFailed() override;
    void ReleaseFonts() override;

  private:
    template <typename T>
    T Agreed(const std::string& call, T first, T second);

    std::unique_ptr<PrintSurface> first_;
    std::unique_ptr<PrintSurface> second_;
    std::optional<DrawingTarget> secondTarget_;
    std::vector<std::string> disagreements_;
};

}  // namespace lw::test
