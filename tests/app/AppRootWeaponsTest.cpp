/*
 * Builds the player's weapons on a booted root and checks two results: the texture on the
 * shooter's weapon model, and the content queued for equipped weapons that are not ready. The
 * fixture writes one real texture and three tables before the root boots, so a lookup can run from
 * location to skin record to texture asset. The tests then call the root directly and read the
 * outcome from its shooter or from the shared content tracker. That tracker is a singleton, so its
 * queue is emptied around its use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppRoot.h"
#include "app/MissionRootFixture.h"
#include "engine/Texture2D.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "weapons/PlayerShooter.h"
#include "weapons/WeaponContentTracker.h"
#include "weapons/WeaponModel.h"

namespace {

using game::AppRoot;

// A booted root over locations that name shooter skins, some of them broken.
class AppRootWeaponsTest : public MissionRootFixture {
protected:
    void SetUp() override {
        MissionRootFixture::SetUp();
        const auto png = engine::Texture2D(4, 4, engine::TextureFormat::RGBA32, false).EncodeToPNG();
        assets->Write("Resources/Textures/Skins/Camo.png", std::string(png.begin(), png.end()));
        // Each table gives its name, its record type and its rows. Here "forest" leads through
        // "camo" to the file written above, "unknown" names a key that has no row, and
        // "lost_texture" points at a file that was not written. The tables have to be in place
        // before BootRoot.
        LoadDatabase({{"Locations",
                       "LocationDefinition",
                       {{{"id", "forest"}, {"group", "0"}, {"skinId", "camo"}},
                        {{"id", "plain"}, {"group", "0"}},
                        {{"id", "unknown"}, {"group", "0"}, {"skinId", "nowhere"}},
                        {{"id", "blank"}, {"group", "0"}, {"skinId", "no_texture"}},
                        {{"id", "lost"}, {"group", "0"}, {"skinId", "lost_texture"}}}},
                      {"ShooterSkins",
                       "ShooterSetupDefinition",
                       {{{"key", "camo"}, {"assetName", "Textures/Skins/Camo"}},
                        {{"key", "no_texture"}, {"assetName", ""}},
                        {{"key", "lost_texture"}, {"assetName", "Textures/Skins/Missing"}}}},
                      // a gun whose model record is missing: its content is never ready
                      {"Weapons", "WeaponDefinition", {{{"id", "bare"}, {"modelKey", "no_model"}}}}});
        BootRoot();
        root->get_MissionSession()->Init();
    }

    void TearDown() override {
        root->DestroyShooter();
        if (game::WeaponContentTracker::get_Exists()) game::WeaponContentTracker::get_Instance().ClearPending();
        MissionRootFixture::TearDown();
    }
};

TEST_F(AppRootWeaponsTest, TheBuiltShooterWearsTheSkinOfTheCurrentLocation) {
    struct Case {
        const char* location;
        const char* texture;  // null: no skin is put on
    };
    // The row "forest" resolves to the key "camo", then to Textures/Skins/Camo, and the texture's
    // name is the last part of that path. The last row is not a location at all and must still
    // give a shooter.
    const std::vector<Case> cases = {{"forest", "Camo"},  {"plain", nullptr}, {"unknown", nullptr},
                                     {"blank", nullptr},  {"lost", nullptr},  {"nowhere", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        root->get_MissionSession()->SetLocationSceneName(c.location);
        int done = 0;
        root->OnPlayerWeaponsBuilt({}, [&done] { ++done; });
        // No frame has been stepped yet, so the callback must have run before OnPlayerWeaponsBuilt
        // returned.
        EXPECT_EQ(done, 1);
        game::PlayerShooter* shooter = root->get_Shooter();
        ASSERT_NE(shooter, nullptr);
        ASSERT_NE(shooter->get_WeaponModel(), nullptr);
        engine::Texture* skin = shooter->get_WeaponModel()->get_Texture();
        if (c.texture == nullptr) {
            EXPECT_EQ(skin, nullptr);
        } else {
            ASSERT_NE(skin, nullptr);
            EXPECT_EQ(skin->get_name(), c.texture);
        }
        // The shooter is removed and a frame runs, so that the next case reads the one it built
        // itself.
        root->DestroyShooter();
        Step(1);
    }
}

TEST_F(AppRootWeaponsTest, PreloadingTheWeaponsQueuesTheMissingContentOfTheEquippedWeaponsAndBuildsNothing) {
    game::PlayerProfile* profile = root->get_Profile();
    ASSERT_NE(profile, nullptr);
    game::WeaponContentTracker& tracker = game::WeaponContentTracker::get_Instance();
    tracker.ClearPending();
    for (int slot = 0; slot < 3; ++slot) ASSERT_EQ(profile->GetEquippedWeaponId(slot), "") << slot;
    root->PreloadPlayerWeapons();
    EXPECT_TRUE(tracker.GetPendingRecords().empty()) << "empty slots ask for nothing";

    (void)profile->get_OwnedWeapons().AddWeapon("bare");
    (void)profile->EquipWeapon("bare");  // false when adding it equipped it already
    bool equipped = false;
    // Which slot takes the gun is left open, so all three are searched.
    for (int slot = 0; slot < 3; ++slot) equipped = equipped || profile->GetEquippedWeaponId(slot) == "bare";
    ASSERT_TRUE(equipped);
    root->PreloadPlayerWeapons();
    ASSERT_EQ(tracker.GetPendingRecords().size(), 1u);
    EXPECT_TRUE(tracker.GetPendingRecords()[0]->get_IsModel());
    EXPECT_EQ(root->get_Shooter(), nullptr) << "nothing is built";
    root->PreloadPlayerWeapons();
    EXPECT_EQ(tracker.GetPendingRecords().size(), 1u) << "a missing gun is queued once";
}

}  // namespace
