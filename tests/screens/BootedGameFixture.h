#pragma once

#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "app/AppRoot.h"
#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/ShippedGameFixture.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/NativeMessageQueue.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "missions/MissionSession.h"
#include "platform/CustomAppController.h"
#include "platform/DeviceProfile.h"
#include "platform/HostReachability.h"
#include "profile/PlayerProfile.h"
#include "screens/GameFlowScreen.h"
#include "screens/MissionBubbleField.h"
#include "screens/MissionEndFlow.h"
#include "screens/TetheredBubble.h"
#include "screens/menus/TitleScreen.h"
#include "services/DeviceInfo.h"
#include "vromi/VromiButton.h"

// The shipped boot scene over the shipped assets, played by engine touches.
class BootedGameFixture : public ShippedGameFixture {
protected:
    void SetUp() override {
        ShippedGameFixture::SetUp();
        ResetScreenStatics();
    }
    void TearDown() override {
        ShippedGameFixture::TearDown();
        ResetScreenStatics();
    }

    static void ResetScreenStatics() {
        game::GameFlowScreen::ReturningFromMission = false;
        game::GameFlowScreen::OnReturnFinished = nullptr;
        game::GameFlowScreen::LastLocationId.clear();
        game::GameFlowScreen::LastAreaId.clear();
        game::MissionBubbleField::InputLocked = false;
    }

    // The shipped phone's platform store and network alone, so that the rest stays as other tests
    // have it. The boot's relay starts the process's reachability reading afresh, and hears the
    // phone's network.
    static void UseShippedPhoneStore() {
        platform::ReachabilityHandler::Reset();
        std::ifstream file(platform::DeviceProfile::DefaultPath(ShippedAssetsDir()));
        const nlohmann::json shipped = nlohmann::json::parse(file);
        const nlohmann::json phone = {{"network", shipped.at("network")},
                                      {"services", {{"store", shipped.at("services").at("store")}}}};
        platform::DeviceProfile::Parse(phone.dump(), "<shipped store>").ApplyToEngine();
    }
    // Undoes UseShippedPhoneStore and what a purchase through it leaves set.
    static void ForgetShippedPhoneStore() {
        platform::ReachabilityHandler::Reset();
        platform::DeviceProfile().ApplyToEngine();
        platform::CustomAppController::Reset();
        game::DeviceInfo::set_PurchaseInProgress(false);
        game::DeviceInfo::set_IgnoreNextPause(false);
    }

    // Frames until done, at most `limit`, with the platform's answers delivered after each as the
    // game's loop does; whether it is done.
    bool Frames(const std::function<bool()>& done, int limit = 240) {
        for (int frame = 0; frame < limit && !done(); ++frame) {
            Step();
            (void)engine::NativeMessageQueue::Drain();
        }
        return done();
    }

