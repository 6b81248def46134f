#include "presentation/AimMarker.h"

#include <gtest/gtest.h>

#include <typeindex>

#include "actors/AnimalActor.h"
#include "actors/HitZoneNames.h"
#include "common/EngineFixture.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Shader.h"
#include "engine/TypeRegistry.h"
#include "weapons/ShooterRig.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::AimMarker;

// A rig at the origin looking along +z, and a marker whose hit zone (radius 1)
// sits at its centre, with idle and aimed looks under its root, a target part
// and one tinted child.
class AimMarkerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* rigObject = GameObject::Create("Rig");
        rigObject->AddComponent<engine::Camera>();
        rig = rigObject->AddComponent<game::ShooterRig>();
        Step(1);
        rig->set_enabled(false);
        rigObject->get_transform()->set_position(Vector3::zero);
        rigObject->get_transform()->set_rotation(engine::Quaternion::identity);

        GameObject* object = GameObject::Create("Marker");
        object->SetActive(false);
        marker = object->AddComponent<AimMarker>();
        marker->hitZone = Child(object, "Zone")->AddComponent<game::HitZoneShape>();
        marker->visualRoot = Child(object, "Visual");
        marker->root = Child(object, "Root");
        marker->idleObjectA = Child(marker->root.get(), "IdleA");
        marker->aimedObjectB = Child(marker->root.get(), "AimedB");
        marker->aimedObjectC = Child(marker->root.get(), "AimedC");
        marker->idleObjectD = Child(marker->root.get(), "IdleD");
        marker->targetPart = Child(object, "TargetPart")->AddComponent<game::HitZoneShape>();
        material = std::make_unique<engine::Material>(engine::Shader::Find("Diffuse"));
        Child(object, "Tint")->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material.get());
        object->SetActive(true);
    }
    static GameObject* Child(GameObject* parent, const char* name) {
        GameObject* child = GameObject::Create(name);
        child->get_transform()->SetParent(parent->get_transform(), false);
        return child;
    }
    void Place(const Vector3& position) { marker->get_transform()->set_position(position); }

    game::ShooterRig* rig = nullptr;
    AimMarker* marker = nullptr;
    std::unique_ptr<engine::Material> material;
};

TEST_F(AimMarkerTest, ARayFartherThanTheSquaredLimitIsRejectedBeforeTheZoneIsAsked) {
    marker->hitZone->set_Size(2.0f);  // wide enough to be hit at either distance
    Place({0, 0, 10});
    struct Case {
        float apart;
        bool hit;
        int zoneTests;
    };
    int tests = 0;
    for (const Case c : {Case{1.3f, false, 0}, Case{1.2f, true, 1}}) {
        SCOPED_TRACE(c.apart);
        engine::RaycastHit hit;
        EXPECT_EQ(marker->Raycast(engine::Ray(Vector3(c.apart, 0, 0), Vector3::forward), 100.0f, hit), c.hit);
        tests += c.zoneTests;
        EXPECT_EQ(marker->hitZone->get_TestCount(), tests);
    }
}

TEST_F(AimMarkerTest, TheAimedLookFollowsTheViewRayAndAMissClearsTheNearAimCounter) {
    marker->hitZone->set_Size(0.1f);
    // On the view line: aimed, and near the aim for the hold frames.
    Place({0, 0, 10});
    Step(1);
    EXPECT_TRUE(marker->get_IsAimed());
    EXPECT_TRUE(marker->get_IsNearAim());
    EXPECT_TRUE(marker->aimedObjectB->get_activeSelf());
    EXPECT_TRUE(marker->aimedObjectC->get_activeSelf());
    EXPECT_FALSE(marker->idleObjectA->get_activeSelf());
    EXPECT_FALSE(marker->idleObjectD->get_activeSelf());
    // 0.05 beside the line: close enough to reload the counter, but the ray misses the
    // zone, and the miss wins.
    Place({0.105f, 0, 10});
    Step(1);
    EXPECT_LE(marker->get_AimDistance(), 1.0f * 0.1f * 2.0f);
    EXPECT_FALSE(marker->get_IsAimed());
    EXPECT_EQ(marker->get_AimCounter(), 0);
    EXPECT_TRUE(marker->idleObjectA->get_activeSelf());
    EXPECT_FALSE(marker->aimedObjectB->get_activeSelf());
}

TEST_F(AimMarkerTest, SmallAlphaChangesInsideTheRangeAreSkipped) {
    struct Case {
        float from, to, shown;
    };
    for (const Case c : {Case{0.48f, 0.5f, 0.48f}, Case{0.48f, 0.6f, 0.6f}, Case{0.99f, 1.0f, 1.0f}, Case{0.01f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        material->set_color(engine::Color(1, 1, 1, c.from));
        marker->SetAlpha(c.to);
        EXPECT_FLOAT_EQ(material->get_color().a, c.shown);
    }
}

TEST_F(AimMarkerTest, TheTargetPartShowsOnlyOnAnActorThatCountsForTheMission) {
    GameObject* actorObject = GameObject::Create("Actor");
    Child(actorObject, "Head");
    auto* actor = actorObject->AddComponent<game::AnimalActor>();
    marker->Attach(actor, "Head", 0.5f);
    EXPECT_EQ(marker->get_transform()->get_parent()->get_gameObject()->get_name(), "Head");
    EXPECT_FLOAT_EQ(marker->hitZone->get_Size(), 0.5f);
    // No mission: not a target of it.
    EXPECT_FALSE(marker->get_TargetPartAllowed());
    EXPECT_FALSE(marker->targetPart->get_enabled());
    marker->SetVisible(true);
    EXPECT_TRUE(marker->visualRoot->get_activeSelf());
    EXPECT_FALSE(marker->targetPart->get_enabled());
    marker->SetVisible(false);
    EXPECT_FALSE(marker->visualRoot->get_activeSelf());
}

TEST(HitZoneShapeTest, ThePrefabsHitZoneTypeIsTheShapeNotTheZoneCodes) {
    const engine::TypeInfo* stored = engine::TypeRegistry::Find("HitZone");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->get_CppType(), std::type_index(typeid(game::HitZoneShape)));
    EXPECT_EQ(engine::TypeRegistry::Find<game::HitZone>(), nullptr) << "the zone codes are no component";
}

}  // namespace
