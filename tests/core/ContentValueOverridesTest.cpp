/*
 * Checks how tunable values are read from a table of text records and changed while running.
 * GetValue finds a record by id, takes, draws or picks a text according to its kind, parses it as
 * the requested type and falls back to the caller's default when that fails. SetOverride writes
 * new texts into the content store's own record and tells the listeners. Reads go through the
 * store, so a change shows in the next read and a closed store leaves nothing to find.
 */
#include <gtest/gtest.h>

#include <any>
#include <set>
#include <string>
#include <vector>

#include "common/ContentValueRecords.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "content/ContentStore.h"
#include "core/ContentValueOverrides.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Random.h"
#include "engine/TypeRegistry.h"

namespace {

using game::ContentValueKind;
using game::ContentValueOverrides;
using game::ContentValueRecord;
using engine::Vector2;
using engine::Vector3;

// Records the change messages it receives.
class ChangeListener : public engine::MonoBehaviour {
public:
    std::vector<std::string> heard;
    void OnContentValueChanged(std::string id) { heard.push_back(std::move(id)); }

private:
    static const bool registered;
};

// The change message finds the method by this registered name. The initialiser runs before the
// tests do, so the type is known by the time one adds the component.
const bool ChangeListener::registered = [] {
    engine::TypeRegistry::Register<ChangeListener, engine::MonoBehaviour>("Tests.ChangeListener")
        .Method("OnContentValueChanged", &ChangeListener::OnContentValueChanged);
    return true;
}();

class ContentValueOverridesTest : public ContentValueTableFixture {
protected:
    void SetUp() override {
        ContentValueTableFixture::SetUp();
        // Records and ids are matched by position, so a new record needs its id at the same place
        // in the second list. The listing test also relies on Deer.Speed being first and BadRange
        // last.
        values = InstallTable({MakeContentValueRecord(ContentValueKind::Fixed, "12"),
                               MakeContentValueRecord(ContentValueKind::Fixed, "3.7"),
                               MakeContentValueRecord(ContentValueKind::Fixed, "0.25"),
                               MakeContentValueRecord(ContentValueKind::Fixed, "True"),
                               MakeContentValueRecord(ContentValueKind::Fixed, "1.5", "-2", "4e1"),
                               MakeContentValueRecord(ContentValueKind::Fixed, "twelve"),
                               MakeContentValueRecord(ContentValueKind::Range, "3", "5"),
                               MakeContentValueRecord(ContentValueKind::Choice, "2", "7", "11"),
                               MakeContentValueRecord(ContentValueKind::Range, "3", "five")},
                              {"Deer.Speed", "Cut", "Spread", "Flag", "Offset", "Bad", "Range", "Pick", "BadRange"});
        // A fatal failure in SetUp keeps the test body from running with a null pointer.
        ASSERT_NE(values, nullptr);
    }
    ContentValueOverrides* values = nullptr;
};

TEST_F(ContentValueOverridesTest, FixedValuesReadAsEachType) {
    EXPECT_EQ(values->GetValue<std::int32_t>("Deer.Speed", -1), 12);
    EXPECT_EQ(values->GetValue<std::int32_t>("deer.speed", -1), 12) << "ids in any case";
    EXPECT_EQ(values->GetValue<std::int32_t>("Cut", -1), 3) << "an int reads up to the cut text";
    EXPECT_FLOAT_EQ(values->GetValue<float>("Spread", -1.0f), 0.25f);
    EXPECT_TRUE(values->GetValue<bool>("Flag", false));
    EXPECT_EQ(values->GetValue<std::string>("Cut", ""), "3.7");
    // A vector takes one component from each text of the record: 1.5 and -2 for two, then 4e1,
    // which is 40, for the third.
    EXPECT_EQ(values->GetValue<Vector2>("Offset", Vector2::zero), Vector2(1.5f, -2.0f));
    EXPECT_EQ(values->GetValue<Vector3>("Offset", Vector3::zero), Vector3(1.5f, -2.0f, 40.0f));
    EXPECT_EQ(values->GetValue<std::int32_t>("Missing", 9), 9);
    EXPECT_EQ(values->GetValue<char>("Deer.Speed", 'x'), 'x') << "an unsupported type reads as absent";
}

TEST_F(ContentValueOverridesTest, ABadTextLogsAndGivesTheDefault) {
    LogCapture log;
    std::int32_t number = 5;
    EXPECT_FALSE(values->TryGetValue<std::int32_t>("Bad", number));
    // Failure overwrites the out value with 0, so the 5 set before is lost; a caller who wants a
    // default uses GetValue.
    EXPECT_EQ(number, 0);
    EXPECT_EQ(values->GetValue<float>("Bad", 2.5f), 2.5f);
    EXPECT_FALSE(values->GetValue<bool>("Spread", false)) << "0.25 is no bool";
    // One bad bound spoils the whole range: the 3 is readable, yet the default comes back.
    EXPECT_EQ(values->GetValue<std::int32_t>("BadRange", 8), 8);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Tuning value 'Bad'")) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Tuning value 'BadRange'")) << log.Dump();
}

