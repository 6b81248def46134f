/*
 * Checks the region list item: how binding and the following frames set its markers, scale,
 * progress and event countdown, and how selecting it changes the session and passes its index to
 * the list. Most items are built by hand under a list object whose spy records the actions passed
 * up and whose pager holds the current index; one test uses the shipped prefab. The item also
 * depends on shared state (profile flags, game flow, focus queue, scheduled events), which a test
 * sets before the step or action that reads it. The last two tests cover the item's field order
 * and the source that supplies its entries.
 */
#include "screens/RegionNavigationItem.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "app/ScheduledContent.h"
#include "common/ManualTrustedClock.h"
#include "core/CountdownText.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "missions/MissionSession.h"
#include "screens/FlowFixture.h"
#include "screens/GameFlowScreen.h"
#include "screens/ListFocusQueue.h"
#include "screens/ListPager.h"
#include "screens/LocationListScreen.h"
#include "screens/RegionListPager.h"
#include "store/CountLabels.h"
#include "store/UiHelpers.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"

namespace {

using game::RegionNavigationData;
using game::RegionNavigationItem;

// Takes every action that reaches its object and notes it with its index data.
class ListSpy : public engine::MonoBehaviour, public game::IVromiActionHandler {
public:
    // An index is appended after an "@", so selecting item 4 is noted as "SelectRegion@4"; an
    // action with other data or none is noted by name alone. Returning true ends the action's way
    // here.
    bool HandleAction(const std::string& action, engine::GameObject*, const std::any& data) override {
        // The pointer form of any_cast gives null for another type instead of throwing.
        const auto* index = std::any_cast<std::int32_t>(&data);
        seen.push_back(action + (index != nullptr ? "@" + std::to_string(*index) : std::string()));
        return true;
    }
    std::vector<std::string> seen;
};

// A list source that only keeps the current index.
class IndexPager : public game::ListPager {
public:
    engine::GameObject* GetItemPrefab(int) override { return nullptr; }
    void Refresh(const std::any&) override {}
    // With no items of its own the pager creates nothing, so the items in the list are the ones a
    // test makes.
    [[nodiscard]] int get_Count() const override { return 0; }
    [[nodiscard]] std::any GetItem(int) const override { return {}; }
};

// Region items of the shipped forest under a list object, over the flow fixture's root.
class RegionNavigationItemTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        list = engine::GameObject::Create("List");
        // Spy and pager sit on the list object itself, the parent of the items, where an action
        // passed on by an item arrives.
        spy = list->AddComponent<ListSpy>();
        pager = list->AddComponent<IndexPager>();
    }

    // Builds an item with its widgets, then binds it. The parent matters: an item outside the list
    // could not reach the spy.
    RegionNavigationItem* MakeItem(std::int32_t index, const std::string& regionId) {
        engine::GameObject* object = engine::GameObject::Create("Item" + std::to_string(index));
        object->get_transform()->SetParent(list->get_transform(), false);
        auto* item = object->AddComponent<RegionNavigationItem>();
        RegionNavigationData& data = item->get_Data();
        // Walks over the addresses of the fields, so that each marker gets a child object of its
        // own and can be switched separately.
        for (auto* marker : {&data.lockObject, &data.newObject, &data.inProgressObject, &data.completeObject,
                             &data.unlockEffectObject}) {
            engine::GameObject* child = engine::GameObject::Create("Marker");
            child->get_transform()->SetParent(object->get_transform(), false);
            *marker = child;
        }
        engine::GameObject* text = engine::GameObject::Create("Percent");
        text->get_transform()->SetParent(object->get_transform(), false);
        data.percentText = text->AddComponent<game::VromiText>();
        game::RegionEntry entry;
        entry.index = index;
        entry.pager = pager;
        // The location stays the forest whatever region id is passed; an id such as "region1"
        // changes only the entry's definition id.
        entry.location = game::GameDatabase::get_Instance().FindLocation("forest");
        entry.definitionId = regionId;
        // Binding comes last because it writes to the widgets at once: tests read the markers
        // right after MakeItem, without a step.
        item->SetItem(std::any(entry));
        return item;
    }

    engine::GameObject* list = nullptr;
    ListSpy* spy = nullptr;
    game::ListPager* pager = nullptr;
};

