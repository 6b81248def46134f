/*
 * Drives the director that hands out turns to targets, counts the player's hit streak and plays
 * the opening camera flight. The opening moves through phases: 0 waits for a target and a shooter,
 * 1 flies out and holds, 2 flies back, and 3 gives the player the view. During phases 1 and 2 the
 * weapons are away and the aim is locked. Tests register targets, step frames and read the
 * director's phase and counts, with the shooter, the rig and the current mission supplied by the
 * fixture.
 */
#include "missions/TargetActivationDirector.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actors/ActorMarker.h"
#include "actors/AnimalActor.h"
#include "actors/FlyingActor.h"
#include "actors/HitValue.h"
#include "app/MissionRootFixture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector3.h"
#include "gamedata/AnimalDefinition.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"

namespace {

using engine::Vector3;
using game::TargetActivationDirector;

// A root in the menu with a shooter, the rig at (0, 1.5, 0) and a director
// that lets one target act at a time, over a mission that is current.
class TargetActivationDirectorTest : public MissionRootFixture {
protected:
    void SetUp() override {
        MissionRootFixture::SetUp();
        // The mission has to be in the database before its id is made current below.
        LoadDatabase({{"Missions", "MissionDefinition", {{{"id", "m_turns"}, {"kind", "1"}}}}});
        BootRoot();
        engine::GameObject* shooterObject = engine::GameObject::Create("Shooter");
        shooter = shooterObject->AddComponent<game::PlayerShooter>();
        shooter->Setup({});
        root->set_Shooter(shooter);
        engine::GameObject* rigObject = engine::GameObject::Create("Rig");
        rigObject->get_transform()->set_position(kRigPosition);
        rigObject->AddComponent<engine::Camera>();
        rig = rigObject->AddComponent<game::ShooterRig>();
        root->get_MissionSession()->set_CurrentMissionId("m_turns");
        director = engine::GameObject::Create("Director")->AddComponent<TargetActivationDirector>();
        // The first value is how many targets may act at once, the second how many initial targets
        // the mission asks for. With 0 there, the first release does not wait for the start delay.
        director->set_Settings({1, 0, 1.0f});
    }
    game::AnimalActor* MakeTarget(const Vector3& position, bool flier) {
        auto definition = engine::ScriptableObject::CreateInstance<game::AnimalDefinition>();
        definition->set_Kind(1);
        // The actor is given a plain pointer, so the fixture keeps the definition alive until the
        // test ends.
        definitions.push_back(definition);
        engine::GameObject* object = engine::GameObject::Create("Target");
        object->get_transform()->set_position(position);
        if (flier) object->AddComponent<game::FlyingActor>();
        auto* actor = object->AddComponent<game::AnimalActor>();
        actor->set_Definition(definition.get());
        return actor;
    }
    // Steps until the director's opening view reaches `phase`; false after `seconds`.
    bool StepToPhase(int phase, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) + 1; ++frame) {
            if (director->get_IntroPhase() >= phase) return true;
            Step();
        }
        return director->get_IntroPhase() >= phase;
    }
    static constexpr Vector3 kRigPosition{0.0f, 1.5f, 0.0f};
    game::PlayerShooter* shooter = nullptr;
    game::ShooterRig* rig = nullptr;
    TargetActivationDirector* director = nullptr;
    std::vector<std::shared_ptr<game::AnimalDefinition>> definitions;
};