TEST_F(ContentValueOverridesTest, RangesAndChoicesDrawEveryAllowedValue) {
    // A fixed seed makes the draws repeat from run to run, so the checks on spread cannot fail now
    // and then by chance.
    engine::Random::InitState(7);
    std::set<std::int32_t> ints, picks;
    float lowest = 10.0f, highest = 0.0f;
    for (int draw = 0; draw < 300; ++draw) {
        // A range or choice draws again on each read, so code that needs one steady value has to
        // keep it. A failed read would put the -1 into the set.
        ints.insert(values->GetValue<std::int32_t>("Range", -1));
        picks.insert(values->GetValue<std::int32_t>("Pick", -1));
        const float value = values->GetValue<float>("Range", -1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(ints, (std::set<std::int32_t>{3, 4})) << "the maximum is excluded for ints";
    EXPECT_EQ(picks, (std::set<std::int32_t>{2, 7, 11}));
    EXPECT_GE(lowest, 3.0f);
    EXPECT_LE(highest, 5.0f);
    // The range is 2 wide. Floats cut to 3 and 4 would spread by 1 only, so this shows that
    // fractions are drawn.
    EXPECT_GT(highest - lowest, 1.5f);
    EXPECT_EQ(values->GetValue<std::string>("Range", "d"), "d") << "ranges are numbers only";
}

TEST_F(ContentValueOverridesTest, AnOverrideIsWrittenOntoTheStoredRecordWithANoticeEachTime) {
    engine::GameObject* object = engine::GameObject::Create("Listener");
    auto* listener = object->AddComponent<ChangeListener>();
    values->AddListener(object);
    values->AddListener(object);  // listed once

    values->SetOverride("DEER.SPEED", "20", "", "");
    EXPECT_EQ(values->GetValue<std::int32_t>("deer.speed", -1), 20);
    ASSERT_TRUE(values->GetEffective("Deer.Speed").has_value());
    EXPECT_EQ(values->GetEffective("Deer.Speed")->First, "20");
    EXPECT_EQ(values->GetRecord("Deer.Speed")->Kind, ContentValueKind::Fixed) << "the kind stays";

    values->SetOverride("Nothing", "1", "", "");  // no record: nothing
    EXPECT_EQ(values->GetValue<std::int32_t>("Nothing", -1), -1);

    // The content store's own record now holds the override, and a later one replaces it.
    const auto stored = game::ContentStore::LoadRecord<game::ContentValueRecord>(
        game::ContentValueOverrides::kTable, "Deer.Speed");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->First, "20");
    EXPECT_EQ(values->GetRecord("deer.speed"), stored);
    values->SetOverride("Deer.Speed", "14", "", "");
    EXPECT_EQ(values->GetValue<std::int32_t>("Deer.Speed", -1), 14);
    // The pointer was fetched before the second override and still sees it: the record is changed
    // in place, so its other holders see the new text too, and the original 12 is gone.
    EXPECT_EQ(stored->First, "14");
    // Two entries for two overrides: adding the object twice brings no extra notice, the id
    // without a record sends none, and the id arrives in lower case.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"deer.speed", "deer.speed"}));

    values->RemoveListener(object);
    values->SetOverride("Flag", "false", "", "");
    EXPECT_EQ(listener->heard.size(), 2u);
    // Removing the listener ends its notices, but the override still lands. With true as the
    // default, false can only come from the record.
    EXPECT_FALSE(values->GetValue<bool>("Flag", true));
}

TEST_F(ContentValueOverridesTest, IdsAreListedAndFoundByPrefixInTableOrder) {
    // An empty prefix matches any id, so the first in the table is returned.
    EXPECT_EQ(values->FindId(""), "Deer.Speed");
    EXPECT_EQ(values->FindId("PI"), "Pick");
    EXPECT_EQ(values->FindId("zz"), "");
    const std::string list = values->ListIds();
    // Searching back from position 0 can match at the start alone, which makes this a prefix
    // check. The nine characters taken below are BadRange and its newline.
    EXPECT_EQ(list.rfind("Deer.Speed\nCut\nSpread\n", 0), 0u) << list;
    EXPECT_EQ(list.substr(list.size() - 9), "BadRange\n");
}

TEST_F(ContentValueOverridesTest, BeforeTheStoreIsReadyNothingIsFound) {
    // The component itself is still alive; only the store behind it is closed.
    game::ContentStore::Shutdown();
    EXPECT_EQ(values->GetRecord("Deer.Speed"), nullptr);
    EXPECT_EQ(values->GetValue<std::int32_t>("Deer.Speed", 4), 4);
    EXPECT_EQ(values->ListIds(), "");
}

}  // namespace
