/*
 * Checks how a text-set record sorts its seven numbered texts into two lists and how it reads its
 * integer marker. The cases create a fresh record each time, write its fields by name and read the
 * result through the getters, so no case sees the values of another.
 */
#include "gamedata/TextSetDefinition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/RecordFields.h"

namespace {

using game::TextSetDefinition;

TEST(TextSetDefinition, TextListsHoldTheNonEmptyTextsOfTheirRangeInOrder) {
    struct Case {
        std::vector<std::string> texts;  // text1 ... text7
        std::vector<std::string> first, later;
    } cases[] = {
        {{"", "", "", "", "", "f", ""}, {}, {"f"}},
        {{"a", "b", "c", "d", "e", "f", "g"}, {"a", "b"}, {"d", "e", "f", "g"}},
        {{"", "b", "c", "", "e", "", "g"}, {"b"}, {"e", "g"}},
        {{"", "", "only third", "", "", "", ""}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.texts));
        auto record = engine::ScriptableObject::CreateInstance<TextSetDefinition>();
        // Field names count from 1 and the vector from 0, so index 5 writes text6.
        for (std::size_t i = 0; i < c.texts.size(); ++i)
            SetRecordField(*record, "text" + std::to_string(i + 1), c.texts[i]);
        EXPECT_EQ(record->GetFirstTexts(), c.first);
        EXPECT_EQ(record->GetLaterTexts(), c.later);
        // The third text belongs to neither list and is reached through its own getter.
        EXPECT_EQ(record->get_Text3(), c.texts[2]);
    }
}

TEST(TextSetDefinition, AnyMarkerButZeroCounts) {
    struct Case {
        std::int32_t marker;
        bool expected;
    } cases[] = {{0, false}, {1, true}, {-1, true}, {42, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker);
        auto record = engine::ScriptableObject::CreateInstance<TextSetDefinition>();
        SetRecordField(*record, "marker", c.marker);
        EXPECT_EQ(record->HasMarker(), c.expected);
    }
}

}  // namespace
