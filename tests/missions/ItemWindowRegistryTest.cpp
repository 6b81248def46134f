/*
 * Checks when an id counts as open: the trusted clock must be synced, the time must lie in one of
 * the id's windows and dated entries must not be switched off. Tests add windows, sync the manual
 * clock and then ask the registry. Registry, settings and clock sync are shared between tests, so
 * the fixture clears them around each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/EngineFixture.h"
#include "common/ManualTrustedClock.h"
#include "debug/GameSettings.h"
#include "debug/GameSettingsData.h"
#include "missions/ItemWindowRegistry.h"
#include "services/TrustedClock.h"

namespace {

using game::ItemWindowRegistry;

class ItemWindowRegistryTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        game::TrustedClock::ResetSync();
        ItemWindowRegistry::Clear();
    }
    void TearDown() override {
        ItemWindowRegistry::Clear();
        if (game::GameSettings* settings = game::GameSettings::get_Instance()) settings->LoadText("");
        game::TrustedClock::ResetSync();
        EngineFixture::TearDown();
    }
    static game::DateTime At(int hour) { return game::DateTime::FromCivil(2024, 5, 1, hour, 0, 0, game::DateTimeKind::Utc); }
    ManualTrustedClock clock;
};

TEST_F(ItemWindowRegistryTest, AWindowIsOpenFromItsStartToItsEndBothIncluded) {
    ItemWindowRegistry::Add({"pack", At(10), At(12)});
    ItemWindowRegistry::Add({"pack", At(14), At(16)});
    // The windows run from 10 to 12 and from 14 to 16, so 12 is an end that still counts and 13
    // falls in the gap. At 15 the search must go past the first "pack" window to index 1.
    const struct {
        int hour;
        const char* id;
        bool open;
        int window;  // index of the window found, -1 for none
    } cases[] = {{9, "pack", false, -1},  {10, "pack", true, 0},  {12, "pack", true, 0}, {13, "pack", false, -1},
                 {15, "pack", true, 1},   {15, "other", false, -1}, {15, "", false, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + " " + c.id);
        clock.Sync(At(c.hour));
        // Starts at a real window, not null, so a miss has to write nullptr; an untouched pointer
        // would fail the check below.
        const game::ItemWindow* window = &ItemWindowRegistry::get_Windows()[0];
        EXPECT_EQ(ItemWindowRegistry::Contains(c.id, window), c.open);
        // Compares addresses, so the registry must hand out its own element and not a copy.
        EXPECT_EQ(window, c.window < 0 ? nullptr : &ItemWindowRegistry::get_Windows()[static_cast<std::size_t>(c.window)]);
    }
}

TEST_F(ItemWindowRegistryTest, NothingIsOpenWithoutTrustedTimeOrWithDatedEntriesSwitchedOff) {
    // The widest possible window, so only the clock or the setting can close it.
    ItemWindowRegistry::Add({"pack", game::DateTime::MinValue(), game::DateTime::MaxValue()});
    EXPECT_FALSE(ItemWindowRegistry::Contains("pack")) << "before the trusted clock answers";
    clock.Sync(At(12));
    EXPECT_TRUE(ItemWindowRegistry::Contains("pack"));
    game::GameSettings* settings = game::GameSettings::get_Instance();
    ASSERT_NE(settings, nullptr);
    settings->LoadText(std::string(game::GameSettingsData::kDatedEntriesOffKey) + "=1");
    // Shows that the flag took effect; the clock is still synced, so the refusal below comes from
    // the setting.
    ASSERT_TRUE(settings->get_Flag85());
    EXPECT_FALSE(ItemWindowRegistry::Contains("pack"));
}

}  // namespace
