/*
 * Casts single rays into a small scene of actors and walls and checks which targets come back, in
 * what order and with what damage. The settings hold the damage curve, which the first test checks
 * as plain arithmetic. The raycaster then fills a list of targets, nearest first, where an entry
 * with a hit but no actor stands for an obstacle. An actor's hit boxes are tried after its trigger
 * sphere and can change the entry's distance, damage or actor, so several tests place a box
 * before, behind or beside the ray's path.
 */
#include <gtest/gtest.h>

#include "common/LogCapture.h"
#include "weapons/ShotRaycaster.h"
#include "weapons/WeaponFixture.h"

using game::ShotRaycaster;
using game::Weapon::ShotSettings;
using game::Weapon::ShotTarget;

namespace {

// The floor is a fraction of the damage, not an amount: 0.1 of 100 leaves 10 at the end distance.
ShotSettings Falloff(float start, float end, float floor = 0.1f, float damage = 100.0f) {
    ShotSettings settings;
    settings.damage = damage;
    settings.falloffStart = start;
    settings.falloffEnd = end;
    settings.minimumFraction = floor;
    return settings;
}

TEST(ShotSettings, DamageFallsOffLinearlyToTheFloorAndIsZeroBeyondTheEnd) {
    struct Case {
        float start, end, distance, expected;
    };
    // Between start and end the part above the floor shrinks evenly: at 20 in a range of 10 to 30
    // half of it is left, so 10 + 0.5 x 90 = 55. The end itself still gives 10. With start and end
    // equal there is no slope, and the floor holds even at 50; a start of 0 turns the falloff off,
    // so 500 keeps the full 100.
    const Case cases[] = {
        {10, 30, 5, 100},   {10, 30, 10, 100}, {10, 30, 20, 55}, {10, 30, 30, 10},
        {10, 30, 30.01f, 0}, {10, 10, 11, 10},  {10, 10, 50, 10}, {0, 30, 500, 100},
    };
    for (const Case& c : cases) {
        const ShotSettings settings = Falloff(c.start, c.end);
        EXPECT_NEAR(settings.GetDamageAt(c.distance), c.expected, 1e-3f)
            << "start " << c.start << " end " << c.end << " at " << c.distance;
    }
}

class ShotRaycasterTest : public WeaponFixture {
protected:
    // The list starts empty, so each entry in it comes from this one cast.
    std::vector<ShotTarget> Cast(const ShotSettings& settings, const engine::Vector3& origin,
                                 const engine::Vector3& direction = engine::Vector3::forward) {
        std::vector<ShotTarget> results;
        ShotRaycaster::RaycastTargets(&settings, results, origin, direction);
        return results;
    }
};

TEST_F(ShotRaycasterTest, AnObstacleNearerThanAnActorEndsTheShot) {
    game::AnimalActor* actor = MakeActor({0, 0, 10});
    MakeWall({0, 0, 5});
    const auto results = Cast(Falloff(0, 0), engine::Vector3::zero);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].hit);
    EXPECT_EQ(results[0].actor.get(), nullptr);
    // The distance runs to the wall's near face, 0.1 before its centre at 5.
    EXPECT_NEAR(results[0].candidate.distance, 4.9f, 1e-3f);
    (void)actor;
}

TEST_F(ShotRaycasterTest, ARayStartingInsideAnActorsTriggerGivesThatActorFirst) {
    // The sphere of radius 2 around z = 0.5 encloses the origin. The actor is taken without a ray
    // hit: its distance is 0 and the candidate holds no hit, yet the target counts as hit.
    game::AnimalActor* inside = MakeActor({0, 0, 0.5f}, 2.0f);
    game::AnimalActor* further = MakeActor({0, 0, 10});
    const auto results = Cast(Falloff(0, 0), engine::Vector3::zero);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].actor.get(), inside);
    EXPECT_FLOAT_EQ(results[0].candidate.distance, 0.0f);
    EXPECT_FALSE(results[0].candidate.hit.has_value());
    EXPECT_TRUE(results[0].hit);
    EXPECT_EQ(results[1].actor.get(), further);
}

TEST_F(ShotRaycasterTest, AnActorHitAndCloseIsOneCandidate) {
    // The ray hits the sphere's front at 1, and the centre is within the body size of the origin.
    game::AnimalActor* actor = MakeActor({0, 0, 2}, 1.0f, 2.5f);
    const auto results = Cast(Falloff(0, 0), engine::Vector3::zero);
    // The actor qualifies both by the ray and by closeness, but must not be damaged twice. The
    // entry that stays has the ray's distance of 1, not the 0 of an actor around the origin.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].actor.get(), actor);
    EXPECT_NEAR(results[0].candidate.distance, 1.0f, 1e-3f);
    ASSERT_EQ(results[0].hitRecords.size(), 1u);
    EXPECT_EQ(results[0].hitRecords[0].get_ZoneName(), "0");
}

