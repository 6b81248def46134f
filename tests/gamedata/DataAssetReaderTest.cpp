/*
 * Pins down the XML format of data records as DataAssetReader loads, writes, validates and
 * describes it in a schema. Most tests build a document around the class Sample with Document or
 * OneRecord, load it with Load, and compare the fields with either the document's values or the
 * constructor's. The fixture captures the log, because many faults are reported there while
 * loading goes on. Other tests write records and read them back, or check that validation, schema
 * and reader agree on what is valid. The reader's left-out categories are static, so the fixture
 * clears them after each test.
 */
#include "gamedata/DataAssetReader.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <functional>
#include <pugixml.hpp>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "common/LogCapture.h"
#include "common/TempDataFolder.h"
#include "engine/Exceptions.h"
#include "engine/TextAsset.h"
#include "gamedata/SampleRecords.h"
#include "storage/DateTime.h"

namespace {

using game::DataAssetReader;
using game::RecordList;
using sample_records::Inner;
using sample_records::Sample;
using sample_records::Shade;

// Root element of the test documents and at the same time the registered name of Sample. The
// schema test and the refused-write test expect it in their output too.
const char* kClass = "SampleRecords.Sample";

std::string Document(std::string_view records) {
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n<") + kClass + ">" +
           std::string(records) + "</" + kClass + ">";
}

std::string OneRecord(std::string_view fields) { return Document("<Record>" + std::string(fields) + "</Record>"); }

// Keeps the length and order of the input. A record of another class becomes a null element and is
// not dropped, so a size check alone does not prove the class.
std::vector<std::shared_ptr<Sample>> Samples(const RecordList& records) {
    std::vector<std::shared_ptr<Sample>> samples;
    for (const auto& record : records) samples.push_back(std::dynamic_pointer_cast<Sample>(record));
    return samples;
}

// Reads a document that must have a header.
std::vector<std::shared_ptr<Sample>> Load(const std::string& document) {
    std::optional<RecordList> records = DataAssetReader::LoadText(document, "Samples.xml");
    // This check does not end the test, so a refused document goes on as an empty vector. Callers
    // therefore assert the size before they index.
    EXPECT_TRUE(records.has_value());
    return records ? Samples(*records) : std::vector<std::shared_ptr<Sample>>{};
}

// Opens in binary mode so that line ends arrive as they were written. The carriage return test
// looks for raw '\r' bytes and would prove nothing if the stream translated them.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DataAssetReaderTest : public ::testing::Test {
protected:
    // The left-out categories belong to the reader and not to the fixture, so they would carry
    // over into later tests. Resetting them here also covers a test that a failed ASSERT ends
    // early.
    void TearDown() override { DataAssetReader::set_LeftOutCategories({}); }
    // Captures from before the test body until after it. Tests with a table of cases clear it in
    // each round, so that a message from one case cannot satisfy the next.
    LogCapture log;
};

