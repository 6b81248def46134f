/*
 * Checks a store of integers kept by name: reading, writing, removing, clearing and the text form.
 * Writes mark the globally registered profile dirty, even from a store that profile does not
 * contain, so the fixture registers one around each of its tests. The newest store constructed is
 * also the global instance, which matters because the profile contains a store and the tests
 * create more. The debug options act on the profile's store while it is that instance.
 */
#include "profile/PersistentActorValues.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "debug/DebugOption.h"
#include "debug/DebugOptionButton.h"
#include "debug/DebugOptionGroup.h"
#include "profile/PlayerProfile.h"

namespace {

using game::PersistentActorValues;
using game::PlayerProfile;

class PersistentActorValuesTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerProfile::SetInstance(&profile); }
    // Unregisters the profile before the member is destroyed. The last test in this file also
    // relies on finding no instance.
    void TearDown() override { PlayerProfile::SetInstance(nullptr); }

    PlayerProfile profile;
};

TEST_F(PersistentActorValuesTest, ValuesReadMinusOneUntilStoredAndEveryWriteMarksTheProfile) {
    PersistentActorValues values;
    struct Case {
        const char* name;
        std::string key;
        int before;
        int value;
        bool stored;
    };
    // The rows run in order against one store, so a row's before value depends on earlier rows:
    // rifle_price reads -1 and is set to 3, then the second row finds 3 and replaces it with 0.
    const Case cases[] = {
        {"a new key", "rifle_price", -1, 3, true},
        {"the same key replaced", "rifle_price", 3, 0, true},
        {"the empty key is refused", "", -1, 4, false},
        {"a negative value", "timers", -1, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(values.GetValue(c.key), c.before);
        profile.set_IsDirty(false);
        values.SetValue(c.key, c.value);
        // Holds for the refused empty key too: the mark does not depend on a value being stored.
        EXPECT_TRUE(profile.get_IsDirty());
        // A stored -1 reads the same as an absent key, so Contains is what tells them apart.
        EXPECT_EQ(values.Contains(c.key), c.stored);
        EXPECT_EQ(values.GetValue(c.key), c.stored ? c.value : -1);
    }
    EXPECT_EQ(values.GetValue("never_stored"), -1);
    EXPECT_FALSE(values.Contains("never_stored"));

    std::vector<std::pair<std::string, int>> pairs(values.GetPairs().begin(), values.GetPairs().end());
    EXPECT_EQ(pairs, (std::vector<std::pair<std::string, int>>{{"rifle_price", 0}, {"timers", -1}}));
}

TEST_F(PersistentActorValuesTest, TheInstanceIsTheLastConstructedStoreWhileItLives) {
    // The profile holds a store of its own, the instance until a newer one exists.
    EXPECT_EQ(PersistentActorValues::get_Instance(), &profile.get_ActorValues());
    auto first = std::make_unique<PersistentActorValues>();
    EXPECT_EQ(PersistentActorValues::get_Instance(), first.get());
    {
        PersistentActorValues second;
        EXPECT_EQ(PersistentActorValues::get_Instance(), &second);
        first.reset();  // an older store going away leaves the newer one in place
        EXPECT_EQ(PersistentActorValues::get_Instance(), &second);
    }
    // Once the newest store is gone there is no instance at all: it does not fall back to the
    // profile's store, although that one is still alive.
    EXPECT_EQ(PersistentActorValues::get_Instance(), nullptr);
}

TEST_F(PersistentActorValuesTest, RemoveAndClearForgetValuesAndTheSwitchIsSaved) {
    PersistentActorValues values;
    values.SetValue("a", 1);
    values.SetValue("b", 2);
    values.SetValue("c", 3);
    profile.set_IsDirty(false);
    values.Remove("b");
    EXPECT_TRUE(profile.get_IsDirty());
    std::vector<std::pair<std::string, int>> pairs(values.GetPairs().begin(), values.GetPairs().end());
    EXPECT_EQ(pairs, (std::vector<std::pair<std::string, int>>{{"a", 1}, {"c", 3}}));
    profile.set_IsDirty(false);
    values.Remove("absent");  // nothing to take out, still marked
    EXPECT_TRUE(profile.get_IsDirty());

    values.set_OverrideFlag(true);
    PersistentActorValues read;
    read.ReadText(values.WriteText(false));
    EXPECT_TRUE(read.get_OverrideFlag());
    EXPECT_EQ(read.GetValue("c"), 3);

    profile.set_IsDirty(false);
    read.Clear();
    EXPECT_TRUE(profile.get_IsDirty());
    EXPECT_TRUE(read.GetPairs().empty());
    EXPECT_EQ(read.GetValue("a"), -1);
}

TEST_F(PersistentActorValuesTest, TheDebugOptionsActOnTheCurrentStore) {
    PersistentActorValues::RegisterDebugOptions();
    game::DebugOptionGroup& page = game::DebugOptionGroup::get_Default();
    const auto find = [&page](const char* name) -> game::DebugOption* {
        for (int i = 0; i < page.get_Count(); ++i)
            if (page.GetOption(i).get_Name() == name) return &page.GetOption(i);
        return nullptr;
    };
    game::DebugOption* number = find(PersistentActorValues::kDebugValueOption);
    game::DebugOption* overrideSwitch = find(PersistentActorValues::kDebugOverrideOption);
    // The cast gives null both for a missing option and for one that is not a button, so the
    // assertion below covers either case.
    auto* clear = dynamic_cast<game::DebugOptionButton*>(find(PersistentActorValues::kDebugClearButton));
    ASSERT_NE(number, nullptr);
    ASSERT_NE(overrideSwitch, nullptr);
    ASSERT_NE(clear, nullptr);
    PersistentActorValues& values = profile.get_ActorValues();
    number->SetValue(-1.0f);
    EXPECT_FALSE(values.Contains(PersistentActorValues::kDebugValueKey)) << "below 0 stores nothing";
    // The fraction is cut off, not rounded: 12.7 is stored as 12.
    number->SetValue(12.7f);
    EXPECT_EQ(values.GetValue(PersistentActorValues::kDebugValueKey), 12);
    overrideSwitch->SetValue(1.0f);
    EXPECT_TRUE(values.get_OverrideFlag());
    overrideSwitch->SetValue(0.0f);
    EXPECT_FALSE(values.get_OverrideFlag());
    clear->Fire();
    EXPECT_TRUE(values.GetPairs().empty());
    number->SetValue(-1.0f);
}

// A plain TEST has no fixture to register a profile, so this covers SetValue when there is nothing
// to mark.
TEST(PersistentActorValues, WritesWithoutAProfileStillStore) {
    ASSERT_EQ(PlayerProfile::get_Instance(), nullptr);
    PersistentActorValues values;
    values.SetValue("key", 2);
    EXPECT_EQ(values.GetValue("key"), 2);
    EXPECT_FALSE(values.get_OverrideFlag());
}

}  // namespace
