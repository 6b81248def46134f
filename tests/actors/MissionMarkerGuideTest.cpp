/*
 * Checks that markers are spawned between two points and that a component owner is found upward
 * from the shooter rig's view point. The fixture keeps marker prefabs in a temporary asset folder,
 * so a test decides which prefabs exist before SpawnMarkers looks for them. What was loaded
 * earlier has to be forgotten after those files change, as the spawning depends on which prefabs
 * can be found at that moment.
 */
#include <gtest/gtest.h>

#include <memory>

#include "actors/MissionMarkerGuide.h"
#include "actors/NavNode.h"
#include "common/LogCapture.h"
#include "common/MathAssertions.h"
#include "common/PhysicsFixture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Resources.h"
#include "weapons/ShooterRig.h"

using engine::GameObject;
using engine::Vector3;
using game::MissionMarkerGuide;
using testing_math::Near;

namespace {

class MissionMarkerGuideTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        log = std::make_unique<LogCapture>();
        game::ContentLoader::Initialize();
        guide = GameObject::Create("Guide")->AddComponent<MissionMarkerGuide>();
    }
    void TearDown() override {
        log.reset();
        assets.reset();
        engine::Resources::UnloadAll();
        PhysicsFixture::TearDown();
    }

    // Writes a minimal prefab, one named object with just a Transform: ShipMarker(3) gives
    // Resources/Guide/GuideMarker3.prefab.json.
    void ShipMarker(int number) {
        const std::string name = "GuideMarker" + std::to_string(number);
        assets->Write("Resources/Guide/" + name + ".prefab.json",
                      R"({"objects": [{"id": 1, "name": ")" + name +
                          R"(", "components": [{"id": 2, "type": "engine.Transform", "fields": {}}]}]})");
    }

    std::unique_ptr<TempAssets> assets;
    std::unique_ptr<LogCapture> log;
    MissionMarkerGuide* guide = nullptr;
};

TEST_F(MissionMarkerGuideTest, MarkersStandAtTheQuarterPointsLookingBackToTheStart) {
    ShipMarker(3);
    ShipMarker(1);  // the second marker's prefab is missing
    TempAssets::ForgetLoaded();
    guide->set_PointA(Vector3(0, 0, 0));
    // With A at z 0 and B at z 8 the quarter points are z 2, 4 and 6, for slots 0, 1 and 2.
    guide->set_PointB(Vector3(0, 0, 8));
    guide->SpawnMarkers();
    GameObject* first = guide->get_Marker(0);
    GameObject* third = guide->get_Marker(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(guide->get_Marker(1), nullptr);
    // Slot 0, nearest A, holds prefab 3 and slot 2 holds prefab 1, so the prefab numbers run
    // against the slot order.
    EXPECT_NE(first->get_name().find("GuideMarker3"), std::string::npos);
    EXPECT_NE(third->get_name().find("GuideMarker1"), std::string::npos);
    EXPECT_TRUE(Near(first->get_transform()->get_position(), Vector3(0, 0, 2)));
    EXPECT_TRUE(Near(third->get_transform()->get_position(), Vector3(0, 0, 6)));
    EXPECT_TRUE(Near(third->get_transform()->get_forward(), Vector3(0, 0, -1), 1e-5f));
    // A second spawn with no prefab at all leaves every slot as it was.
    engine::Resources::UnloadAll();
    // Releases the old folder first; the assignment alone would build the new TempAssets while the
    // old one still exists.
    assets.reset();
    assets = std::make_unique<TempAssets>();
    TempAssets::ForgetLoaded();
    guide->SpawnMarkers();
    // Comparing pointers proves that the same objects remain, not fresh copies at the same places.
    EXPECT_EQ(guide->get_Marker(0), first);
    EXPECT_EQ(guide->get_Marker(2), third);
}

TEST_F(MissionMarkerGuideTest, TheNodeOwnerIsFoundUpFromTheRigsStandingPoint) {
    EXPECT_EQ(MissionMarkerGuide::FindNodeOwner<engine::BoxCollider>(), nullptr);  // no rig
    GameObject* rigObject = GameObject::Create("Rig");
    rigObject->AddComponent<engine::Camera>();
    auto* rig = rigObject->AddComponent<game::ShooterRig>();
    EXPECT_EQ(MissionMarkerGuide::FindNodeOwner<engine::BoxCollider>(), nullptr);  // no standing point
    GameObject* area = GameObject::Create("Area");
    auto* owner = area->AddComponent<engine::BoxCollider>();
    GameObject* group = GameObject::Create("Group");
    group->get_transform()->SetParent(area->get_transform(), false);
    GameObject* point = GameObject::Create("Point");
    point->get_transform()->SetParent(group->get_transform(), false);
    rig->set_ViewPoint(point->AddComponent<game::NavNode>());
    EXPECT_EQ(MissionMarkerGuide::FindNodeOwner<engine::BoxCollider>(), owner);
    // Group is one step above Point and Area two, so the search now has to stop at Group.
    auto* nearer = group->AddComponent<engine::BoxCollider>();
    EXPECT_EQ(MissionMarkerGuide::FindNodeOwner<engine::BoxCollider>(), nearer);
    guide->set_Step(1);
    EXPECT_EQ(guide->get_Step(), 1);
}

}  // namespace