TEST_F(ShotRaycasterTest, AHitBoxBehindAnObstacleIsTrimmedAfterReordering) {
    game::AnimalActor* actor = MakeActor({0, 0, 10});
    AddHitBox(actor, "Tail", {0, 0, 10});  // at z = 20, behind the wall
    MakeWall({0, 0, 15});
    const auto results = Cast(Falloff(0, 0), engine::Vector3::zero);
    // The sphere's front at 9 lies before the wall, so the actor passes at first. Its box then
    // moves it behind the wall, and only the wall is left.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].actor.get(), nullptr);
    EXPECT_TRUE(results[0].hit);
}

TEST_F(ShotRaycasterTest, AHitBoxInFrontOfAnObstacleStays) {
    game::AnimalActor* actor = MakeActor({0, 0, 10});
    AddHitBox(actor, "Head", {0, 0, 0});
    MakeWall({0, 0, 15});
    const auto results = Cast(Falloff(0, 0), engine::Vector3::zero);
    // The box's face at 9.5 is nearer than the wall. An actor does not stop the ray as an obstacle
    // does, so the wall follows as a second entry.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].actor.get(), actor);
    EXPECT_EQ(results[0].hitRecords.at(0).get_ZoneName(), "Head");
    EXPECT_EQ(results[1].actor.get(), nullptr);
}

TEST_F(ShotRaycasterTest, AHitBoxHitTakesTheFalloffAgainOnTheReducedDamage) {
    // The sphere's front is at 19 (already past the falloff start); the hit box's face at 20.
    // At 19: 10 + 0.55 x 90 = 59.5; at 20, from 59.5: 5.95 + 0.5 x 53.55 = 32.725.
    game::AnimalActor* actor = MakeActor({0, 0, 20});
    AddHitBox(actor, "Body", {0, 0, 0.5f});
    const auto results = Cast(Falloff(10, 30), engine::Vector3::zero);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].actor.get(), actor);
    EXPECT_NEAR(results[0].hitRecords.at(0).get_Distance(), 20.0f, 1e-3f);
    // One falloff at 20 would give 55, so this value proves that both were applied.
    EXPECT_NEAR(results[0].damage, 32.725f, 1e-3f);
}

// The ray meets the sphere, but the box lies 5 above it. The entry is kept without hit or actor,
// so a non-empty list does not mean that something was hit; only the candidate still names the
// actor.
TEST_F(ShotRaycasterTest, AMissedHitBoxLeavesTheTargetWithoutActor) {
    game::AnimalActor* actor = MakeActor({0, 0, 10});
    AddHitBox(actor, "Head", {0, 5, 0});
    const auto results = Cast(Falloff(0, 0), engine::Vector3::zero);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].hit);
    EXPECT_EQ(results[0].actor.get(), nullptr);
    EXPECT_EQ(results[0].candidate.actor.get(), actor);
}

TEST_F(ShotRaycasterTest, NoSettingsAndModeFourGiveNothing) {
    MakeActor({0, 0, 10});
    // Three stale entries show that a call without settings still empties the caller's list.
    std::vector<ShotTarget> results(3);
    ShotRaycaster::RaycastTargets(nullptr, results, engine::Vector3::zero, engine::Vector3::forward);
    EXPECT_TRUE(results.empty());
    ShotSettings invalid;
    invalid.mode = ShotSettings::kInvalidMode;
    EXPECT_TRUE(Cast(invalid, engine::Vector3::zero).empty());
}


TEST_F(ShotRaycasterTest, ItsLinkedObjectIsStoredAndTheCheckedLinkAssertsOnASecondOne) {
    auto* raycaster = engine::GameObject::Create("Raycaster")->AddComponent<ShotRaycaster>();
    engine::GameObject* first = engine::GameObject::Create("First");
    engine::GameObject* second = engine::GameObject::Create("Second");
    LogCapture log;
    raycaster->AssignLinkedObject(first);
    EXPECT_EQ(raycaster->get_LinkedObject(), first);
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "linked once"));
    // The check only logs; the second object replaces the first all the same.
    raycaster->AssignLinkedObject(second);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "linked once"));
    EXPECT_EQ(raycaster->get_LinkedObject(), second);
    raycaster->set_LinkedObject(nullptr);  // the plain setter checks nothing
    EXPECT_EQ(raycaster->get_LinkedObject(), nullptr);
}

}  // namespace
