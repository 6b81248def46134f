/*
 * Checks how a row of the reward track fills its view from the reward handed to SetItem: its
 * number, its place marks, its selection, its model and the action a press sends. Rows come from
 * MakeRow with hand-made widgets, except in the prefab test, which loads them from JSON to check
 * the field bindings. The rewards, the profile and the recorded actions come from the base
 * fixture, so what a row shows depends on the records and claims set before SetItem is called.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "screens/EventItemViews.h"
#include "screens/EventRewardScreen.h"
#include "screens/EventRows.h"
#include "screens/events/EventScreenFixture.h"
#include "store/CountLabels.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace {

using game::EventRewardItemElement;
using game::EventRewardItemView;
using game::EventRewardScreen;

// Rows of the track; the first reward's badge model has a badge with its three marks.
class EventRewardRowTest : public EventScreenFixture {
protected:
    // The file is the model named "Badges/First" by the fixture's first reward: a resource name
    // leaves out the leading folder and the file ending. It is written before the content loader
    // is initialized. The other two rewards have an empty model name.
    void SetUp() override {
        EventScreenFixture::SetUp();
        assets.Write("Resources/Badges/First.prefab.json", R"({"objects": [{"id": 1, "name": "FirstBadge",
            "components": [{"id": 2, "type": "EventItemBadge"}]}]})");
        game::ContentLoader::Initialize();
    }
    // Gives the row a separate object for each widget and mark, so a check on one cannot be met by
    // another. No item is set yet.
    EventRewardItemElement* MakeRow() {
        auto* row = engine::GameObject::Create("Row")->AddComponent<EventRewardItemElement>();
        EventRewardItemView& view = row->get_Data();
        view.numberText = engine::GameObject::Create("Number")->AddComponent<game::VromiText>();
        view.modelAnchor = engine::GameObject::Create("Anchor")->get_transform();
        view.middleMark = engine::GameObject::Create("Middle");
        view.firstMark = engine::GameObject::Create("First");
        view.lastMark = engine::GameObject::Create("Last");
        view.selectedMark = engine::GameObject::Create("Selected");
        view.nextObjects.emplace_back(engine::GameObject::Create("Next"));
        view.otherObjects.emplace_back(engine::GameObject::Create("Other"));
        return row;
    }
    // first, middle, last
    [[nodiscard]] static std::vector<bool> Place(const EventRewardItemView& view) {
        return {view.firstMark->get_activeSelf(), view.middleMark->get_activeSelf(), view.lastMark->get_activeSelf()};
    }
    // A bare screen without panels or celebration. Creating it is enough to grant the next earned
    // reward and make it the pending one, which is what the selection test needs.
    EventRewardScreen* MakeRewardScreen() {
        return engine::GameObject::Create("EventReward")->AddComponent<EventRewardScreen>();
    }
};

TEST_F(EventRewardRowTest, APrefabSetsTheWidgetsOfBothRowKinds) {
    // Both row kinds sit on one object and share the anchor with id 12. A ref gives the id of a
    // component where the field holds one, such as 11 for the text on "Number", and the id of the
    // object itself where the field holds a game object, such as 13 for "Middle". Ids therefore
    // have to be unique over objects and components together.
    assets.Write("Resources/UI/TestEventRows.prefab.json", R"({"objects": [{"id": 1, "name": "Rows", "active": true,
        "components": [
            {"id": 2, "type": "EventRewardItemElement", "fields": {"data": {"numberText": {"ref": 11},
                "modelAnchor": {"ref": 12}, "middleMark": {"ref": 13}, "firstMark": {"ref": 14}, "lastMark": {"ref": 15},
                "selectedMark": {"ref": 16}, "nextObjects": [{"ref": 17}], "otherObjects": [{"ref": 18}]}}},
            {"id": 3, "type": "ScheduledMissionElement", "fields": {"data": {"modelAnchor": {"ref": 12},
                "nameText": {"ref": 31}, "startDateText": {"ref": 32}, "completedMark": {"ref": 33},
                "countdownElement": {"ref": 34}, "availableMark": {"ref": 35}, "comingSoonMark": {"ref": 36},
                "notYetMark": {"ref": 37}, "endedMark": {"ref": 38}, "playableMark": {"ref": 39},
                "locationText": {"ref": 40}, "widgets": [{"ref": 41}]}}}],
        "children": [
            {"id": 20, "name": "Number", "active": true, "components": [{"id": 11, "type": "VromiText"}]},
            {"id": 21, "name": "Anchor", "active": true, "components": [{"id": 12, "type": "engine.Transform"}]},
            {"id": 13, "name": "Middle", "active": true, "components": []},
            {"id": 14, "name": "First", "active": true, "components": []},
            {"id": 15, "name": "Last", "active": true, "components": []},
            {"id": 16, "name": "Selected", "active": true, "components": []},
            {"id": 17, "name": "Next", "active": true, "components": []},
            {"id": 18, "name": "Other", "active": true, "components": []},
            {"id": 50, "name": "Name", "active": true, "components": [{"id": 31, "type": "VromiText"}]},
            {"id": 51, "name": "StartDate", "active": true, "components": [{"id": 32, "type": "VromiText"}]},
            {"id": 33, "name": "Completed", "active": true, "components": []},
            {"id": 52, "name": "Countdown", "active": true, "components": [{"id": 34, "type": "CountdownTextElement"}]},
            {"id": 35, "name": "Available", "active": true, "components": []},
            {"id": 36, "name": "ComingSoon", "active": true, "components": []},
            {"id": 37, "name": "NotYet", "active": true, "components": []},
            {"id": 38, "name": "Ended", "active": true, "components": []},
            {"id": 39, "name": "Playable", "active": true, "components": []},
            {"id": 53, "name": "Location", "active": true, "components": [{"id": 40, "type": "VromiText"}]},
            {"id": 54, "name": "Widget", "active": true, "components": [{"id": 41, "type": "VromiWidget"}]}]}]})");
    // Called between writing the prefab and loading it, so the load does not rest on what was
    // loaded earlier.
    TempAssets::ForgetLoaded();
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/TestEventRows");
    ASSERT_NE(prefab, nullptr);
    auto* made = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    ASSERT_NE(made, nullptr);
    // Works for refs to components and to game objects, since a component reports the name of its
    // object. An empty ref becomes "(none)", so a missing binding fails the comparison instead of
    // crashing the test.
    const auto name = [](const auto& ref) { return ref.get() != nullptr ? ref->get_name() : std::string("(none)"); };

    auto* reward = made->GetComponent<EventRewardItemElement>();
    ASSERT_NE(reward, nullptr);
    const EventRewardItemView& view = reward->get_Data();
    EXPECT_EQ(name(view.numberText), "Number");
    EXPECT_EQ(name(view.modelAnchor), "Anchor");
    EXPECT_EQ((std::vector<std::string>{name(view.firstMark), name(view.middleMark), name(view.lastMark),
                                        name(view.selectedMark)}),
              (std::vector<std::string>{"First", "Middle", "Last", "Selected"}));
    ASSERT_EQ(view.nextObjects.size(), 1u);
    ASSERT_EQ(view.otherObjects.size(), 1u);
    EXPECT_EQ(name(view.nextObjects[0]), "Next");
    EXPECT_EQ(name(view.otherObjects[0]), "Other");
    // Shows that the bound widgets are also the ones written to: the third of three rewards gets
    // number 3 and the last mark.
    reward->SetItem(std::any(rewards[2].get()));
    EXPECT_EQ(view.numberText->get_Text(), "3");
    EXPECT_EQ(Place(view), (std::vector<bool>{false, false, true}));

    auto* mission = made->GetComponent<game::ScheduledMissionElement>();
    ASSERT_NE(mission, nullptr);
    const game::ScheduledMissionView& row = mission->get_Data();
    EXPECT_EQ((std::vector<std::string>{name(row.modelAnchor), name(row.nameText), name(row.startDateText),
                                        name(row.completedMark), name(row.countdownElement), name(row.availableMark),
                                        name(row.comingSoonMark), name(row.notYetMark), name(row.endedMark),
                                        name(row.playableMark), name(row.locationText)}),
              (std::vector<std::string>{"Anchor", "Name", "StartDate", "Completed", "Countdown", "Available",
                                        "ComingSoon", "NotYet", "Ended", "Playable", "Location"}));
    ASSERT_EQ(row.widgets.size(), 1u);
    EXPECT_EQ(name(row.widgets[0]), "Widget");
}

// The expected values follow from the index in the entry's track, which is -1 for a reward that is
// not there. The number is the index plus 1, so an unknown reward shows 0. Index 0 sets the first
// mark, index count - 1 the last one, and neither of them the middle one. A single reward is both
// first and last. On an empty track -1 equals 0 - 1, so the last mark shows.
TEST_F(EventRewardRowTest, ThePlaceOnTheTrackFollowsTheRewardsIndex) {
    const auto alone = Reward("alone", "coins_50", 0, 1, "");
    const auto elsewhere = Reward("elsewhere", "coins_50", 0, 1, "");
    // Moved to another entry, so a track holding just this reward is empty for "spring".
    elsewhere->set_EntryId("autumn");
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<game::ScheduledRewardDefinition>> track;
        game::ScheduledRewardDefinition* shown;
        const char* number;
        std::vector<bool> place;  // first, middle, last
    };
    const std::vector<Case> cases{
        {"first of three", rewards, rewards[0].get(), "1", {true, false, false}},
        {"middle of three", rewards, rewards[1].get(), "2", {false, true, false}},
        {"last of three", rewards, rewards[2].get(), "3", {false, false, true}},
        {"one reward", {alone}, alone.get(), "1", {true, false, true}},
        {"not on the track", rewards, alone.get(), "0", {false, true, false}},
        {"empty track", {elsewhere}, alone.get(), "0", {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The records must be in place before SetItem, which derives the number and the marks from
        // them.
        Rewards().set_Records(c.track);
        EventRewardItemElement* row = MakeRow();
        row->SetItem(std::any(c.shown));
        EXPECT_EQ(row->get_Data().numberText->get_Text(), c.number);
        EXPECT_EQ(Place(row->get_Data()), c.place);
    }
}

TEST_F(EventRewardRowTest, OnlyTheRowOfTheRewardBeingGrantedIsSelectedAndTheNextIsMarked) {
    // With the first reward claimed and 10 points counted, the second is earned, as it requires
    // 10. The screen grants it on creation, so the third becomes the next one although its 20
    // points are not reached.
    Claim(0);
    profile.AddScheduledEventCount("spring", 10);
    EventRewardScreen* screen = MakeRewardScreen();
    ASSERT_EQ(screen->get_PendingReward(), rewards[1].get());
    for (int n = 0; n < 3; ++n) {
        EventRewardItemElement* row = MakeRow();
        row->SetItem(std::any(rewards[static_cast<std::size_t>(n)].get()));
        const EventRewardItemView& view = row->get_Data();
        EXPECT_EQ(view.selectedMark->get_activeSelf(), n == 1) << n;
        // After the grant of the second reward the third is the next to collect.
        EXPECT_EQ(view.nextObjects[0]->get_activeSelf(), n == 2) << n;
        EXPECT_EQ(view.otherObjects[0]->get_activeSelf(), n != 2) << n;
        row->ClearSelection();
        EXPECT_FALSE(view.selectedMark->get_activeSelf());
    }
}

TEST_F(EventRewardRowTest, ARowRecycledToARewardWithoutAModelShowsNone) {
    EventRewardItemElement* row = MakeRow();
    row->SetItem(std::any(rewards[0].get()));
    // The ref turns null once its object is destroyed, so it can tell below whether the old model
    // is really gone.
    engine::Ref<engine::GameObject> first(row->get_Data().get_Model());
    ASSERT_NE(first.get(), nullptr);
    EXPECT_EQ(first->get_transform()->get_parent(), row->get_Data().modelAnchor.get());
    ASSERT_NE(row->get_Data().get_Badge(), nullptr);

    // An item of another type clears the reward but leaves the model in place, so the model alone
    // does not prove that the row has a reward.
    row->SetItem(std::any(std::string("not a reward")));
    EXPECT_EQ(row->get_Data().get_Reward(), nullptr);
    EXPECT_EQ(row->get_Data().get_Model(), first.get());

    row->SetItem(std::any(rewards[1].get()));
    // Destruction takes effect with the frame, so the old model and the anchor's child count are
    // checked after a step.
    world->Step();
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(row->get_Data().get_Model(), nullptr);
    EXPECT_EQ(row->get_Data().get_Badge(), nullptr);
    EXPECT_EQ(row->get_Data().modelAnchor->get_childCount(), 0);
}

TEST_F(EventRewardRowTest, PressingARowShowsItsRewardByWhatItsBundleHolds) {
    struct Case {
        int reward;
        std::vector<std::string> sent;
    };
    // The first reward holds coins and the second a bundle with a rifle, which decides between the
    // two actions.
    const Case cases[] = {{0, {EventRewardScreen::RewardAction}}, {1, {EventRewardScreen::WeaponRewardAction}}};
    for (const Case& c : cases) {
        sent.clear();
        EventRewardItemElement* row = MakeRow();
        row->SetItem(std::any(rewards[static_cast<std::size_t>(c.reward)].get()));
        EXPECT_TRUE(row->HandleAction(EventRewardItemElement::OpenAction, nullptr, {}));
        EXPECT_EQ(sent, c.sent) << c.reward;
        // Only the list of actions is cleared per case, so the sender is taken from the end of its
        // list and not by the same index.
        EXPECT_EQ(senders.back(), row->get_gameObject());
    }
    sent.clear();
    // A row without an item still handles the press but sends nothing, while an unknown action is
    // reported as not handled.
    EXPECT_TRUE(MakeRow()->HandleAction(EventRewardItemElement::OpenAction, nullptr, {}));
    EXPECT_FALSE(MakeRow()->HandleAction("Other", nullptr, {}));
    EXPECT_TRUE(sent.empty());
}

}  // namespace
