#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/SentActions.h"
#include "content/ContentLoader.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "missions/MissionSession.h"
#include "presentation/ImpactEffects.h"
#include "presentation/OverviewCamera.h"
#include "profile/PlayerProfile.h"
#include "screens/GameFlowScreen.h"
#include "screens/ILocationScene.h"
#include "screens/MissionBubbleField.h"
#include "store/UiHelpers.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionDispatch.h"

// The location scene as the flow screens see it: display actors are plain
// objects placed where a test says, and every request is recorded; camera
// moves finish when the test calls their completion.
class FakeLocationScene : public game::ILocationScene {
public:
    void SetAreaHandlers(Done loadingStarted, Done ready) override {
        onLoading = std::move(loadingStarted);
        onReady = std::move(ready);
    }
    // Both handlers run before this returns, loading first, so a caller never sees an area that is
    // still loading. A handler that was not set is skipped.
    void ShowArea(const std::string& locationId, const std::string& areaId) override {
        calls.push_back("ShowArea " + locationId + " " + areaId);
        if (onLoading) onLoading();
        if (onReady) onReady();
    }
    void HideAllActors() override { calls.push_back("HideAllActors"); }
    // The request is recorded even when nothing appears. An actor is made only for a mission with
    // a placement and no entry yet: two requests give two records but one actor.
    void SpawnActor(const std::string& missionId) override {
        calls.push_back("SpawnActor " + missionId);
        if (const auto found = placements.find(missionId); found != placements.end() && !actors.count(missionId)) {
            engine::GameObject* actor = engine::GameObject::Create("Actor_" + missionId);
            actor->get_transform()->set_position(found->second);
            actors[missionId] = actor;
        }
    }
    // Not recorded, so a test cannot find this request in calls.
    void ActivateActors(bool) override {}
    engine::GameObject* FindActor(const std::string& missionId) override {
        const auto found = actors.find(missionId);
        return found != actors.end() ? found->second.get() : nullptr;
    }
    engine::GameObject* GetMissionSceneObject(const std::string& missionId) override {
        const auto found = sceneObjects.find(missionId);
        return found != sceneObjects.end() ? found->second.get() : nullptr;
    }
    void FocusMissionTarget(const std::string& missionId, Done onDone) override {
        calls.push_back("FocusMissionTarget " + missionId);
        // Only the latest completion is kept; a second focus request drops the one before it.
        pendingFocus = std::move(onDone);
    }
    // False tells the caller that no event will play. The completion is then dropped without being
    // run, so the caller must go on by itself.
    bool PlayFirstVisitEvent(const std::string& missionId, Done onDone) override {
        calls.push_back("PlayFirstVisitEvent " + missionId);
        if (!hasFirstVisitEvents) return false;
        pendingFirstVisit = std::move(onDone);
        return true;
    }
    void ShowOverview(Done onDone) override {
        calls.push_back("ShowOverview");
        if (onDone) onDone();
    }
    void EnterMenuView() override { calls.push_back("EnterMenuView"); }
    void LeaveMenuView() override { calls.push_back("LeaveMenuView"); }

    // Compares the whole recorded string, arguments included: "SpawnActor a" does not count
    // "SpawnActor ab".
    [[nodiscard]] int Count(const std::string& call) const {
        int count = 0;
        for (const std::string& made : calls) count += made == call ? 1 : 0;
        return count;
    }

    // Filled by the test, by mission id, before the spawn; a mission without an entry gets no
    // actor.
    std::map<std::string, engine::Vector3> placements;
    std::map<std::string, engine::Ref<engine::GameObject>> actors;
    // Also filled by the test; nothing in this class adds to it.
    std::map<std::string, engine::Ref<engine::GameObject>> sceneObjects;
    std::vector<std::string> calls;
    bool hasFirstVisitEvents = false;
    Done pendingFocus;
    Done pendingFirstVisit;
    Done onLoading;
    Done onReady;
};

// An engine over the shipped assets and game data, an application root (not
// booting) with its mission session and a fresh profile, the UI camera (orthographic, one
// unit a pixel) and the overview camera at (0, 5, -20) looking down +z.
class FlowFixture : public EngineFixture {
protected:
    // Replaces the base SetUp instead of extending it, because the data folder has to point at the
    // shipped assets before the engine is created.
    void SetUp() override {
        dataFolder = std::make_unique<TempDataFolder>(ShippedAssetsDir());
        world = std::make_unique<engine::Engine>();
        // Resources and the database are static, so leftovers are dropped before the shipped
        // tables are loaded.
        engine::Resources::UnloadAll();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        game::GameDatabase::get_Instance().LoadAllTables();
        engine::GameObject* rootObject = engine::GameObject::Create("Root");
        rootObject->AddComponent<game::EventScheduler>();
        rootObject->AddComponent<game::ImpactEffects>();
        root = rootObject->AddComponent<game::AppRoot>();
        // Switched off so that it does not boot; the coroutines it hosts still run.
        root->set_enabled(false);
        // The boot does not run here, so the profile and the session are prepared by hand, the
        // profile first.
        root->CreateProfile();
        root->get_MissionSession()->Init();
        engine::GameObject* uiObject = engine::GameObject::Create("UiCamera");
        uiCamera = uiObject->AddComponent<engine::Camera>();
        uiCamera->set_orthographic(true);
        // Half the view height: 375 gives 750 units from bottom to top.
        uiCamera->set_orthographicSize(375.0f);
        uiObject->get_transform()->set_position(engine::Vector3(0.0f, 0.0f, -100.0f));
        root->set_ViewCamera(uiCamera);
        engine::GameObject* overviewObject = engine::GameObject::Create("OverviewCamera");
        overviewObject->AddComponent<engine::Camera>();
        overviewObject->AddComponent<game::OverviewCamera>();
        overviewObject->get_transform()->set_position(engine::Vector3(0.0f, 5.0f, -20.0f));
        scene = std::make_shared<FakeLocationScene>();
        game::ILocationScene::set_Current(scene);
        // These are static and keep what an earlier test left, such as a remembered area, so each
        // test starts from the same values.
        game::MissionBubbleField::InputLocked = false;
        game::GameFlowScreen::LastLocationId.clear();
        game::GameFlowScreen::LastAreaId.clear();
        game::GameFlowScreen::ReturningFromMission = false;
    }
    void TearDown() override {
        // Taken out first, so that nothing torn down below can still reach the fake scene through
        // the static pointer.
        game::ILocationScene::set_Current(nullptr);
        game::UiHelpers::ClearTexts();
        // The engine's objects go while the profile and database still exist; the stores are reset
        // only afterwards.
        EngineFixture::TearDown();
        game::PlayerProfile::SetInstance(nullptr);
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        engine::Resources::UnloadAll();
    }

    // Unlocks an area for the player and fills its mission offers.
    void UnlockArea(const std::string& areaId) {
        // The mission lists read the unlocked mission location, the flow screen the area's flag.
        root->get_Profile()->UnlockMissionLocationById(areaId);
        root->get_Profile()->OpenLocationName(areaId);
        // Runs last so that the session sees both changes made to the profile above.
        root->get_MissionSession()->SyncProfileLocations();
    }

    game::MissionSession& Session() { return *root->get_MissionSession(); }

    game::AppRoot* root = nullptr;
    engine::Camera* uiCamera = nullptr;
    std::shared_ptr<FakeLocationScene> scene;
};