// Hits are gathered per shot and judged at EndShot. Shot 1 hits a twice and gives 1, shot 2 makes
// it 2, and shot 3 adds one each for a and b, making 4. The miss drops the streak to 0 while the
// best stays 4. A hit without points, or without a hit value, also leaves it at 0. The last shot
// starts again at 1, and the hit count, which is not reset, goes to 5.
TEST_F(TargetActivationDirectorTest, TheStreakCountsShotsWithAHitOnceEachAndAMissEndsIt) {
    game::AnimalActor* a = MakeTarget(Vector3(0, 0, 20), false);
    game::AnimalActor* b = MakeTarget(Vector3(5, 0, 20), false);
    game::HitValue scoring;
    scoring.score = 10;
    game::HitValue pointless;  // no points: not a hit for the streak
    const struct {
        std::vector<std::pair<game::AnimalActor*, const game::HitValue*>> hits;
        int streak;
        int best;
        int hitCount;
    } shots[] = {{{{a, &scoring}, {a, &scoring}}, 1, 1, 1},  // the same target twice counts once
                 {{{b, &scoring}}, 2, 2, 2},
                 {{{a, &scoring}, {b, &scoring}}, 4, 4, 4},  // each new target of a shot is a step
                 {{}, 0, 4, 4},  // a miss
                 {{{a, &pointless}, {b, nullptr}}, 0, 4, 4},
                 {{{b, &scoring}}, 1, 4, 5}};
    int shot = 0;
    for (const auto& s : shots) {
        SCOPED_TRACE(++shot);
        for (const auto& [target, hit] : s.hits) director->OnTargetHit(target, hit);
        // A miss reports no hit at all, so this call is what lets the director notice it.
        director->EndShot();
        EXPECT_EQ(director->get_Streak(), s.streak);
        EXPECT_EQ(director->get_BestStreak(), s.best);
        EXPECT_EQ(director->get_HitCount(), s.hitCount);
    }
}

TEST_F(TargetActivationDirectorTest, TheOpeningViewFliesToTheFirstTargetHoldsAndFliesBackBeforeThePlayerGetsIt) {
    const Vector3 target{0.0f, 0.0f, 20.0f};
    director->Register(MakeTarget(target, false));
    engine::GameObject* sign = engine::GameObject::Create("Sign");
    // Taken now because a plain pointer cannot tell that its object was destroyed; the Ref reads
    // null afterwards, which the last check relies on.
    const engine::Ref<engine::GameObject> signRef(sign);
    const engine::TypeInfo& type = engine::TypeRegistry::Get<TargetActivationDirector>();
    // Set by field name through the type registry, before the first step starts the opening.
    type.FindField("introObjects")
        ->Set<std::vector<engine::Ref<engine::GameObject>>>(director, type, {engine::Ref<engine::GameObject>(sign)});
    const engine::Quaternion startRotation = rig->get_transform()->get_rotation();

    Step();
    ASSERT_EQ(director->get_IntroPhase(), 1) << log.Dump();
    EXPECT_FALSE(director->get_IntroActive());
    EXPECT_TRUE(shooter->get_AreWeaponsAway());
    EXPECT_TRUE(rig->get_AimLocked());

    // 6 back from the target on the line from the rig, 2.5 up, looking 1 above it.
    const Vector3 direction = (target - kRigPosition).get_normalized();
    const Vector3 viewPoint = target - direction * 6.0f + Vector3::up * 2.5f;
    StepSeconds(TargetActivationDirector::kFlightSeconds + 0.1f);
    EXPECT_EQ(director->get_IntroPhase(), 1) << "held until 3.5 s after the start";
    EXPECT_LT((rig->get_transform()->get_position() - viewPoint).get_magnitude(), 0.01f);
    const Vector3 looking = rig->get_transform()->get_rotation() * Vector3::forward;
    // A dot product above 0.999 keeps the view within about 2.6 degrees of the point 1 above the
    // target.
    EXPECT_GT(Vector3::Dot(looking, (target + Vector3::up - viewPoint).get_normalized()), 0.999f);

    ASSERT_TRUE(StepToPhase(2, 1.5f));
    EXPECT_FALSE(director->get_IntroActive());
    ASSERT_TRUE(StepToPhase(3, TargetActivationDirector::kReturnSeconds + 0.5f));
    EXPECT_TRUE(director->get_IntroActive());
    EXPECT_FALSE(shooter->get_AreWeaponsAway());
    EXPECT_FALSE(rig->get_AimLocked());
    // One more frame after phase 3, so the check covers the pose the rig keeps once the player has
    // the view.
    Step();
    EXPECT_LT((rig->get_transform()->get_position() - kRigPosition).get_magnitude(), 0.01f);
    EXPECT_GT(engine::Quaternion::Dot(rig->get_transform()->get_rotation(), startRotation), 0.999f);
    EXPECT_EQ(signRef.get(), nullptr) << "the opening's objects go";
}