TEST_F(DataAssetReaderTest, FieldTextsConvertByTheFieldType) {
    struct Case {
        const char* name;
        const char* fields;
        std::function<void(const Sample&)> check;
    };
    // Bad text ends in different ways. A number that does not parse or fit keeps the constructor's
    // value, such as 7 for number or 0.5 for ratio, but an empty element reads as 0. An unknown
    // enum name, a bad vector component and a colour byte such as 300 read as 0. Enum names in a
    // list are combined: Blue is 4, and "Red, Blue" gives 5. Components beyond those a type has
    // are ignored, so "2 3 9" fills a Vector2 with 2 and 3.
    const Case cases[] = {
        {"string", "<text>hello</text>", [](const Sample& s) { EXPECT_EQ(s.text, "hello"); }},
        {"escaped string", "<text>&lt;a&amp;b&gt;</text>", [](const Sample& s) { EXPECT_EQ(s.text, "<a&b>"); }},
        {"enum by name", "<shade>Blue</shade>", [](const Sample& s) { EXPECT_EQ(s.shade, Shade::Blue); }},
        {"enum in another case", "<shade>bLUE</shade>", [](const Sample& s) { EXPECT_EQ(s.shade, Shade::Blue); }},
        {"enum by number", "<shade>4</shade>", [](const Sample& s) { EXPECT_EQ(s.shade, Shade::Blue); }},
        {"enum names combined", "<shade>Red, Blue</shade>",
         [](const Sample& s) { EXPECT_EQ(static_cast<int>(s.shade), 5); }},
        {"unknown enum name gives zero", "<shade>Purple</shade>", [](const Sample& s) { EXPECT_EQ(s.shade, Shade::None); }},
        {"text key", "<key>menu.title</key>",
         [](const Sample& s) {
             // The element's text becomes the key itself, and the flag stays unset.
             EXPECT_EQ(s.key.get_Key(), std::optional<std::string>("menu.title"));
             EXPECT_FALSE(s.key.get_Flag());
         }},
        {"vector of three", "<position>1.5, -2 3</position>",
         [](const Sample& s) { EXPECT_EQ(s.position, engine::Vector3(1.5f, -2, 3)); }},
        {"vector of two leaves z at 0", "<position>4,5</position>",
         [](const Sample& s) { EXPECT_EQ(s.position, engine::Vector3(4, 5, 0)); }},
        {"bad vector component stays 0", "<position>1,x,3</position>",
         [](const Sample& s) { EXPECT_EQ(s.position, engine::Vector3(1, 0, 3)); }},
        {"vector2", "<size>2 3 9</size>", [](const Sample& s) { EXPECT_EQ(s.size, engine::Vector2(2, 3)); }},
        {"colour", "<colour>0.5,0.25,1,1</colour>",
         [](const Sample& s) { EXPECT_EQ(s.colour, engine::Color(0.5f, 0.25f, 1, 1)); }},
        {"rect", "<area>1,2,30,40</area>", [](const Sample& s) { EXPECT_EQ(s.area, engine::Rect(1, 2, 30, 40)); }},
        {"colour32", "<tint>255,128,0,300</tint>",
         [](const Sample& s) { EXPECT_EQ(s.tint, engine::Color32(255, 128, 0, 0)); }},
        {"bool in upper case", "<flag>TRUE</flag>", [](const Sample& s) { EXPECT_TRUE(s.flag); }},
        {"bool that is not true", "<flag>yes</flag>", [](const Sample& s) { EXPECT_FALSE(s.flag); }},
        {"integer", "<number> +42 </number>", [](const Sample& s) { EXPECT_EQ(s.number, 42); }},
        {"negative integer", "<number>-17</number>", [](const Sample& s) { EXPECT_EQ(s.number, -17); }},
        {"integer that is not a number keeps its default", "<number>4x2</number>",
         [](const Sample& s) { EXPECT_EQ(s.number, 7); }},
        {"integer out of range keeps its default", "<number>2147483648</number>",
         [](const Sample& s) { EXPECT_EQ(s.number, 7); }},
        {"byte out of range", "<smallCount>300</smallCount>", [](const Sample& s) { EXPECT_EQ(s.smallCount, 0); }},
        {"64-bit integer", "<big>-9223372036854775808</big>",
         [](const Sample& s) { EXPECT_EQ(s.big, std::numeric_limits<std::int64_t>::min()); }},
        {"float", "<ratio>1.5</ratio>", [](const Sample& s) { EXPECT_EQ(s.ratio, 1.5f); }},
        {"float with exponent", "<ratio>2.5E-3</ratio>", [](const Sample& s) { EXPECT_EQ(s.ratio, 2.5e-3f); }},
        {"float that is not a number keeps its default", "<ratio>1,5</ratio>",
         [](const Sample& s) { EXPECT_EQ(s.ratio, 0.5f); }},
        {"float NaN keeps its default", "<ratio>NaN</ratio>", [](const Sample& s) { EXPECT_EQ(s.ratio, 0.5f); }},
        {"float infinity keeps its default", "<ratio> inf </ratio>", [](const Sample& s) { EXPECT_EQ(s.ratio, 0.5f); }},
        {"float too large keeps its default", "<ratio>1e39</ratio>", [](const Sample& s) { EXPECT_EQ(s.ratio, 0.5f); }},
        {"double infinity keeps its default", "<precise>-Infinity</precise>",
         [](const Sample& s) { EXPECT_EQ(s.precise, 0.25); }},
        {"NaN vector component stays 0", "<position>nan,2,3</position>",
         [](const Sample& s) { EXPECT_EQ(s.position, engine::Vector3(0, 2, 3)); }},
        {"double", "<precise>0.1</precise>", [](const Sample& s) { EXPECT_EQ(s.precise, 0.1); }},
        {"date", "<when>2024-03-05T07:08:09Z</when>",
         [](const Sample& s) { EXPECT_EQ(s.when, game::DateTime::FromCivil(2024, 3, 5, 7, 8, 9, game::DateTimeKind::Utc)); }},
        {"date that does not parse", "<when>tomorrow</when>", [](const Sample& s) { EXPECT_EQ(s.when, game::DateTime()); }},
        {"nested object is reset then filled", "<inner><count>3</count><offset>1,2,3</offset></inner>",
         [](const Sample& s) {
             EXPECT_EQ(s.inner.count, 3);
             EXPECT_EQ(s.inner.offset, engine::Vector3(1, 2, 3));
             // The element does not mention label, and the result is Inner's own default, not the
             // "from sample" that Sample's constructor puts there. So the nested object is
             // replaced by a fresh one before its fields are read.
             EXPECT_EQ(s.inner.label, "inner");
         }},
        {"unknown field's children are the record's fields", "<unknown><number>5</number><text>t</text></unknown>",
         [](const Sample& s) {
             // An element that matches no field is walked into, not skipped with its content. Its
             // children count as if they stood directly in the record.
             EXPECT_EQ(s.number, 5);
             EXPECT_EQ(s.text, "t");
         }},
        {"empty element sets empty text and zero", "<text></text><number></number>",
         [](const Sample& s) {
             // A start tag followed at once by its end tag is a value, the empty one. It
             // overwrites "ctor" and 7, unlike the self-closing form in the next case.
             EXPECT_EQ(s.text, "");
             EXPECT_EQ(s.number, 0);
         }},
        {"self-closing element leaves the field", "<text/><number />",
         [](const Sample& s) {
             // XML itself treats <text/> and <text></text> as the same, but this format does not:
             // the self-closing form leaves the field untouched. A parser that hides the
             // difference between the two could not replace the present reading.
             EXPECT_EQ(s.text, "ctor");
             EXPECT_EQ(s.number, 7);
         }},
        {"self-closing nested object leaves the field", "<inner/><number>8</number>",
         [](const Sample& s) {
             // The label "from sample" survives, so a self-closing element does not even reset the
             // nested object. Reading goes on with the next field.
             EXPECT_EQ(s.inner.label, "from sample");
             EXPECT_EQ(s.number, 8);
         }},
        {"second occurrence wins", "<number>1</number><number>2</number>", [](const Sample& s) { EXPECT_EQ(s.number, 2); }},
        {"white space only is empty", "<text> \n\t </text>", [](const Sample& s) { EXPECT_EQ(s.text, ""); }},
        {"spaces around text are kept", "<text>  a b  </text>", [](const Sample& s) { EXPECT_EQ(s.text, "  a b  "); }},
        {"CDATA is not a value", "<text><![CDATA[hidden]]></text>", [](const Sample& s) { EXPECT_EQ(s.text, ""); }},
        {"comments are skipped", "<text>one<!-- note -->two</text>", [](const Sample& s) { EXPECT_EQ(s.text, "two"); }},
        {"base-class field", "<baseName>derived</baseName>", [](const Sample& s) { EXPECT_EQ(s.baseName, "derived"); }},
        {"unmarked field is read", "<unmarked>u</unmarked>", [](const Sample& s) { EXPECT_EQ(s.unmarked, "u"); }},
        {"names are case-sensitive", "<Number>5</Number>", [](const Sample& s) { EXPECT_EQ(s.number, 7); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads a new record, so a field that the case does not set has its constructor
        // value and no trace of the case before.
        const auto samples = Load(OneRecord(c.fields));
        ASSERT_EQ(samples.size(), 1u);
        ASSERT_NE(samples[0], nullptr);
        c.check(*samples[0]);
    }
}

TEST_F(DataAssetReaderTest, UnreadableValuesAreLoggedNamingDocumentRecordAndField) {
    const struct {
        const char* fields;
        const char* field;  // the field named in the error; null: nothing logged
    } cases[] = {
        {"<number>eighty</number>", "number"},
        {"<ratio>1,5</ratio>", "ratio"},
        {"<shade>Purple</shade>", "shade"},
        {"<flag>yes</flag>", "flag"},
        {"<position>1,x,3</position>", "position"},
        {"<when>tomorrow</when>", "when"},
        {"<smallCount>300</smallCount>", "smallCount"},
        {"<ratio>nan</ratio>", "ratio"},
        {"<precise>+inf</precise>", "precise"},
        {"<number>42</number><flag>False</flag><shade>bLUE</shade><text>anything</text>", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        log.Clear();
        // A good record stands in front, so the bad one must be reported as record 2. This shows
        // that messages count records from 1 and name the one at fault, not just the first.
        const auto samples = Load(Document(std::string("<Record><number>1</number></Record><Record>") + c.fields +
                                           "</Record>"));
        ASSERT_EQ(samples.size(), 2u);  // the record is kept with the field at its default
        if (c.field == nullptr) {
            EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
            // Leaves before the message is put together below, because adding a null pointer to a
            // std::string is undefined.
            continue;
        }
        EXPECT_TRUE(log.Contains(engine::LogType::Error, std::string("Samples.xml: record 2 of SampleRecords.Sample, field '") +
                                                             c.field + "'"))
            << log.Dump();
    }
}

TEST_F(DataAssetReaderTest, TheLogLineSaysWhatTheUnreadableFieldHolds) {
    // The end of the message tells which fallback was used. Text that is no number keeps the
    // default, whereas an empty number, an unknown enum name and a bad vector component read as 0.
    const struct {
        const char* fields;
        const char* said;
    } cases[] = {
        {"<number>12x</number>", "field 'number': '12x' is not a valid int; the field keeps its default"},
        {"<ratio>inf</ratio>", "field 'ratio': 'inf' is not a valid float; the field keeps its default"},
        {"<number></number>", "field 'number': '' is not a valid int; the field reads as 0"},
        {"<shade>Purple</shade>", "names no member of SampleRecords.Shade; the field reads as 0"},
        {"<position>1,x,3</position>", "has a component that is not a number; such a component reads as 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        log.Clear();
        (void)Load(OneRecord(c.fields));
        EXPECT_TRUE(log.Contains(engine::LogType::Error, c.said)) << log.Dump();
    }
}

TEST_F(DataAssetReaderTest, DocumentsWithoutAHeaderGiveNothing) {
    struct Case {
        const char* name;
        std::string document;
    };
    // The last two roots are refused for their kind and not their spelling: a component class and
    // a class that is no engine object cannot be records.
    const Case cases[] = {
        {"unknown root", "<NoSuchClass><Record><text>x</text></Record></NoSuchClass>"},
        {"empty", ""},
        {"not XML", "just some words"},
        {"cut in the root's start tag", "<SampleRecords.Sam"},
        {"a component class", "<SampleRecords.Holder><Record/></SampleRecords.Holder>"},
        {"a class that is no engine object", "<SampleRecords.Inner><Record/></SampleRecords.Inner>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // Starts at a valid type on purpose. Only then does the null check after the load prove
        // that LoadText clears the output when it finds no header.
        const engine::TypeInfo* header = &engine::TypeRegistry::Get<Sample>();
        // The counter is static and goes on from test to test, so it is compared with its value
        // before the load. An unchanged count shows that no Sample was even constructed.
        const int before = Sample::created;
        EXPECT_FALSE(DataAssetReader::LoadText(c.document, "Broken.xml", {}, &header).has_value());
        EXPECT_EQ(header, nullptr);
        EXPECT_EQ(DataAssetReader::ReadHeader(c.document), nullptr);
        EXPECT_EQ(Sample::created, before);
        // A root that names no record class is a warning, while text that XML cannot hold, in the
        // next test, is an error.
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Broken.xml")) << log.Dump();
    }
}

// What validation reports as text a data document cannot hold, the load refuses
// whole: an error naming the document and the fault, and nothing read.
TEST_F(DataAssetReaderTest, DocumentsWithTextXmlCannotHoldGiveNothing) {
    struct Case {
        const char* name;
        std::string document;
        const char* said;
    };
    // Offsets count bytes from the start of the whole document, beginning at 0. In the first case
    // the declaration with its line feed takes 56 bytes, the root tag 22, <Record> 8, the number
    // element 18, <text> 6 and "caf" 3, which makes 113. The literal "a\x01" "b" is split because
    // a hex escape takes in each hex digit that follows, and b is one.
    const Case cases[] = {
        {"a Latin-1 byte", OneRecord("<number>1</number><text>caf\xE9</text>"),
         "the byte 0xE9 at line 2, offset 113 is not UTF-8"},
        {"a cut sequence at the end", OneRecord("<text>a</text>") + "\xE2\x82", "the byte 0xE2 at line 2"},
        {"a UTF-16 surrogate", OneRecord("<text>\xED\xA0\x80</text>"), "the byte 0xED"},
        {"a raw control character", OneRecord("<text>a\x01" "b</text>"), "the character U+0001"},
        {"a raw control character in a section the reader skips", OneRecord("<text><![CDATA[\x1B]]></text>"),
         "the character U+001B"},
        {"a character reference to a control character", Document("<Record/><Record><text>a&#1;b</text></Record>"),
         "record 2 of SampleRecords.Sample, field text: the value holds the character U+0001"},
        {"a reference in a nested field", OneRecord("<inner><label>&#xFFFF;</label></inner>"),
         "field inner.label: the value holds the character U+FFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // Validation and loading must refuse the same documents, so each case is put through both.
        EXPECT_FALSE(DataAssetReader::Validate(c.document, "Broken.xml").empty());
        const int before = Sample::created;
        EXPECT_FALSE(DataAssetReader::LoadText(c.document, "Broken.xml").has_value());
        // Holds even where the fault is in the second record and the first one is fine. The text
        // check therefore has to be finished for the whole document before the first record is
        // made.
        EXPECT_EQ(Sample::created, before);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, std::string("Broken.xml: "))) << log.Dump();
        EXPECT_TRUE(log.Contains(engine::LogType::Error, c.said)) << log.Dump();
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "; nothing is read.")) << log.Dump();
    }
    // Tabs, line breaks and every other character a document may hold read as usual.
    log.Clear();
    const auto samples = Load(OneRecord("<text>&#9;&#10;&#13;\t \xC2\x80 \xEF\xBF\xBD \xF4\x8F\xBF\xBF</text>"));
    ASSERT_EQ(samples.size(), 1u);
    // Character references and a raw tab end up as the same plain characters. The carriage return
    // survives here because it was written as a reference; a raw one would be turned into a line
    // feed.
    EXPECT_EQ(samples[0]->text, "\t\n\r\t \xC2\x80 \xEF\xBF\xBD \xF4\x8F\xBF\xBF");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(DataAssetReaderTest, RecordsComeInDocumentOrderAndEmptyRecordsKeepConstructorValues) {
    const engine::TypeInfo* header = nullptr;
    const std::optional<RecordList> records = DataAssetReader::LoadText(
        Document("<Record><text>first</text></Record>\n  <Record></Record><Record/><Record><text>last</text></Record>"),
        "Samples.xml", {}, &header);
    ASSERT_TRUE(records.has_value());
    // Compares addresses, not names: the registry hands out one TypeInfo per type, so the same
    // class means the same pointer.
    EXPECT_EQ(header, &engine::TypeRegistry::Get<Sample>());
    const auto samples = Samples(*records);
    ASSERT_EQ(samples.size(), 4u);
    EXPECT_EQ(samples[0]->text, "first");
    // Index 1 was written as a start and end tag and index 2 as a self-closing one. For records,
    // unlike for fields, both forms mean the same: a new object with its constructor values.
    for (int i : {1, 2}) {
        EXPECT_EQ(samples[i]->text, "ctor");
        EXPECT_EQ(samples[i]->number, 7);
        EXPECT_EQ(samples[i]->position, engine::Vector3(1, 1, 1));
    }
    EXPECT_EQ(samples[3]->text, "last");
    // A root without records is still a valid header, so the class is known although there is
    // nothing to load.
    EXPECT_EQ(DataAssetReader::ReadHeader(Document("")), header);
}

TEST_F(DataAssetReaderTest, ADocumentCutInItsThirdRecordKeepsTheFirstTwo) {
    const std::string full =
        Document("<Record><number>1</number></Record><Record><number>2</number></Record>"
                 "<Record><number>3</number><text>three</text></Record>");
    const std::size_t third = full.find("<Record><number>3");
    struct Case {
        const char* name;
        std::size_t length;
        std::size_t expected;
    };
    // Each length cuts the text at a chosen place: "<Record>" has 8 characters and "</number>" has
    // 9, and 5 characters into the end tags leaves "</Rec". The third record counts once its own
    // end tag is complete, so the last two cuts, which only damage the root's end tag, still give
    // three records.
    const Case cases[] = {
        {"after its start tag", third + 8, 2},
        {"inside a field's text", full.find(">3<") + 1, 2},
        {"after a field", full.find("</number><text>three") + 9, 2},
        {"inside its end tag", full.find("</Record></SampleRecords") + 5, 2},
        {"after its end tag", full.find("</SampleRecords"), 3},
        {"inside the root's end tag", full.size() - 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        const auto samples = Load(full.substr(0, c.length));
        ASSERT_EQ(samples.size(), c.expected);
        // The numbers 1, 2, 3 follow the document, so this checks which records were kept and
        // their order, not only how many.
        for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(samples[i]->number, static_cast<int>(i + 1));
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "Samples.xml")) << log.Dump();
        // A damaged document is logged in each case, but a record number can be expected only
        // where a record was lost.
        if (c.expected == 2) {
            EXPECT_TRUE(log.Contains(engine::LogType::Error, "record 3")) << log.Dump();
        }
    }
}

TEST_F(DataAssetReaderTest, AMismatchedEndTagDropsOnlyTheRecordItCuts) {
    // The number element of the second record is closed by </text>. That record is dropped whole,
    // not kept with the fields read so far, and the complete one before it stays.
    const auto samples = Load(Document("<Record><number>1</number></Record><Record><number>2</text></Record>"));
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0]->number, 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "record 2")) << log.Dump();
}

