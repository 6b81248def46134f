/*
 * Tests a scene prop placed at the shooter's rig: where it stands, how alignment shifts it, and
 * which particle effects it plays and how often. The first fixture builds a posed rig, an inactive
 * template and a source object in code; its tests adjust the source or the template before
 * spawning, since the copy is made from their state at that moment. The second fixture goes
 * through asset files instead, loading rig prefabs to see that the rig's reference to its source
 * is resolved and survives copying. Both capture the log, because some failures show as an error
 * message as well as a null result.
 */
#include "missions/MissionSceneProp.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "weapons/ShooterRig.h"

namespace {

using game::MissionSceneProp;
using game::MissionScenePropSource;
using engine::Vector3;

// A rig at (1, 0, 2) turned 90 degrees (looking along +x) and pitched down 20,
// and a prop prefab with three anchors, two top-level effects and one nested one.
class MissionScenePropTest : public EngineFixture {
protected:
    // The base set-up comes first because the objects below are created in the engine world it
    // prepares.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* rigObject = engine::GameObject::Create("Rig");
        rigObject->AddComponent<engine::Camera>();
        rig = rigObject->AddComponent<game::ShooterRig>();
        Step(1);
        // The rig gets one frame while enabled and is switched off before its pose is written, so
        // frames stepped later by a test start from the pose fixed here. The prop still finds the
        // disabled rig.
        rig->set_enabled(false);
        rigObject->get_transform()->set_position({1, 0, 2});
        rigObject->get_transform()->set_rotation(engine::Quaternion::Euler(20, 90, 0));
        prefab = engine::GameObject::Create("PropPrefab");
        prefab->SetActive(false);  // a template: its prop never wakes
        // Anchors are given in the prop's local space, x to the right, y up and z ahead. The side
        // anchors 2 and 3 have x of -1 and 1, so their middle lies on the prop's centre line,
        // which keeps the sideways arithmetic in the alignment test simple.
        AddChild(prefab, MissionSceneProp::kAnchor1, {0, 1, 2});
        AddChild(prefab, MissionSceneProp::kAnchor2, {-1, 0, 3});
        AddChild(prefab, MissionSceneProp::kAnchor3, {1, 0, 5});
        AddChild(prefab, "Dust", {0, 0, 0})->AddComponent<engine::ParticleSystem>();
        engine::GameObject* leaves = AddChild(prefab, "Leaves", {0, 0, 0});
        leaves->AddComponent<engine::ParticleSystem>();
        // Sits below Leaves, which has a particle system of its own, so that collecting every
        // system in the hierarchy would give three effects and collecting the outermost ones gives
        // two.
        AddChild(leaves, "Sparkle", {0, 0, 0})->AddComponent<engine::ParticleSystem>();
        prefab->AddComponent<MissionSceneProp>();
        source = engine::ScriptableObject::CreateInstance<MissionScenePropSource>();
    }
    // Parents with the world-position flag off and then sets the local position, so the offset is
    // relative to the parent wherever that parent stands.
    static engine::GameObject* AddChild(engine::GameObject* parent, const std::string& name, const Vector3& local) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->get_transform()->SetParent(parent->get_transform(), false);
        child->get_transform()->set_localPosition(local);
        return child;
    }
    // A copy of the inactive template is inactive too, so it must be switched on before the prop
    // wakes. Null is passed through for the caller to assert on.
    MissionSceneProp* SpawnActive() {
        MissionSceneProp* prop = MissionSceneProp::SpawnPrefab(prefab, source.get());
        if (prop != nullptr) prop->get_gameObject()->SetActive(true);
        return prop;
    }

    game::ShooterRig* rig = nullptr;
    engine::GameObject* prefab = nullptr;
    std::shared_ptr<MissionScenePropSource> source;
    LogCapture log;
};

// The source is used as created, which relies on alignment being off by default. The rig's 20
// degree pitch must not reach the prop, or it would tilt the whole scene piece.
TEST_F(MissionScenePropTest, WithoutAlignmentThePropStandsAtTheRigTurnedToItsYaw) {
    MissionSceneProp* prop = SpawnActive();
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->get_transform()->get_position(), Vector3(1, 0, 2));
    const Vector3 angles = prop->get_transform()->get_eulerAngles();
    EXPECT_NEAR(angles.x, 0.0f, 1e-3f);  // no pitch
    EXPECT_NEAR(angles.y, 90.0f, 1e-3f);
    EXPECT_FALSE(prop->get_IsAligned());
}

