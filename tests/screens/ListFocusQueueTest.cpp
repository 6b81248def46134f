/*
 * Checks how ListFocusQueue brings queued areas of the location list into view, one after another,
 * and how the list pages when a scheduled location comes or goes. LocationListScreen supplies the
 * entries, LocationItemsPager counts them for the BouncyScrollList, and the queue scrolls to an
 * entry and holds it while input, menu camera and list touches are blocked. Scrolling and holding
 * advance with the frames, so the step counts in the tests matter. The second fixture makes the
 * canyon a scheduled location and observes the pager's index each time the list is shown again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "app/ScheduledContent.h"
#include "common/ManualTrustedClock.h"

#include "core/InputManager.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/LocationDefinition.h"
#include "missions/MissionSession.h"
#include "presentation/OverviewCamera.h"
#include "screens/BouncyScrollList.h"
#include "screens/FlowFixture.h"
#include "screens/ListCameraScope.h"
#include "screens/ListFocusQueue.h"
#include "screens/ListPager.h"
#include "screens/LocationListScreen.h"
#include "screens/RegionNavigationItem.h"
#include "services/GameClock.h"
#include "vromi/VromiWidget.h"

namespace {

// The location list's items, each shown 300 units wide.
class LocationItemsPager : public game::ListPager {
public:
    // One template serves every index; the fixture sets it before the list becomes active.
    engine::GameObject* prefab = nullptr;
    engine::GameObject* GetItemPrefab(int) override { return prefab; }
    void Refresh(const std::any&) override {}
    // Read from the live screen on each call, so a Rebuild changes the count without the pager
    // being told. With no screen the list is simply empty.
    [[nodiscard]] int get_Count() const override {
        return game::LocationListScreen::get_Exists()
                   ? static_cast<int>(game::LocationListScreen::get_Instance()->get_Items().size())
                   : 0;
    }
    // The item is its own index wrapped in std::any, not a RegionEntry, so the rows here carry no
    // location data.
    [[nodiscard]] std::any GetItem(int item) const override { return item; }
};

// The variable exists for its initialiser, which registers the pager type during static
// initialisation, before any test adds the component.
const bool registered = [] {
    engine::TypeRegistry::Register<LocationItemsPager, game::ListPager>("Tests.LocationItemsPager");
    return true;
}();

// The shipped locations listed in a 400-unit-wide scrolling list, and the input manager.
class ListFocusQueueTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        (void)MakeListCamera();
        engine::GameObject::Create("Input")->AddComponent<game::InputManager>();
        engine::GameObject* object = engine::GameObject::Create("LocationList");
        // Held inactive until the entries, the list size and the pager are all set, so that
        // activation finds a complete list.
        object->SetActive(false);
        screen = object->AddComponent<game::LocationListScreen>();
        screen->Rebuild();
        list = object->AddComponent<game::BouncyScrollList>();
        // At 400 units the view holds one item of 300 and part of a neighbour, which decides the
        // first visible index checked later.
        list->set_Size({400.0f, 100.0f});
        auto* pager = object->AddComponent<LocationItemsPager>();
        pager->prefab = engine::GameObject::Create("Item");
        pager->prefab->SetActive(false);
        pager->prefab->AddComponent<game::VromiWidget>()->set_Size({300.0f, 80.0f});
        screen->set_Pager(pager);
        object->SetActive(true);
        Step(2);
    }
    void TearDown() override {
        // A queue left alive would take its focused index and any unfinished hold into the next
        // test. Tests that never used one skip this.
        if (game::ListFocusQueue::get_Exists())
            engine::Object::DestroyImmediate(game::ListFocusQueue::get_Instance()->get_gameObject());
        // Undoes the screen size and density that MakeListCamera configured.
        engine::Screen::Reset();
        FlowFixture::TearDown();
    }
    static bool InputHeld() { return game::InputManager::get_Instance()->inputBlocked; }
    // The menu camera neither moves nor takes touches.
    static bool CameraHeld() {
        const game::OverviewCamera* camera = game::OverviewCamera::get_Instance();
        return camera != nullptr && !camera->get_InputEnabled() && !camera->get_WanderEnabled();
    }
    // Not the negation of CameraHeld: with no camera, or with only one of the two flags set, both
    // return false.
    static bool CameraFree() {
        const game::OverviewCamera* camera = game::OverviewCamera::get_Instance();
        return camera != nullptr && camera->get_InputEnabled() && camera->get_WanderEnabled();
    }

    game::LocationListScreen* screen = nullptr;
    game::BouncyScrollList* list = nullptr;
};

TEST_F(ListFocusQueueTest, TheListHasOneItemPerLocationAndLinkedArea) {
    std::vector<std::string> items;
    for (const game::RegionEntry& item : screen->get_Items())
        items.push_back(item.location->get_Id() + "/" + item.definitionId);
    // This order gives the indices the other tests use: forest 0, canyon 1, north 2. The canyon
    // appears twice because the area north is linked to it.
    EXPECT_EQ(items, (std::vector<std::string>{"forest/forest", "canyon/canyon", "canyon/north"}));
    EXPECT_EQ(screen->IndexOf("canyon", "north"), 2);
    // Both ids exist, but not as a pair: IndexOf needs location and area to match, while
    // IndexOfDefinition looks for the area alone.
    EXPECT_EQ(screen->IndexOf("forest", "north"), -1);
    EXPECT_EQ(screen->IndexOfDefinition("canyon"), 1);
    EXPECT_EQ(screen->IndexOfDefinition("atlantis"), -1);
}

TEST_F(ListFocusQueueTest, QueuedItemsComeIntoViewOneAtATimeAndTheListTakesTouchesAgain) {
    game::ListFocusQueue* queue = game::ListFocusQueue::get_Instance();
    // Refused ids must leave the queue idle, or input would be blocked with nothing to focus.
    EXPECT_FALSE(queue->Enqueue(""));
    EXPECT_FALSE(queue->Enqueue("atlantis"));
    EXPECT_FALSE(queue->get_IsBusy());

    EXPECT_TRUE(queue->Enqueue("north"));
    EXPECT_TRUE(queue->Enqueue("forest"));
    EXPECT_TRUE(queue->get_IsBusy());
    EXPECT_TRUE(InputHeld());
    EXPECT_TRUE(CameraHeld());
    Step(6);
    EXPECT_EQ(queue->get_FocusedIndex(), 2);
    EXPECT_FALSE(list->get_Touchable());
    // Item 1 is expected although item 2 has the focus. Laid edge to edge, three items of 300 end
    // at 900, so a 400-wide view at the end of the list starts at 500, inside item 1, which spans
    // 300 to 600.
    EXPECT_EQ(list->FirstVisibleIndex(list->get_Controller()->get_Position().x), 1);

    // The hold lasts 1.5 s of game-clock time; input stays held into the next focus.
    StepSeconds(1.6f);
    // The first hold is over, but forest is still waiting, so the block must not be lifted between
    // the two.
    EXPECT_TRUE(queue->get_IsBusy());
    EXPECT_TRUE(InputHeld());
    Step(6);
    EXPECT_EQ(queue->get_FocusedIndex(), 0);
    StepSeconds(1.6f);
    EXPECT_FALSE(queue->get_IsBusy());
    EXPECT_FALSE(InputHeld());
    EXPECT_TRUE(CameraFree());
    EXPECT_TRUE(list->get_Touchable());
}

// The region item of the focused index plays its unlock once while it is held.
TEST_F(ListFocusQueueTest, TheHeldItemPlaysItsUnlockAndClearsTheMark) {
    // Builds a region item apart from the list's own rows, with an inactive child as its unlock
    // effect.
    auto makeItem = [](std::int32_t index, const char* location, const char* area) {
        engine::GameObject* object = engine::GameObject::Create(std::string("Region_") + area);
        auto* item = object->AddComponent<game::RegionNavigationItem>();
        engine::GameObject* effect = engine::GameObject::Create("UnlockEffect");
        effect->get_transform()->SetParent(object->get_transform(), false);
        effect->SetActive(false);
        item->get_Data().unlockEffectObject = effect;
        game::RegionEntry entry;
        // Must equal the entry's position in the list, since the queue marks the held entry by
        // that index.
        entry.index = index;
        entry.location = game::GameDatabase::get_Instance().FindLocation(location);
        entry.definitionId = area;
        item->SetItem(std::any(entry));
        return item;
    };
    game::RegionNavigationItem* canyon = makeItem(1, "canyon", "canyon");
    game::RegionNavigationItem* north = makeItem(2, "canyon", "north");
    game::ListFocusQueue* queue = game::ListFocusQueue::get_Instance();
    ASSERT_TRUE(queue->Enqueue("north"));
    Step(4);
    EXPECT_FALSE(north->get_Data().unlockEffectObject->get_activeSelf()) << "not yet held";
    // Four frames were too early for the effect; by the seventh the item is held and the effect
    // runs.
    Step(3);
    EXPECT_TRUE(north->get_Data().unlockEffectObject->get_activeSelf());
    // The canyon item shares its location with north, so this shows that the match is not made by
    // location alone.
    EXPECT_FALSE(canyon->get_Data().unlockEffectObject->get_activeSelf());
    // Taking the mark is what limits the unlock to one play, and it does not shorten the hold.
    EXPECT_EQ(queue->get_FocusedIndex(), -1) << "the item took the mark";
    EXPECT_TRUE(queue->get_IsBusy()) << "the hold goes on";
}

// The game clock ignores the time scale: a paused game still ends the hold.
TEST_F(ListFocusQueueTest, TheHoldCountsGameClockTimeWhileTheGameIsPaused) {
    (void)game::GameClock::get_Instance();
    // Lets the game clock run a frame at normal speed before the time scale drops to zero.
    Step();
    engine::Time::set_timeScale(0.0f);
    game::ListFocusQueue* queue = game::ListFocusQueue::get_Instance();
    ASSERT_TRUE(queue->Enqueue("canyon"));
    Step(6);
    EXPECT_EQ(queue->get_FocusedIndex(), 1);
    StepSeconds(1.2f);
    // The 1.5 second hold is sampled on both sides of its end: after 1.2 seconds, and after 1.2 +
    // 0.4 = 1.6. The results are kept so that the time scale is back at 1 before they are judged.
    const bool heldAfterPart = queue->get_IsBusy();
    StepSeconds(0.4f);
    const bool heldAfterAll = queue->get_IsBusy();
    engine::Time::set_timeScale(1.0f);
    EXPECT_TRUE(heldAfterPart);
    EXPECT_FALSE(heldAfterAll);
    EXPECT_FALSE(InputHeld());
    EXPECT_EQ(queue->get_FocusedIndex(), 1) << "the last focused item stays marked";
}

// With no pager there is nothing to scroll to, and the 1.5 second hold is skipped: the queue is
// busy after two frames and idle after four.
TEST_F(ListFocusQueueTest, WithoutAListWidgetAFocusEndsAfterThreeFrames) {
    screen->set_Pager(nullptr);
    game::ListFocusQueue* queue = game::ListFocusQueue::get_Instance();
    ASSERT_TRUE(queue->Enqueue("canyon"));
    Step(2);
    EXPECT_TRUE(queue->get_IsBusy());
    Step(2);
    EXPECT_FALSE(queue->get_IsBusy());
    EXPECT_FALSE(InputHeld());
}

}  // namespace

namespace {

// The canyon as the scheduled location, listed only while its entry runs and
// the player holds the schedule's unlock id.
class ScheduledLocationListTest : public ListFocusQueueTest {
protected:
    void SetUp() override {
        ListFocusQueueTest::SetUp();
        // Places the trusted time between the start and end set below, so the entry counts as
        // running once it is installed.
        clock.Sync(game::DateTime::FromCivil(2026, 12, 20, 12, 0, 0, game::DateTimeKind::Utc));
        canyon = game::GameDatabase::get_Instance().FindLocation("canyon");
        ASSERT_NE(canyon, nullptr);
        // The location belongs to the shared game database, so its group is saved here and put
        // back in teardown.
        savedGroup = canyon->get_Group();
        canyon->set_Group(game::LocationDefinition::kScheduledGroup);
        // Links the two parts: the active entry's location id becomes the scheduled location, and
        // no active entry means there is none.
        game::LocationDefinition::set_ScheduledLocationSource([]() -> std::optional<std::string> {
            const game::ScheduledContentEntry* active = game::ScheduledContentManager::FindActiveEntry();
            return active != nullptr ? std::optional<std::string>(active->get_LocationId()) : std::nullopt;
        });
        game::GameDatabase::get_Instance().get_GlobalSettings()->set_ScheduledContentUnlockId("schedule_unlock");
        event = std::make_shared<game::ScheduledContentEntry>();
        event->set_Id("canyon_week");
        event->set_LocationId("canyon");
        event->set_Start(game::DateTime::FromCivil(2026, 12, 19, 0, 0, 0, game::DateTimeKind::Utc));
        event->set_End(game::DateTime::FromCivil(2026, 12, 27, 0, 0, 0, game::DateTimeKind::Utc));
    }
    void TearDown() override {
        game::ScheduledContentManager::get_Instance()->set_Entries(std::nullopt);
        game::LocationDefinition::set_ScheduledLocationSource({});
        canyon->set_Group(savedGroup);
        ListFocusQueueTest::TearDown();
    }
    // Installs or removes the single entry without rebuilding the list, so the list stays out of
    // date until a test calls Rebuild.
    void RunSchedule(bool on) {
        game::ScheduledContentManager::get_Instance()->set_Entries(
            on ? std::optional(std::vector<std::shared_ptr<game::ScheduledContentEntry>>{event}) : std::nullopt);
    }
    // The list shown again: the check runs once. A page shift rebuilds the
    // list, so the pager moves by its delta from the list's start index.
    int ShowAgain() {
        game::ListPager* pager = screen->get_Pager();
        // Starting from the start index makes the result the shift of this showing alone: 1 for a
        // page on, -1 for a page back, 0 for no move.
        pager->set_Index(pager->get_StartIndex());
        screen->get_gameObject()->SetActive(false);
        screen->get_gameObject()->SetActive(true);
        return pager->get_Index() - pager->get_StartIndex();
    }
    [[nodiscard]] bool CanyonListed() const {
        // Compares the location, so either of the canyon's two entries is enough.
        return std::any_of(screen->get_Items().begin(), screen->get_Items().end(),
                           [this](const game::RegionEntry& item) { return item.location == canyon; });
    }

    ManualTrustedClock clock;
    game::LocationDefinition* canyon = nullptr;
    std::int32_t savedGroup = 0;
    std::shared_ptr<game::ScheduledContentEntry> event;
};

TEST_F(ScheduledLocationListTest, TheListPagesOnWhenTheScheduleStartsAndBackWhenItEnds) {
    root->get_Profile()->AddId("schedule_unlock");
    // The base fixture built the list while the canyon was still in its ordinary group; this
    // rebuild drops it.
    screen->Rebuild();
    ASSERT_FALSE(CanyonListed());
    EXPECT_EQ(ShowAgain(), 0) << "no schedule runs";
    RunSchedule(true);
    // The schedule runs but the list does not show the canyon yet, and this mismatch moves the
    // pager. Once rebuilt, list and schedule agree and the shift is 0.
    EXPECT_EQ(ShowAgain(), 1);
    screen->Rebuild();
    ASSERT_TRUE(CanyonListed());
    EXPECT_EQ(ShowAgain(), 0) << "the scheduled location is listed while it runs";

    RunSchedule(false);
    // The canyon is still listed with its schedule over, which would page back, but not while the
    // player is there. Moving the player to the forest releases the shift of -1.
    Session().SetLocationSceneName("canyon");
    EXPECT_EQ(ShowAgain(), 0) << "the player is at the scheduled location";
    Session().SetLocationSceneName("forest");
    EXPECT_EQ(ShowAgain(), -1);
}

TEST_F(ScheduledLocationListTest, ARunningScheduleThePlayerHasNotUnlockedMovesNothing) {
    // Removes the canyon as in the test above, but the profile never receives the unlock id, so
    // the running entry alone must not page the list on.
    screen->Rebuild();
    RunSchedule(true);
    EXPECT_EQ(ShowAgain(), 0);
}

}  // namespace
