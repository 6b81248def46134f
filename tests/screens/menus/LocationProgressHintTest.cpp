/*
 * Checks the hint key built from the location table and the player's profile, and the text shown
 * for that key. SetUp writes a small table, loads it through the game database and registers the
 * fixture's own profile, so a test steers the result by opening locations and unlocking records.
 * Two tests call the hint's methods directly and step no frames; the last steps the engine to see
 * what the component does by itself.
 */
#include "screens/menus/LocationProgressHint.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/DataAssetDocuments.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "common/TinyFont.h"
#include "content/ContentLoader.h"
#include "engine/GameObject.h"
#include "engine/Texture2D.h"
#include "gamedata/GameDatabase.h"
#include "profile/PlayerProfile.h"
#include "store/UiHelpers.h"
#include "vromi/VromiFont.h"
#include "vromi/VromiText.h"

namespace {

using game::LocationProgressHint;

// Three locations of group 0 (the last hidden) with area records, a profile,
// and a hint text drawn with a font that has only the letters a to h.
class LocationProgressHintTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Locations", "Locations"}}));
        // The marsh row leaves out linkedRecord3, so counting its records has to get past a gap
        // between filled slots.
        assets->WriteResource(
            "GameData/Locations",
            DataAssetDocument("LocationDefinition",
                              {{{"id", "forest"}, {"group", "0"}, {"linkedRecord1", "forest_a"}},
                               {{"id", "marsh"}, {"group", "0"}, {"linkedRecord1", "marsh_a"},
                                {"linkedRecord2", "marsh_b"}, {"linkedRecord4", "marsh_c"}},
                               {{"id", "desert"}, {"group", "0"}, {"hidden", "true"}, {"linkedRecord1", "desert_a"}}}));
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
        game::PlayerProfile::SetInstance(&profile);

        WriteTinyFont(*assets, "abcdefgh-");

        hint = engine::GameObject::Create("Hint")->AddComponent<LocationProgressHint>();
        text = engine::GameObject::Create("HintText")->AddComponent<game::VromiText>();
        text->set_Size(engine::Vector2(400, 50));
        text->set_Font(std::make_shared<game::VromiFont>("Tiny", false, false));
        hint->hintText = text;
        // The fallback uses only letters the tiny font has, so it can be shown itself.
        game::UiHelpers::SetText(LocationProgressHint::FallbackKey, "bad");
    }
    void TearDown() override {
        game::UiHelpers::ClearTexts();
        // The registered profile is a member of this fixture, so the global pointer must be
        // dropped before that member is destroyed.
        game::PlayerProfile::SetInstance(nullptr);
        EngineFixture::TearDown();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        assets.reset();
    }

    // The small game data lacks the tables a running game needs.
    LogCapture log;
    std::unique_ptr<TempAssets> assets;
    game::PlayerProfile profile;
    LocationProgressHint* hint = nullptr;
    game::VromiText* text = nullptr;
};

// The key ends in the location's place in its group, counted from one, then its unlocked records
// plus one. With forest open and forest_a unlocked that is 1 and 1 + 1, so 1_2; the marsh records
// do not count while marsh is closed. Opening marsh gives place 2 with marsh_a and marsh_c
// unlocked, so 2_3.
TEST_F(LocationProgressHintTest, TheKeyNamesTheFurthestOpenLocationAndItsDoneRecords) {
    EXPECT_EQ(LocationProgressHint::BuildHintKey(), "") << "no open location";
    profile.SetLocationNameFlag("forest", true);
    EXPECT_EQ(LocationProgressHint::BuildHintKey(), "location_hint_1_1");
    profile.UnlockRecord("forest_a");
    profile.UnlockRecord("marsh_a");
    profile.UnlockRecord("marsh_c");
    EXPECT_EQ(LocationProgressHint::BuildHintKey(), "location_hint_1_2");
    // The second location of the group with two of its records done; the
    // hidden location further on is open but never counts.
    profile.SetLocationNameFlag("marsh", true);
    profile.SetLocationNameFlag("desert", true);
    profile.UnlockRecord("desert_a");
    EXPECT_EQ(LocationProgressHint::BuildHintKey(), "location_hint_2_3");
}

TEST_F(LocationProgressHintTest, TheHintShowsItsTextTheFallbackOrNothingWhenALetterIsMissing) {
    struct Case {
        const char* keyText;
        const char* shown;
    };
    text->set_Text("old");
    hint->BuildHint();
    EXPECT_EQ(text->get_Text(), "") << "no open location: an empty hint, not the fallback";
    profile.SetLocationNameFlag("forest", true);
    // The last row has letters such as o and x that the font lacks, and then not even the fallback
    // appears. The space in "a bead" is not in the font either, yet it does not count as missing.
    for (const Case& c : {Case{"a bead", "a bead"}, Case{"", "bad"}, Case{"a boxed hint", ""}}) {
        SCOPED_TRACE(c.keyText);
        game::UiHelpers::SetText("location_hint_1_1", c.keyText);
        hint->BuildHint();
        EXPECT_EQ(text->get_Text(), c.shown);
    }
}

TEST_F(LocationProgressHintTest, StartEmptiesTheTextAndNothingIsBuiltBeforeTheProfileIsReady) {
    text->set_Text("old");
    profile.SetLocationNameFlag("forest", true);
    game::UiHelpers::SetText("location_hint_1_1", "a bead");
    // Flag and text are in place, so a direct BuildHint would show "a bead"; the empty text shows
    // that these frames cleared the old one and built nothing.
    Step(3);
    EXPECT_EQ(text->get_Text(), "") << "no application root: the profile is not ready";
    EXPECT_FALSE(hint->get_Done());
}

}  // namespace