TEST_F(DataAssetReaderTest, PostLoadHookRunsOnceAfterEveryRecordExists) {
    const int before = Sample::created;
    const auto samples = Load(Document("<Record/><Record/><Record/>"));
    ASSERT_EQ(samples.size(), 3u);
    for (const auto& sample : samples) {
        EXPECT_EQ(sample->loadedCalls, 1);
        // The hook stores how many Samples had been made when it ran. The value before + 3 for all
        // three records means that no hook ran until the last record existed, so a hook may look
        // at its neighbours.
        EXPECT_EQ(sample->createdWhenLoaded, before + 3);
    }
}

TEST_F(DataAssetReaderTest, AfterLoadHookSeesTheDocumentsValues) {
    const auto samples = Load(Document("<Record><text>from document</text></Record><Record/>"));
    ASSERT_EQ(samples.size(), 2u);
    // The copy is made in a hook, and it has the document's text and not "ctor", so the hook runs
    // after the fields are filled. The empty second record shows that it also runs when no field
    // was read.
    EXPECT_EQ(samples[0]->copied, "from document");
    EXPECT_EQ(samples[1]->copied, "ctor");
}

TEST_F(DataAssetReaderTest, InitializeRecordsCallsEachRecordOnceAndSurvivesAFailingOne) {
    // A null list is accepted and does nothing.
    DataAssetReader::InitializeRecords(nullptr);
    // Stands for a record whose hook cannot finish. It has to be both a ScriptableObject, to fit
    // into the list, and an IDataRecordInit, to be called at all.
    struct Failing : public engine::ScriptableObject, public game::IDataRecordInit {
        void OnRecordLoaded() override { throw engine::InvalidOperationException("cannot complete"); }
    };
    auto first = std::make_shared<Sample>();
    auto second = std::make_shared<Sample>();
    // The failing record and the null stand between two good ones. Only if the loop goes on after
    // both does the second Sample get its call.
    RecordList records{first, std::make_shared<Failing>(), nullptr, second};
    DataAssetReader::InitializeRecords(&records);
    EXPECT_EQ(first->loadedCalls, 1);
    EXPECT_EQ(second->loadedCalls, 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "cannot complete")) << log.Dump();
}

