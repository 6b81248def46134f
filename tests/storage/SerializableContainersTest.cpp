/*
 * Exercises the serializable containers through their text form, in which key=value fields are
 * joined by commas and nested records stand in parentheses. One Serialize method serves both
 * writing and reading, so a typical test fills an object, compares its text and reads that text
 * into a second object. Lists use positions as keys, maps their own keys and pairs two fixed ones,
 * while typed records come from a factory that is given the type name. Malformed input is tried
 * too, with checks on what the container holds afterwards.
 */
#include "storage/SerializableList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/SerializerLog.h"
#include "common/TempDataFolder.h"
#include "engine/Exceptions.h"
#include "storage/SerializableMap.h"
#include "storage/SerializablePair.h"
#include "storage/TypedRecord.h"
#include "storage/TypedRecordCollection.h"

using game::DateTime;
using game::DateTimeKind;
using namespace game::Ser;

namespace {

struct Point : SerializableObject {
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Not owned and not part of the text. While it is null, visits go unrecorded; once set, the
    // vector has to outlive the calls to Visit.
    std::vector<bool>* visits = nullptr;
    void OnVisit(bool flag) override {
        if (visits != nullptr) visits->push_back(flag);
    }
    void Serialize() override {
        SerializeInt("x", x, 0);
        SerializeInt("y", y, 0);
        SerializableObject::Serialize();
    }
};

struct Path : SerializableObject {
    SerializableList<Point> items;
    // Comes after the list in the text, so reading it back shows that the nested value ended where
    // it should.
    std::int32_t after = 0;
    void Serialize() override {
        SerializeObject("items", &items);
        SerializeInt("after", after, 0);
        SerializableObject::Serialize();
    }
};

std::vector<std::int32_t> Read(const std::string& text) {
    SerializableList<std::int32_t> list;
    list.ReadText(text);
    return list.get_Items();
}

}  // namespace

