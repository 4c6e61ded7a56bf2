// Reading the settings lines that the IDE writes into a source file.
#include "settings/source_settings.h"
#include "support/line_reader.h"
#include "support/text.h"

namespace lw {

void ReadSourceSettings(const std::string& fileName, SourceSettings& settings) {
    const ReaderHandle file = ReadFile(fileName);
    if (file == 0) {
        return;
    }
    // Every line counts, wherever it stands, and the last occurrence wins.
    while (AtEnd(file) == 0) {
        const std::string line = ReadLine(file);
        // Both keys begin with a semicolon, after spaces at most: other
        // lines, nearly all of them, are passed over without splitting.
        const size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos || line[first] != ';') {
            continue;
        }
        const std::string key = TrimSpaces(Field(line, 1, "="));
        if (key == "; Markers") {
            settings.Markers = TrimSpaces(Field(line, 2, "="));
        } else if (key == "; EnableBuildCount") {
            settings.EnableBuildCount = TrimSpaces(Field(line, 2, "="));
        }
    }
    CloseReader(file);
}

}  // namespace lw
