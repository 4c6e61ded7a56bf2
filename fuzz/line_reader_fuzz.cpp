// The line reader on any file: it delivers the lines of an independent split
// whose lines and terminators make up every byte, the reported length is the
// file's size, and two readers of the same file, read in turns, agree.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "support/line_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using lw::fuzz::Check;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<lw::fuzz::SplitLine> expected = lw::fuzz::SplitLines(bytes);
    std::string joined;
    for (const lw::fuzz::SplitLine& line : expected) {
        joined.append(line.text).append(line.terminator);
    }
    Check(joined == bytes, "the lines and terminators make up the whole file");

    const std::string& path = lw::fuzz::ScratchFile::Write(bytes);
    const lw::ReaderHandle first = lw::ReadFile(path);
    const lw::ReaderHandle second = lw::ReadFile(path);
    Check(first != 0 && second != 0 && first != second, "a regular file opens twice");
    Check(lw::FileLength(first) == static_cast<int64_t>(size), "FileLength is the size");
    Check(lw::PathSize(path) == static_cast<int64_t>(size), "PathSize is the size");

    for (const lw::fuzz::SplitLine& line : expected) {
        Check(lw::AtEnd(first) == 0 && lw::AtEnd(second) == 0, "no reader ends early");
        Check(lw::ReadLine(first) == line.text, "the reader delivers the next line");
        Check(lw::ReadLine(second) == line.text, "a second reader delivers the same line");
    }
    Check(lw::AtEnd(first) != 0 && lw::AtEnd(second) != 0, "both readers end after the last line");
    Check(lw::ReadLine(first).empty(), "reading past the end gives the empty line");

    lw::CloseReader(first);
    Check(lw::FileLength(first) == -1 && lw::AtEnd(first) != 0 && lw::ReadLine(first).empty(),
          "a closed handle names nothing");
    Check(lw::FileLength(second) == static_cast<int64_t>(size),
          "closing one reader leaves the other open");
    lw::CloseReader(second);
    return 0;
}
