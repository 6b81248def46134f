#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actors/ActorDatabaseFixture.h"
#include "actors/TargetMarker.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "common/MathAssertions.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "missions/MissionSession.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Vector3;
using game::AnimalActor;
using game::MissionTargetMarker;
using game::TargetMarker;
using testing_math::Near;

// The actor database with a mission on the kind-0 animal, an application root
// whose view camera spans 8 x 4 overlay units, and two cameras for the markers.
class TargetMarkerTest : public ActorDatabaseFixture {
protected:
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        WriteActorIndex(*assets, {"Missions"});
        assets->WriteResource("GameData/Missions",
                              DataAssetDocument("MissionDefinition", {{{"id", "hunt"}, {"targetId", "k0"}}}));
        ReloadDatabase();
        GameObject* root = GameObject::Create("Root");
        root->AddComponent<game::EventScheduler>();
        auto* appRoot = root->AddComponent<game::AppRoot>();
        appRoot->get_MissionSession()->set_CurrentMissionId("hunt");
        Camera* view = GameObject::Create("View")->AddComponent<Camera>();
        view->set_orthographicSize(2.0f);
        view->set_aspect(2.0f);
        appRoot->set_ViewCamera(view);
        targetView = GameObject::Create("TargetView")->AddComponent<Camera>();
        second = GameObject::Create("Second")->AddComponent<Camera>();
        TargetMarker::SetCameraSources([this] { return targetView; }, [this] { return second; });
    }

    void TearDown() override {
        TargetMarker::SetCameraSources(nullptr, nullptr);
        ActorDatabaseFixture::TearDown();
    }

    Camera* targetView = nullptr;
    Camera* second = nullptr;
};

TEST_F(TargetMarkerTest, TheMissionMarkerKeepsTheFirstLiveMissionTargetUntilItIsDestroyed) {
    auto* marker = GameObject::Create("Marker")->AddComponent<MissionTargetMarker>();
    EXPECT_EQ(marker->GetTarget(), nullptr);  // no actors yet
    Build("k3");                              // kind 3 never counts
    Build("k0", "", true);                    // left out of the mission
    AnimalActor* first = Build("k0");
    AnimalActor* next = Build("k0");
    EXPECT_EQ(marker->GetTarget(), first);
    engine::Object::DestroyImmediate(first->get_gameObject());
    EXPECT_EQ(marker->GetTarget(), next);
    // Once cached it stays, even when the mission changes.
    game::AppRoot::get_Instance()->get_MissionSession()->set_CurrentMissionId("");
    EXPECT_EQ(marker->GetTarget(), next);
    engine::Object::DestroyImmediate(next->get_gameObject());
    EXPECT_EQ(marker->GetTarget(), nullptr);
}

TEST_F(TargetMarkerTest, TheMarkerSitsOverTheRaisedAimPointInTheOverlayPlane) {
    AnimalActor* deer = Build("k0");  // model height 2: the aim point is 2 above the pivot
    deer->get_transform()->set_position(Vector3(0, 0, 10));
    auto* marker = GameObject::Create("Marker")->AddComponent<MissionTargetMarker>();
    // Looking along +z from the raised aim point's height: the point is at the screen centre.
    targetView->get_transform()->set_position(Vector3(0, 2.1f, 0));
    marker->UpdatePosition();
    EXPECT_TRUE(Near(marker->get_transform()->get_position(), Vector3(0, 0, 11010), 1e-3f));
    // From 10 below, at the top edge of a 90 degree view: y is the view camera's half height.
    targetView->set_fieldOfView(90.0f);
    targetView->get_transform()->set_position(Vector3(0, -7.9f, 0));
    marker->UpdatePosition();
    EXPECT_TRUE(Near(marker->get_transform()->get_position(), Vector3(0, 2, 11010), 1e-3f));
}

TEST_F(TargetMarkerTest, TheActiveCameraIsTheTargetViewThenTheSecondCamera) {
    EXPECT_EQ(TargetMarker::GetActiveCamera(), targetView);
    targetView->set_enabled(false);
    EXPECT_EQ(TargetMarker::GetActiveCamera(), second);
    second->get_gameObject()->SetActive(false);
    EXPECT_EQ(TargetMarker::GetActiveCamera(), nullptr);
    targetView->set_enabled(true);
    EXPECT_EQ(TargetMarker::GetActiveCamera(), targetView);
    targetView = nullptr;  // the singleton is gone
    EXPECT_EQ(TargetMarker::GetActiveCamera(), nullptr);
}

TEST_F(TargetMarkerTest, WithoutATargetOrCamerasTheMarkerKeepsOrFallsToTheOverlayOrigin) {
    auto* plain = GameObject::Create("Plain")->AddComponent<TargetMarker>();
    plain->get_transform()->set_position(Vector3(1, 2, 3));
    plain->UpdatePosition();
    EXPECT_TRUE(Near(plain->get_transform()->get_position(), Vector3(1, 2, 3)));
    Build("k0");
    auto* marker = GameObject::Create("Marker")->AddComponent<MissionTargetMarker>();
    targetView = nullptr;
    second = nullptr;
    Step(1);  // the per-frame message moves it
    EXPECT_TRUE(Near(marker->get_transform()->get_position(), Vector3(0, 0, 11000)));
}

}  // namespace