    // A finger down and up again on the widget's collider, through the camera that draws the UI;
    // a frame first, so that a widget made in the last frame has started.
    void Tap(const engine::Component& widget) {
        Step();
        const auto* collider = widget.get_gameObject()->GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr) << widget.get_gameObject()->get_name();
        const engine::Camera* camera = game::AppRoot::get_Instance()->get_ViewCamera();
        ASSERT_NE(camera, nullptr);
        const engine::Vector3 point = camera->WorldToScreenPoint(collider->get_bounds().get_center());
        engine::Input::BeginTouch(finger, engine::Vector2(point.x, point.y));
        Step();
        engine::Input::EndTouch(finger);
        Step();
    }

    // The button on the child of `parent` at `path`.
    static game::VromiButton* ButtonAt(const engine::Component& parent, const std::string& path) {
        engine::Transform* child = parent.get_transform()->Find(path);
        return child != nullptr ? child->get_gameObject()->GetComponent<game::VromiButton>() : nullptr;
    }

    // A first visit's camera event holds the game flow's input until its notice is
    // closed: the event is let run and its notice closed by its button. False when
    // the input stays held.
    bool EndFirstVisit(game::GameFlowScreen& flow) {
        if (!flow.get_FirstVisitPending()) return !flow.get_IsInputBlocked();
        if (!StepUntil([&] { return flow.noticePanel && flow.noticePanel->get_activeSelf(); })) return false;
        game::VromiButton* close = ButtonAt(*flow.noticePanel->get_transform(), "CloseButton");
        if (close == nullptr) return false;
        Tap(*close);
        return StepUntil([&] { return !flow.get_IsInputBlocked(); });
    }

    // Boots the shipped game to the menu, with a player past the intro and the tutorial and the forest's area open.
    void BootToMenu() {
        engine::SceneManager::LoadLevel(0);
        root = game::AppRoot::get_Instance();
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == game::AppRoot::kModeMenu; })) << log.Dump();
        LeaveTutorialAside();
        root->get_Profile()->set_IntroMissionDone(true);
        root->get_Profile()->UnlockMissionLocationById("forest");
        root->get_MissionSession()->SyncProfileLocations();
    }

    // Boots to the menu, then the title's play opens the game flow screen.
    void BootToGameFlow() {
        BootToMenu();
        ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<game::TitleScreen>() != nullptr; }));
        Tap(*ButtonAt(*engine::Object::FindObjectOfType<game::TitleScreen>(), "PlayButton"));
        ASSERT_TRUE(StepUntil([] { return game::GameFlowScreen::get_Exists(); })) << log.Dump();
    }

    // From the booted menu: the title's play, the game flow's first-visit notice
    // closed, the first bubble, the briefing's start, into the running mission.
    // `atBriefing`, when given, looks at the settled briefing before its start is tapped.
    void PlayIntoMission(const std::function<void(game::MissionEndFlow&)>& atBriefing = {}) {
        ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<game::TitleScreen>() != nullptr; }))
            << "the boot's first screen is the title";
        auto* title = engine::Object::FindObjectOfType<game::TitleScreen>();
        game::VromiButton* play = ButtonAt(*title, "PlayButton");
        ASSERT_NE(play, nullptr);
        Tap(*play);

        ASSERT_TRUE(StepUntil([] { return game::GameFlowScreen::get_Exists(); })) << log.Dump();
        game::GameFlowScreen* flow = game::GameFlowScreen::get_Instance();
        EXPECT_EQ(engine::Object::FindObjectOfType<game::TitleScreen>(), nullptr) << "the flow screen replaces the title";
        EXPECT_EQ(flow->get_SelectedLocationId(), root->get_MissionSession()->get_LocationSceneName());
        game::MissionBubbleField& field = flow->get_BubbleField();
        ASSERT_TRUE(StepUntil([&] { return field.get_Count() > 0; }))
            << "the forest's offered missions get bubbles over their targets\n" << log.Dump();
        // The first visit shows the area's targets, then its notice, which the player closes.
        ASSERT_NE(flow->noticePanel, nullptr);
        ASSERT_TRUE(StepUntil([&] { return flow->noticePanel->get_activeSelf(); }, 600)) << log.Dump();
        Tap(*ButtonAt(*flow->noticePanel->get_transform(), "CloseButton"));
        ASSERT_TRUE(StepUntil([&] { return field.GetBubbleAt(0)->get_gameObject()->get_activeInHierarchy(); }, 600));
        Step(30);  // the bubbles settle on their springs
        const std::string missionId = field.GetMissionIdAt(0);
        Tap(*field.GetBubbleAt(0)->pinButton);
        EXPECT_EQ(root->get_MissionSession()->get_CurrentMissionId(), missionId);

        ASSERT_TRUE(StepUntil([] { return game::MissionEndFlow::get_Exists(); }, 600))
            << "the camera flight hands over to the briefing\n" << log.Dump();
        game::MissionEndFlow* briefing = game::MissionEndFlow::get_Instance();
        ASSERT_NE(briefing->startButton, nullptr);
        // The start is held back until the briefing has settled.
        ASSERT_TRUE(StepUntil([&] {
            return briefing->get_ShownTime() >= game::MissionEndFlow::kSettleSeconds &&
                   !briefing->startButton->get_Disabled();
        })) << log.Dump();
        EXPECT_EQ(root->get_Mode(), game::AppRoot::kModeMenu);
        if (atBriefing) atBriefing(*briefing);
        Tap(*briefing->startButton);
        EXPECT_TRUE(briefing->get_IsStarting());

        ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == game::AppRoot::kModeMission; })) << log.Dump();
    }

    LogCapture log;
    game::AppRoot* root = nullptr;
    // Each tap ends before the next: one finger does them all.
    const int finger = 0;
};