TEST_F(RegionNavigationItemTest, TheMarkersFollowTheRegionsOpenShownAndVisitedFlags) {
    // The first three flags are the input, the last three the markers expected from it.
    struct Case {
        bool open, shown, visited;
        bool lock, fresh, inProgress;
    };
    // The rows are ordered from no flags to all three, since the shown and visited flags pile up
    // on one profile. Announcing the region swaps the lock for the new and in-progress markers;
    // visiting it then removes only the new marker.
    const Case cases[] = {
        {false, false, false, true, false, false},
        {true, false, false, true, false, false},  // held but never announced: still locked, no markers
        {true, true, false, false, true, true},
        {true, true, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.open << c.shown << c.visited);
        game::PlayerProfile* profile = root->get_Profile();
        profile->SetLocationNameFlag("forest", c.open);
        // The cases only add flags (a flag once set stays).
        if (c.shown) profile->SetBoolFlag(std::string(game::GameFlowScreen::kAnnouncedFlagPrefix) + "forest");
        if (c.visited) profile->SetBoolFlag(std::string(game::GameFlowScreen::kVisitedFlagPrefix) + "forest");
        RegionNavigationData& data = MakeItem(0, "forest")->get_Data();
        EXPECT_EQ(data.lockObject->get_activeSelf(), c.lock);
        EXPECT_EQ(data.newObject->get_activeSelf(), c.fresh);
        EXPECT_EQ(data.inProgressObject->get_activeSelf(), c.inProgress);
        EXPECT_FALSE(data.completeObject->get_activeSelf());
        EXPECT_FALSE(data.unlockEffectObject->get_activeSelf());
        EXPECT_EQ(data.percentText->get_Text(), "0%") << "the fallback format without a text for it";
    }
}

TEST_F(RegionNavigationItemTest, TheCentredItemIsFullSizeAndTheOthersEaseTowardsTheirScale) {
    std::vector<RegionNavigationItem*> items;
    // Indices 0, 1 and 2 under a pager that starts at 0, so the items lie 0, 1 and 2 places from
    // the centre and get scales of 1.0, 0.9 and 0.8.
    for (std::int32_t i = 0; i < 3; ++i) items.push_back(MakeItem(i, "region" + std::to_string(i)));
    Step();
    const float snapped[] = {1.0f, 0.9f, 0.8f};
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_NEAR(items[i]->get_transform()->get_localScale().x, snapped[i], 1e-5f) << "a bind snaps the scale";
    // Moving the centre swaps the targets of the outer items, and one step covers a fifth of the
    // gap: item 0 goes from 1.0 towards 0.8 and reaches 0.96, item 2 from 0.8 towards 1.0 and
    // reaches 0.84. Item 1 is still one place away and keeps its scale.
    pager->set_Index(2);
    Step();
    EXPECT_NEAR(items[0]->get_transform()->get_localScale().x, 1.0f + (0.8f - 1.0f) / 5.0f, 1e-5f);
    EXPECT_NEAR(items[2]->get_transform()->get_localScale().x, 0.8f + (1.0f - 0.8f) / 5.0f, 1e-5f);
}

TEST_F(RegionNavigationItemTest, FindGivesTheFirstEnabledItemOfTheRegion) {
    RegionNavigationItem* first = MakeItem(0, "forest");
    RegionNavigationItem* second = MakeItem(1, "forest");
    EXPECT_EQ(RegionNavigationItem::Find("forest"), first);
    // Both items stand for the same region, so the inactive first one has to be passed over for
    // the second. A region with no item gives null.
    first->get_gameObject()->SetActive(false);
    EXPECT_EQ(RegionNavigationItem::Find("forest"), second);
    EXPECT_EQ(RegionNavigationItem::Find("canyon"), nullptr);
}

TEST_F(RegionNavigationItemTest, SelectingTravelsToTheLocationAndPassesTheIndexOn) {
    // A mission left from an earlier choice, which selecting a region must clear.
    Session().set_CurrentMissionId("forest_deer_hunt");
    RegionNavigationItem* item = MakeItem(4, "forest");
    // Switched on by hand, since nothing in this test has announced the region; selecting has to
    // turn it off.
    item->get_Data().newObject->SetActive(true);
    // Neither a sender nor data is given, so the 4 that reaches the spy comes from the entry the
    // item was bound to.
    EXPECT_TRUE(item->HandleAction(RegionNavigationItem::SelectRegionAction, nullptr, {}));
    EXPECT_TRUE(Session().get_CurrentMissionId().empty());
    EXPECT_EQ(Session().get_LocationSceneName(), "forest");
    EXPECT_FALSE(item->get_Data().newObject->get_activeSelf());
    EXPECT_EQ(spy->seen, std::vector<std::string>{"SelectRegion@4"});
    EXPECT_FALSE(item->HandleAction("Other", nullptr, {}));
}

