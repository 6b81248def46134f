/*
 * Drives aim markers through ray tests, frame updates, fading and attachment to actors. MakeMarker
 * builds a marker with its parts wired by hand; the first fixture adds a camera rig at the origin,
 * so a marker's position alone decides whether it is aimed at. The mission fixture instead runs on
 * actor tables and checks when the target part may show. Settings and missions live in shared
 * instances, so they are cleared between tests or cases.
 */
#include "presentation/AimMarker.h"

#include <gtest/gtest.h>

#include <typeindex>

#include "actors/ActorDatabaseFixture.h"
#include "actors/AnimalActor.h"
#include "actors/HitZoneNames.h"
#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Shader.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "weapons/ShooterRig.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::AimMarker;

GameObject* Child(GameObject* parent, const char* name) {
    GameObject* child = GameObject::Create(name);
    // Passing false keeps the child's local transform, so a new child sits exactly on its parent.
    child->get_transform()->SetParent(parent->get_transform(), false);
    return child;
}

// A marker whose hit zone sits at its centre, with idle and aimed looks under
// its root, a target part and one tinted child drawn with the material.
AimMarker* MakeMarker(engine::Material* tint, int kind = 0) {
    GameObject* object = GameObject::Create("Marker");
    // The object stays inactive while its fields are filled, so whatever the marker does on
    // activation finds its parts in place.
    object->SetActive(false);
    auto* marker = object->AddComponent<AimMarker>();
    marker->kind = kind;
    marker->hitZone = Child(object, "Zone")->AddComponent<game::HitZoneShape>();
    marker->visualRoot = Child(object, "Visual");
    marker->root = Child(object, "Root");
    // A and D are the idle looks, B and C the aimed ones. Attach scales by another pairing: C and
    // D are resized, while A and B keep their scale.
    marker->idleObjectA = Child(marker->root.get(), "IdleA");
    marker->aimedObjectB = Child(marker->root.get(), "AimedB");
    marker->aimedObjectC = Child(marker->root.get(), "AimedC");
    marker->idleObjectD = Child(marker->root.get(), "IdleD");
    marker->targetPart = Child(object, "TargetPart")->AddComponent<game::HitZoneShape>();
    // The material is assigned as shared, so several markers can start from the same one; the
    // fading test depends on that.
    Child(object, "Tint")->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(tint);
    object->SetActive(true);
    return marker;
}

// A rig at the origin looking along +z, and a marker whose hit zone (radius 1)
// sits at its centre.
class AimMarkerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* rigObject = GameObject::Create("Rig");
        rigObject->AddComponent<engine::Camera>();
        rig = rigObject->AddComponent<game::ShooterRig>();
        // The rig gets one frame while enabled and is then switched off. Its pose is set
        // afterwards, so nothing that frame did to the transform remains and later steps leave the
        // camera looking along +z.
        Step(1);
        rig->set_enabled(false);
        rigObject->get_transform()->set_position(Vector3::zero);
        rigObject->get_transform()->set_rotation(engine::Quaternion::identity);
        material = std::make_unique<engine::Material>(engine::Shader::Find("Diffuse"));
        marker = MakeMarker(material.get());
    }
    void TearDown() override {
        // Drops the settings that the attach test installs, which would otherwise change the
        // scales in later tests.
        game::GameDatabase::ResetInstance();
        EngineFixture::TearDown();
    }
    void Place(const Vector3& position) { marker->get_transform()->set_position(position); }

    game::ShooterRig* rig = nullptr;
    AimMarker* marker = nullptr;
    std::unique_ptr<engine::Material> material;
};

// The two rays pass the marker at 1.3 and 1.2, which is 1.69 and 1.44 squared, so the limit lies
// between them. The zone is large enough for both, so its size cannot explain the miss.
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
        // The zone's test count keeps growing over the loop, so the expected total is summed too:
        // 0 after the first ray, 1 after the second. An unchanged count proves that the zone was
        // never asked.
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
    // With a zone size of 0.1 the bound is 0.2, so a marker 0.105 off the line still counts as
    // near. The ray nevertheless passes outside the zone, so the counter must end at 0 and not at
    // its reloaded value.
    EXPECT_LE(marker->get_AimDistance(), 1.0f * 0.1f * 2.0f);
    EXPECT_FALSE(marker->get_IsAimed());
    EXPECT_EQ(marker->get_AimCounter(), 0);
    EXPECT_TRUE(marker->idleObjectA->get_activeSelf());
    EXPECT_FALSE(marker->aimedObjectB->get_activeSelf());
}

