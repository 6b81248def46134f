#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppRoot.h"
#include "app/GameSingletons.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "screens/BootedGameFixture.h"
#include "screens/GameFlowScreen.h"
#include "screens/menus/TitleScreen.h"

namespace {

// The shipped game, which names no intro mission, booted again over the data
// folder of an earlier launch: the title's play is what opens its first area.
class TitleFirstAreaLaterLaunchTest : public BootedGameFixture {
protected:
    // Boots the shipped scene to the menu with the tutorial left aside.
    void Boot() {
        engine::SceneManager::LoadLevel(0);
        root = game::AppRoot::get_Instance();
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == game::AppRoot::kModeMenu; })) << log.Dump();
        LeaveTutorialAside();
    }
    // The next launch: a new process state over the same data folder.
    void Relaunch() {
        ShutDown();
        game::ResetGameSingletons();
        ResetScreenStatics();
        world = std::make_unique<engine::Engine>();
        engine::Application::SetPlaying(true);
        Boot();
    }
    // The title's play, into the game flow screen.
    void Play() {
        ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<game::TitleScreen>() != nullptr; }));
        game::VromiButton* play = ButtonAt(*engine::Object::FindObjectOfType<game::TitleScreen>(), "PlayButton");
        ASSERT_NE(play, nullptr);
        Tap(*play);
        ASSERT_TRUE(StepUntil([] { return game::GameFlowScreen::get_Exists(); })) << log.Dump();
    }
    // Waits for the menu's per-frame work to save the changed profile.
    void AwaitSave() {
        game::PlayerProfile* profile = root->get_Profile();
        profile->set_IsDirty(true);
        ASSERT_TRUE(StepUntil([&] { return !profile->get_IsDirty(); })) << log.Dump();
    }
    [[nodiscard]] bool ForestOpen() const {
        const game::PlayerProfile* profile = root->get_Profile();
        return profile->GetIdFlag("forest") && profile->ContainsLocationId("forest") &&
               root->get_MissionSession()->CanEnterLocation("forest");
    }
};

TEST_F(TitleFirstAreaLaterLaunchTest, TheFirstAreaStaysOpenOnEveryLaunchOnceALaterAreaHasOpened) {
    Boot();
    if (HasFatalFailure()) return;
    // The forest's record opens its name at each boot; its first area waits for the play.
    ASSERT_TRUE(root->get_Profile()->GetIdFlag("forest"));
    ASSERT_FALSE(root->get_Profile()->ContainsLocationId("forest")) << "a new player has no area open before the play";
    Play();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ForestOpen());
    // The forest's hunts won, the second of which opens the canyon.
    game::MissionSession::RecordMissionCompletion("forest_deer_hunt");
    game::MissionSession::RecordMissionCompletion("forest_high_score");
    ASSERT_TRUE(root->get_Profile()->GetIdFlag("canyon"));
    AwaitSave();
    if (HasFatalFailure()) return;

    for (int launch = 2; launch <= 3; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        Relaunch();
        if (HasFatalFailure()) return;
        // The replayed completions bring the canyon back at the boot, the forest's record the forest.
        EXPECT_TRUE(root->get_Profile()->GetIdFlag("forest"));
        EXPECT_TRUE(root->get_Profile()->GetIdFlag("canyon"));
        EXPECT_TRUE(root->get_Profile()->ContainsLocationId("canyon"));
        Play();
        if (HasFatalFailure()) return;
        EXPECT_TRUE(ForestOpen()) << "a returning player can go back to the forest";
        EXPECT_TRUE(root->get_Profile()->GetIdFlag("canyon"));
        EXPECT_FALSE(root->get_Profile()->ContainsLocationId("north")) << "the play opens the first area only";
        EXPECT_FALSE(root->get_MissionSession()->GetLocationMissionEntries("forest", "").empty())
            << "the forest offers its missions again";
        AwaitSave();
        if (HasFatalFailure()) return;
    }
}

}  // namespace
