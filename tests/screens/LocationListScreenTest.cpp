/*
 * Tests which region items the location list builds, how it turns the page when a schedule starts
 * or ends, and how list components come out of a prefab. The list holds one item per pair of
 * location and area, and an item's index is also its page in the pager. Showing the screen again
 * makes it weigh the running schedule against the items it already lists and move the pager one
 * page forward, one back, or not at all. The scheduled location source is static state, so the
 * fixture clears it after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ListCameraScope.h"
#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "app/ScheduledContent.h"
#include "common/ManualTrustedClock.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "screens/BouncyScrollList.h"
#include "screens/ListScreenHolders.h"
#include "screens/LocationListScreen.h"
#include "screens/RegionListPager.h"
#include "screens/menus/MenuScreenFixture.h"

namespace {

using game::LocationListScreen;
using game::RegionEntry;

// The times differ only in the day and share noon UTC, so their order is the order of the day
// numbers.
game::DateTime At(int day) { return game::DateTime::FromCivil(2026, 3, day, 12, 0, 0, game::DateTimeKind::Utc); }

// The location list over the shipped game data: forest (area forest), canyon
// (areas canyon and north); the other two locations are hidden.
class LocationListScreenTest : public MenuScreenFixture {
protected:
    void TearDown() override {
        // The source is a static function. Left in place, it would go on naming a scheduled
        // location in the tests that follow.
        game::LocationDefinition::set_ScheduledLocationSource(nullptr);
        engine::Screen::Reset();
        MenuScreenFixture::TearDown();
    }
    // The screen with its region list, laid out once.
    LocationListScreen* MakeListedScreen() {
        (void)MakeListCamera();
        engine::GameObject* object = engine::GameObject::Create("Regions");
        // Inactive until the screen has its pager and the pager its prefab, so that nothing wakes
        // half connected.
        object->SetActive(false);
        auto* screen = object->AddComponent<LocationListScreen>();
        pager = object->AddComponent<game::RegionListPager>();
        pager->defaultPrefab = engine::GameObject::Create("Region");
        object->AddComponent<game::BouncyScrollList>();
        screen->set_Pager(pager);
        object->SetActive(true);
        Step(2);
        return screen;
    }
    // Hides and shows the list again.
    static void ShowAgain(LocationListScreen* screen) {
        // Switching off first is needed: activating an object that is already active changes
        // nothing, so the screen would not react.
        screen->get_gameObject()->SetActive(false);
        screen->get_gameObject()->SetActive(true);
    }
    void RunSchedule() {
        // The clock stands at day 15 and the entry runs from day 10 to day 20, so the schedule is
        // under way.
        clock.Sync(At(15));
        auto entry = std::make_shared<game::ScheduledContentEntry>();
        entry->set_Id("spring");
        entry->set_Start(At(10));
        entry->set_End(At(20));
        game::ScheduledContentManager::get_Instance()->set_Entries(std::vector{entry});
        // The unlock id is set on both sides, in the global settings and in the profile, so a
        // check of one against the other passes.
        game::GameDatabase::get_Instance().get_GlobalSettings()->set_ScheduledContentUnlockId("unlock.schedule");
        Profile().AddId("unlock.schedule");
    }

    ManualTrustedClock clock;
    game::RegionListPager* pager = nullptr;
};

TEST_F(LocationListScreenTest, EachShownLocationGivesOneItemPerAreaInOrder) {
    engine::GameObject* object = engine::GameObject::Create("Regions");
    auto* screen = object->AddComponent<LocationListScreen>();
    // A fresh list is built by the first look-up, and a pair no item holds answers -1.
    EXPECT_EQ(screen->IndexOf("forest", "north"), -1);
    struct Item {
        const char* location;
        const char* area;
    };
    const std::vector<Item> expected = {{"forest", "forest"}, {"canyon", "canyon"}, {"canyon", "north"}};
    const std::vector<RegionEntry>& items = screen->get_Items();
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(items[i].get_Location(), nullptr);
        EXPECT_EQ(items[i].get_Location()->get_Id(), expected[i].location);
        EXPECT_EQ(items[i].get_RegionId(), expected[i].area);
        // An item's stored index, its place in the vector and the answer of IndexOf must agree,
        // since the pager is moved by these numbers.
        EXPECT_EQ(items[i].get_Index(), static_cast<std::int32_t>(i));
        EXPECT_EQ(screen->IndexOf(expected[i].location, expected[i].area), static_cast<std::int32_t>(i));
    }
    // This look-up takes the area alone: north is the second area of canyon, behind forest and
    // canyon, hence 2.
    EXPECT_EQ(screen->IndexOfDefinition("north"), 2);
    EXPECT_EQ(screen->IndexOfDefinition("reserve"), -1) << "a hidden location lists no area";

    std::vector<RegionEntry> out;
    // The items arrive twice, in the vector passed in and as the return value, and both must be
    // complete.
    const std::vector<RegionEntry> returned = screen->GetItems(out);
    EXPECT_EQ(returned.size(), expected.size());
    EXPECT_EQ(out.size(), expected.size());
}

TEST_F(LocationListScreenTest, AScheduleRunningWhileNoScheduledLocationIsListedPagesForwardByOne) {
    LocationListScreen* screen = MakeListedScreen();
    ASSERT_NE(pager->get_List(), nullptr);
    // Page 1 is the middle of three, so a wrong turn in either direction would show.
    pager->ShowIndex(1);
    // First shown again with no schedule, so that the move from 1 to 2 further down can be put
    // down to the schedule and not to the showing itself.
    ShowAgain(screen);
    EXPECT_EQ(pager->get_Index(), 1) << "no schedule runs: the page stays";

    RunSchedule();
    ShowAgain(screen);
    EXPECT_EQ(pager->get_Index(), 2);
}

TEST_F(LocationListScreenTest, AListedScheduledLocationWhoseScheduleEndedPagesBackByOne) {
    game::LocationDefinition* reserve = game::GameDatabase::get_Instance().FindLocation("reserve");
    ASSERT_NE(reserve, nullptr);
    // The reserve is hidden in the game data. To be listed it is unhidden, put in the scheduled
    // group and named by the source, and this must happen before the screen builds its items.
    reserve->set_Hidden(false);
    reserve->set_Group(game::LocationDefinition::kScheduledGroup);
    game::LocationDefinition::set_ScheduledLocationSource([] { return std::optional<std::string>("reserve"); });
    LocationListScreen* screen = MakeListedScreen();
    ASSERT_NE(screen->IndexOf("reserve", "reserve"), -1) << "the running scheduled location is listed";
    // Starting at page 2 leaves room to go back: one step gives 1, while a jump to the start would
    // give 0.
    pager->ShowIndex(2);

    // The schedule is over, but the list still holds the location.
    game::LocationDefinition::set_ScheduledLocationSource(nullptr);
    ShowAgain(screen);
    EXPECT_EQ(pager->get_Index(), 1);
}

class ListScreenHoldersTest : public EngineFixture {};

TEST_F(ListScreenHoldersTest, AScenePlacesTheListsPlainComponents) {
    TempAssets assets;
    // The holder's refs 10 and 20 are the ids of the two child objects, and the checks below
    // follow them into the instantiated copy.
    assets.Write("Resources/UI/TestListParts.prefab.json", R"({"objects": [{"id": 1, "name": "List", "active": true,
  "components": [{"id": 2, "type": "ListScreenAnchor"},
                 {"id": 3, "type": "ObjectListHolder", "fields": {"objects": [{"ref": 10}, {"ref": 20}]}}],
  "children": [{"id": 10, "name": "First", "active": true, "components": [{"id": 11, "type": "PlainListWidget"}]},
               {"id": 20, "name": "Second", "active": true, "components": []}]}]})");
    // Earlier loads are dropped before the look-up, so that the prefab just written is the one
    // found.
    TempAssets::ForgetLoaded();
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/TestListParts");
    ASSERT_NE(prefab, nullptr);
    auto* made = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(game::ListScreenAnchor::get_Exists());
    // The anchor must be the one on the instantiated object, not the one on the prefab it was
    // copied from.
    EXPECT_EQ(game::ListScreenAnchor::get_Instance(), made->GetComponent<game::ListScreenAnchor>());
    const auto* holder = made->GetComponent<game::ObjectListHolder>();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->objects.size(), 2u);
    // The holder's references must lead to the copy's own children. If they still pointed into the
    // prefab, the names would match but the addresses would not.
    EXPECT_EQ(holder->objects[0].get(), made->get_transform()->Find("First")->get_gameObject());
    EXPECT_EQ(holder->objects[1].get(), made->get_transform()->Find("Second")->get_gameObject());
    // Asks for the base type and then casts, which shows that a component registered as
    // PlainListWidget is also found as a VromiWidget.
    game::VromiWidget* widget = made->get_transform()->Find("First")->get_gameObject()->GetComponent<game::VromiWidget>();
    EXPECT_NE(dynamic_cast<game::PlainListWidget*>(widget), nullptr);
    // Destroyed at once, not at the end of the frame, because the next line already expects the
    // anchor to be gone.
    engine::Object::DestroyImmediate(made);
    EXPECT_FALSE(game::ListScreenAnchor::get_Exists());
}

}  // namespace

// A location's areas are the area records whose keys it names, in its order:
// the forest's season area shares its scene but is no region of it.
TEST_F(LocationListScreenTest, ALocationsAreasAreTheRecordsItsLinkedKeysName) {
    struct Case {
        const char* location;
        std::vector<std::string> areas;
    };
    // The range and the reserve are hidden and give no list items, but their areas are still
    // found, because the records are read from the location itself. Comparing whole vectors also
    // checks the order, canyon before north.
    for (const Case& c : {Case{"forest", {"forest"}}, Case{"canyon", {"canyon", "north"}}, Case{"range", {"range"}},
                          Case{"reserve", {"reserve"}}}) {
        SCOPED_TRACE(c.location);
        const game::LocationDefinition* location = game::GameDatabase::get_Instance().FindLocation(c.location);
        ASSERT_NE(location, nullptr);
        EXPECT_EQ(LocationListScreen::GetLinkedRecords(*location), c.areas);
    }
    const auto* season =
        dynamic_cast<const game::MissionLocationDefinition*>(game::GameDatabase::get_Instance().GetLocationRecord("forest_season"));
    ASSERT_NE(season, nullptr);
    // The season record has the scene "forest", yet the forest's expected areas above hold only
    // "forest". Matching records by scene would add this one; matching by linked key does not.
    EXPECT_EQ(season->get_SceneName(), "forest");
}