// Each marker fades its own tint: another marker drawn with the same material,
// and the material itself, keep their alpha.
TEST_F(AimMarkerTest, SmallAlphaChangesInsideTheRangeAreSkippedAndEachMarkerFadesAlone) {
    // An alpha of 0.9 appears in none of the cases below, so a fade that leaked into the shared
    // material would show.
    material->set_color(engine::Color(1, 1, 1, 0.9f));
    AimMarker* other = MakeMarker(material.get());
    engine::Renderer* tint = marker->get_gameObject()->GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_NE(tint, nullptr);
    struct Case {
        float from, to, shown;
    };
    // Going from 0.48 to 0.5 is a change of 0.02 and is skipped, while 0.48 to 0.6 is applied. The
    // steps to 1 and to 0 are only 0.01 but must be applied, or a marker could stay slightly
    // transparent or faintly visible for good.
    for (const Case c : {Case{0.48f, 0.5f, 0.48f}, Case{0.48f, 0.6f, 0.6f}, Case{0.99f, 1.0f, 1.0f}, Case{0.01f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        // Asking for the material, not the shared one, gives this renderer its own copy. The
        // shared getter then returns that copy, which is how the result is read below without
        // making another.
        tint->get_material()->set_color(engine::Color(1, 1, 1, c.from));
        marker->SetAlpha(c.to);
        EXPECT_FLOAT_EQ(tint->get_sharedMaterial()->get_color().a, c.shown);
    }
    EXPECT_FLOAT_EQ(material->get_color().a, 0.9f);
    EXPECT_FLOAT_EQ(other->get_gameObject()->GetComponentInChildren<engine::MeshRenderer>()->get_sharedMaterial()->get_color().a,
                    0.9f);
    other->SetAlpha(0.2f);
    // The last case left this tint at 0, so it must still read 0 after the other marker was set to
    // 0.2.
    EXPECT_FLOAT_EQ(tint->get_sharedMaterial()->get_color().a, 0.0f);
    EXPECT_FLOAT_EQ(material->get_color().a, 0.9f);
}

TEST_F(AimMarkerTest, AttachFollowsTheNamedChildAndScalesTheLooksToTheActorsSize) {
    auto settings = std::make_shared<game::GlobalSettings>();
    const engine::TypeInfo& type = engine::TypeRegistry::Get<game::GlobalSettings>();
    // The fields are reached by their registered names and written through a raw address, so each
    // one named here must exist and be a float.
    for (const auto& [name, value] : {std::pair{"markerAimRadius", 0.6f}, std::pair{"markerAimRadiusPoints", 1.8f},
                                      std::pair{"markerScaleReference", 2.0f}, std::pair{"markerSizeReference", 0.5f}})
        *static_cast<float*>(type.FindField(name)->Address(settings.get(), type)) = value;
    game::GameDatabase::get_Instance().set_GlobalSettings(settings);
    struct Case {
        int kind;
        float size;
        float scale;  // (0.5 / size) x (radius / 2); 1 for a size of 0
    };
    // For size 0.25 the first factor is 0.5 / 0.25 = 2. Kind 0 uses radius 0.6, giving 2 x 0.3 =
    // 0.6; kind 12 uses the points radius 1.8, giving 2 x 0.9 = 1.8. At size 1 kind 12 gets 0.5 x
    // 0.9 = 0.45. Size 0 would divide by zero, so the scale falls back to 1.
    for (const Case c : {Case{0, 0.25f, 0.6f}, Case{12, 0.25f, 1.8f}, Case{12, 1.0f, 0.45f}, Case{0, 0.0f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " size " << c.size);
        GameObject* actorObject = GameObject::Create("Actor");
        Child(actorObject, "Body");
        // The head is a grandchild of the actor, so Attach has to search deeper than the direct
        // children.
        GameObject* head = Child(Child(actorObject, "Neck"), "Head");
        head->get_transform()->set_position(Vector3(1.0f, 2.0f, 3.0f));
        auto* actor = actorObject->AddComponent<game::AnimalActor>();
        AimMarker* attached = MakeMarker(material.get(), c.kind);
        attached->Attach(actor, "Head", c.size);
        EXPECT_EQ(attached->get_Actor(), actor);
        EXPECT_EQ(attached->anchor.get(), head->get_transform());
        EXPECT_EQ(attached->get_transform()->get_parent(), head->get_transform());
        EXPECT_TRUE(testing_math::Near(attached->get_transform()->get_position(), Vector3(1.0f, 2.0f, 3.0f)));
        // The marker itself takes the size as its local scale, even 0. The looks are scaled
        // separately, with the factor from the case.
        EXPECT_TRUE(testing_math::Near(attached->get_transform()->get_localScale(), Vector3::one * c.size));
        EXPECT_FLOAT_EQ(attached->hitZone->get_Size(), c.size);
        EXPECT_EQ(attached->hitZone->get_Flag(), c.kind == 12);
        for (const GameObject* scaled : {attached->aimedObjectC.get(), attached->idleObjectD.get()})
            EXPECT_TRUE(testing_math::Near(scaled->get_transform()->get_localScale(), Vector3::one * c.scale, 1e-5f));
        for (const GameObject* kept : {attached->idleObjectA.get(), attached->aimedObjectB.get()})
            EXPECT_EQ(kept->get_transform()->get_localScale(), Vector3::one);
    }
}

// Two C++ types compete for the name "HitZone". Prefabs store it as a component type, so looking
// it up must give the shape; registering the codes under that name would break the loading of
// those components.
TEST(HitZoneShapeTest, ThePrefabsHitZoneTypeIsTheShapeNotTheZoneCodes) {
    const engine::TypeInfo* stored = engine::TypeRegistry::Find("HitZone");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->get_CppType(), std::type_index(typeid(game::HitZoneShape)));
    EXPECT_EQ(engine::TypeRegistry::Find<game::HitZone>(), nullptr) << "the zone codes are no component";
}

// A running mission of kill type 2 (or another) over the actor tables, and
// markers of kind 2 attached to actors of it.
class AimMarkerMissionTest : public ActorDatabaseFixture {
protected:
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        // The rows differ in kill type and target so that one condition at a time can fail:
        // "legs_k0" keeps the target but changes the kill type, and "head_k1" does the reverse.
        LoadMissions({{{"id", "head_k0"}, {"killType", "2"}, {"targetId", "k0"}},
                      {{"id", "legs_k0"}, {"killType", "4"}, {"targetId", "k0"}},
                      {{"id", "head_k1"}, {"killType", "2"}, {"targetId", "k1"}}});
        material = std::make_unique<engine::Material>(engine::Shader::Find("Diffuse"));
    }
    std::unique_ptr<engine::Material> material;
};

// The target part needs a running mission, a matching kill type and an actor that counts as its
// target. The first row meets these conditions and each later row breaks one. Attach makes the
// decision once, and SetVisible must not undo it in either direction.
TEST_F(AimMarkerMissionTest, TheTargetPartShowsOnlyOnAnActorThatCountsForTheMission) {
    struct Case {
        const char* what;
        const char* mission;  // null: no mission runs
        const char* actor;
        bool shown;
    };
    const Case cases[] = {
        {"the mission's target, its kill type", "head_k0", "k0", true},
        {"another kill type", "legs_k0", "k0", false},
        {"a forbidden target", "head_k0", "k3", false},
        {"not the mission's target", "head_k1", "k0", false},
        {"no mission", nullptr, "k0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.mission != nullptr) StartMission(c.mission);
        game::AnimalActor* actor = Build(c.actor);
        // Gives the built actor a child with the name that Attach is asked to follow.
        Child(actor->get_gameObject(), "Head");
        AimMarker* marker = MakeMarker(material.get(), 2);
        marker->Attach(actor, "Head", 0.5f);
        EXPECT_EQ(marker->get_TargetPartAllowed(), c.shown);
        EXPECT_EQ(marker->targetPart->get_enabled(), c.shown);
        // Showing or hiding the marker keeps what Attach decided.
        marker->SetVisible(true);
        EXPECT_TRUE(marker->visualRoot->get_activeSelf());
        EXPECT_EQ(marker->targetPart->get_enabled(), c.shown);
        marker->SetVisible(false);
        EXPECT_FALSE(marker->visualRoot->get_activeSelf());
        EXPECT_EQ(marker->targetPart->get_enabled(), c.shown);
        // Switching the marker off hides it and its target part.
        marker->SetVisible(true);
        marker->get_gameObject()->SetActive(false);
        EXPECT_FALSE(marker->visualRoot->get_activeSelf());
        EXPECT_FALSE(marker->targetPart->get_enabled());
        // Destroying the app root ends the mission before the next row. Without this the last row,
        // which starts none, would still run under the mission of the row before.
        if (c.mission != nullptr) engine::Object::DestroyImmediate(game::AppRoot::get_Instance()->get_gameObject());
    }
}

}  // namespace
