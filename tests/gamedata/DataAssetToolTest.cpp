/*
 * Runs the data asset command-line tool in-process and checks its exit code, its two output
 * streams and the files it writes. The tests hand an argument list to Tool, which returns a
 * Result, so no child process or console is involved. Documents live under Root() in the fixture's
 * temporary folder; that directory does not exist until Write or the test itself creates it. The
 * codes expected are 0 for success, 1 when a class, file or document fails, and 2 when the command
 * line is unusable.
 */
#include "gamedata/DataAssetTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/TempDataFolder.h"
#include "gamedata/DataAssetReader.h"
#include "gamedata/SampleRecords.h"

namespace {

using game::DataAssetTool;

// Tool fills this by position from a braced list, and out and err have the same type, so swapping
// the two fields would still compile while exchanging the streams.
struct Result {
    int code;
    std::string out;
    std::string err;
};

Result Tool(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = DataAssetTool::Run(arguments, out, err);
    return {code, out.str(), err.str()};
}

// Binary mode keeps line endings as they are on disk, which an exact comparison needs. A file that
// cannot be opened yields an empty string rather than a failure.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DataAssetToolTest : public ::testing::Test {
protected:
    // Creates missing parent folders first, because an ofstream does not. The stream is a
    // temporary, so it is flushed and closed at the end of its statement and the tool then sees
    // the complete file. Binary mode lets tests store exact bytes, even invalid UTF-8.
    std::filesystem::path Write(const std::string& relative, const std::string& contents) const {
        const std::filesystem::path path = Root() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }
    [[nodiscard]] std::filesystem::path Root() const { return std::filesystem::path(folder.get_path()) / "docs"; }

    TempDataFolder folder;
    LogCapture log;
};

TEST_F(DataAssetToolTest, ClassesListsCreatableDataAssetClassesOnly) {
    const Result result = Tool({"classes"});
    EXPECT_EQ(result.code, 0);
    // The trailing newline ties the match to the end of the name, so a longer name starting the
    // same way would not satisfy it. The negative checks below leave it out and therefore also
    // reject longer names.
    EXPECT_NE(result.out.find("SampleRecords.Sample\n"), std::string::npos);
    EXPECT_NE(result.out.find("SampleRecords.BaseSample\n"), std::string::npos);
    EXPECT_EQ(result.out.find("SampleRecords.Holder"), std::string::npos);
    EXPECT_EQ(result.out.find("SampleRecords.Inner"), std::string::npos);
    EXPECT_EQ(result.out.find("engine.ScriptableObject"), std::string::npos);
}

TEST_F(DataAssetToolTest, ADoubleDashBeforeTheCommandEndsTheOptions) {
    const Result classes = Tool({"--", "classes"});
    EXPECT_EQ(classes.code, 0) << classes.err;
    EXPECT_NE(classes.out.find("SampleRecords.Sample\n"), std::string::npos) << classes.out;

    // After it, an argument that starts with '-' names a file.
    const Result validate = Tool({"--", "validate", "--no-such.xml"});
    // Code 1 rather than 2 shows that the argument got past option parsing and was looked up as a
    // path.
    EXPECT_EQ(validate.code, 1) << validate.err;
    EXPECT_NE(validate.err.find("--no-such.xml: no such file or folder"), std::string::npos) << validate.err;
}

TEST_F(DataAssetToolTest, AValueGivenToHelpIsRefusedWithTheUsage) {
    const Result result = Tool({"--help=1"});
    EXPECT_EQ(result.code, 2);
    EXPECT_TRUE(result.err.starts_with("datatool: --help takes no value\n\nusage:")) << result.err;
    EXPECT_TRUE(result.out.empty()) << result.out;
}

TEST_F(DataAssetToolTest, EmptyWritesOneRecordOfConstructorValuesThatValidates) {
    std::filesystem::create_directories(Root());
    const std::filesystem::path path = Root() / "Empty.xml";
    ASSERT_EQ(Tool({"empty", "SampleRecords.Sample", path.string()}).code, 0);
    const std::optional<game::RecordList> records = game::DataAssetReader::LoadFile(path);
    ASSERT_TRUE(records.has_value());
    // The size must be settled before front(), which is undefined on an empty list. The sample
    // pointer below is borrowed from records and is valid only while that list lives.
    ASSERT_EQ(records->size(), 1u);
    const auto* sample = dynamic_cast<const sample_records::Sample*>(records->front().get());
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->text, "ctor");
    EXPECT_EQ(sample->inner.label, "from sample");
    const Result validation = Tool({"validate", path.string()});
    EXPECT_EQ(validation.code, 0) << validation.out;
}

TEST_F(DataAssetToolTest, SchemaWritesTheClassSchema) {
    std::filesystem::create_directories(Root());
    const std::filesystem::path path = Root() / "Sample.xsd";
    ASSERT_EQ(Tool({"schema", "SampleRecords.Sample", path.string()}).code, 0);
    EXPECT_EQ(ReadFile(path), game::DataAssetReader::BuildSchema(engine::TypeRegistry::Get<sample_records::Sample>()));
}

