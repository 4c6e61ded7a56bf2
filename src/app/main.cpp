// Entry point: prints one PureBasic source file as the IDE shows it.
#include <iostream>
#include <memory>

#include "app/program.h"

int main(int argc, char** argv) {
    const std::vector<std::string> parameters(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::unique_ptr<lw::PrintSurface> surface;
    const auto platformSurface =
        [&surface](const lw::PrintDestination& destination) -> lw::PrintSurface& {
        surface = lw::CreatePlatformSurface(destination);
        return *surface;
    };
    return lw::RunProgram(parameters, platformSurface, SyntaxHighlight, std::cout, std::cerr);
}