TEST_F(DataAssetReaderTest, TheFactoryMakesEveryRecordAndAWrongObjectSkipsOnlyItsRecord) {
    int calls = 0;
    // Call 2 returns an object of another class and call 4 returns null; both must cost only their
    // own record. The counter is captured by reference, so it has to outlive the load that uses
    // the factory.
    const game::DataInstanceFactory factory = [&calls](const engine::TypeInfo& type) -> std::shared_ptr<engine::Object> {
        ++calls;
        if (calls == 2) return engine::ScriptableObject::CreateInstance<sample_records::Other>();
        if (calls == 4) return nullptr;
        // The unchecked cast holds because the documents here have Sample as root, so the type
        // passed in is Sample.
        auto sample = std::static_pointer_cast<Sample>(DataAssetReader::CreateInstance(type));
        sample->unmarked = "from factory";
        return sample;
    };
    const std::optional<RecordList> records = DataAssetReader::LoadText(
        Document("<Record><number>1</number></Record><Record><number>2</number></Record>"
                 "<Record><number>3</number></Record><Record/>"),
        "Samples.xml", factory);
    ASSERT_TRUE(records.has_value());
    const auto samples = Samples(*records);
    ASSERT_EQ(samples.size(), 2u);
    // The factory is asked once per record, including the two whose object is then rejected.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(samples[0]->number, 1);
    // Index 1 of the result is the third record of the document: the rejected second one leaves no
    // gap and no null.
    EXPECT_EQ(samples[1]->number, 3);
    EXPECT_EQ(samples[1]->unmarked, "from factory");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "record 2")) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "record 4")) << log.Dump();
}

