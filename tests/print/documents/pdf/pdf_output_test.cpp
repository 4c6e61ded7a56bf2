// The PDF writer's objects and cross-reference table: objects written plainly
// and packed into object streams, in any order within their blocks, each
// found by qpdf where the table says it is, those of a series that keeps no
// list of its numbers too; object numbers without gaps and the table
// compressed.
#include "print/documents/pdf/pdf_output.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "harness/poppler.h"
#include "print/documents/pdf/object_series.h"
#include "print/documents/small_document.h"

namespace lw::test {
namespace {

using pdf::ObjectSeries;
using pdf::PdfOutput;
using pdf::UnlistedSeries;

// A one-page document around whatever `body` writes, read back by qpdf:
// each object's /Id by its number, and qpdf's complaints.
struct ReadBack {
    bool finished = false;
    std::map<int32_t, std::string> ids;
    std::string problems;
    std::string bytes;
    std::string tableProblems;
    // The table stream's dictionary, and its free entries of all.
    std::string tableDictionary;
    int freeEntries = 0;
    int entries = 0;
};

// The rows of the table stream, decoded, and their field widths.
struct TableRows {
    std::string dictionary;
    std::string data;
    int widths[3] = {0, 0, 0};

    int64_t Field(int row, int field) const {
        const int rowBytes = widths[0] + widths[1] + widths[2];
        const int start =
            row * rowBytes + (field > 0 ? widths[0] : 0) + (field > 1 ? widths[1] : 0);
        int64_t value = 0;
        for (int i = 0; i < widths[field]; ++i) {
            value = value * 256 + static_cast<unsigned char>(data[static_cast<size_t>(start + i)]);
        }
        return value;
    }
    int Rows() const {
        const int rowBytes = widths[0] + widths[1] + widths[2];
        return rowBytes == 0 ? 0 : static_cast<int>(data.size()) / rowBytes;
    }
};

std::optional<TableRows> ReadTableRows(const std::string& pdf, const std::string& bytes) {
    const size_t type = bytes.rfind("/Type /XRef");
    if (type == std::string::npos) {
        return std::nullopt;
    }
    TableRows table;
    const size_t object = bytes.rfind(" 0 obj", type);
    const size_t numberStart = bytes.rfind('\n', object) + 1;
    const std::string number = bytes.substr(numberStart, object - numberStart);
    table.dictionary = bytes.substr(type, bytes.find(">>\nstream", type) - type);
    std::sscanf(table.dictionary.c_str() + table.dictionary.find("/W ["), "/W [%d %d %d]",
                &table.widths[0], &table.widths[1], &table.widths[2]);
    table.data =
        RunCommand("qpdf --show-object=" + number + " --filtered-stream-data '" + pdf + "'").output;
    return table;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// What qpdf leaves unchecked, as some readers depend on it: that each packed
// object's index in the table is its place in its object stream, and that
// the free entries make one chain from entry 0.
std::string TableProblems(const std::string& pdf, const std::string& bytes) {
    std::string problems;
    std::map<int32_t, std::vector<std::string>> streamHeaders;
    std::istringstream table(RunCommand("qpdf --show-xref '" + pdf + "'").output);
    for (std::string line; std::getline(table, line);) {
        int32_t number = 0, stream = 0, index = 0;
        if (std::sscanf(line.c_str(), "%d/0: compressed; stream = %d, index = %d", &number, &stream,
                        &index) != 3) {
            continue;
        }
        if (!streamHeaders.contains(stream)) {
            streamHeaders[stream] =
                Words(RunCommand("qpdf --show-object=" + std::to_string(stream) +
                                 " --filtered-stream-data '" + pdf + "'")
                          .output.substr(0, 4096));
        }
        const std::vector<std::string>& header = streamHeaders[stream];
        if (static_cast<size_t>(2 * index) >= header.size() ||
            header[static_cast<size_t>(2 * index)] != std::to_string(number)) {
            problems += "object " + std::to_string(number) + " is not at index " +
                        std::to_string(index) + " of stream " + std::to_string(stream) + "\n";
        }
    }
    // The free entries of the table stream.
    if (const std::optional<TableRows> rows = ReadTableRows(pdf, bytes)) {
        const int size = rows->Rows();
        int freeRows = 0;
        for (int row = 0; row < size; ++row) {
            freeRows += rows->Field(row, 0) == 0 ? 1 : 0;
        }
        int chained = 1;
        for (int64_t next = rows->Field(0, 1); next != 0 && chained <= size;
             next = rows->Field(static_cast<int>(next), 1)) {
            if (next >= size || rows->Field(static_cast<int>(next), 0) != 0) {
                problems += "the free chain leads to entry " + std::to_string(next) + "\n";
                break;
            }
            ++chained;
        }
        if (chained != freeRows) {
            problems += "the free chain holds " + std::to_string(chained) + " of " +
                        std::to_string(freeRows) + " free entries\n";
        }
    }
    return problems;
}

template <typename Body>
ReadBack WriteDocument(Body body) {
    BytesDestination destination;
    ReadBack read;
    {
        PdfOutput output(destination);
        const int32_t catalog = output.ReserveObject();
        const int32_t pages = output.ReserveObject();
        const int32_t info = output.ReserveObject();
        output.Append("%PDF-1.7\n");
        body(output);
        read.finished = FinishOnePageDocument(output, catalog, pages, info, output.ReserveObject());
    }
    read.bytes = destination.written;
    TemporaryFolder folder;
    const std::string pdf = folder.File("objects.pdf");
    WriteWholeFile(pdf, destination.written);
    read.problems = QpdfProblems(pdf);
    read.tableProblems = TableProblems(pdf, destination.written);
    if (const std::optional<TableRows> rows = ReadTableRows(pdf, destination.written)) {
        read.tableDictionary = rows->dictionary;
        read.entries = rows->Rows();
        for (int row = 0; row < read.entries; ++row) {
            read.freeEntries += rows->Field(row, 0) == 0 ? 1 : 0;
        }
    }
    const CommandResult objects = RunCommand(
        "qpdf --json=2 --json-key=qpdf '" + pdf +
        "' | jq -r '.qpdf[1] | to_entries[] | select(.value.value[\"/Id\"] != null) "
        "| \"\\(.key | ltrimstr(\"obj:\") | split(\" \")[0]) \\(.value.value[\"/Id\"])\"'");
    std::istringstream lines(objects.output);
    int32_t number = 0;
    for (std::string id; lines >> number >> id;) {
        read.ids[number] = id.substr(1);  // without its slash
    }
    return read;
}

// An object that says who it is, padded to `size` bytes or so.
void WritePacked(PdfOutput& output, pdf::PackedSeries& series, int32_t number,
                 const std::string& id, size_t size = 0) {
    series.BeginObject(number);
    output.PackedText() += "<</Id /" + id + " /Pad (" + std::string(size, 'x') + ")>>";
    output.EndPackedObject();
}

TEST(PdfOutput, PackedObjectsInAnyOrderAreFoundWhereTheCompressedTableSaysWithoutGaps) {
    std::map<int32_t, std::string> expected;
    const ReadBack read = WriteDocument([&](PdfOutput& output) {
        ObjectSeries scattered(output);
        ObjectSeries bulky(output);
        std::vector<int32_t> numbers;
        for (int i = 0; i < 300; ++i) {
            numbers.push_back(scattered.Reserve());
        }
        // Odd ones first, then the even ones from the last: most wait for
        // those below them in their block.
        std::vector<int> order;
        for (int i = 1; i < 300; i += 2) {
            order.push_back(i);
        }
        for (int i = 298; i >= 0; i -= 2) {
            order.push_back(i);
        }
        for (const int i : order) {
            WritePacked(output, scattered, numbers[static_cast<size_t>(i)],
                        "s" + std::to_string(i));
            expected[numbers[static_cast<size_t>(i)]] = "s" + std::to_string(i);
        }
        // Large ones, in order, several streams to a block, between objects
        // written plainly; the last block of each series is only part full.
        for (int i = 0; i < 150; ++i) {
            const int32_t number = bulky.Reserve();
            WritePacked(output, bulky, number, "b" + std::to_string(i), 1500);
            expected[number] = "b" + std::to_string(i);
            const int32_t plain = output.ReserveObject();
            output.BeginObject(plain);
            output.Text() += "<</Id /p" + std::to_string(i) + ">>";
            output.EndObject();
            expected[plain] = "p" + std::to_string(i);
        }
        EXPECT_EQ(scattered.Number(299), numbers[299]);
    });
    EXPECT_TRUE(read.finished);
    EXPECT_EQ(read.problems, "");
    EXPECT_EQ(read.tableProblems, "");
    EXPECT_EQ(read.ids, expected);
    EXPECT_THAT(read.tableDictionary, ::testing::HasSubstr("/Filter /FlateDecode"));
    // Entry 0 is the only free one: every number up to the last is an object.
    EXPECT_EQ(read.freeEntries, 1);
}

TEST(PdfOutput, AnObjectReservedButNeverWrittenFailsTheDocumentAndIsAFreeEntry) {
    const ReadBack packed = WriteDocument([](PdfOutput& output) {
        ObjectSeries series(output);
        const int32_t written = series.Reserve();
        series.Reserve();
        WritePacked(output, series, written, "written");
        output.ReserveObject();
    });
    EXPECT_FALSE(packed.finished);
    EXPECT_EQ(packed.freeEntries, 3);
    EXPECT_EQ(packed.tableProblems, "");
    EXPECT_FALSE(WriteDocument([](PdfOutput& output) { output.ReserveObject(); }).finished);
}

TEST(PdfOutput, WithNothingPackedTheTableIsPlainText) {
    const ReadBack read = WriteDocument([](PdfOutput& output) {
        for (int i = 0; i < 200; ++i) {
            const int32_t plain = output.ReserveObject();
            output.BeginObject(plain);
            output.Text() += "<</Id /p" + std::to_string(i) + ">>";
            output.EndObject();
        }
    });
    EXPECT_TRUE(read.finished);
    EXPECT_EQ(read.problems, "");
    EXPECT_THAT(read.ids, ::testing::SizeIs(200));
    EXPECT_THAT(read.bytes, ::testing::HasSubstr("\nxref\n0 "));
}

// The references AppendReferences wrote into plain object `/Id /refs`.
std::string WrittenReferences(const std::string& bytes) {
    const size_t start = bytes.find("/Id /refs /K [");
    if (start == std::string::npos) {
        return "";
    }
    const size_t from = bytes.find('[', start) + 1;
    return bytes.substr(from, bytes.find(']', from) - from);
}

TEST(PdfOutput, AnUnlistedSeriesHoldsTheNumbersNoOtherHoldsAndListsThemInOrder) {
    std::map<int32_t, std::string> expected;
    std::string references;
    const ReadBack read = WriteDocument([&](PdfOutput& output) {
        ObjectSeries listed(output);
        UnlistedSeries bulk(output);
        // Runs of the unlisted series' numbers of every length up to 9, each
        // after an object of the listed series or a plain one, over three
        // blocks.
        std::vector<int32_t> numbers;
        for (int i = 0; numbers.size() < 300; ++i) {
            for (int run = 0; run <= i % 9; ++run) {
                numbers.push_back(bulk.Reserve());
            }
            const std::string id = "o" + std::to_string(i);
            if (i % 2 == 0) {
                const int32_t other = listed.Reserve();
                WritePacked(output, listed, other, id);
                expected[other] = id;
            } else {
                const int32_t other = output.ReserveObject();
                output.BeginObject(other);
                output.Text() += "<</Id /" + id + ">>";
                output.EndObject();
                expected[other] = id;
            }
        }
        EXPECT_EQ(bulk.Count(), static_cast<int64_t>(numbers.size()));
        // From the last: each block waits for its first object, then goes
        // into several streams, some of its objects being large.
        for (size_t i = numbers.size(); i-- > 0;) {
            const std::string id = "b" + std::to_string(i);
            WritePacked(output, bulk, numbers[i], id, i % 5 == 0 ? 1500 : 0);
            expected[numbers[i]] = id;
        }
        const int32_t list = output.ReserveObject();
        output.BeginObject(list);
        output.Text() += "<</Id /refs /K [";
        bulk.AppendReferences();
        output.Append("]>>");
        output.EndObject();
        expected[list] = "refs";
        for (const int32_t number : numbers) {
            references += std::to_string(number) + " 0 R ";
        }
    });
    EXPECT_TRUE(read.finished);
    EXPECT_EQ(read.problems, "");
    EXPECT_EQ(read.tableProblems, "");
    EXPECT_EQ(read.ids, expected);
    EXPECT_EQ(WrittenReferences(read.bytes), references);
    EXPECT_EQ(read.freeEntries, 1);
}

TEST(PdfOutput, AnUnlistedObjectReservedButNeverWrittenFailsTheDocumentAndIsAFreeEntry) {
    const ReadBack read = WriteDocument([](PdfOutput& output) {
        ObjectSeries listed(output);
        UnlistedSeries bulk(output);
        const int32_t written = bulk.Reserve();
        bulk.Reserve();
        WritePacked(output, listed, listed.Reserve(), "listed");
        WritePacked(output, bulk, written, "written");
    });
    EXPECT_FALSE(read.finished);
    EXPECT_EQ(read.freeEntries, 2);
    EXPECT_EQ(read.tableProblems, "");
    EXPECT_THAT(read.ids, ::testing::SizeIs(2));
}

}  // namespace
}  // namespace lw::test
