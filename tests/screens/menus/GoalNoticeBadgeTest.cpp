/*
 * Exercises a badge that counts finished goals the player has not yet seen, and a notice panel
 * that can only be toggled open while no goal is finished. The fixture writes small location and
 * goal tables, loads them into the database, makes its own profile the current one and wires up a
 * badge by hand. Tests then finish goals on that profile, call Refresh or HandleAction directly,
 * and read back active flags, text and log. The list of seen goals is static, so it is cleared
 * both before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ScriptableObject.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GoalDefinition.h"
#include "profile/ProfileFixture.h"
#include "profile/SeenGoalRegistry.h"
#include "screens/menus/GoalNoticeBadge.h"
#include "vromi/VromiText.h"

namespace {

using game::GoalNoticeBadge;

// Two locations, the second hidden, with two goals each grouped under the location's id.
class GoalNoticeBadgeTest : public ProfileFixture {
protected:
    void SetUp() override {
        game::SeenGoalRegistry::Clear();
        // The engine has to exist before any object is created, and it is released again in
        // TearDown before the resources are unloaded.
        world = std::make_unique<engine::Engine>();
        engine::Application::SetPlaying(true);
        engine::Resources::UnloadAll();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        assets.WriteResource("GameData/DataAssetIndex",
                             DataAssetIndexDocument({{"Goals", "Goals"}, {"Locations", "Locations"}}));
        assets.WriteResource("GameData/Locations", DataAssetDocument("LocationDefinition",
                                                                     {{{"id", "forest"}}, {{"id", "cave"}, {"hidden", "true"}}}));
        // Forest gets two goals and the hidden cave one. With all three finished, a count that
        // ignored hiding would read 3, while the expected one reads 2.
        assets.WriteResource("GameData/Goals",
                             DataAssetDocument("GoalDefinition", {{{"id", "forest_a"}, {"groupId", "forest"}},
                                                                  {{"id", "forest_b"}, {"groupId", "forest"}},
                                                                  {{"id", "cave_a"}, {"groupId", "cave"}}}));
        TempAssets::ForgetLoaded();
        // Loading comes after the index and both tables are written; GetGoal can only find ids
        // that were in the resources at this point.
        game::GameDatabase::get_Instance().LoadAllTables();
        game::PlayerProfile::SetInstance(&profile);

        engine::GameObject* object = engine::GameObject::Create("GoalBadge");
        // The object stays inactive while its fields are filled in, so the component is first
        // enabled with its badge and notice already in place.
        object->SetActive(false);
        badge = object->AddComponent<GoalNoticeBadge>();
        badge->badgeObject = engine::GameObject::Create("Badge");
        engine::GameObject* text = engine::GameObject::Create("Count");
        // Refresh and CountText find the text through the badge object's children, so it must be
        // parented there and not merely created.
        text->get_transform()->SetParent(badge->badgeObject->get_transform());
        text->AddComponent<game::VromiText>();
        badge->noticePanel = engine::GameObject::Create("Notice");
        object->SetActive(true);
    }
    void TearDown() override {
        game::SeenGoalRegistry::Clear();
        world.reset();
        engine::Resources::UnloadAll();
        ProfileFixture::TearDown();
    }
    void Complete(const char* id) { profile.CompleteGoal(game::GameDatabase::get_Instance().GetGoal(id)); }
    // Passing true includes inactive children, so the text can be read even while the badge is
    // hidden.
    [[nodiscard]] std::string CountText() const {
        return badge->badgeObject->GetComponentInChildren<game::VromiText>(true)->get_Text();
    }

    std::unique_ptr<engine::Engine> world;
    game::PlayerProfile profile;
    GoalNoticeBadge* badge = nullptr;
};

// Traces the count: three goals finished, one of them in the hidden cave, gives "2"; marking
// forest_a as seen leaves only forest_b, hence "1".
TEST_F(GoalNoticeBadgeTest, CountsCompletedGoalsNotSeenOfShownLocations) {
    // Guards the rest of the test: if the tables had not loaded, Complete would hand the profile a
    // null goal.
    ASSERT_NE(game::GameDatabase::get_Instance().GetGoal("forest_a"), nullptr);
    badge->Refresh();
    EXPECT_FALSE(badge->badgeObject->get_activeSelf());
    Complete("forest_a");
    Complete("forest_b");
    Complete("cave_a");  // a hidden location's goal does not count
    badge->Refresh();
    EXPECT_TRUE(badge->badgeObject->get_activeSelf());
    EXPECT_EQ(CountText(), "2");
    game::SeenGoalRegistry::MarkSeen("forest_a");
    badge->Refresh();
    EXPECT_EQ(CountText(), "1");
    // resetting a goal takes it off the seen list too
    profile.UncompleteGoal(game::GameDatabase::get_Instance().GetGoal("forest_a"));
    EXPECT_FALSE(game::SeenGoalRegistry::IsSeen("forest_a"));
}

// Marking the same id twice keeps one entry, and marking also makes the current profile dirty so
// that it gets saved.
TEST_F(GoalNoticeBadgeTest, TheSeenGoalsAreSavedWithTheProfile) {
    game::SeenGoalRegistry::MarkSeen("forest_b");
    game::SeenGoalRegistry::MarkSeen("forest_b");
    EXPECT_EQ(game::SeenGoalRegistry::get_SeenGoals(), std::vector<std::string>{"forest_b"});
    EXPECT_TRUE(profile.get_IsDirty());
    const std::string saved = profile.WriteText(false, 0);
    // Emptying the static list first means that whatever it holds after ReadText came from the
    // saved text.
    game::SeenGoalRegistry::Clear();
    game::PlayerProfile loaded;
    loaded.ReadText(saved);
    EXPECT_EQ(game::SeenGoalRegistry::get_SeenGoals(), std::vector<std::string>{"forest_b"});
}

// The return values matter as much as the panel: toggle and close answer false even when they act,
// while dismiss answers true.
TEST_F(GoalNoticeBadgeTest, TheNoticeToggleIsInertOnceAGoalIsDone) {
    EXPECT_FALSE(badge->noticePanel->get_activeSelf());
    EXPECT_FALSE(badge->HandleAction(GoalNoticeBadge::ToggleGoalNoticeAction, nullptr, {}));
    EXPECT_TRUE(badge->noticePanel->get_activeSelf());
    EXPECT_FALSE(badge->HandleAction(GoalNoticeBadge::CloseGoalNoticeAction, nullptr, {}));
    EXPECT_FALSE(badge->noticePanel->get_activeSelf());
    Complete("forest_a");
    EXPECT_FALSE(badge->HandleAction(GoalNoticeBadge::ToggleGoalNoticeAction, nullptr, {}));
    EXPECT_FALSE(badge->noticePanel->get_activeSelf());
    // Shown by hand because the toggle no longer opens it once a goal is finished; dismiss would
    // otherwise have nothing to hide.
    badge->noticePanel->SetActive(true);
    EXPECT_TRUE(badge->HandleAction(GoalNoticeBadge::DismissGoalNoticeAction, nullptr, {}));
    EXPECT_FALSE(badge->noticePanel->get_activeSelf());
    EXPECT_FALSE(badge->HandleAction("Other", nullptr, {}));
}

// This goal exists in no table, so a check that only walked the database's goals would miss it and
// let the notice open.
TEST_F(GoalNoticeBadgeTest, AGoalDoneThatTheGameDataNoLongerHoldsAlsoStopsTheToggle) {
    auto retired = engine::ScriptableObject::CreateInstance<game::GoalDefinition>();
    retired->set_Id("retired_goal");
    profile.CompleteGoal(retired.get());
    EXPECT_FALSE(badge->HandleAction(GoalNoticeBadge::ToggleGoalNoticeAction, nullptr, {}));
    EXPECT_FALSE(badge->noticePanel->get_activeSelf());
}

TEST_F(GoalNoticeBadgeTest, ABadgeWithoutATextIsLoggedAndLeftShown) {
    // The immediate form removes the text before Refresh runs in this same frame.
    engine::Object::DestroyImmediate(badge->badgeObject->GetComponentInChildren<game::VromiText>(true)->get_gameObject());
    Complete("forest_a");
    badge->Refresh();
    // A missing text costs only the number: one goal is waiting, so the badge still appears and
    // the error tells why it is blank.
    EXPECT_TRUE(badge->badgeObject->get_activeSelf());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "has no text for its count"));
}

}  // namespace