TEST_F(MissionScenePropTest, AlignmentPutsTheFrontAnchorAheadAndBelowAndTheSideAnchorsToTheRight) {
    source->set_Align(true);
    MissionSceneProp* prop = SpawnActive();
    ASSERT_NE(prop, nullptr);
    ASSERT_TRUE(prop->get_IsAligned());
    const Vector3 start(1, 0, 2);
    // The offsets are projected on the prop's own axes, which turn with the rig's yaw, so each
    // number reads as a distance ahead, up or to the right whatever the world direction.
    const engine::Transform* t = prop->get_transform();
    const auto anchor = [prop](const char* name) {
        return prop->get_transform()->Find(name)->get_position();
    };
    // Worked by hand: forward is +x, right is -z, up is +y.
    EXPECT_NEAR(Vector3::Dot(anchor(MissionSceneProp::kAnchor1) - start, t->get_forward()), 0.84f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(anchor(MissionSceneProp::kAnchor1) - start, t->get_up()), -0.2f, 1e-4f);
    // The sideways rule applies to the midpoint of the two side anchors, not to either one alone.
    const Vector3 middle = (anchor(MissionSceneProp::kAnchor2) + anchor(MissionSceneProp::kAnchor3)) * 0.5f;
    EXPECT_NEAR(Vector3::Dot(middle - start, t->get_right()), 0.21f, 1e-4f);
    // Anchor 1 is 2 ahead of the prop's origin and must end 0.84 ahead of the start, so the prop
    // moves back by 1.16, from x = 1 to -0.16.
    EXPECT_NEAR(t->get_position().x, 1.0f + (0.84f - 2.0f), 1e-4f);
    // Anchor 1 is 1 above the origin and must end 0.2 below the start: -0.2 - 1 = -1.2.
    EXPECT_NEAR(t->get_position().y, -1.2f, 1e-4f);
    EXPECT_NEAR(t->get_position().z, 2.0f - 0.21f, 1e-4f);
    // Depths from the start: anchor 3 and 2 lie 3.84 and 1.84 ahead of it, less 0.7.
    EXPECT_NEAR(prop->get_FirstAnchorDepth(), 5.0f - 1.16f - 0.7f, 1e-4f);
    // The first depth belongs to anchor 3 and the second to anchor 2: 3.14 and 1.14.
    EXPECT_NEAR(prop->get_SecondAnchorDepth(), 3.0f - 1.16f - 0.7f, 1e-4f);
}

TEST_F(MissionScenePropTest, AMissingAnchorLeavesThePropUnaligned) {
    source->set_Align(true);
    // Removed from the template, so the copy is made without it. The removal has to be immediate
    // because no frame runs before the spawn.
    engine::Object::DestroyImmediate(prefab->get_transform()->Find(MissionSceneProp::kAnchor2)->get_gameObject());
    MissionSceneProp* prop = SpawnActive();
    ASSERT_NE(prop, nullptr);
    EXPECT_FALSE(prop->get_IsAligned());
    EXPECT_EQ(prop->get_transform()->get_position(), Vector3(1, 0, 2));
}

// Align on a prop already standing at the rig with earlier values: the switch
// off leaves everything as it was although every anchor is there; a missing
// anchor clears IsAligned only.
TEST_F(MissionScenePropTest, AlignWithTheSwitchOffOrAnAnchorMissingMovesNothing) {
    // One call of Align: the switch, the anchor taken away beforehand (null for none) and the flag
    // expected afterwards.
    struct Case {
        bool alignSwitch;
        const char* missingAnchor;
        bool alignedAfter;
    };
    // With the switch off, Align returns without touching the flag, so the true set beforehand
    // stays.
    const Case cases[] = {{false, nullptr, true},
                          {true, MissionSceneProp::kAnchor1, false},
                          {true, MissionSceneProp::kAnchor2, false},
                          {true, MissionSceneProp::kAnchor3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missingAnchor != nullptr ? c.missingAnchor : "switch off");
        // Spawned with the switch off so the prop starts unshifted at the rig; the case's own
        // switch is set just before the direct call. The anchor is then taken from this copy,
        // leaving the template whole for the next case.
        source->set_Align(false);
        MissionSceneProp* prop = SpawnActive();
        ASSERT_NE(prop, nullptr);
        if (c.missingAnchor != nullptr)
            engine::Object::DestroyImmediate(prop->get_transform()->Find(c.missingAnchor)->get_gameObject());
        // Values an untouched prop would not be expected to hold, so a reset or a recomputation of
        // the depths shows up.
        prop->set_IsAligned(true);
        prop->set_FirstAnchorDepth(7.0f);
        prop->set_SecondAnchorDepth(8.0f);
        source->set_Align(c.alignSwitch);
        prop->Align(source.get());
        EXPECT_EQ(prop->get_IsAligned(), c.alignedAfter);
        EXPECT_EQ(prop->get_transform()->get_position(), Vector3(1, 0, 2));
        EXPECT_EQ(prop->get_FirstAnchorDepth(), 7.0f);
        EXPECT_EQ(prop->get_SecondAnchorDepth(), 8.0f);
        engine::Object::DestroyImmediate(prop->get_gameObject());
    }
    // With the switch on and every anchor there the same prop does move.
    source->set_Align(true);
    // Guards against the cases above passing merely because Align never moves anything.
    MissionSceneProp* prop = SpawnActive();
    ASSERT_NE(prop, nullptr);
    EXPECT_TRUE(prop->get_IsAligned());
    EXPECT_NE(prop->get_transform()->get_position(), Vector3(1, 0, 2));
}