// The gun stays behind while the camera flies and comes back at its hip pose.
TEST_F(TargetActivationDirectorTest, TheOpeningFlightLeavesTheGunBehindAndHandsItBack) {
    // A second shooter is needed because the fixture's own one was set up without weapons.
    auto* armed = engine::GameObject::Create("Armed shooter")->AddComponent<game::PlayerShooter>();
    auto* gun = engine::GameObject::Create("Gun")->AddComponent<game::RangedWeapon>();
    armed->Setup({gun});
    // The gun is selected before the root gets the shooter, so that it is the weapon in hand when
    // the rig is taken.
    armed->SelectSlot(game::PlayerShooter::SlotForWeapon(gun));
    root->set_Shooter(armed);
    Step();  // the shooter takes the rig and hangs the gun under it
    ASSERT_EQ(gun->get_transform()->get_parent(), rig->get_transform());
    director->Register(MakeTarget({0.0f, 0.0f, 20.0f}, false));
    Step();
    ASSERT_EQ(director->get_IntroPhase(), 1);
    // The holder is looked up by name and exists just for the flight: the gun hangs under it
    // during phase 1, and it must be gone once the gun is back under the rig.
    const engine::GameObject* holder = engine::GameObject::Find(game::AimController::kHolderName);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(gun->get_transform()->get_parent(), holder->get_transform());
    // The limit is the hold plus the return flight, with a second to spare.
    ASSERT_TRUE(StepToPhase(3, TargetActivationDirector::kHoldSeconds + TargetActivationDirector::kReturnSeconds + 1.0f));
    Step();
    EXPECT_EQ(engine::GameObject::Find(game::AimController::kHolderName), nullptr);
    EXPECT_EQ(gun->get_transform()->get_parent(), rig->get_transform());
    // Compared in local space, because the hip position is relative to the rig the gun hangs
    // under.
    EXPECT_LT((gun->get_transform()->get_localPosition() - armed->get_HipPosition()).get_magnitude(), 1e-4f);
}

TEST_F(TargetActivationDirectorTest, AFlyingFirstTargetGetsAShorterOpening) {
    director->Register(MakeTarget({10.0f, 5.0f, 10.0f}, true));
    Step();
    ASSERT_EQ(director->get_IntroPhase(), 1);
    // Just past the flier's hold the way back must have begun, but not ended: exactly phase 2 is
    // expected, not at least 2.
    StepSeconds(TargetActivationDirector::kFlierHoldSeconds + 0.05f);
    EXPECT_EQ(director->get_IntroPhase(), 2);
}

TEST_F(TargetActivationDirectorTest, TheOpeningWaitsForATargetAndAShooterAndAGoneDirectorGivesTheViewBack) {
    // Without a shooter the opening must not start, even with a target registered for a full
    // second; as soon as the shooter is set, one step is enough.
    root->set_Shooter(nullptr);
    director->Register(MakeTarget({0.0f, 0.0f, 20.0f}, false));
    StepSeconds(1.0f);
    EXPECT_EQ(director->get_IntroPhase(), 0) << "no shooter yet";
    root->set_Shooter(shooter);
    Step();
    ASSERT_EQ(director->get_IntroPhase(), 1);
    ASSERT_TRUE(shooter->get_AreWeaponsAway());
    // Destroyed in the middle of the opening, when weapons and aim are still held back. The object
    // goes during the following step, and the director has to release both then, since nothing
    // else would.
    engine::Object::Destroy(director->get_gameObject());
    Step();
    EXPECT_FALSE(shooter->get_AreWeaponsAway());
    EXPECT_FALSE(rig->get_AimLocked());
}

