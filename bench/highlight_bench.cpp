// Highlighting speed over a generated 50,000-line PureBasic-like source.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "highlight/syntax_highlight.h"

namespace {

constexpr int kLineCount = 50000;

// Statement shapes in roughly the mix of real sources; "@" becomes a name and
// "9" a number, so lines differ and keyword lookups see many distinct words.
constexpr const char* kShapes[] = {
    "Procedure.i @(*@.@, @.s, List @.@())",
    "  Protected @.l = 9, *@.@ = AllocateMemory(9)",
    "  If @ <> #@ And @(@) >= 9 ; compare against the limit",
    "    @\\@ = @\\@ * 9 + $FF - %1010",
    "    Debug \"Value of @: \" + Str(@) + ~\"\\t(escaped \\\" quote)\"",
    "  ElseIf @ % 9 = 0 Or Not @",
    "    ForEach @()",
    "      AddElement(@()) : @()\\@ = 9.5e-3",
    "    Next",
    "  EndIf",
    "  ProcedureReturn @ << 2",
    "EndProcedure",
    "",
    "; ---------------------------------------------------------------------------",
    "Structure @",
    "  @.d : @.s{32} : *@.@",
    "EndStructure",
    "Global NewMap @.i(), Dim @.f(9)",
    "! mov eax, [v_@]",
    "@:",
    "  Select @ : Case 9, 'a' : Gosub @ : Default : End : EndSelect",
    "  @::@(#@::@$, @$, 9.25)",
    "  For @ = 0 To 9 Step 2 : @(@) = @ * @ / (@ + 1) : Next",
    "  CompilerIf #PB_Compiler_OS = #PB_OS_Linux : Debug \"größe\" : CompilerEndIf",
};

std::vector<std::string> GenerateSource() {
    std::mt19937 random(7);  // fixed: every run measures the same text
    std::vector<std::string> lines;
    lines.reserve(kLineCount);
    for (int i = 0; i < kLineCount; ++i) {
        std::string line;
        for (const char* c = kShapes[random() % std::size(kShapes)]; *c != '\0'; ++c) {
            if (*c == '@') {
                line += "Name";
                line += std::to_string(random() % 400);
            } else if (*c == '9') {
                line += std::to_string(random() % 100000);
            } else {
                line += *c;
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// A callback as cheap as can be, yet one the compiler cannot drop.
int64_t tokenBytes = 0;

int CountToken(const char*, int length, int type) {
    tokenBytes += length + type;
    return 0;
}

void BM_HighlightSource(benchmark::State& state) {
    const std::vector<std::string> lines = GenerateSource();
    int64_t sourceBytes = 0;
    for (const std::string& line : lines) {
        sourceBytes += static_cast<int64_t>(line.size());
    }
    for (auto _ : state) {
        for (const std::string& line : lines) {
            SyntaxHighlight(line.data(), static_cast<int>(line.size()), CountToken, 1);
        }
        benchmark::DoNotOptimize(tokenBytes);
    }
    state.SetBytesProcessed(state.iterations() * sourceBytes);
}
BENCHMARK(BM_HighlightSource)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
