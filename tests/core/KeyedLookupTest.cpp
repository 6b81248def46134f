#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "core/KeyedLookup.h"
#include "engine/Exceptions.h"

namespace {

using game::IKeyed;
using game::KeyedLookup;

struct Record : IKeyed<std::string> {
    Record(std::string id, int value) : id(std::move(id)), value(value) {}
    [[nodiscard]] std::string get_Key() const override { return id; }
    std::string id;
    int value;
};

TEST(KeyedLookup, AnswersNullUntilFilledFromANonEmptyArray) {
    KeyedLookup<std::string, Record> lookup;
    EXPECT_EQ(lookup.Get("a"), nullptr);
    lookup.Init({});
    EXPECT_EQ(lookup.Get("a"), nullptr);
    EXPECT_FALSE(lookup.get_IsFilled());
}

TEST(KeyedLookup, FindsEveryItemByItsOwnKey) {
    Record a("a", 1), b("b", 2), c("c", 3);
    const std::vector<Record*> items{&a, &b, &c};
    KeyedLookup<std::string, Record> lookup;
    lookup.Init(items);
    const struct {
        const char* key;
        Record* expected;
    } cases[] = {{"a", &a}, {"b", &b}, {"c", &c}, {"A", nullptr}, {"", nullptr}, {"d", nullptr}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.key);
        EXPECT_EQ(lookup.Get(test.key), test.expected);
    }
}

TEST(KeyedLookup, KeepsTheFirstOfTwoItemsWithOneKeyAndReportsTheSecond) {
    Record first("gun", 1), second("gun", 2);
    const std::vector<Record*> items{&first, &second};
    LogCapture log;
    KeyedLookup<std::string, Record> lookup;
    lookup.Init(items);
    EXPECT_EQ(lookup.Get("gun"), &first);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'gun'")) << log.Dump();
}

TEST(KeyedLookup, ANullItemThrows) {
    Record a("a", 1);
    const std::vector<Record*> items{&a, nullptr};
    KeyedLookup<std::string, Record> lookup;
    EXPECT_THROW(lookup.Init(items), engine::NullReferenceException);
    EXPECT_EQ(lookup.Get("a"), nullptr);
}

TEST(KeyedLookup, ASecondFillIsReportedAndReplacesTheFirst) {
    Record a("a", 1), b("b", 2);
    KeyedLookup<std::string, Record> lookup;
    lookup.Init(std::vector<Record*>{&a});
    LogCapture log;
    lookup.Init(std::vector<Record*>{&b});
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Assertion failed")) << log.Dump();
    EXPECT_EQ(lookup.Get("a"), nullptr);
    EXPECT_EQ(lookup.Get("b"), &b);
}

}  // namespace