TEST_F(RegionNavigationItemTest, SelectingDuringAGameFlowTransitionIsSwallowed) {
    engine::GameObject::Create("Flow")->AddComponent<game::GameFlowScreen>();
    // This flag keeps the flow screen from being idle. The assertion below confirms it before the
    // test relies on it.
    game::GameFlowScreen::ReturningFromMission = true;
    ASSERT_FALSE(game::GameFlowScreen::get_Instance()->get_IsIdle());
    Session().set_CurrentMissionId("forest_deer_hunt");
    RegionNavigationItem* item = MakeItem(1, "forest");
    // True although nothing is done: the action counts as handled, while mission and list stay
    // untouched.
    EXPECT_TRUE(item->HandleAction(RegionNavigationItem::SelectRegionAction, nullptr, {}));
    EXPECT_EQ(Session().get_CurrentMissionId(), "forest_deer_hunt");
    EXPECT_TRUE(spy->seen.empty());
    // A static flag, so it would carry over into the next test.
    game::GameFlowScreen::ReturningFromMission = false;
}

// Without the root's session, or an item never bound, the steps that need them are skipped.
TEST_F(RegionNavigationItemTest, SelectingWithoutARootOrAnEntrySkipsWhatNeedsThem) {
    // Bound while the root still exists; the same item is selected again once the root is gone.
    RegionNavigationItem* bound = MakeItem(2, "forest");
    auto* unbound = engine::GameObject::Create("Unbound")->AddComponent<RegionNavigationItem>();
    // Placed under the list like a bound item, so a passed-on action would show up in the spy.
    unbound->get_transform()->SetParent(list->get_transform(), false);
    EXPECT_TRUE(unbound->HandleAction(RegionNavigationItem::SelectRegionAction, nullptr, {}));
    EXPECT_TRUE(spy->seen.empty()) << "no entry, no index to pass on";
    // Without the root no session can be found, so travelling is skipped, but the index is still
    // passed on to the list.
    engine::Object::DestroyImmediate(root->get_gameObject());
    ASSERT_EQ(game::AppRoot::FindMissionSession(), nullptr);
    EXPECT_TRUE(bound->HandleAction(RegionNavigationItem::SelectRegionAction, nullptr, {}));
    EXPECT_EQ(spy->seen, std::vector<std::string>{"SelectRegion@2"});
}

// The item that the list focus queue marks as focused plays its unlock.
TEST_F(RegionNavigationItemTest, AFocusedItemPlaysItsUnlockOnce) {
    // Held but not announced, so both items start out locked.
    root->get_Profile()->SetLocationNameFlag("forest", true);
    RegionNavigationItem* other = MakeItem(0, "forest");
    RegionNavigationItem* item = MakeItem(1, "forest");
    game::ListFocusQueue* queue = game::ListFocusQueue::get_Instance();
    ASSERT_NE(queue, nullptr);
    // Both items show the same region, so only the index can pick the second one, and the first
    // must stay as it is.
    queue->set_FocusedIndex(1);
    Step();
    RegionNavigationData& data = item->get_Data();
    // The item has taken the request out of the queue, which is why later frames do not play the
    // unlock again.
    EXPECT_EQ(queue->get_FocusedIndex(), -1);
    EXPECT_TRUE(data.unlockEffectObject->get_activeSelf());
    EXPECT_FALSE(data.lockObject->get_activeSelf()) << "the unlock is shown now, so the lock opens";
    EXPECT_FALSE(other->get_Data().unlockEffectObject->get_activeSelf());
    // Switched off by hand so that its delayed return can be seen; 1.1 s is just past the
    // one-second wait.
    data.newObject->SetActive(false);
    StepSeconds(1.1f);
    EXPECT_TRUE(data.newObject->get_activeSelf()) << "the new marker follows a second later";
    // Again by hand: if the unlock were played a second time, the next step would switch the
    // effect back on.
    data.unlockEffectObject->SetActive(false);
    Step();
    EXPECT_FALSE(data.unlockEffectObject->get_activeSelf()) << "played once";
}