// Reading takes the number of fields as the number of elements and looks up the keys 0, 1 and so
// on. The order in the text therefore does not matter, while an absent key gives a zero element:
// "0=4,x=9" has two fields but no key 1 and reads as 4, 0.
TEST(SerializableList, ValueListsWriteIndexKeysAndReadByFieldCount) {
    struct Case {
        const char* text;
        std::vector<std::int32_t> expected;
    };
    const Case cases[] = {
        {"0=4,1=5", {4, 5}},
        {"", {}},
        {"0=4,x=9", {4, 0}},  // the second key looked up is 1, which is absent
        {"1=5,0=4", {4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, Read(c.text));
    }
    SerializableList<std::int32_t> list;
    list.get_Items() = {4, 5};
    EXPECT_EQ("0=4,1=5", list.WriteText(false));
    list.get_Items().clear();
    EXPECT_EQ("", list.WriteText(false));
}

TEST(SerializableList, EveryValueKindRoundTrips) {
    SerializableList<std::string> strings;
    // The comma and the parentheses are part of the format itself, and the empty string could be
    // lost, so these elements come back only if the written form protects them.
    strings.get_Items() = {"a,b", "", "(x)"};
    SerializableList<std::string> stringsBack;
    stringsBack.ReadText(strings.WriteText(false));
    EXPECT_EQ(strings.get_Items(), stringsBack.get_Items());

    SerializableList<DateTime> dates;
    dates.get_Items() = {DateTime(5, DateTimeKind::Utc), DateTime(77)};
    SerializableList<DateTime> datesBack;
    datesBack.ReadText(dates.WriteText(false));
    EXPECT_EQ(dates.get_Items(), datesBack.get_Items());

    SerializableList<float> floats;
    // Both numbers are exact in binary, so comparing for equality tests the text form and not
    // rounding.
    floats.get_Items() = {0.5f, -3.25f};
    SerializableList<float> floatsBack;
    floatsBack.ReadText(floats.WriteText(false));
    EXPECT_EQ(floats.get_Items(), floatsBack.get_Items());

    SerializableList<bool> bools;
    bools.get_Items() = {true, false};
    EXPECT_EQ("0=1,1=0", bools.WriteText(false));
}

TEST(SerializableList, RecordElementsNestInsideTheirRecord) {
    Path path;
    for (int i = 0; i < 2; ++i) {
        auto point = std::make_unique<Point>();
        point->x = i + 1;
        point->y = 10 * (i + 1);
        path.items.get_Items().push_back(std::move(point));
    }
    path.after = 3;
    std::string text = path.WriteText(false);
    // The parentheses keep the inner commas from ending the outer field, so the reader finds
    // after=3 behind the last closing one.
    EXPECT_EQ("items=(0=(x=1,y=10),1=(x=2,y=20)),after=3", text);

    Path back;
    back.ReadText(text);
    ASSERT_EQ(2u, back.items.get_Items().size());
    EXPECT_EQ(2, back.items.get_Items()[1]->x);
    EXPECT_EQ(20, back.items.get_Items()[1]->y);
    EXPECT_EQ(3, back.after);

    std::vector<bool> visits;
    // The pointer is not serialized, so each point that was read back has to be given it. Visiting
    // the outer record must then reach each element once: two points, two entries.
    for (auto& point : back.items.get_Items()) point->visits = &visits;
    back.Visit(true);
    EXPECT_EQ((std::vector<bool>{true, true}), visits);
}

TEST(SerializableList, BadElementTextLeavesTheListAsItWas) {
    Path path;
    path.items.get_Items().push_back(std::make_unique<Point>());
    path.items.get_Items()[0]->x = 8;
    // The first element is readable and only the second fails. A reader that filled the list as it
    // went would already have replaced the old point, so the elements must be complete before they
    // are taken over.
    EXPECT_THROW(path.ReadText("items=(0=(x=1),1=(x=zz))"), engine::FormatException);
    ASSERT_EQ(1u, path.items.get_Items().size());
    EXPECT_EQ(8, path.items.get_Items()[0]->x);
}

// An element without its parentheses is no record. Unlike a bad number inside a record, this does
// not throw: the element stays at its defaults, the next one is still read, and one warning is
// logged.
TEST(SerializableList, MalformedRecordElementIsResetAndLogged) {
    SerializerLog log;
    Path path;
    path.ReadText("items=(0=x=1,1=(x=2))");
    ASSERT_EQ(2u, path.items.get_Items().size());
    EXPECT_EQ(0, path.items.get_Items()[0]->x);
    EXPECT_EQ(2, path.items.get_Items()[1]->x);
    EXPECT_EQ(1, log.Warnings()) << log.Dump();
}

// Lists and maps have only a text form, so the binary calls throw instead of returning empty data.
// A list of doubles compiles, which means that its unsupported element type shows up only at run
// time, when text is written or read.
TEST(SerializableList, BinaryPassesAndUnsupportedKindsAreRefused) {
    SerializableList<std::int32_t> list;
    list.get_Items() = {1};
    EXPECT_THROW((void)list.WriteBytes(), engine::NotSupportedException);
    EXPECT_THROW(list.ReadBytes(std::vector<std::uint8_t>{}, true), engine::NotSupportedException);
    SerializableMap<std::int64_t> map;
    EXPECT_THROW((void)map.WriteBytes(), engine::NotSupportedException);

    SerializableList<double> doubles;
    doubles.get_Items() = {1.0};
    EXPECT_THROW((void)doubles.WriteText(false), engine::NotSupportedException);
    EXPECT_THROW(doubles.ReadText("0=1"), engine::NotSupportedException);
}

TEST(SerializableMap, EntriesKeepInsertionOrderAndReadBackUnderTheirKeys) {
    SerializableMap<std::int64_t> wallet;
    wallet.Set("gold", 10);
    wallet.Set("gems", 3);
    // Setting a key that exists changes its value where it stands, so gold stays ahead of gems.
    wallet.Set("gold", 12);
    std::string text = wallet.WriteText(false);
    EXPECT_EQ("gold=12,gems=3", text);

    SerializableMap<std::int64_t> back;
    // Reading replaces the content and does not merge with it, so this entry must be gone
    // afterwards.
    back.Set("stale", 1);
    back.ReadText(text);
    ASSERT_EQ(2u, back.get_Items().size());
    EXPECT_EQ("gold", back.get_Items()[0].first);
    EXPECT_EQ(12, *back.Find("gold"));
    EXPECT_EQ(3, *back.Find("gems"));
    EXPECT_EQ(nullptr, back.Find("stale"));
    EXPECT_TRUE(back.Remove("gold"));
    EXPECT_FALSE(back.Remove("gold"));
}

TEST(SerializableMap, FactoryPicksTheRecordClassFromTheTypeName) {
    struct Named : SerializableObject {
        std::string kind;
        std::int32_t x = 0;
        void Serialize() override {
            SerializeInt("x", x, 0);
            SerializableObject::Serialize();
        }
    };
    std::vector<std::string> asked;
    // The factory is asked once for each entry, with the text of its type field or an empty string
    // if there is none. It captures asked by reference, so that vector must live as long as the
    // map may call it.
    SerializableMap<SerializableObject> map([&](const std::string& name) {
        asked.push_back(name);
        auto record = std::make_unique<Named>();
        record->kind = name;
        return record;
    });
    map.ReadText("a=(type=bird,x=4),b=(x=5)");
    EXPECT_EQ((std::vector<std::string>{"bird", ""}), asked);
    ASSERT_EQ(2u, map.get_Items().size());
    // Find returns a pointer to the stored unique_ptr, hence the get() before the cast. The cast
    // gives null if the factory's class was not used.
    auto* first = dynamic_cast<Named*>(map.Find("a")->get());
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("bird", first->kind);
    EXPECT_EQ(4, first->x);
    EXPECT_EQ(5, dynamic_cast<Named*>(map.Find("b")->get())->x);
}

TEST(SerializablePair, WritesBothRecordsUnderTheirKeys) {
    SerializablePair<Point, Point> pair;
    // One side sets x and the other y, so mixing up the two records would change the text.
    pair.get_First().x = 1;
    pair.get_Second().y = 2;
    std::string text = pair.WriteText(false);
    EXPECT_EQ("first=(x=1,y=0),second=(x=0,y=2)", text);
    SerializablePair<Point, Point> back;
    back.ReadText(text);
    EXPECT_EQ(1, back.get_First().x);
    EXPECT_EQ(2, back.get_Second().y);
}

TEST(TypedRecordCollection, LoadsRecordsByNameFromAFile) {
    std::vector<std::string> made;
    // Two factories are at work: this one receives the record's type name, and the one passed to
    // Create makes the elements inside that record.
    TypedRecordFactory factory = [&](const std::string& name) -> std::unique_ptr<SerializableObject> {
        made.push_back(name);
        auto record = TypedRecord::Create([](const std::string&) { return std::make_unique<Point>(); });
        return record;
    };
    // This record is only written, never read into, so it needs no element factory.
    auto source = TypedRecord::Create(nullptr);
    source->set_Name("Alpha");
    auto point = std::make_unique<Point>();
    point->x = 6;
    source->get_Items().get_Items().push_back(std::move(point));
    TypedRecordCollection writer;
    writer.get_Items().get_Items().push_back(std::move(source));
    std::string text = writer.WriteText(false);
    EXPECT_EQ("items=(0=(type=Alpha,items=(0=(x=6,y=0))))", text);

    TempDataFolder folder;
    std::string path = (std::filesystem::path(folder.get_path()) / "records.txt").string();
    std::ofstream(path) << text;
    TypedRecordCollection collection(factory);
    ASSERT_TRUE(collection.LoadFile(path));
    EXPECT_EQ((std::vector<std::string>{"Alpha"}), made);
    TypedRecord* alpha = collection.FindByName("Alpha");
    ASSERT_NE(nullptr, alpha);
    ASSERT_EQ(1u, alpha->get_Items().get_Items().size());
    EXPECT_EQ(6, dynamic_cast<Point&>(*alpha->get_Items().get_Items()[0]).x);
    // Names are matched with their case.
    EXPECT_EQ(nullptr, collection.FindByName("alpha"));

    SerializerLog log;
    // A missing file and a text cut off inside a record both make LoadFile return false, and the
    // records loaded earlier stay available.
    EXPECT_FALSE(collection.LoadFile(path + ".missing"));
    std::ofstream(path) << "items=(0=(type=Beta";
    EXPECT_FALSE(collection.LoadFile(path));
    EXPECT_NE(nullptr, collection.FindByName("Alpha"));
}
