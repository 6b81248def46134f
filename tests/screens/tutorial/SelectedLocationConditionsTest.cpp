/*
 * Checks tutorial conditions that depend on the location or mission selected on the game flow
 * screen, running on the shipped data. The fixture opens the forest, makes it the session's
 * location and builds a live screen for the conditions to consult. Several conditions change state
 * when asked: they remember a location, request a flow step or mark the profile dirty. The order
 * of the IsMet calls is therefore part of each test, and a repeated call can rightly give another
 * answer. The last test swaps the fixture's screen for the shipped prefab and looks at its badge.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "screens/FlowFixture.h"
#include "screens/GameFlowScreen.h"
#include "screens/MissionEndFlow.h"
#include "screens/tutorial/AdviceConditions.h"
#include "screens/tutorial/MissionConditions.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "profile/PlayerProfile.h"

namespace {

// The shipped game data with the flow screen over the forest, whose area is open.
class SelectedLocationConditions : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // The seen locations are static and outlive a test, so they are emptied here and again in
        // TearDown; a forest left over from another test would count as already asked.
        game::LocationSaleOfferCondition::SeenLocations().get_Items().clear();
        UnlockArea("forest");
        Session().SetLocationSceneName("forest");
        Session().set_AreaId("forest");
        engine::GameObject* object = engine::GameObject::Create("GameFlow");
        // The object stays inactive until bubbleRoot is set, so the screen first becomes active
        // with its child in place.
        object->SetActive(false);
        screen = object->AddComponent<game::GameFlowScreen>();
        engine::GameObject* bubbles = engine::GameObject::Create("Bubbles");
        bubbles->get_transform()->SetParent(object->get_transform(), false);
        screen->bubbleRoot = bubbles->get_transform();
        object->SetActive(true);
    }
    void TearDown() override {
        game::LocationSaleOfferCondition::SeenLocations().get_Items().clear();
        FlowFixture::TearDown();
    }

    game::GameFlowScreen* screen = nullptr;
};

TEST_F(SelectedLocationConditions, TheSelectedLocationsMissionsAnswerOncePerSelection) {
    ASSERT_EQ(screen->get_SelectedLocationId(), "forest");
    auto* condition = engine::GameObject::Create("Hint")->AddComponent<game::MissionDefinitionCondition>();
    condition->mode = 1;
    condition->checkLocationKind = false;
    EXPECT_TRUE(condition->IsMet());
    EXPECT_FALSE(condition->IsMet()) << "the same location again";
    EXPECT_EQ(condition->rememberedLocation, "forest");
    // Without this overwrite the forest would be refused as a repeat, and the unknown mission id
    // would not be what the next call tests.
    condition->rememberedLocation = "canyon";  // as after another selection
    condition->missionId = "no_such_mission";
    EXPECT_FALSE(condition->IsMet()) << "no mission of the location passes";
    // The location is remembered even when none of its missions passes, so a failed answer also
    // uses up the selection.
    EXPECT_EQ(condition->rememberedLocation, "forest");
    condition->mode = 2;
    EXPECT_FALSE(condition->IsMet());
}

// A player past the intro who has not been to the location yet, on the ready
// flow screen: met, and the screen is asked for its next flow step.
TEST_F(SelectedLocationConditions, TheFirstLocationIntroAsksTheFlowScreenForItsNextStep) {
    game::GlobalSettings* settings = game::GameDatabase::get_Instance().get_GlobalSettings();
    ASSERT_NE(settings, nullptr);
    // The intro id is changed on the database's own settings object, so the shipped value is kept
    // here and written back at the end.
    const std::string shippedIntro = settings->get_IntroMissionId();
    settings->set_IntroMissionId("intro_hunt");
    game::PlayerProfile& profile = *root->get_Profile();
    auto* condition = engine::GameObject::Create("Hint")->AddComponent<game::FirstLocationIntroCondition>();
    condition->locationId = "canyon_visit";
    EXPECT_FALSE(condition->IsMet()) << "the intro is not played yet";
    profile.AddId("intro_hunt");
    ASSERT_TRUE(screen->get_IsReady());
    ASSERT_FALSE(screen->get_FlowStepRequested());
    EXPECT_TRUE(condition->IsMet());
    EXPECT_TRUE(screen->get_FlowStepRequested());
    profile.AddId("canyon_visit");
    EXPECT_FALSE(condition->IsMet()) << "the location is held";
    // The canyon id is now held and would give false by itself; an id not held leaves the missing
    // screen as the only reason.
    condition->locationId = "ridge_visit";
    engine::Object::DestroyImmediate(screen->get_gameObject());
    EXPECT_FALSE(condition->IsMet()) << "no flow screen";
    settings->set_IntroMissionId(shippedIntro);
}

TEST_F(SelectedLocationConditions, TheChosenMissionsContentAndRecordDecide) {
    auto* condition = engine::GameObject::Create("Hint")->AddComponent<game::MissionContentCondition>();
    condition->locationSceneName = "forest";
    condition->missionId = "forest_deer_hunt";
    EXPECT_TRUE(screen->get_SelectedMissionId().empty());
    EXPECT_FALSE(condition->IsMet()) << "nothing chosen yet";
    // The choice goes through the screen's own action handler, with the mission id appended to the
    // action's prefix, and the screen then reports that id as selected.
    ASSERT_TRUE(screen->HandleAction(std::string(game::MissionEndFlow::kSelectMissionPrefix) + "forest_deer_hunt",
                                     nullptr, {}));
    ASSERT_EQ(screen->get_SelectedMissionId(), "forest_deer_hunt");

    struct Case {
        bool requireHeld;
        bool requireNotHeld;
        bool held;
        bool met;
    };
    // All eight combinations of the three inputs. A requirement that is off accepts either state,
    // and the two together cannot be met: with both on and the record held, the first passes but
    // the second fails, so the result is false.
    const Case cases[] = {{false, false, false, true}, {false, false, true, true}, {true, false, false, false},
                          {true, false, true, true},   {false, true, false, true}, {false, true, true, false},
                          {true, true, false, false},  {true, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "require held " << c.requireHeld << ", not held " << c.requireNotHeld
                                          << ", held " << c.held);
        // Each case gets a new profile, so a record unlocked in one case does not carry into the
        // next. It is the shared instance only while the condition is asked, and the previous one
        // is put back before this local goes out of scope.
        game::PlayerProfile profile;
        if (c.held) profile.UnlockRecord("forest_deer_hunt");
        game::PlayerProfile* shared = game::PlayerProfile::get_Instance();
        game::PlayerProfile::SetInstance(&profile);
        condition->requireHeld = c.requireHeld;
        condition->requireNotHeld = c.requireNotHeld;
        EXPECT_EQ(condition->IsMet(), c.met);
        game::PlayerProfile::SetInstance(shared);
    }

    // Starts again from a condition that is met, so each refusal below comes from the one thing
    // just changed; loading and the scene name are put back before the next change.
    condition->requireHeld = condition->requireNotHeld = false;
    ASSERT_TRUE(condition->IsMet());
    Session().set_IsLoading(true);
    EXPECT_FALSE(condition->IsMet()) << "during a level transition";
    Session().set_IsLoading(false);
    condition->locationSceneName = "nowhere";
    EXPECT_FALSE(condition->IsMet()) << "the location's content is not ready";
    condition->locationSceneName = "forest";
    condition->missionId = "forest_high_score";
    EXPECT_FALSE(condition->IsMet()) << "another mission was chosen";
}

TEST_F(SelectedLocationConditions, TheSaleOfferHintAsksEachLocationOnceAndSavesIt) {
    auto* condition = engine::GameObject::Create("Hint")->AddComponent<game::LocationSaleOfferCondition>();
    // The dirty flag is cleared first, so finding it set afterwards shows that the call set it.
    // The answer of that first call is dropped, as the test is about what the call records.
    root->get_Profile()->set_IsDirty(false);
    (void)condition->IsMet();
    ASSERT_NE(game::LocationSaleOfferCondition::SeenLocations().Find("forest"), nullptr);
    EXPECT_TRUE(root->get_Profile()->get_IsDirty()) << "the seen location is saved with the profile";
    root->get_Profile()->set_IsDirty(false);
    EXPECT_FALSE(condition->IsMet()) << "asked once";
    EXPECT_FALSE(root->get_Profile()->get_IsDirty());
    EXPECT_EQ(game::LocationSaleOfferCondition::SeenLocations().get_Items().size(), 1u);
}

}  // namespace

namespace {

TEST_F(SelectedLocationConditions, TheFlowScreensNewAreaBadgeHidesOnceTheFirstHuntIsDone) {
    engine::Object::DestroyImmediate(screen->get_gameObject());  // the prefab brings its own screen
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/GameFlowScreen");
    ASSERT_NE(prefab, nullptr);
    // The order matters: an id added to the profile stays there, so the pass without the hunt has
    // to come first.
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "hunt done" : "hunt not done");
        if (held) root->get_Profile()->AddId("forest_deer_hunt");
        auto* copy = engine::Object::Instantiate(prefab);
        engine::Transform* badge = copy->get_transform()->Find("NewAreaBadge");
        ASSERT_NE(badge, nullptr);
        // The new copy gets one frame to run before its badge is read.
        Step(1);
        EXPECT_EQ(badge->get_gameObject()->get_activeSelf(), !held);
        engine::Object::DestroyImmediate(copy);
    }
}

}  // namespace
