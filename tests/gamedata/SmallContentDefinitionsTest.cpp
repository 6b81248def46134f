/*
 * Tests the small rules of three content definitions: which list texts are reported, which
 * location kinds a menu entry matches, and what range a drawn kind falls in. The records are
 * created in memory and their fields set by name through SetRecordField, so no document or loader
 * is involved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/RecordFields.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "gamedata/KindValuesDefinition.h"
#include "gamedata/MenuLayoutEntryDefinition.h"
#include "gamedata/ObjectLinkDefinition.h"
#include "gamedata/TextListDefinition.h"

namespace {

using engine::ScriptableObject;

TEST(TextListDefinition, ListTextsAreTheNonEmptyOnesInOrder) {
    struct Case {
        std::string first, second, third;
        std::vector<std::string> expected;
    } cases[] = {{"", "b", "", {"b"}}, {"a", "", "c", {"a", "c"}}, {"", "", "", {}}, {"a", "b", "c", {"a", "b", "c"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.expected));
        auto record = ScriptableObject::CreateInstance<game::TextListDefinition>();
        SetRecordField(*record, "listText1", c.first);
        SetRecordField(*record, "listText2", c.second);
        SetRecordField(*record, "listText3", c.third);
        EXPECT_EQ(record->GetListTexts(), c.expected);
    }
}

TEST(TextListDefinition, ANewRecordHasItsNumberDefaults) {
    auto record = ScriptableObject::CreateInstance<game::TextListDefinition>();
    EXPECT_EQ(record->get_IntA(), 1);
    EXPECT_EQ(record->get_IntB(), 1);
    EXPECT_EQ(record->get_IntC(), 100);
    EXPECT_FALSE(record->get_FlagA());
}

TEST(MenuLayoutEntryDefinition, TheAnyKindMatchesEveryLocationKindAndOthersOnlyTheirOwn) {
    struct Case {
        std::int32_t entryKind, locationKind;
        bool matches;
    } cases[] = {{10, 0, true}, {10, 1, true}, {10, 7, true}, {1, 1, true}, {1, 0, false}, {0, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entryKind << " vs " << c.locationKind);
        auto entry = ScriptableObject::CreateInstance<game::MenuLayoutEntryDefinition>();
        SetRecordField(*entry, "locationKind", c.entryKind);
        EXPECT_EQ(entry->MatchesLocationKind(c.locationKind), c.matches);
    }
    // An entry whose kind was not set starts with the wildcard, so it matches every location kind
    // tested above.
    auto fresh = ScriptableObject::CreateInstance<game::MenuLayoutEntryDefinition>();
    EXPECT_EQ(fresh->get_LocationKind(), game::MenuLayoutEntryDefinition::kAnyLocationKind);
    EXPECT_EQ(fresh->get_SpareInt(), -1);
}

TEST(KindValuesDefinition, DrawnKindsCoverOneToThree) {
    // A fixed seed makes the draws repeatable, so the count check below can't fail by chance from
    // run to run.
    engine::Random::InitState(5);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 3000; ++i) {
        const std::int32_t kind = game::KindValuesDefinition::DrawKind();
        // The bounds are asserted before the kind is used as an index into seen.
        ASSERT_GE(kind, game::KindValuesDefinition::KindMin);
        ASSERT_LE(kind, game::KindValuesDefinition::KindMax);
        ++seen[static_cast<std::size_t>(kind)];
    }
    // An even draw gives about 1000 of the 3000 to each kind; 800 leaves room for spread but
    // catches a kind that is missing or clearly rare.
    for (int kind = 1; kind <= 3; ++kind) EXPECT_GT(seen[static_cast<std::size_t>(kind)], 800) << kind;
}

}  // namespace
