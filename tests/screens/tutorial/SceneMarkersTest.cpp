/*
 * Checks two markers that report through state kept outside the component itself: a shared event
 * mark, cleared when the next marker is added, and a profile flag, whose change from off to on
 * reaches the live milestone marker. Both tests depend on order, because something set before the
 * component exists must not show on it afterwards.
 */
#include "screens/tutorial/SceneMarkers.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "profile/PlayerProfile.h"

namespace {

using game::ProfileMilestoneMarker;
using game::SceneEventMarker;

using SceneMarkers = EngineFixture;

TEST_F(SceneMarkers, ASceneEventMarkIsSharedAndClearedByTheNextMarkerToWake) {
    SceneEventMarker::MarkHappened();
    auto* first = engine::GameObject::Create("Events")->AddComponent<SceneEventMarker>();
    EXPECT_FALSE(first->get_Happened()) << "a mark from before the scene does not count";
    SceneEventMarker::MarkHappened();
    EXPECT_TRUE(first->get_Happened());
    engine::Object::DestroyImmediate(first->get_gameObject());
    auto* second = engine::GameObject::Create("Events")->AddComponent<SceneEventMarker>();
    EXPECT_FALSE(second->get_Happened());
    EXPECT_EQ(SceneEventMarker::get_Instance(), second);
}

TEST_F(SceneMarkers, TheAttackFreezeFlagIsTheMilestoneAndMarksTheLiveMarkerOnlyWhenItTurnsOn) {
    game::PlayerProfile profile;
    EXPECT_TRUE(profile.get_PromptFlagB()) << "on until a new profile's set-up clears it";
    // The flag starts on, so it is turned off first; otherwise the next line would be no change at
    // all.
    profile.set_PromptFlagB(false);
    profile.set_PromptFlagB(true);  // no marker yet: nothing to mark
    auto* marker = engine::GameObject::Create("Milestone")->AddComponent<ProfileMilestoneMarker>();
    EXPECT_FALSE(marker->IsReached());
    profile.set_PromptFlagB(true);
    EXPECT_FALSE(marker->IsReached()) << "already on: no change to true";
    // Turning the flag off through its other name makes the set two lines below a real change from
    // false to true, which the marker needs.
    profile.set_MilestoneReached(false);
    EXPECT_FALSE(profile.get_PromptFlagB()) << "one flag under two names";
    profile.set_PromptFlagB(true);
    EXPECT_TRUE(marker->IsReached());
    EXPECT_TRUE(profile.get_MilestoneReached());
}

}  // namespace