TEST_F(RegionNavigationItemTest, AnEventOnTheRegionsLocationShowsItsCountdownInTheElement) {
    ManualTrustedClock clock;
    clock.Sync(game::DateTime::FromCivil(2026, 12, 20, 12, 0, 0, game::DateTimeKind::Utc));
    game::UiHelpers::SetText(RegionNavigationData::RegionEventCountdownLabel, "Event ends in");
    auto event = std::make_shared<game::ScheduledContentEntry>();
    event->set_Id("spring_event");
    // The event runs at the current time but on another location, so the first step tests the
    // location alone.
    event->set_LocationId("canyon");
    event->set_Start(game::DateTime::FromCivil(2026, 12, 19, 0, 0, 0, game::DateTimeKind::Utc));
    event->set_End(game::DateTime::FromCivil(2026, 12, 20, 14, 30, 0, game::DateTimeKind::Utc));
    game::ScheduledContentManager::get_Instance()->set_Entries(
        std::vector<std::shared_ptr<game::ScheduledContentEntry>>{event});

    RegionNavigationItem* item = MakeItem(0, "forest");
    engine::GameObject* label = engine::GameObject::Create("Countdown");
    label->get_transform()->SetParent(item->get_transform(), false);
    // Hidden from the start, so the later check shows that the event is what switches it on.
    label->SetActive(false);
    auto* element = label->AddComponent<game::CountdownTextElement>();
    item->get_Data().countdownElement = element;
    Step();
    EXPECT_FALSE(label->get_activeSelf()) << "the event runs on another location";
    EXPECT_EQ(item->get_Data().get_Countdown(), nullptr);

    // The manager holds the same shared entry, so changing it here is enough and the entries need
    // not be set again.
    event->set_LocationId("forest");
    Step();
    EXPECT_TRUE(label->get_activeSelf());
    const std::shared_ptr<game::CountdownText> countdown = item->get_Data().get_Countdown();
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(element->get_Data().get_Countdown(), countdown);
    EXPECT_EQ(countdown->get_Label(), "Event ends in");
    // Has to be read before the next step, because the next refresh restarts the countdown and
    // changes its format.
    EXPECT_EQ(countdown->get_Format(), 2) << "made in the short format";
    EXPECT_FALSE(countdown->get_Running()) << "made stopped";
    // The event ends two and a half hours after the synced time, so about 9000 s remain, give or
    // take 2.
    EXPECT_NEAR(countdown->get_RemainingSeconds(), 2.5 * 3600.0, 2.0);
    Step();
    EXPECT_EQ(item->get_Data().get_Countdown(), countdown) << "the one countdown is reused";
    EXPECT_EQ(countdown->get_Format(), 3) << "restarted by the next refresh";
    EXPECT_FALSE(countdown->get_Running()) << "a restart leaves its clock as it was";
    // Ten minutes later the remaining time must have dropped by 600 s, to about 8400, although the
    // countdown itself is not running.
    clock.AdvanceSeconds(600.0);
    Step();
    EXPECT_NEAR(countdown->get_RemainingSeconds(), 2.5 * 3600.0 - 600.0, 2.0) << "each refresh reads the trusted clock";

    // The end now lies 70 minutes in the past, since the clock has moved on by ten minutes.
    event->set_End(game::DateTime::FromCivil(2026, 12, 20, 11, 0, 0, game::DateTimeKind::Utc));
    Step();
    EXPECT_TRUE(label->get_activeSelf()) << "the element is never switched off here";
    // The entries sit in a shared manager; clearing them keeps this event away from later tests.
    game::ScheduledContentManager::get_Instance()->set_Entries(std::nullopt);
}

}  // namespace

