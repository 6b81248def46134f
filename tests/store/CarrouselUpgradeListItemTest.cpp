/*
 * Tests the upgrade row of the carrousel: which state marker it shows, how a prefab wires its
 * parts, and when its button counts as selected. The state tests join three things: the player's
 * profile, the shared ListModel whose source is a mission, and a readiness row bound to one of
 * that mission's objectives. A row is given its data through SetItem, and the world is then
 * stepped before markers or selection are checked. Because the list model is shared between tests,
 * its source has to be cleared after each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/AppRoot.h"
#include "common/TempAssets.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "gamedata/GameDatabase.h"
#include "screens/ListModel.h"
#include "screens/ObjectiveReadinessRow.h"
#include "services/TrustedClock.h"
#include "store/CarrouselFixture.h"
#include "store/CarrouselListItem.h"
#include "store/CarrouselUpgradeListItem.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"

namespace {

using game::CarrouselUpgradeItemData;
using game::CarrouselUpgradeListEntry;

class CarrouselUpgradeListItemTest : public CarrouselFixture {
protected:
    // The base set-up runs first, and the profile is created by hand because the disabled root
    // does not boot. The pager must exist before Row is called, since it is passed into each
    // item's data.
    void SetUp() override {
        CarrouselFixture::SetUp();
        pager = engine::GameObject::Create("Pager")->AddComponent<game::CarrouselPager>();
        // The shared model reads the root's profile.
        root = engine::GameObject::Create("Root")->AddComponent<game::AppRoot>();
        root->set_enabled(false);  // no boot
        root->CreateProfile();
        player = root->get_Profile();
    }
    // Clears the source first, so a mission set by one test is not still in the shared model when
    // the next begins.
    void TearDown() override {
        game::ListModel::get_Shared().set_Source(nullptr);
        CarrouselFixture::TearDown();
        // The profile's set-up starts the trusted clock, whose query thread ends with the test.
        game::TrustedClock::Shutdown();
    }
    // Builds a row in code, without a prefab. The parts are assigned before SetItem, so they are
    // in place when the data arrives. The key is ten times the index: index 2 carries the int 20.
    game::CarrouselUpgradeListItem* Row(std::int32_t statId, int index) {
        auto* row = engine::GameObject::Create("Row")->AddComponent<game::CarrouselUpgradeListItem>();
        // Must be a reference: the assignments below have to land in the row's own entry, not in a
        // copy.
        CarrouselUpgradeListEntry& entry = row->get_Data();
        entry.nameText = engine::GameObject::Create("Name")->AddComponent<game::VromiText>();
        entry.selectButton = engine::GameObject::Create("Select")->AddComponent<game::VromiButton>();
        entry.state1Marker = engine::GameObject::Create("Warn");
        entry.state2Marker = engine::GameObject::Create("Blocked");
        entry.noStateMarker = engine::GameObject::Create("Clear");
        row->SetItem(CarrouselUpgradeItemData({}, index, std::any(index * 10), "Stat", statId, pager));
        return row;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object->get_activeSelf(); }

    game::CarrouselPager* pager = nullptr;
    game::AppRoot* root = nullptr;
    game::PlayerProfile* player = nullptr;
};

TEST_F(CarrouselUpgradeListItemTest, ARowShowsTheStateTheWeaponRowsReportForItsStatisticAndClearsAfter) {
    // No gun equipped: the mission's rifle objective (category 1) is blocked.
    ASSERT_TRUE(player->GetEquippedWeaponId(0).empty()) << "a new player";
    game::ListModel::get_Shared().set_Source(game::GameDatabase::get_Instance().GetMission("m3"));
    game::CarrouselUpgradeListItem* rifle = Row(1, 0);
    // Control row: statistic 4 has no readiness row, so its markers should stay hidden throughout.
    game::CarrouselUpgradeListItem* other = Row(4, 1);
    world->Step();
    EXPECT_FALSE(Shown(rifle->get_Data().state2Marker)) << "only rows shown by a live readiness row count";
    auto* readiness = engine::GameObject::Create("Readiness")->AddComponent<game::ObjectiveReadinessRow>();
    readiness->Bind(game::GameDatabase::get_Instance().GetMission("m3"), 0);
    world->Step();
    EXPECT_TRUE(Shown(rifle->get_Data().state2Marker));
    EXPECT_FALSE(Shown(rifle->get_Data().state1Marker));
    EXPECT_FALSE(Shown(rifle->get_Data().noStateMarker));
    EXPECT_FALSE(Shown(other->get_Data().state2Marker)) << "another statistic has no row";
    EXPECT_FALSE(Shown(other->get_Data().noStateMarker)) << "nothing shown before: no cleared state";

    // Equipped again, the row is satisfied: the shown state clears once.
    (void)player->get_OwnedWeapons().AddWeapon("hunter");
    (void)player->EquipWeapon("hunter");
    ASSERT_FALSE(player->GetEquippedWeaponId(0).empty());
    // The profile changed after the last step, so the model is refreshed before the next one lets
    // the row pick up the new state.
    game::ListModel::get_Shared().Refresh();
    world->Step();
    EXPECT_FALSE(Shown(rifle->get_Data().state2Marker));
    EXPECT_TRUE(Shown(rifle->get_Data().noStateMarker));
    engine::Object::DestroyImmediate(readiness->get_gameObject());
}

TEST_F(CarrouselUpgradeListItemTest, APrefabSetsTheRowsNameButtonAndMarkers) {
    // References go by id: 11 and 12 point at components, 13 to 15 at whole objects. The distinct
    // marker names let the test notice two swapped fields.
    assets.Write("Resources/UI/TestUpgradeRow.prefab.json", R"({"objects": [{"id": 1, "name": "Row", "active": true,
        "components": [{"id": 2, "type": "CarrouselUpgradeListItem", "fields": {"nameText": {"ref": 11},
            "selectButton": {"ref": 12}, "state2Marker": {"ref": 13}, "state1Marker": {"ref": 14},
            "noStateMarker": {"ref": 15}}}],
        "children": [
            {"id": 20, "name": "Name", "active": true, "components": [{"id": 11, "type": "VromiText"}]},
            {"id": 21, "name": "Select", "active": true, "components": [{"id": 12, "type": "VromiButton"}]},
            {"id": 13, "name": "Blocked", "active": true, "components": []},
            {"id": 14, "name": "Warn", "active": true, "components": []},
            {"id": 15, "name": "Clear", "active": true, "components": []}]}]})");
    // Goes between writing and loading, so that the load sees the file just written.
    TempAssets::ForgetLoaded();
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/TestUpgradeRow");
    ASSERT_NE(prefab, nullptr);
    auto* row = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab))
                    ->GetComponent<game::CarrouselUpgradeListItem>();
    ASSERT_NE(row, nullptr);
    const CarrouselUpgradeListEntry& entry = row->get_Data();
    ASSERT_NE(entry.nameText.get(), nullptr);
    ASSERT_NE(entry.selectButton.get(), nullptr);
    ASSERT_NE(entry.state2Marker.get(), nullptr);
    ASSERT_NE(entry.state1Marker.get(), nullptr);
    ASSERT_NE(entry.noStateMarker.get(), nullptr);
    EXPECT_EQ(entry.state2Marker->get_name(), "Blocked");
    EXPECT_EQ(entry.state1Marker->get_name(), "Warn");
    EXPECT_EQ(entry.noStateMarker->get_name(), "Clear");
    // No step follows, so the name and markers must be right as soon as SetItem returns. The
    // prefab stores all three markers as active, so finding them hidden means they were switched
    // off.
    row->SetItem(CarrouselUpgradeItemData({}, 0, std::any(0), "Stability", 1, pager));
    EXPECT_EQ(entry.nameText->get_Text(), "Stability");
    EXPECT_FALSE(Shown(entry.state2Marker));
    EXPECT_FALSE(Shown(entry.state1Marker));
    EXPECT_FALSE(Shown(entry.noStateMarker));
}

TEST_F(CarrouselUpgradeListItemTest, ARowIsSelectedWhileThePagerStandsOnItAndSendsItsKey) {
    game::CarrouselUpgradeListItem* row = Row(1, 2);
    pager->set_Index(2);
    world->Step();
    EXPECT_TRUE(row->get_Data().selectButton->get_Selected());
    // The getter returns a std::any, and the cast throws unless it holds exactly an int. Index 2
    // gives 2 * 10 = 20.
    EXPECT_EQ(std::any_cast<int>(row->get_Data().selectButton->get_ActionDataGetter()()), 20);
    pager->set_Index(0);
    world->Step();
    EXPECT_FALSE(row->get_Data().selectButton->get_Selected());
    // A string is not the item type the row expects, so the earlier data, with index 2, must
    // survive the call.
    row->SetItem(std::string("other"));
    EXPECT_EQ(row->get_Data().get_Data()->index, 2) << "other data is ignored";
}

}  // namespace