TEST_F(DataAssetReaderTest, WrittenRecordsReadBackEqual) {
    TempDataFolder folder;
    // The values sit at the edges on purpose: the limits of the integer types, very small and very
    // large floats, outer spaces, and characters that XML must escape. A writer that rounds, trims
    // or narrows would change at least one of them.
    auto first = engine::ScriptableObject::CreateInstance<Sample>();
    first->baseName = "base & <more>";
    first->text = "  spaced text  ";
    first->number = -123456;
    first->ratio = 0.1f;
    first->flag = true;
    // 5 is a combination and not a single member, so the writer needs a form for it that the
    // reader turns back into 5.
    first->shade = static_cast<Shade>(5);
    first->key = game::TextKey(std::string("menu.play"));
    first->position = engine::Vector3(1e-8f, -3.4e38f, 16777216.0f);
    first->inner.count = 12;
    first->inner.label = "nested";
    first->inner.offset = engine::Vector3(0.3f, 0.7f, -1);
    // The sum is not the double nearest to 0.3, so it comes back equal only if the writer puts out
    // enough digits, up to 17 for a double.
    first->precise = 0.1 + 0.2;
    first->size = engine::Vector2(1.25f, -8);
    first->weights = engine::Vector4(1, 2, 3, 4);
    first->turn = engine::Quaternion(0.5f, 0.5f, 0.5f, 0.5f);
    first->colour = engine::Color(0.2f, 0.4f, 0.6f, 0.8f);
    first->area = engine::Rect(-1, 2.5f, 100, 50);
    first->tint = engine::Color32(1, 2, 254, 255);
    first->tiny = -128;
    first->shortValue = 32767;
    first->big = std::numeric_limits<std::int64_t>::max();
    first->smallCount = 255;
    first->mediumCount = 65535;
    first->largeCount = 4294967295u;
    first->hugeCount = std::numeric_limits<std::uint64_t>::max();
    first->when = game::DateTime::FromCivil(2031, 12, 31, 23, 59, 58, game::DateTimeKind::Utc);
    // The field carries no data mark, so this text must not reach the file. After reading, the
    // field has the constructor's "plain" again.
    first->unmarked = "not written";
    auto second = engine::ScriptableObject::CreateInstance<Sample>();
    second->text = "second";
    second->ratio = 123456.789f;
    second->precise = 1e300;

    const std::filesystem::path path = std::filesystem::path(folder.get_path()) / "Samples.xml";
    DataAssetReader::Write(std::vector<std::shared_ptr<Sample>>{first, second}, path);
    const std::string written = ReadFile(path);
    EXPECT_TRUE(written.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n")) << written;
    // Fixes the layout as well as the content: two spaces per level, and <when> as the first field
    // of a record, as in the schema's order.
    EXPECT_NE(written.find("\n  <Record>\n    <when>"), std::string::npos) << written;

    const std::optional<RecordList> records = DataAssetReader::LoadFile(path);
    ASSERT_TRUE(records.has_value());
    const auto samples = Samples(*records);
    ASSERT_EQ(samples.size(), 2u);
    const Sample& a = *samples[0];
    EXPECT_EQ(a.baseName, first->baseName);
    EXPECT_EQ(a.text, first->text);
    EXPECT_EQ(a.number, first->number);
    EXPECT_EQ(a.ratio, first->ratio);
    EXPECT_EQ(a.flag, first->flag);
    EXPECT_EQ(a.shade, first->shade);
    EXPECT_EQ(a.key, first->key);
    // Compared one component at a time, so the check is exact whatever the vector type's own
    // comparison allows.
    EXPECT_EQ(a.position.x, first->position.x);
    EXPECT_EQ(a.position.y, first->position.y);
    EXPECT_EQ(a.position.z, first->position.z);
    EXPECT_EQ(a.inner.count, first->inner.count);
    EXPECT_EQ(a.inner.label, first->inner.label);
    EXPECT_EQ(a.inner.offset, first->inner.offset);
    EXPECT_EQ(a.precise, first->precise);
    EXPECT_EQ(a.size, first->size);
    EXPECT_EQ(a.weights, first->weights);
    EXPECT_EQ(a.turn.w, first->turn.w);
    EXPECT_EQ(a.colour, first->colour);
    EXPECT_EQ(a.area, first->area);
    EXPECT_EQ(a.tint, first->tint);
    EXPECT_EQ(a.tiny, first->tiny);
    EXPECT_EQ(a.shortValue, first->shortValue);
    EXPECT_EQ(a.big, first->big);
    EXPECT_EQ(a.smallCount, first->smallCount);
    EXPECT_EQ(a.mediumCount, first->mediumCount);
    EXPECT_EQ(a.largeCount, first->largeCount);
    EXPECT_EQ(a.hugeCount, first->hugeCount);
    EXPECT_EQ(a.when, first->when);
    EXPECT_EQ(a.unmarked, "plain");
    EXPECT_EQ(samples[1]->text, "second");
    EXPECT_EQ(samples[1]->ratio, second->ratio);
    EXPECT_EQ(samples[1]->precise, second->precise);
    // A text key without a key has no text and reads back as the constructor's.
    EXPECT_EQ(samples[1]->key.get_Key(), std::nullopt);
}

TEST_F(DataAssetReaderTest, WritingANullRecordFails) {
    TempDataFolder folder;
    // A null in the list is refused with an exception when writing. It is not skipped, since the
    // file would then hold fewer records than the caller passed.
    const RecordList records{nullptr};
    EXPECT_THROW(DataAssetReader::WriteFile(engine::TypeRegistry::Get<Sample>(), records,
                                            std::filesystem::path(folder.get_path()) / "x.xml"),
                 engine::ArgumentNullException);
}

TEST_F(DataAssetReaderTest, CarriageReturnsAndOtherAllowedCharactersReadBackUnchanged) {
    TempDataFolder folder;
    auto written = engine::ScriptableObject::CreateInstance<Sample>();
    written->text = "first\r\nsecond\rthird\nfourth\tend";
    written->baseName = "edges \xC2\x80 \xEF\xBF\xBD \xF4\x8F\xBF\xBF \x7F.";
    written->key = game::TextKey(std::string("menu\rplay"));
    written->inner.label = "label\r\n";
    const std::filesystem::path path = std::filesystem::path(folder.get_path()) / "Samples.xml";
    DataAssetReader::Write(std::vector<std::shared_ptr<Sample>>{written}, path);
    const std::string document = ReadFile(path);
    // A raw carriage return would come back as a line feed.
    EXPECT_EQ(document.find('\r'), std::string::npos) << document;
    // An XML parser turns a raw "\r\n" and a lone '\r' into '\n'. The writer avoids this by
    // writing the carriage return as a reference and leaving the line feed raw, so "\r\n" becomes
    // "&#13;" followed by a line end.
    EXPECT_NE(document.find("first&#13;\nsecond&#13;third"), std::string::npos) << document;

    const auto samples = Load(document);
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0]->text, written->text);
    EXPECT_EQ(samples[0]->baseName, written->baseName);
    EXPECT_EQ(samples[0]->key.get_Key(), written->key.get_Key());
    EXPECT_EQ(samples[0]->inner.label, written->inner.label);
}

