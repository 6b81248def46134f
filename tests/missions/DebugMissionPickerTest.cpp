/*
 * Exercises the debug mission picker, first on bare mission records for its labels and then inside
 * the booted game. The fixture loads scene 0 and steps until the menu is up and the weapons are
 * built; tests then start missions by id, through the restart option or with F10. Progress is
 * judged from the application root's mode together with the session's mission id. A restart file
 * on disk carries an id from one start to a later one. The simulated operating system is shared
 * static state, so one helper sets it and teardown resets it.
 */
#include "missions/DebugMissionPicker.h"

#include <gtest/gtest.h>

#include "engine/Input.h"

#include <filesystem>
#include <fstream>

#include "app/AppRoot.h"
#include "common/LogCapture.h"
#include "common/ShippedGameFixture.h"
#include "core/EngineUtils.h"
#include "debug/DebugOptionBool.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ScriptableObject.h"
#include "engine/SystemInfo.h"
#include "engine/iPhone.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionKindHider.h"
#include "missions/MissionSession.h"
#include "presentation/RigMarkerGlide.h"
#include "weapons/PlayerShooter.h"
#include "weapons/ShooterRig.h"

namespace {

using game::AppRoot;
using game::DebugMissionPicker;

TEST(DebugMissionPickerLabel, KindsBeyondTheTablesUseTheFallbackName) {
    auto mission = engine::ScriptableObject::CreateInstance<game::MissionDefinition>();
    mission->set_Id("m1");
    // 10 and 11 sit on the two sides of the table's end, and -1 checks that a negative kind takes
    // the fallback instead of indexing before the table.
    struct Case {
        std::int32_t kind;
        bool fallback;
    } cases[] = {{0, false}, {10, false}, {11, true}, {40, true}, {-1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        mission->set_Kind(c.kind);
        const std::string label = DebugMissionPicker::MakeMissionLabel(*mission);
        EXPECT_EQ(label.find(std::string(" ") + DebugMissionPicker::kFallbackKindName + " ") != std::string::npos,
                  c.fallback)
            << label;
        // A backward search from position 0 can match at index 0 alone, so this asks whether the
        // label starts with the id.
        EXPECT_EQ(label.rfind("m1", 0), 0u);
        // No target: the placeholder ends the label.
        EXPECT_EQ(label.substr(label.size() - 1), DebugMissionPicker::kNoTargetText);
    }
}

class DebugMissionPickerTest : public ShippedGameFixture {
protected:
    // These resets clear static state that would otherwise reach the next test; they run before
    // the base fixture takes the game down.
    void TearDown() override {
        game::MissionKindHider::ResetInstances();
        engine::SystemInfo::Reset();
        engine::iPhone::Reset();
        game::EngineUtils::ResetCache();
        ShippedGameFixture::TearDown();
    }
    static void UseHost(const std::string& operatingSystem) {
        engine::SystemInfoSettings system;
        system.operatingSystem = operatingSystem;
        engine::SystemInfo::Configure(system);
        // The platform answer is cached, so without this reset a second call in the same test
        // could still see the earlier system.
        game::EngineUtils::ResetCache();
    }
    // An ASSERT in a helper returns from the helper only, so callers test HasFatalFailure before
    // they use root.
    void BootToMenu() {
        engine::SceneManager::LoadLevel(0);
        root = AppRoot::get_Instance();
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; })) << log.Dump();
        bool built = false;
        root->LoadPlayerWeapons([&built] { built = true; });
        ASSERT_TRUE(StepUntil([&] { return built; })) << log.Dump();
    }
    // The mode is checked first, and the id as well, because mission mode alone could still mean
    // the mission that ran before.
    bool RunsMission(const std::string& id) {
        return StepUntil(
            [&] {
                return root->get_Mode() == AppRoot::kModeMission &&
                       root->get_MissionSession()->get_CurrentMissionId() == id;
            },
            600);
    }

    // The rig's glide while it is on.
    static game::RigMarkerGlide* Glide() {
        // Null covers three cases: no rig, a rig without the component, and a component that is
        // switched off.
        game::ShooterRig* rig = game::ShooterRig::get_Instance();
        game::RigMarkerGlide* glide =
            rig != nullptr ? rig->get_gameObject()->GetComponent<game::RigMarkerGlide>() : nullptr;
        return glide != nullptr && glide->get_enabled() ? glide : nullptr;
    }

    // Null until BootToMenu has run; the fixture does not own it.
    AppRoot* root = nullptr;
    LogCapture log;
};

