/*
 * Tests how the responder turns game events into music, sounds, screen actions and the scope's
 * view effect. The mission tests run on a booted root and record dispatched actions through a
 * global handler, so a broadcast mission end can be followed into the root's mode, the music
 * request and the sound queue. The scope tests use a weapon scene with its own event scheduler,
 * call the responder directly or broadcast named events, and read the outcome from the effects
 * manager. Both fixtures build their scene in SetUp, before a test sends anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MissionRootFixture.h"
#include "content/ContentStore.h"
#include "core/WeaponMeter.h"
#include "engine/Transform.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSceneProp.h"
#include "missions/MissionSession.h"
#include "presentation/MusicManager.h"
#include "presentation/SoundEventQueue.h"
#include "presentation/ViewEffectsManager.h"
#include "screens/MissionEventResponder.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiStateMachine.h"
#include "vromi/VromiStateKinds.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponFixture.h"
#include "weapons/WeaponScope.h"

namespace {

using game::AppRoot;
using game::MissionEventResponder;

// A booted root with a plain and a counted mission, a shooter and the responder.
class MissionEventResponderTest : public MissionRootFixture {
protected:
    void SetUp() override {
        MissionRootFixture::SetUp();
        LoadDatabase({{"Missions", "MissionDefinition",
                       {{{"id", "m_plain"}, {"kind", "1"}}, {{"id", "m_counted"}, {"kind", "12"}}}},
                      {"Items", "ItemDefinition", {{{"id", "coins"}}}}});
        BootRoot();
        auto* shooter = engine::GameObject::Create("Shooter")->AddComponent<game::PlayerShooter>();
        shooter->Setup({});
        root->set_Shooter(shooter);
        responder = engine::GameObject::Create("Responder")->AddComponent<MissionEventResponder>();
        effects = engine::GameObject::Create("Effects")->AddComponent<game::ViewEffectsManager>();
        // Records every action that reaches the global handler and reports it as handled. The
        // lambda captures this fixture, so it must not stay installed after the test.
        game::VromiActionDispatch::set_GlobalHandler(
            [this](const std::string& action, engine::GameObject* sender, const std::any&) {
                actions.push_back(action);
                senders.push_back(sender);
                return true;
            });
        Step();
    }
    void TearDown() override {
        // Cleared before the base teardown, so an action sent while the scene is dismantled or by
        // a later test can't call into a finished fixture.
        game::VromiActionDispatch::set_GlobalHandler(nullptr);
        MissionRootFixture::TearDown();
    }

    // Names of the sounds still pending, in queue order. Entries accumulate, so a caller wanting
    // only new ones must compare with an earlier size.
    [[nodiscard]] std::vector<std::string> QueuedSounds() const {
        std::vector<std::string> ids;
        for (const auto& entry : root->GetHelperComponent()->get_Pending()) ids.push_back(entry.EventName);
        return ids;
    }

    MissionEventResponder* responder = nullptr;
    game::ViewEffectsManager* effects = nullptr;
    // Filled in step by the handler: senders[i] is the object that sent actions[i].
    std::vector<std::string> actions;
    std::vector<engine::GameObject*> senders;
};

// The current screen is the current state of the root's screens machine.
TEST_F(MissionEventResponderTest, AnActionFromTheScreenIsSentByTheCurrentScreenState) {
    // No screens machine is assigned yet; the action must still go out, with a null sender.
    MissionEventResponder::SendActionFromScreen("NoScreens");
    engine::GameObject* machineObject = engine::GameObject::Create("Screens");
    engine::GameObject* stateObject = engine::GameObject::Create("Armory");
    stateObject->get_transform()->SetParent(machineObject->get_transform(), false);
    auto* state = stateObject->AddComponent<game::VromiStatePrefab>();
    state->stateName = "Armory";
    state->prefab = engine::GameObject::Create("ArmoryContent");
    auto* machine = machineObject->AddComponent<game::VromiStateMachine>();
    machine->initialState = "Armory";
    root->screenStates = machine;
    // Gives the machine up to five frames to enter its initial state. The bound makes a machine
    // that never starts fail the assertion below instead of hanging the test.
    for (int frame = 0; frame < 5 && machine->get_CurrentState() == nullptr; ++frame) Step();
    ASSERT_EQ(machine->get_CurrentState(), state);
    MissionEventResponder::SendActionFromScreen("FromScreen");
    // Only the root's pointer is dropped; the machine object still exists. The null sender that
    // follows shows that the lookup starts from the root on each call.
    root->screenStates = nullptr;
    MissionEventResponder::SendActionFromScreen("MachineGone");
    EXPECT_EQ(actions, (std::vector<std::string>{"NoScreens", "FromScreen", "MachineGone"}));
    EXPECT_EQ(senders, (std::vector<engine::GameObject*>{nullptr, stateObject, nullptr}));
}

TEST_F(MissionEventResponderTest, TheEndOfAMissionGoesToTheRootWithItsMusicAndSound) {
    struct Case {
        const char* mission;
        bool success;
        const char* clip;
        std::vector<std::string> sounds;
        std::vector<std::string> actions;
    };
    // Covers both kinds, won and lost. A lost m_counted stands apart: it keeps the success music,
    // queues no sound and sends its own action instead of the results one.
    const Case cases[] = {
        {"m_plain", true, AppRoot::kSuccessResultMusicName, {MissionEventResponder::MissionWinSound},
         {AppRoot::kSuccessResultsAction}},
        {"m_counted", true, AppRoot::kSuccessResultMusicName, {}, {AppRoot::kSuccessResultsAction}},
        {"m_plain", false, AppRoot::kFailureResultMusicName, {MissionEventResponder::MissionLoseSound},
         {AppRoot::kResultsAction}},
        {"m_counted", false, AppRoot::kSuccessResultMusicName, {}, {MissionEventResponder::ShowKind12MissionEnd}},
    };
    // The cases share one root, so each relies on the previous one having returned it to menu mode
    // and removed its prop.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mission) + (c.success ? " won" : " lost"));
        actions.clear();
        root->get_MissionSession()->set_CurrentMissionId(c.mission);
        root->EnterMission(false);
        ASSERT_EQ(root->get_Mode(), AppRoot::kModeMission);
        // The set-up's start announcement is not the end's.
        const std::size_t soundsBefore = QueuedSounds().size();
        game::MissionProgress* progress = root->get_MissionSession()->get_Progress();
        progress->success = c.success;
        // The mission's scene prop, which the end takes away.
        engine::GameObject* prop = engine::GameObject::Create("ScenePropRoot");
        prop->AddComponent<game::MissionSceneProp>();
        // Without this check, the absence tested after the end could pass because the prop had
        // never registered.
        ASSERT_TRUE(game::MissionSceneProp::get_Exists());
        // Everything up to the action check is read without a frame in between, so the responses
        // must happen during the broadcast itself.
        game::EventScheduler::get_Instance()->BroadcastMissionEnded(c.mission, progress);
        EXPECT_EQ(root->get_Mode(), AppRoot::kModeMenu);  // the root ended the mission
        EXPECT_EQ(game::MusicManager::get_Instance()->get_LastRequestedPath(),
                  game::ContentStore::MakePath(AppRoot::kMusicFolder, c.clip));
        const std::vector<std::string> all = QueuedSounds();
        // Compares only what the end added: with 3 sounds pending beforehand, the slice starts at
        // index 3. An empty slice means that no sound was queued.
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(soundsBefore), all.end()),
                  c.sounds);
        EXPECT_EQ(actions, c.actions);
        // The prop's removal is checked only after a frame has run, unlike the results above.
        Step();
        EXPECT_FALSE(game::MissionSceneProp::get_Exists());
        EXPECT_EQ(engine::GameObject::Find("ScenePropRoot"), nullptr);
    }
}

// Weapon scene with one scoped and one plain gun. It creates the event scheduler itself because
// the tests broadcast through its instance.
class ScopeEffectTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        engine::GameObject::Create("Events")->AddComponent<game::EventScheduler>();
        responder = engine::GameObject::Create("Responder")->AddComponent<MissionEventResponder>();
        effects = engine::GameObject::Create("Effects")->AddComponent<game::ViewEffectsManager>();
        scoped = MakeScopedGun();
        plain = MakeGun(MakeRecord(MakeGunDefinition("pistol", 1, 5, 20)));
        Step(1);
    }
    // Goes through the scope without a null check, so it is meant only for the scoped gun.
    [[nodiscard]] game::WeaponMeter* Meter() const { return scoped->get_Scope()->get_Meter(); }

    MissionEventResponder* responder = nullptr;
    game::ViewEffectsManager* effects = nullptr;
    game::RangedWeapon* scoped = nullptr;
    game::RangedWeapon* plain = nullptr;
};

TEST_F(ScopeEffectTest, TheViewEffectFollowsTheScopeWhileTheMeterRuns) {
    ASSERT_NE(Meter(), nullptr);
    Meter()->set_Active(true);
    // Each toggle is sent twice: the repeat must not restart or stop the effect again, which is
    // why both sound counts stay at 1.
    responder->OnScopeToggled(scoped, true);
    responder->OnScopeToggled(scoped, true);
    EXPECT_EQ(effects->get_Mode(), 1);
    EXPECT_EQ(effects->get_StartSounds(), 1);
    responder->OnScopeToggled(scoped, false);
    responder->OnScopeToggled(scoped, false);
    EXPECT_EQ(effects->get_Mode(), 0);
    EXPECT_EQ(effects->get_StopSounds(), 1);

    // the meter's emptied event ends it with the scope still up; an empty meter keeps it off
    responder->OnScopeToggled(scoped, true);
    game::EventScheduler::get_Instance()->BroadcastNamedEvent("SomethingElse");
    EXPECT_TRUE(responder->get_EffectOn());
    // The event's name alone ends the effect; neither the scope is lowered nor the meter drained
    // here.
    game::EventScheduler::get_Instance()->BroadcastNamedEvent(game::WeaponMeter::EmptyEvent);
    EXPECT_FALSE(responder->get_EffectOn());
    EXPECT_EQ(effects->get_Mode(), 0);
    Meter()->Setup(4.0f, 0.0f);
    Meter()->Empty();
    // Active but empty, so the refusal that follows comes from the missing charge and not from an
    // inactive meter.
    Meter()->set_Active(true);
    responder->OnScopeToggled(scoped, true);
    EXPECT_EQ(effects->get_Mode(), 0);
    // Two starts in total: the first raise and the one before the emptied event. The attempt on an
    // empty meter adds none.
    EXPECT_EQ(effects->get_StartSounds(), 2);
}

TEST_F(ScopeEffectTest, AWeaponWithoutAScopeMeterNeverChangesTheEffect) {
    responder->OnScopeToggled(plain, true);
    responder->OnScopeToggled(nullptr, true);
    EXPECT_EQ(effects->get_Mode(), 0);
    // Switches the effect on directly, so that lowering the plain gun has something it could
    // wrongly undo; mode 1 must survive.
    responder->EnableViewEffect();
    responder->OnScopeToggled(plain, false);
    EXPECT_EQ(effects->get_Mode(), 1);
}

}  // namespace
