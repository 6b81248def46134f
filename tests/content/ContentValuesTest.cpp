/*
 * Reads typed values from a small table installed for each test and from the game's shipped table,
 * and checks what the readers give for numbers, texts, vectors, ranges, picks and absent names.
 * The fixture installs its records in SetUp and keeps the store pointer that the tests hand to the
 * static readers. Ranges and picks vary from call to call, so those tests draw 200 times and judge
 * the whole set of results. The last test boots the game instead and reads only after the menu is
 * reached, because the store is filled by then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "common/ContentValueRecords.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/ShippedGameFixture.h"
#include "app/AppRoot.h"
#include "engine/SceneManager.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "content/ContentValues.h"
#include "core/ContentValueOverrides.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/TextAsset.h"

namespace {

using game::ContentValueKind;
using game::ContentValueOverrides;
using game::ContentValueRecord;
using game::ContentValues;

class ContentValuesTest : public ContentValueTableFixture {
protected:
    void SetUp() override {
        ContentValueTableFixture::SetUp();
        // Records and names pair up by position: the third record, the range from "3" to "5", is
        // "Span", and the sixth is "Offset". Inserting a record means inserting its name at the
        // same place.
        store = InstallTable({MakeContentValueRecord(ContentValueKind::Fixed, "42.9"),
                              MakeContentValueRecord(ContentValueKind::Fixed, "many"),
                              MakeContentValueRecord(ContentValueKind::Range, "3", "5"),
                              MakeContentValueRecord(ContentValueKind::Range, "true", "false"),
                              MakeContentValueRecord(ContentValueKind::Choice, "2", "7", "11"),
                              MakeContentValueRecord(ContentValueKind::Fixed, "1", "2", "3")},
                             {"Count", "Words", "Span", "Flags", "Pick", "Offset"});
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use the
        // store without checking it again.
        ASSERT_NE(store, nullptr);
    }
    ContentValueOverrides* store = nullptr;
};

TEST_F(ContentValuesTest, SingleValuesReadWithTheIntCutAndABadTextRaises) {
    // The text "42.9" is cut, not rounded, when read as an integer: rounding would give 43.
    EXPECT_EQ(ContentValues::GetOrDefault<std::int32_t>(store, "Count", -1), 42);
    EXPECT_FLOAT_EQ(ContentValues::GetOrDefault<float>(store, "Count", -1.0f), 42.9f);
    EXPECT_EQ(ContentValues::GetOrDefault<std::string>(store, "Words", ""), "many");
    EXPECT_EQ(ContentValues::GetOrDefault<engine::Vector3>(store, "Offset", engine::Vector3::zero),
              engine::Vector3(1, 2, 3));
    std::int32_t number = 7;
    // An entry that exists but can't be parsed raises. It is not treated like an absent name,
    // which would give the default.
    EXPECT_THROW((void)ContentValues::TryGet<std::int32_t>(store, "Words", number), engine::FormatException);
}

TEST_F(ContentValuesTest, RangesAndPicksReadNumbersOnly) {
    std::set<std::int32_t> drawn;
    // If both values are equally likely, the chance that 200 draws miss one of them is about 1 in
    // 2 to the power 199.
    for (int i = 0; i < 200; ++i) {
        std::int32_t value = 0;
        ASSERT_TRUE(ContentValues::TryGetInRange<std::int32_t>(store, "Span", value));
        drawn.insert(value);
    }
    EXPECT_EQ(drawn, (std::set<std::int32_t>{3, 4}));  // 5 excluded
    std::set<std::int32_t> picked;
    // The default of -1 is no member of the pick, so a single failed read would show up in the
    // set.
    for (int i = 0; i < 200; ++i) picked.insert(ContentValues::GetOrDefault<std::int32_t>(store, "Pick", -1));
    EXPECT_EQ(picked, (std::set<std::int32_t>{2, 7, 11}));
    // Starts as true so that the false seen after the failed read proves the reader overwrote it.
    bool flag = true;
    EXPECT_FALSE(ContentValues::TryGet<bool>(store, "Flags", flag));
    EXPECT_FALSE(flag);
    EXPECT_FALSE(ContentValues::TryGetOneOfThree<bool>(store, "Pick", flag));
    EXPECT_TRUE(ContentValues::GetOrDefault<bool>(store, "Missing", true));
    EXPECT_EQ(ContentValues::GetOrDefault<std::int32_t>(nullptr, "Count", 9), 9);
}

TEST_F(ContentValuesTest, AnItemsAssetLoadsByItsNameAndSuffixAsTheTypeAsked) {
    TempAssets assets;
    // The object's name "rifle" and the suffix "Icon" join to "rifleIcon", the name this resource
    // is written under.
    assets.WriteResource("Items/rifleIcon", "icon text");
    TempAssets::ForgetLoaded();
    game::ContentLoader::Initialize();
    engine::GameObject* item = engine::GameObject::Create("rifle");
    const auto* text = ContentValues::LoadFor<engine::TextAsset>(*item, "Icon");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->get_text(), "icon text");
    // The asset exists but has another type, so the answer is null and not a wrongly typed
    // pointer.
    EXPECT_EQ(ContentValues::LoadFor<engine::GameObject>(*item, "Icon"), nullptr);
    EXPECT_EQ(ContentValues::LoadFor<engine::TextAsset>(*item, "Badge"), nullptr);
    game::ContentLoader::Reset();
}

// The shipped tuning table, read after the boot made the content store ready.
class ShippedContentValuesTest : public ShippedGameFixture {};

TEST_F(ShippedContentValuesTest, TheShippedTuningTableHoldsAValueOfEachKind) {
    LogCapture log;
    engine::SceneManager::LoadLevel(0);
    ASSERT_TRUE(StepUntil([] {
        // The root may not exist yet in the first frames, so it is tested for null before its mode
        // is read.
        const game::AppRoot* root = game::AppRoot::get_Instance();
        return root != nullptr && root->get_Mode() == game::AppRoot::kModeMenu;
    })) << log.Dump();
    ContentValueOverrides* store = ContentValueOverrides::get_Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(ContentValues::GetOrDefault<std::int32_t>(store, "marker_hits", -1), 3);
    std::set<std::int32_t> kinds;
    // Both start beyond the opposite end of the expected range, so the first draw replaces each of
    // them.
    float lowest = 100.0f;
    float highest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        float lifetime = 0.0f;
        ASSERT_TRUE(ContentValues::TryGetInRange<float>(store, "marker_lifetime", lifetime));
        lowest = std::min(lowest, lifetime);
        highest = std::max(highest, lifetime);
        std::int32_t kind = 0;
        ASSERT_TRUE(ContentValues::TryGetOneOfThree<std::int32_t>(store, "marker_kind", kind));
        kinds.insert(kind);
    }
    EXPECT_GE(lowest, 6.0f);
    EXPECT_LE(highest, 8.5f);
    // The draws must also spread out. With even draws over 6.0 to 8.5, the lowest half unit holds
    // a fifth of the range, so 200 draws would miss it with a chance of about 0.8 to the power
    // 200.
    EXPECT_LT(lowest, 6.5f);
    EXPECT_GT(highest, 8.0f);
    EXPECT_EQ(kinds, (std::set<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
