/*
 * Checks how DataAssetReader loads, writes and validates record fields that are lists of nested
 * objects, of texts and of numbers. ListSample is entered in the type registry during static
 * initialisation, so the reader can find it by the name of the root element. Document wraps field
 * XML into a one-record document, ReadOne loads that and gives back the typed record, and the
 * tests compare the record's lists with what the XML held.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DataMemberCategoryAttribute.h"
#include "common/LogCapture.h"
#include "engine/ScriptableObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/DataAssetReader.h"
#include "gamedata/SampleRecords.h"

namespace {

using game::DataAssetReader;
using sample_records::Inner;

// A record with lists of records, of texts and of numbers, and a field after them.
class ListSample : public engine::ScriptableObject {
public:
    std::vector<Inner> parts;
    std::vector<std::string> names;
    // Starts non-empty so that a test can tell a list left alone, still {7}, from one that an
    // empty element has cleared.
    std::vector<std::int32_t> counts{7};
    std::string after;
};

// Runs before main, so the class is known when the first test loads a document. The name given
// here has to stay equal to the root element that Document writes.
[[maybe_unused]] const bool registered = [] {
    engine::TypeRegistry::Register<ListSample, engine::ScriptableObject>("SampleRecords.ListSample")
        .Field("parts", &ListSample::parts).With<game::DataMemberCategory1Attribute>()
        .Field("names", &ListSample::names).With<game::DataMemberCategory1Attribute>()
        .Field("counts", &ListSample::counts).With<game::DataMemberCategory1Attribute>()
        .Field("after", &ListSample::after).With<game::DataMemberCategory1Attribute>();
    return true;
}();

std::string Document(std::string_view fields) {
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SampleRecords.ListSample><Record>") +
           std::string(fields) + "</Record></SampleRecords.ListSample>";
}

// Gives null for a refused document, for a record count other than one and for a record of another
// class, so callers assert on the pointer before they use it.
std::shared_ptr<ListSample> ReadOne(const std::string& document) {
    std::optional<game::RecordList> records = DataAssetReader::LoadText(document, "Lists.xml");
    if (!records || records->size() != 1) return nullptr;
    return std::dynamic_pointer_cast<ListSample>(records->front());
}

TEST(DataAssetListTest, EachChildElementOfAListIsOneItem) {
    LogCapture log;
    const auto sample = ReadOne(Document(
        "<parts><Inner><count>2</count><label>a</label></Inner>"
        "<Inner/>"
        "<Part><label>c</label><offset>1,2,3</offset></Part></parts>"
        "<names><Item>x</Item><Item></Item><Item>z</Item></names>"
        "<counts><Item>1</Item><Item>oops</Item><Item> 3 </Item></counts>"
        "<after>kept</after>"));
    ASSERT_NE(sample, nullptr);
    ASSERT_EQ(sample->parts.size(), 3u);
    EXPECT_EQ(sample->parts[0].count, 2);
    EXPECT_EQ(sample->parts[0].label, "a");
    EXPECT_EQ(sample->parts[1].label, "inner");  // an empty item keeps the defaults
    EXPECT_EQ(sample->parts[2].label, "c");      // whatever the item element's name
    EXPECT_EQ(sample->parts[2].offset, engine::Vector3(1, 2, 3));
    EXPECT_EQ(sample->names, (std::vector<std::string>{"x", "", "z"}));
    // An unreadable item still takes its place, here as 0 at index 1, so the items after it keep
    // their positions. White space around a number is accepted.
    EXPECT_EQ(sample->counts, (std::vector<std::int32_t>{1, 0, 3}));
    EXPECT_EQ(sample->after, "kept");  // the fields after the lists still read
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "oops"));
}

TEST(DataAssetListTest, AnEmptyListElementEmptiesTheListAndAnAbsentOneKeepsTheDefault) {
    const auto empty = ReadOne(Document("<counts></counts><after>x</after>"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->counts.empty());
    const auto absent = ReadOne(Document("<after>x</after>"));
    ASSERT_NE(absent, nullptr);
    EXPECT_EQ(absent->counts, (std::vector<std::int32_t>{7}));
}

TEST(DataAssetListTest, WrittenListsReadBackEqual) {
    auto record = std::make_shared<ListSample>();
    record->parts = {Inner{4, "four", engine::Vector3(1, 0, 0)}, Inner{}};
    record->names = {"a", "", "b & c"};
    // Replaces the constructor's {7}. The writer has to put out an empty counts element for this,
    // because a document without the element would read back as {7}.
    record->counts = {};
    record->after = "end";
    const std::string text = DataAssetReader::WriteText(engine::TypeRegistry::Get<ListSample>(), {record});
    const auto back = ReadOne(text);
    ASSERT_NE(back, nullptr) << text;
    ASSERT_EQ(back->parts.size(), 2u);
    EXPECT_EQ(back->parts[0].count, 4);
    EXPECT_EQ(back->parts[0].label, "four");
    EXPECT_EQ(back->parts[0].offset, engine::Vector3(1, 0, 0));
    EXPECT_EQ(back->parts[1].label, "inner");
    EXPECT_EQ(back->names, record->names);
    EXPECT_TRUE(back->counts.empty());
    EXPECT_EQ(back->after, "end");
}

TEST(DataAssetListTest, ValidationChecksEveryItem) {
    EXPECT_TRUE(DataAssetReader::Validate(Document("<parts><Inner><count>1</count></Inner></parts>"
                                                   "<counts><Item>2</Item></counts>"),
                                          "L.xml")
                    .empty());
    // Positions in the messages count from 0: the empty first Inner is parts[0] and gives no
    // problem, so both faults of the second one are reported under parts[1], and 'q' is counts[1].
    const std::vector<std::string> problems = DataAssetReader::Validate(
        Document("<parts><Inner/><Inner><count>x</count><nope/></Inner></parts>"
                 "<counts><Item>1</Item><Item>q</Item></counts>"),
        "L.xml");
    ASSERT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("field 'parts[1].count': 'x' is not a valid int"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("field 'parts[1].nope': not a data field"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("field 'counts[1]': 'q' is not a valid int"), std::string::npos) << problems[2];
}

}  // namespace