// The shipped region item holds the progress meter and the event countdown: over an event on its
// location it shows the time left, labelled with the shipped text.
TEST_F(RegionNavigationItemTest, TheShippedItemShowsItsProgressMeterAndTheEventCountdownOfItsLocation) {
    ManualTrustedClock clock;
    clock.Sync(game::DateTime::FromCivil(2026, 12, 20, 12, 0, 0, game::DateTimeKind::Utc));
    game::UiHelpers::SetText(RegionNavigationData::RegionEventCountdownLabel, "Event ends in");
    auto event = std::make_shared<game::ScheduledContentEntry>();
    event->set_Id("hunting_season");
    event->set_LocationId("forest");
    event->set_Start(game::DateTime::FromCivil(2026, 12, 19, 0, 0, 0, game::DateTimeKind::Utc));
    // Exactly two days after the synced time, which is where the "2" looked for in the text comes
    // from.
    event->set_End(game::DateTime::FromCivil(2026, 12, 22, 12, 0, 0, game::DateTimeKind::Utc));
    game::ScheduledContentManager::get_Instance()->set_Entries(
        std::vector<std::shared_ptr<game::ScheduledContentEntry>>{event});
    root->get_Profile()->SetLocationNameFlag("forest", true);

    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/RegionNavigationItem");
    ASSERT_NE(prefab, nullptr);
    // The test works on an instance, so the loaded prefab itself is not bound or changed.
    auto* object = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    ASSERT_NE(object, nullptr);
    object->get_transform()->SetParent(list->get_transform(), false);
    auto* item = object->GetComponent<RegionNavigationItem>();
    ASSERT_NE(item, nullptr);
    RegionNavigationData& data = item->get_Data();
    ASSERT_NE(data.progressMeter.get(), nullptr);
    ASSERT_NE(data.countdownElement.get(), nullptr);
    // Checked before binding and stepping, so it shows how the prefab is delivered and not what a
    // refresh did.
    EXPECT_FALSE(data.countdownElement->get_gameObject()->get_activeSelf()) << "hidden until an event runs";
    game::RegionEntry entry;
    entry.index = 0;
    entry.pager = pager;
    entry.location = game::GameDatabase::get_Instance().FindLocation("forest");
    entry.definitionId = "forest";
    item->SetItem(std::any(entry));
    Step();

    // Taken from the session instead of written down, so the test follows the shipped missions and
    // the profile's progress.
    const float progress = root->get_MissionSession()->GetLocationProgress("forest", "forest");
    EXPECT_FLOAT_EQ(data.progressMeter->get_Value(), progress);
    // The cast cuts off and does not round: a progress of 0.456 reads "45%".
    EXPECT_EQ(data.percentText->get_Text(), std::to_string(static_cast<int>(progress * 100.0f)) + "%");
    engine::GameObject* countdown = data.countdownElement->get_gameObject();
    EXPECT_TRUE(countdown->get_activeSelf());
    const auto* text = countdown->GetComponent<game::VromiText>();
    ASSERT_NE(text, nullptr);
    // rfind with position 0 can match only at the very start, so this asks whether the text begins
    // with the label.
    EXPECT_EQ(text->get_Text().rfind("Event ends in", 0), 0u) << text->get_Text();
    EXPECT_NE(text->get_Text().find("2"), std::string::npos) << "two days left: " << text->get_Text();
    game::ScheduledContentManager::get_Instance()->set_Entries(std::nullopt);
}

// Needs no engine, as it reads only the type registry. The names are compared as one ordered list,
// so adding, renaming or moving a field of the item fails here.
TEST(RegionNavigationItemFields, TheItemListsItsWidgetsAndSettingsInTheirOrder) {
    std::vector<std::string> names;
    for (const engine::FieldInfo& field : engine::TypeRegistry::Get<game::RegionNavigationItem>().GetOwnFields())
        names.push_back(field.get_Name());
    EXPECT_EQ(names, (std::vector<std::string>{"indexText", "selectButton", "progressMeter", "percentText",
                                               "lockObject", "completeObject", "inProgressObject",
                                               "unlockEffectObject", "centredScale", "farScale", "farDistance",
                                               "countdownElement", "selectedOpenObject", "selectedLockedObject",
                                               "newObject"}));
}

TEST_F(RegionNavigationItemTest, TheRegionListSourceTakesItsEntriesFromTheLocationList) {
    engine::GameObject* object = engine::GameObject::Create("Regions");
    auto* screen = object->AddComponent<game::LocationListScreen>();
    auto* source = object->AddComponent<game::RegionListPager>();
    // The pager is set before the refresh because the entries built by it carry the screen's
    // pager, which the loop checks.
    screen->set_Pager(source);
    source->defaultPrefab = engine::GameObject::Create("Region");
    // No data is passed; the entries come from the location list screen on the same object.
    source->Refresh({});
    const std::vector<game::RegionEntry>& entries = screen->get_Items();
    ASSERT_FALSE(entries.empty()) << "the shipped locations have regions";
    ASSERT_EQ(source->get_Count(), static_cast<int>(entries.size()));
    for (int i = 0; i < source->get_Count(); ++i) {
        SCOPED_TRACE(i);
        // Kept in a named variable because `entry` points into it. The pointer cast gives null for
        // another type, and the assertion stops the test before it is used.
        const std::any item = source->GetItem(i);
        const auto* entry = std::any_cast<game::RegionEntry>(&item);
        ASSERT_NE(entry, nullptr);
        // The entry's own index must equal its place in the list.
        EXPECT_EQ(entry->get_Index(), i);
        EXPECT_EQ(entry->get_RegionId(), entries[static_cast<std::size_t>(i)].get_RegionId());
        EXPECT_EQ(entry->get_Pager(), source) << "the screen's pager";
    }
}