TEST_F(DebugMissionPickerTest, TheRestartFileIsWrittenOnDesktopHostsOnly) {
    const std::string path = game::MissionSession::GetDebugRestartFilePath();
    struct Case {
        const char* system;
        bool written;
    } cases[] = {{"iPhone OS 8.1", false}, {"Mac OS X 10.9.5", true}, {"Windows 7", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        // Removed before each case, so a file left by an earlier case or test cannot pass for one
        // written now.
        std::filesystem::remove(path);
        UseHost(c.system);
        DebugMissionPicker::StartMission("forest_deer_hunt");  // no application root: only the file
        EXPECT_EQ(std::filesystem::exists(path), c.written);
    }
    // The last case is a desktop, so its file is still there. A missing file would give an empty
    // string and fail the comparison.
    EXPECT_EQ(game::MissionSession::ReadDebugRestartMissionId().value_or(""), "forest_deer_hunt");
}

TEST_F(DebugMissionPickerTest, StartsAMissionByIdAndEndsARunningOneFirst) {
    BootToMenu();
    if (HasFatalFailure()) return;
    game::MissionSession* session = root->get_MissionSession();

    // Set up but not running: nothing happens.
    session->set_IsMissionSetUp(true);
    // The id is compared with its earlier value, since a refused start must leave the session's
    // mission as it was.
    const std::string before = session->get_CurrentMissionId();
    DebugMissionPicker::StartMission("forest_high_score");
    EXPECT_EQ(session->get_CurrentMissionId(), before);
    session->set_IsMissionSetUp(false);

    DebugMissionPicker::StartMission("forest_high_score");
    ASSERT_TRUE(RunsMission("forest_high_score")) << log.Dump();

    // While it runs, a second start ends it and enters the other.
    DebugMissionPicker::StartMission("forest_deer_hunt");
    // Checked before a frame is stepped: the running mission is left within the call itself, and
    // the new one is entered in later frames.
    EXPECT_NE(root->get_Mode(), AppRoot::kModeMission);
    ASSERT_TRUE(RunsMission("forest_deer_hunt")) << log.Dump();
}

TEST_F(DebugMissionPickerTest, TheGlideLeavesForTheMissionAndHidersHideForItsKind) {
    BootToMenu();
    if (HasFatalFailure()) return;
    // In the menus the rig glides between the scene's two markers.
    ASSERT_NE(Glide(), nullptr);
    Step(30);
    EXPECT_EQ(Glide()->get_MarkerCount(), 2u);
    EXPECT_GT(Glide()->get_Duration(), 0.0f);

    // The two objects differ only in the kind they hide for. The deer hunt hides the one listing 0
    // and leaves the one listing 7, so hiding depends on the kind and not on a mission merely
    // running.
    engine::GameObject* hidden = engine::GameObject::Create("HiddenInHunts");
    hidden->AddComponent<game::MissionKindHider>()->set_MissionKinds({0});
    engine::GameObject* kept = engine::GameObject::Create("HiddenInTimed");
    kept->AddComponent<game::MissionKindHider>()->set_MissionKinds({7});

    DebugMissionPicker::StartMission("forest_deer_hunt");
    ASSERT_TRUE(RunsMission("forest_deer_hunt")) << log.Dump();
    Step();
    EXPECT_EQ(Glide(), nullptr);
    EXPECT_FALSE(hidden->get_activeSelf());
    EXPECT_TRUE(kept->get_activeSelf());

    root->EndMission();
    Step();
    EXPECT_NE(Glide(), nullptr);
    EXPECT_TRUE(hidden->get_activeSelf());
}

TEST_F(DebugMissionPickerTest, AStartWithTheWeaponsBuiltReloadsThemIntoOneShooter) {
    BootToMenu();
    if (HasFatalFailure()) return;
    // BootToMenu has already built the weapons, so the mission start below loads them a second
    // time; a leftover shooter would make the count 2.
    ASSERT_NE(root->get_Shooter(), nullptr);
    DebugMissionPicker::StartMission("forest_deer_hunt");
    ASSERT_TRUE(RunsMission("forest_deer_hunt")) << log.Dump();
    const std::vector<game::PlayerShooter*> shooters = engine::Object::FindObjectsOfType<game::PlayerShooter>();
    ASSERT_EQ(shooters.size(), 1u);
    EXPECT_EQ(shooters.front(), root->get_Shooter());
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "Assertion failed")) << log.Dump();
}

TEST_F(DebugMissionPickerTest, TheRestartOptionStartsTheFilesMissionFromTheMenuAndLeavesARunningOne) {
    BootToMenu();
    if (HasFatalFailure()) return;
    {
        // The enclosing block closes the stream, which writes the text out before the game reads
        // the file.
        std::ofstream file(game::MissionSession::GetDebugRestartFilePath(), std::ios::trunc);
        file << "forest_high_score";
    }
    game::DebugOptionBool& restart = game::MissionSession::get_RestartMissionOption();
    restart.SetValue(true, false);
    ASSERT_TRUE(RunsMission("forest_high_score")) << log.Dump();
    // The option works as a trigger: it is back to false once the request has been handled, so it
    // can be set again below.
    EXPECT_FALSE(restart.get_BoolValue());

    // With a mission running the same switch ends it, and the session is no longer set up
    // afterwards.
    restart.SetValue(true, false);
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() != AppRoot::kModeMission; }, 600)) << log.Dump();
    EXPECT_FALSE(restart.get_BoolValue());
    EXPECT_FALSE(root->get_MissionSession()->get_IsMissionSetUp());
}

TEST_F(DebugMissionPickerTest, OnADesktopF10StartsTheFilesMissionFromTheMenuAndOnAPhoneItDoesNot) {
    UseHost("iPhone OS 8.1");
    BootToMenu();
    if (HasFatalFailure()) return;
    {
        std::ofstream file(game::MissionSession::GetDebugRestartFilePath(), std::ios::trunc);
        file << "forest_high_score";
    }
    // Key down and key up come with no frame between them, so the press has to be noticed from the
    // recorded key event in the next frame.
    const auto press = [this] {
        engine::Input::SetKey(engine::KeyCode::F10, true);
        engine::Input::SetKey(engine::KeyCode::F10, false);
    };
    press();
    // The wait is expected to run out: the mode must stay at the menu for the whole limit of 30.
    EXPECT_FALSE(StepUntil([this] { return root->get_Mode() != AppRoot::kModeMenu; }, 30));
    // The host changes after the boot, so the key handling has to ask for the platform at the time
    // of the press.
    UseHost("Mac OS X 10.9.5");
    press();
    ASSERT_TRUE(RunsMission("forest_high_score")) << log.Dump();
}

}  // namespace
