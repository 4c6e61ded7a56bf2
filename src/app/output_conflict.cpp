/*
 * Gives the reason an output would overwrite the source being printed or the preferences file in
 * use, checking the source first, or an empty string when it would overwrite neither.
 */
#include "app/output_conflict.h"

#include "print/platform_surface.h"
#include "support/file_identity.h"

namespace lw {

std::string OutputConflict(const std::string& output, const std::string& sourcePath,
                           const std::string& preferencesPath) {
    if (output.empty()) {
        return "";
    }
    // Standard output is tested with StandardOutputIsFile on each path; any other output is
    // compared with NamesSameFile.
    const auto isOutput = [&output](const std::string& path) {
        return output == kStandardOutputPath ? StandardOutputIsFile(path)
                                             : NamesSameFile(output, path);
    };
    if (isOutput(sourcePath)) {
        return "it is the file being printed";
    }
    if (isOutput(preferencesPath)) {
        return "it is the preferences file in use";
    }
    return "";
}

}  // namespace lw