TEST_F(MissionScenePropTest, EffectsAreTheOutermostSystemsPlayedAtMostOncePerFifthOfASecond) {
    MissionSceneProp* prop = SpawnActive();
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->get_Effects().size(), 2u);  // Dust and Leaves, not the nested Sparkle
    EXPECT_TRUE(prop->TryPlayEffect());
    // The wait after a play lies between 0.2 and 1 second. The 0.15 second step is below the
    // shortest wait, so the next try is refused; one more second makes 1.15, past the longest.
    EXPECT_GE(prop->get_NextEffectTime() - engine::Time::get_time(), 0.2f);
    EXPECT_LE(prop->get_NextEffectTime() - engine::Time::get_time(), 1.0f);
    StepSeconds(0.15f);
    EXPECT_FALSE(prop->TryPlayEffect());
    StepSeconds(1.0f);
    EXPECT_TRUE(prop->TryPlayEffect());
}

TEST_F(MissionScenePropTest, AnInactiveEffectIsNotCollected) {
    engine::GameObject* smoke = AddChild(prefab, "Smoke", {0, 0, 0});
    smoke->AddComponent<engine::ParticleSystem>();
    // Switched off on the template, so the copy's Smoke is inactive when the effects are gathered.
    smoke->SetActive(false);
    MissionSceneProp* prop = SpawnActive();
    ASSERT_NE(prop, nullptr);
    ASSERT_EQ(prop->get_Effects().size(), 2u);
    for (const auto& effect : prop->get_Effects()) EXPECT_NE(effect->get_gameObject()->get_name(), "Smoke");
}

TEST_F(MissionScenePropTest, APrefabWithoutThePropIsLoggedAndItsInstanceDestroyed) {
    engine::GameObject* plain = engine::GameObject::Create("Plain");  // active: so is its copy
    EXPECT_EQ(MissionSceneProp::SpawnPrefab(plain, source.get()), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "has no MissionSceneProp"));
    // A frame is stepped before counting so that a destruction deferred to the end of the frame
    // has taken place. The count matches names by prefix, which also catches a copy with a suffix
    // added to its name.
    Step(1);
    int copies = 0;
    for (const engine::GameObject* object : engine::Object::FindObjectsOfType<engine::GameObject>())
        if (object != plain && object->get_name().rfind("Plain", 0) == 0) ++copies;
    EXPECT_EQ(copies, 0);
    // Without a running application root there is no prefab to spawn.
    source->set_PrefabPath("Props/Any");
    EXPECT_EQ(MissionSceneProp::GetPrefab(source.get()), nullptr);
    EXPECT_EQ(MissionSceneProp::Spawn(source.get()), nullptr);
}

// The rig's prop source as a scene gives it: a data asset named by the rig's field.
class RigPropSourceTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so loaded assets are released while the
    // engine and the temporary files still exist.
    void TearDown() override { engine::Resources::UnloadAll(); }

    TempAssets assets;
    engine::Engine engine;
    LogCapture log;
};

TEST_F(RigPropSourceTest, TheRigReadsItsPropSourceFromTheSceneAndACopyKeepsIt) {
    assets.Write("Resources/Props/Bench.asset.json",
                 R"({"type": "MissionScenePropSource", "fields": {"align": true, "prefabPath": "Props/Bench"}})");
    assets.Write("Resources/Rigs/Rig.prefab.json",
                 R"({"objects": [{"name": "Rig", "components": [{"type": "engine.Camera"},
                     {"type": "ShooterRig", "fields": {"propSource": {"asset": "Props/Bench"}}}]}]})");
    assets.Write("Resources/Rigs/PlainRig.prefab.json",
                 R"({"objects": [{"name": "Rig", "components": [{"type": "engine.Camera"}, {"type": "ShooterRig"}]}]})");
    auto* prefab = engine::Resources::Load<engine::GameObject>("Rigs/Rig");
    ASSERT_NE(prefab, nullptr) << log.Dump();
    const MissionScenePropSource* source = prefab->GetComponent<game::ShooterRig>()->get_PropSource();
    ASSERT_NE(source, nullptr) << log.Dump();
    EXPECT_TRUE(source->get_Align());
    EXPECT_EQ(source->get_PrefabPath(), "Props/Bench");
    // Pointer equality: the rig refers to the one loaded asset, not to a private duplicate, so
    // both see the same settings.
    EXPECT_EQ(source, engine::Resources::Load<MissionScenePropSource>("Props/Bench"));

    auto* copy = engine::Object::Instantiate(prefab);
    // Copying a rig copies the reference and does not clone the asset behind it.
    EXPECT_EQ(static_cast<engine::GameObject*>(copy)->GetComponent<game::ShooterRig>()->get_PropSource(), source);

    auto* plain = engine::Resources::Load<engine::GameObject>("Rigs/PlainRig");
    ASSERT_NE(plain, nullptr);
    // A rig that leaves the field out has no source, and the count below shows that this is not
    // reported as an error.
    EXPECT_EQ(plain->GetComponent<game::ShooterRig>()->get_PropSource(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