TEST_F(DataAssetReaderTest, TextsXmlCannotHoldAreRefusedNamingTheRecordAndField) {
    // Byte positions count from 0 within the value: in "caf\xE9" the bad byte is at 3, after three
    // good ones, and "ok " has the same length. The NUL case passes its length explicitly, because
    // a C string would end at the NUL and leave just "a".
    const struct {
        const char* name;
        std::string value;
        std::string field;
        const char* character;
    } cases[] = {
        {"start of heading", "a\x01" "b", "text", "U+0001"},
        {"NUL", std::string("a\0b", 3), "text", "U+0000"},
        {"escape in a text key", "\x1B[0m", "key", "U+001B"},
        {"vertical tab in a nested field", "\v", "inner.label", "U+000B"},
        {"U+FFFF", "ok \xEF\xBF\xBF", "text", "U+FFFF at byte 3"},
        {"Latin-1 byte", "caf\xE9", "text", "0xE9 at byte 3"},
        {"UTF-16 surrogate", "\xED\xA0\x80", "text", "0xED"},
        {"overlong form", "\xC0\xAF", "text", "0xC0"},
        {"cut short", "\xE2\x82", "text", "0xE2"},
    };
    TempDataFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The good record comes first so that the message has to say record 2, counted from 1.
        auto good = engine::ScriptableObject::CreateInstance<Sample>();
        auto bad = engine::ScriptableObject::CreateInstance<Sample>();
        // Exactly one field of the bad record gets the value, chosen by the name that the message
        // must also contain. A new case with another field name needs its own line here.
        if (c.field == "text") bad->text = c.value;
        if (c.field == "key") bad->key = game::TextKey(c.value);
        if (c.field == "inner.label") bad->inner.label = c.value;
        const std::filesystem::path path = std::filesystem::path(folder.get_path()) / "Refused.xml";
        std::string message;
        // Only an ArgumentException fills the message. If nothing is thrown it stays empty and the
        // checks below fail; an exception of another type fails the test itself.
        try {
            DataAssetReader::Write(std::vector<std::shared_ptr<Sample>>{good, bad}, path);
        } catch (const engine::ArgumentException& error) {
            message = error.what();
        }
        EXPECT_NE(message.find(std::string("record 2 of ") + kClass + ", field " + c.field + ": "), std::string::npos)
            << message;
        EXPECT_NE(message.find(c.character), std::string::npos) << message;
        // A refused write leaves no file at all, not even one holding the good first record. The
        // cases share one path, so a file left behind would also show up in the cases after it.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST_F(DataAssetReaderTest, SchemaListsTheMarkedFieldsByGroup) {
    pugi::xml_document schema;
    ASSERT_TRUE(schema.load_string(DataAssetReader::BuildSchema(engine::TypeRegistry::Get<Sample>()).c_str()));
    const pugi::xml_node root = schema.child("xs:schema");
    EXPECT_STREQ(root.attribute("xmlns:xs").value(), "http://www.w3.org/2001/XMLSchema");
    const pugi::xml_node element = root.child("xs:element");
    EXPECT_STREQ(element.attribute("name").value(), kClass);
    // In pugixml a missing child is an empty node whose attributes read as empty text. A schema
    // built differently therefore fails the comparisons below and does not crash this chain.
    const pugi::xml_node record = element.child("xs:complexType").child("xs:sequence").child("xs:element");
    EXPECT_STREQ(record.attribute("name").value(), "Record");
    EXPECT_STREQ(record.attribute("minOccurs").value(), "0");
    EXPECT_STREQ(record.attribute("maxOccurs").value(), "unbounded");
    std::vector<std::string> names;
    std::vector<std::string> types;
    for (pugi::xml_node field : record.child("xs:complexType").child("xs:all").children("xs:element")) {
        names.emplace_back(field.attribute("name").value());
        types.emplace_back(field.attribute("type").value());
    }
    // The fields are listed group by group: when and baseName come first because they are group 0,
    // although baseName belongs to the base class. Group 1 runs from text to inner, and group 2
    // from precise to the end.
    const std::vector<std::string> expectedNames = {
        "when",   "baseName", "text",  "number",    "ratio",  "flag",  "shade",  "key",
        "position", "inner",  "precise", "size",    "weights", "turn", "colour", "area",
        "tint",   "tiny",     "shortValue", "big",  "smallCount", "mediumCount", "largeCount", "hugeCount"};
    EXPECT_EQ(names, expectedNames);
    // An empty text means that the element has no type attribute, as with the nested object and
    // the vector types of group 2. "dateTime" has no xs prefix because it names the schema's own
    // type, checked below.
    const std::vector<std::string> expectedTypes = {
        "dateTime",    "xs:string", "xs:string", "xs:int", "xs:float", "xs:boolean", "xs:string", "xs:string",
        "xs:string",   "",          "xs:double", "",       "",         "",           "",          "",
        "",            "xs:byte",   "xs:short",  "xs:long", "xs:unsignedByte", "xs:unsignedShort", "xs:unsignedInt",
        "xs:unsignedLong"};
    EXPECT_EQ(types, expectedTypes);
    // Dates are the schema's own type, a string of the reader's date forms.
    const pugi::xml_node date = root.find_child_by_attribute("xs:simpleType", "name", "dateTime");
    const pugi::xml_node restriction = date.child("xs:restriction");
    EXPECT_STREQ(restriction.attribute("base").value(), "xs:string");
    EXPECT_STREQ(restriction.child("xs:pattern").attribute("value").value(), DataAssetReader::kDateSchemaPattern);
}