TEST_F(DataAssetToolTest, ValidateWalksFoldersAndFailsOnAnyProblem) {
    const std::string good = "<SampleRecords.Sample><Record><number>1</number></Record></SampleRecords.Sample>";
    const std::filesystem::path goodFile = Write("a/Good.xml", good);
    Write("a/b/Bad.xml", "<SampleRecords.Sample><Record><number>one</number></Record></SampleRecords.Sample>");
    // The summary expected for this folder is 2 documents, so the .txt file is not counted, while
    // Bad.xml one level further down is.
    Write("a/Notes.txt", "not a document");

    const Result all = Tool({"validate", (Root() / "a").string()});
    EXPECT_EQ(all.code, 1);
    EXPECT_NE(all.out.find("Bad.xml: record 1, field 'number': 'one' is not a valid int"), std::string::npos) << all.out;
    EXPECT_NE(all.out.find("2 documents, 1 problem"), std::string::npos) << all.out;

    const Result one = Tool({"validate", goodFile.string()});
    EXPECT_EQ(one.code, 0) << one.out;
    EXPECT_NE(one.out.find("1 document, 0 problems"), std::string::npos) << one.out;

    const Result missing = Tool({"validate", (Root() / "nowhere").string()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("no such file or folder"), std::string::npos);
}

TEST_F(DataAssetToolTest, ValidateReportsDocumentsTheWriterCouldNotWrite) {
    const std::string head = "<SampleRecords.Sample><Record><text>";
    const std::string tail = "</text></Record></SampleRecords.Sample>";
    // The head is 22 + 8 + 6 = 36 bytes and "caf" adds 3, so 39 bytes precede 0xE9, which gives
    // the zero-based offset 39 expected below.
    Write("Latin1.xml", head + "caf\xE9" + tail);
    // The file itself is plain ASCII; the control character appears only once the reference is
    // decoded. That is why this problem is reported by record and field, and the Latin1 one by
    // byte position.
    Write("Control.xml", head + "a&#1;b" + tail);
    const Result result = Tool({"validate", Root().string()});
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.out.find("Control.xml: record 1, field 'text': the value holds the character U+0001"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("Latin1.xml: the byte 0xE9 at line 1, offset 39 is not UTF-8"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("2 documents, 2 problems"), std::string::npos) << result.out;
}

TEST_F(DataAssetToolTest, DumpPrintsOneColumnPerFieldAndOneRowPerRecord) {
    const std::filesystem::path path =
        Write("Dump.xml",
              "<SampleRecords.Sample><Record><text>first</text><inner><count>3</count></inner></Record>"
              "<Record><text>line\nbreak</text></Record></SampleRecords.Sample>");
    const Result result = Tool({"dump", path.string()});
    ASSERT_EQ(result.code, 0) << result.err;
    std::vector<std::string> lines;
    std::istringstream in(result.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // One count line, one header, one line not examined here, and two rows. The line break in the
    // second record must be printed as a backslash and an n, or its row would split and make six.
    ASSERT_EQ(lines.size(), 5u) << result.out;
    EXPECT_EQ(lines[0], "SampleRecords.Sample: 2 records");
    // This also guarantees that " | text" is found in the header, so the column comparison at the
    // end cannot pass by both searches failing.
    EXPECT_TRUE(lines[1].starts_with("baseName | text ")) << lines[1];
    EXPECT_NE(lines[3].find("| first "), std::string::npos) << lines[3];
    // Only count is given in the document; label and offset show the values they hold when no
    // element sets them.
    EXPECT_NE(lines[3].find("{count=3; label=inner; offset=0,0,0}"), std::string::npos) << lines[3];
    EXPECT_NE(lines[4].find("| line\\nbreak"), std::string::npos) << lines[4];
    // Columns line up.
    EXPECT_EQ(lines[1].find(" | text"), lines[3].find(" | first"));
}

// In the malformed case the second record breaks off at the mismatched tag, leaving only the
// first. In the other case the single record is kept despite its bad number, and its text is still
// printed. Both therefore print "1 record" yet return 1.
TEST_F(DataAssetToolTest, DumpOfADocumentWithFaultsPrintsWhatWasReadAndFails) {
    const struct {
        const char* name;
        const char* records;
        const char* problem;
    } cases[] = {
        {"malformed", "<Record><text>first</text></Record><Record><text>cut</Record>", "malformed XML"},
        {"unreadable value", "<Record><text>first</text><number>12x</number></Record>",
         "field 'number': '12x' is not a valid int"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path =
            Write(std::string(c.name) + ".xml", std::string("<SampleRecords.Sample>") + c.records + "</SampleRecords.Sample>");
        const Result result = Tool({"dump", path.string()});
        EXPECT_EQ(result.code, 1);
        EXPECT_NE(result.out.find("SampleRecords.Sample: 1 record\n"), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("| first "), std::string::npos) << result.out;
        EXPECT_NE(result.err.find(c.problem), std::string::npos) << result.err;
    }
}

TEST_F(DataAssetToolTest, BadCommandLinesAndUnknownClassesFail) {
    struct Case {
        std::vector<std::string> arguments;
        int code;
    };
    // The cases with 2 have a missing or unknown command or too few arguments. Those with 1 are
    // well formed but name a class or file that cannot be used; Holder is also absent from the
    // classes listing.
    const Case cases[] = {
        {{}, 2},
        {{"frobnicate"}, 2},
        {{"empty", "SampleRecords.Sample"}, 2},
        {{"dump"}, 2},
        {{"empty", "NoSuchClass", "x.xml"}, 1},
        {{"schema", "SampleRecords.Holder", "x.xsd"}, 1},
        {{"dump", "/nonexistent/file.xml"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const Result result = Tool(c.arguments);
        EXPECT_EQ(result.code, c.code);
        EXPECT_FALSE(result.err.empty());
    }
}

}  // namespace