TEST_F(TargetActivationDirectorTest, WithoutARigThePlayerHasTheViewAtOnce) {
    // Removed at once, so the rig is already gone when the first step looks for it. The opening
    // then jumps straight to phase 3 without putting the weapons away. The fixture's rig pointer
    // must not be used after this.
    engine::Object::DestroyImmediate(rig->get_gameObject());
    director->Register(MakeTarget({0.0f, 0.0f, 20.0f}, false));
    Step();
    EXPECT_EQ(director->get_IntroPhase(), 3);
    EXPECT_TRUE(director->get_IntroActive());
    EXPECT_FALSE(shooter->get_AreWeaponsAway());
}

TEST_F(TargetActivationDirectorTest, AMarkingDirectorShowsReleasedTargetsAndHidesUnregisteredOnes) {
    for (const bool mark : {false, true}) {
        SCOPED_TRACE(mark);
        const engine::TypeInfo& type = engine::TypeRegistry::Get<TargetActivationDirector>();
        type.FindField("markTargets")->Set<bool>(director, type, mark);
        game::AnimalActor* target = MakeTarget({0.0f, 0.0f, 20.0f}, false);
        engine::GameObject* label = engine::GameObject::Create("Label");
        target->AttachMarker(label);
        auto* marker = label->AddComponent<game::ActorMarker>();
        ASSERT_FALSE(marker->get_Spotted());
        director->Register(target);
        director->Release(target);
        EXPECT_EQ(marker->get_Spotted(), mark);
        // Shown by hand so that both passes reach Unregister with a visible marker. The marking
        // director hides it, giving false; the other leaves it, giving true. Both equal !mark.
        marker->SetSpotted(true, false);
        director->Unregister(target);
        EXPECT_EQ(marker->get_Spotted(), !mark) << "only a marking director hides it again";
    }
}

// No more than the mission's maximum act at once; a freed turn goes to a
// waiting target on the next frame.
TEST_F(TargetActivationDirectorTest, AtMostTheMaximumActAndAFreedTurnGoesToAWaitingTarget) {
    director->set_Settings({2, 0, 1.0f});
    std::vector<game::AnimalActor*> targets;
    for (int i = 0; i < 5; ++i) {
        targets.push_back(MakeTarget({static_cast<float>(i), 0.0f, 20.0f}, false));
        director->Register(targets.back());
    }
    Step();
    EXPECT_EQ(director->get_ActiveCount(), 2);
    EXPECT_EQ(director->get_WaitingCount(), 3u);
    Step(3);
    EXPECT_EQ(director->get_ActiveCount(), 2) << "nothing more while both turns are taken";
    // Unregister every target: only the active ones give their turn back.
    for (game::AnimalActor* target : targets) director->Unregister(target);
    EXPECT_EQ(director->get_ActiveCount(), 0);
    Step();
    // Five targets, two active, three waiting. Unregistering gave back the two turns but left the
    // three waiting ones in the queue, so the next step releases two of them and one remains.
    EXPECT_EQ(director->get_ActiveCount(), 2);
    EXPECT_EQ(director->get_WaitingCount(), 1u);
}

// A mission that asks for initial targets holds its first release for the
// start delay, then releases.
TEST_F(TargetActivationDirectorTest, AMissionWithInitialTargetsReleasesOnceTheStartDelayHasRun) {
    // Asking for one initial target switches the start delay on. The checks lie on both sides of
    // it: nothing acts at half the delay, and the target acts 0.1 s after it has run out.
    director->set_Settings({1, 1, 1.0f});
    director->Register(MakeTarget({0.0f, 0.0f, 20.0f}, false));
    StepSeconds(TargetActivationDirector::kStartDelay * 0.5f);
    EXPECT_EQ(director->get_ActiveCount(), 0);
    EXPECT_EQ(director->get_WaitingCount(), 1u);
    StepSeconds(TargetActivationDirector::kStartDelay * 0.5f + 0.1f);
    EXPECT_EQ(director->get_ActiveCount(), 1);
    EXPECT_EQ(director->get_WaitingCount(), 0u);
}

}  // namespace