// AddSchemaFields appends one optional element per marked field of the groups
// asked for, in field order (own fields, then the base's), after what the
// particle already holds; nested objects and types without a schema type carry
// no type.
TEST_F(DataAssetReaderTest, AddSchemaFieldsAppendsTheMarkedFieldsOfTheGroupsAskedFor) {
    using Field = std::pair<std::string, std::string>;  // name, type ("-" for none)
    const struct {
        const char* name;
        const engine::TypeInfo& type;
        // Only says which groups to take, not in which order: with {2, 0} the fields still come in
        // field order. For Inner, groups 0 and 1 leave out count, which is in group 2.
        std::vector<int> groups;
        std::vector<Field> expected;
    } cases[] = {
        {"group 0 with a base field", engine::TypeRegistry::Get<Sample>(), {0},
         {{"when", "dateTime"}, {"baseName", "xs:string"}}},
        {"group 1", engine::TypeRegistry::Get<Sample>(), {1},
         {{"text", "xs:string"},
          {"number", "xs:int"},
          {"ratio", "xs:float"},
          {"flag", "xs:boolean"},
          {"shade", "xs:string"},
          {"key", "xs:string"},
          {"position", "xs:string"},
          {"inner", "-"}}},
        {"groups 2 and 0 in field order", engine::TypeRegistry::Get<Sample>(), {2, 0},
         {{"precise", "xs:double"},
          {"size", "-"},
          {"weights", "-"},
          {"turn", "-"},
          {"colour", "-"},
          {"area", "-"},
          {"tint", "-"},
          {"tiny", "xs:byte"},
          {"shortValue", "xs:short"},
          {"big", "xs:long"},
          {"smallCount", "xs:unsignedByte"},
          {"mediumCount", "xs:unsignedShort"},
          {"largeCount", "xs:unsignedInt"},
          {"hugeCount", "xs:unsignedLong"},
          {"when", "dateTime"},
          {"baseName", "xs:string"}}},
        {"a nested class", engine::TypeRegistry::Get<Inner>(), {0, 1},
         {{"label", "xs:string"}, {"offset", "xs:string"}}},
        {"no groups", engine::TypeRegistry::Get<Sample>(), {}, {}},
        {"a group no field has", engine::TypeRegistry::Get<Sample>(), {3}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pugi::xml_document document;
        pugi::xml_node particle = document.append_child("xs:all");
        // An element that is already there, to show that new ones are appended after it and that
        // it is not replaced.
        particle.append_child("xs:element").append_attribute("name") = "kept";
        DataAssetReader::AddSchemaFields(c.groups, particle, c.type);
        std::vector<Field> added;
        bool first = true;
        for (pugi::xml_node element : particle.children()) {
            if (first) {
                EXPECT_STREQ(element.attribute("name").value(), "kept");
                first = false;
                continue;
            }
            EXPECT_STREQ(element.name(), "xs:element");
            EXPECT_STREQ(element.attribute("minOccurs").value(), "0") << element.attribute("name").value();
            // Tests whether the attribute exists, not its text, so that an element without a type
            // shows as "-" and cannot be confused with one whose type is empty.
            const pugi::xml_attribute type = element.attribute("type");
            added.emplace_back(element.attribute("name").value(), type ? type.value() : "-");
        }
        EXPECT_EQ(added, c.expected);
    }
}

// The schema's date pattern takes exactly the date texts the reader reads: the
// data files' "yyyy-MM-dd HH:mm:ss" as well as the written form.
TEST_F(DataAssetReaderTest, TheSchemasDatePatternTakesTheDateTextsTheReaderReads) {
    // The schema's pattern is used here as a C++ regular expression, so it has to stay within
    // syntax that both understand.
    const std::regex pattern(DataAssetReader::kDateSchemaPattern);
    const struct {
        const char* text;
        // One flag for both checks, so parser and pattern cannot drift apart unnoticed. Offsets
        // reach up to 14 hours, so -14:00 is read and +15:00 is not; a date without a time, an
        // hour of 24 and a trailing space are refused as well.
        bool read;
    } cases[] = {
        {"2030-04-01 00:00:00", true},
        {"2036-12-31 23:59:59", true},
        {"2030-04-01T00:00:00", true},
        {"2024-01-01T00:00:00Z", true},
        {"2024-01-01T08:30:00.1234567", true},
        {"2024-01-01 08:30:00.5+02:00", true},
        {"2024-01-01T08:30:00-14:00", true},
        {"2030-04-01", false},
        {"2030-04-01 00:00", false},
        {"2030-4-1 00:00:00", false},
        {"2030-13-01 00:00:00", false},
        {"2030-04-01 24:00:00", false},
        {"2030-04-01 23:60:00", false},
        {"2030-04-01_00:00:00", false},
        {"2030-04-01 00:00:00.", false},
        {"2030-04-01 00:00:00+15:00", false},
        {"2030-04-01 00:00:00 ", false},
        {"soon", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(game::DateTime::TryParse(c.text).has_value(), c.read);
        // regex_match needs the whole text to fit, as a schema pattern does. A search would accept
        // the case with the trailing space.
        EXPECT_EQ(std::regex_match(c.text, pattern), c.read);
    }
}

TEST_F(DataAssetReaderTest, ValidationReportsEveryProblemWithRecordAndField) {
    struct Case {
        const char* name;
        std::string document;
        std::vector<std::string> expected;  // one substring per problem, in order
    };
    // Validation is stricter than loading: unmarked and repeated fields load, but are problems
    // here. "True" gives only a warning, since the reader takes it. Bytes that are not UTF-8 end
    // the check at the first one, so the bad baseName adds no second problem. Its offset is 56 for
    // the declaration line, 22 for the root tag, 8 for <Record>, 6 for <text> and 3 for "caf",
    // together 95.
    const Case cases[] = {
        {"valid", OneRecord("<text>a</text><number>1</number><inner><count>2</count></inner><when>2024-01-01T00:00:00Z</when>"), {}},
        {"unknown field", OneRecord("<nope>1</nope>"), {"Error: V.xml: record 1, field 'nope': not a data field"}},
        {"unmarked field", OneRecord("<unmarked>1</unmarked>"), {"record 1, field 'unmarked': not a data field"}},
        {"field twice", Document("<Record/><Record><number>1</number><number>2</number></Record>"),
         {"record 2, field 'number': occurs more than once"}},
        {"bad numbers", OneRecord("<number>x</number><ratio></ratio><smallCount>256</smallCount>"),
         {"field 'number': 'x' is not a valid int", "field 'ratio': '' is not a valid float",
          "field 'smallCount': '256' is not a valid unsignedByte"}},
        {"non-finite numbers", OneRecord("<ratio>NaN</ratio><precise>-inf</precise>"),
         {"field 'ratio': 'NaN' is not a valid float", "field 'precise': '-inf' is not a valid double"}},
        {"bool", OneRecord("<flag>yes</flag>"), {"Error: V.xml: record 1, field 'flag': 'yes' is not a boolean"}},
        {"bool in upper case", OneRecord("<flag>True</flag>"), {"Warning: V.xml: record 1, field 'flag'"}},
        {"enum", OneRecord("<shade>Purple</shade>"), {"field 'shade': 'Purple' names no member"}},
        {"vector", OneRecord("<position>1,2,3,4</position><size>1,q</size>"),
         {"field 'position': '1,2,3,4' has more than 3 components", "field 'size': '1,q' has a component"}},
        {"date", OneRecord("<when>soon</when>"), {"field 'when': 'soon' is not a valid dateTime"}},
        {"nested", OneRecord("<inner><count>x</count><other>1</other></inner>"),
         {"field 'inner.count': 'x' is not a valid int", "field 'inner.other': not a data field of SampleRecords.Inner"}},
        {"elements in a value", OneRecord("<text><b>1</b></text>"), {"field 'text': holds elements"}},
        {"not a record", Document("<Row/>"), {"record 1: element 'Row' is not a Record element"}},
        {"unknown root", "<Nothing/>", {"root element 'Nothing' names no registered record class"}},
        {"malformed", Document("<Record><text>a</Record>"), {"malformed XML"}},
        // What the writer refuses to write is a problem of the document too.
        {"a character reference to a control character", OneRecord("<text>a&#1;b</text>"),
         {"Error: V.xml: record 1, field 'text': the value holds the character U+0001 at byte 1, which an XML 1.0"}},
        {"a raw control character", OneRecord("<text>\x02</text><number>&#x1F;</number>"),
         {"field 'text': the value holds the character U+0002",
          "field 'number': the value holds the character U+001F"}},
        {"a reference to a non-character", OneRecord("<inner><label>&#xFFFF;</label></inner>"),
         {"field 'inner.label': the value holds the character U+FFFF"}},
        {"tab, line feed and carriage return", OneRecord("<text>&#9;&#10;&#13;\t</text>"), {}},
        {"bytes that are not UTF-8", OneRecord("<text>caf\xE9</text><baseName>\xC3\x28</baseName>"),
         {"Error: V.xml: the byte 0xE9 at line 2, offset 95 is not UTF-8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> problems = DataAssetReader::Validate(c.document, "V.xml");
        // The exact count matters as much as the texts: a fault must not cause a second message,
        // and the problems come in document order.
        ASSERT_EQ(problems.size(), c.expected.size()) << ::testing::PrintToString(problems);
        for (std::size_t i = 0; i < problems.size(); ++i)
            EXPECT_NE(problems[i].find(c.expected[i]), std::string::npos) << problems[i];
        // A warning is enough to throw: the case with "True" has no error and still ends in a
        // FormatException.
        if (c.expected.empty())
            EXPECT_NO_THROW(DataAssetReader::ValidateOrThrow(c.document, "V.xml"));
        else
            EXPECT_THROW(DataAssetReader::ValidateOrThrow(c.document, "V.xml"), engine::FormatException);
    }
}

TEST_F(DataAssetReaderTest, LeftOutCategoriesAreNotRead) {
    // The nested <precise> is there to catch a reader that skips only the <inner> tag. Children of
    // an unknown element count as fields of the record, so the 3 would then replace the record's
    // own 2.
    const std::string document =
        OneRecord("<baseName>b</baseName><text>t</text><precise>2</precise><unmarked>u</unmarked>"
                  "<inner><count>1</count><precise>3</precise></inner>");
    struct Case {
        std::vector<int> leftOut;
        bool category0, category1, category2;
    };
    const Case cases[] = {
        {{}, true, true, true},
        {{2}, true, true, false},
        {{0, 1}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.leftOut));
        // Replaces the whole list and does not add to it, so each case starts from its own
        // categories alone.
        DataAssetReader::set_LeftOutCategories(c.leftOut);
        EXPECT_EQ(DataAssetReader::get_LeftOutCategories(), c.leftOut);
        const auto samples = Load(document);
        ASSERT_EQ(samples.size(), 1u);
        EXPECT_EQ(samples[0]->baseName == "b", c.category0);
        EXPECT_EQ(samples[0]->text == "t", c.category1);
        // Marks count inside nested objects too: the nested count is category 2.
        EXPECT_EQ(samples[0]->inner.count == 1, c.category1 && c.category2);
        // A nested object left out is skipped whole: its <precise> never reaches the record.
        EXPECT_EQ(samples[0]->precise == 2.0, c.category2);
        EXPECT_EQ(samples[0]->unmarked, "u");  // unmarked fields are always read
    }
}

TEST_F(DataAssetReaderTest, NumbersReadTheSameUnderACommaDecimalLocale) {
    // With a null pointer setlocale changes nothing and only returns the current name.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copies the name at once, because the string that setlocale returns may be overwritten by the
    // next call.
    const std::string saved = previous != nullptr ? previous : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    // A locale-dependent parser would stop at the point in "1.5" here. In a vector the comma
    // separates components, so it can never be read as a decimal sign.
    const auto samples = Load(OneRecord("<ratio>1.5</ratio><precise>2.25</precise><position>0.5,1.5,2</position>"));
    auto written = engine::ScriptableObject::CreateInstance<Sample>();
    written->ratio = 0.75f;
    const std::string text = DataAssetReader::WriteText(engine::TypeRegistry::Get<Sample>(), RecordList{written});
    // Restores the locale before the first assertion. A failed ASSERT leaves the function, and the
    // comma locale would then stay on for later tests.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0]->ratio, 1.5f);
    EXPECT_EQ(samples[0]->precise, 2.25);
    EXPECT_EQ(samples[0]->position, engine::Vector3(0.5f, 1.5f, 2));
    EXPECT_NE(text.find("<ratio>0.75</ratio>"), std::string::npos) << text;
}

TEST_F(DataAssetReaderTest, FilesAndTextAssetsLoadLikeText) {
    TempDataFolder folder;
    const std::filesystem::path path = std::filesystem::path(folder.get_path()) / "Samples.xml";
    const std::string document = OneRecord("<text>from bytes</text>");
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // header is read from it.
    std::ofstream(path, std::ios::binary) << document;
    EXPECT_EQ(DataAssetReader::ReadHeaderFromFile(path), &engine::TypeRegistry::Get<Sample>());
    // An empty path gives no header and does not throw.
    EXPECT_EQ(DataAssetReader::ReadHeaderFromFile(""), nullptr);
    // Both value() and at(0) throw when there is nothing to return, so a failed load shows up as a
    // failed test and not as undefined behaviour.
    EXPECT_EQ(Samples(DataAssetReader::LoadFile(path).value()).at(0)->text, "from bytes");
    EXPECT_FALSE(DataAssetReader::LoadFile(path.parent_path() / "missing.xml").has_value());

    // The asset's text begins with a UTF-8 byte order mark, which the reader has to pass over
    // before it looks for the root element.
    const engine::TextAsset asset("Samples", "\xEF\xBB\xBF" + document);
    EXPECT_EQ(DataAssetReader::ReadHeaderFromTextAsset(asset), &engine::TypeRegistry::Get<Sample>());
    const std::optional<RecordList> records = DataAssetReader::LoadTextAsset(asset);
    ASSERT_TRUE(records.has_value());
    EXPECT_EQ(Samples(*records).at(0)->text, "from bytes");
}

TEST_F(DataAssetReaderTest, FieldLookupFindsOwnFieldsBeforeBaseFields) {
    const engine::TypeInfo& type = engine::TypeRegistry::Get<Sample>();
    ASSERT_NE(DataAssetReader::FindField(type, "baseName"), nullptr);
    // The lookup starts at Sample but reports the class that declares the field, here the base.
    EXPECT_EQ(DataAssetReader::FindField(type, "baseName")->get_Owner(),
              &engine::TypeRegistry::Get<sample_records::BaseSample>());
    EXPECT_EQ(DataAssetReader::FindField(type, "missing"), nullptr);
    EXPECT_TRUE(DataAssetReader::IsNestedObjectType(DataAssetReader::FindField(type, "inner")->get_Type()));
    // Some of these types are objects with parts of their own, such as the vector, but each is
    // written as one piece of text. Treating one as nested would make the reader expect child
    // elements.
    for (const char* simple : {"key", "when", "position", "text", "shade"})
        EXPECT_FALSE(DataAssetReader::IsNestedObjectType(DataAssetReader::FindField(type, simple)->get_Type())) << simple;

    Sample sample;
    DataAssetReader::SetFieldFromText(&sample, type, "number", "31");
    // An unknown field name is ignored: it does not throw, and the value set on the line before
    // stays 31.
    DataAssetReader::SetFieldFromText(&sample, type, "nothing", "31");
    EXPECT_EQ(sample.number, 31);
}

}  // namespace
