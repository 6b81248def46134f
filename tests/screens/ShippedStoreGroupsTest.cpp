/*
 * Boots the game to its menu on a phone whose platform store is in place, then works the store
 * screen as a player does: open a listing group, wait for its rows, tap a button and read the rows
 * back. What is on show is read from the live row components in the scene, not from store data, so
 * an inactive row does not count. One test follows a play-time limit from its listing to the badge
 * on the item's row. The other buys a pack for real money and checks that the main group and the
 * bundle group still fill afterwards. Both need the menu up before a group is opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "screens/BankListItem.h"
#include "screens/BootedGameFixture.h"
#include "screens/CurrencyListItem.h"
#include "services/DeviceInfo.h"
#include "services/StoreController.h"
#include "services/ReachabilityRelay.h"
#include "store/CountLabels.h"
#include "store/StoreActionHandler.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiText.h"

namespace {

using game::StoreActionHandler;
using game::StoreItemDefinition;

// The shipped store on the shipped phone, whose platform store sells every shipped product.
class ShippedStoreGroupsTest : public BootedGameFixture {
protected:
    // The phone's store is put in place after the base set-up but before a test calls BootToMenu,
    // so the game boots with it already there.
    void SetUp() override {
        BootedGameFixture::SetUp();
        UseShippedPhoneStore();
    }
    // The base fixture tears down first, so whatever it still runs finds the same platform store;
    // only then is that store dropped, to keep it from reaching the next test.
    void TearDown() override {
        BootedGameFixture::TearDown();
        ForgetShippedPhoneStore();
    }

    // The store opened on a listing group.
    void OpenGroup(const std::string& group) {
        (void)game::VromiActionDispatch::SendAction(StoreActionHandler::OpenStoreListingGroupAction,
                                                    root->get_gameObject(), group);
        // A fatal failure in AwaitGroup returns from that helper alone, so the calling test runs
        // on; its own null checks on the rows then stop it.
        AwaitGroup(group);
    }

    // The store on the listing group, once its rows show.
    void AwaitGroup(const std::string& group) {
        // The checks run left to right: the instance is asked for only once one exists, and its
        // link data is read only when it is not null. The row check comes last because a matching
        // key alone does not prove that rows are in the scene.
        ASSERT_TRUE(Frames([&] {
            return StoreActionHandler::get_Exists() && StoreActionHandler::get_Instance()->get_LinkData() != nullptr &&
                   StoreActionHandler::get_Instance()->get_LinkData()->get_GroupKey() == group && !Rows().empty();
        })) << group << "\n" << log.Dump();
        // The wait ends as soon as one row shows; a few more frames let the rest of the list
        // appear and take its place.
        Step(5);
    }

    // The rows shown, in order along the list: a group row by its listing, an item row by its item.
    static std::vector<std::string> Rows() {
        // Group rows and item rows are different components, so they are gathered in two passes.
        // Each is paired with its x position, which lets one sort merge them into a single list.
        std::vector<std::pair<float, std::string>> found;
        // A row with no current item, or one that is not a ContentDefinition, gives null from the
        // cast and is left out.
        for (game::BankListItem* row : engine::Object::FindObjectsOfType<game::BankListItem>())
            if (const auto* listing = dynamic_cast<const game::ContentDefinition*>(row->get_Data().get_CurrentItem());
                listing != nullptr && row->get_gameObject()->get_activeInHierarchy())
                found.emplace_back(row->get_transform()->get_position().x, listing->get_Id());
        for (game::CurrencyListItem* row : engine::Object::FindObjectsOfType<game::CurrencyListItem>())
            if (const StoreItemDefinition* item = row->get_Data().get_Item();
                item != nullptr && row->get_gameObject()->get_activeInHierarchy())
                found.emplace_back(row->get_transform()->get_position().x, item->get_Id());
        // Pairs compare by x first, so the ids come out from left to right; the id decides only
        // between rows at the same x.
        std::sort(found.begin(), found.end());
        std::vector<std::string> ids;
        for (const auto& entry : found) ids.push_back(entry.second);
        return ids;
    }

    // Gives the first active row showing the item, or null when none does, so a caller checks the
    // result before using it.
    static game::CurrencyListItem* ItemRow(const std::string& itemId) {
        for (game::CurrencyListItem* row : engine::Object::FindObjectsOfType<game::CurrencyListItem>())
            if (const StoreItemDefinition* item = row->get_Data().get_Item();
                item != nullptr && item->get_Id() == itemId && row->get_gameObject()->get_activeInHierarchy())
                return row;
        return nullptr;
    }

    // The same search among group rows, matched by the listing's id.
    static game::BankListItem* GroupRow(const std::string& listingId) {
        for (game::BankListItem* row : engine::Object::FindObjectsOfType<game::BankListItem>())
            if (const auto* listing = dynamic_cast<const game::ContentDefinition*>(row->get_Data().get_CurrentItem());
                listing != nullptr && listing->get_Id() == listingId && row->get_gameObject()->get_activeInHierarchy())
                return row;
        return nullptr;
    }
};

// The small coins listing lasts a day of play from its first showing in the
// menu: its row carries the time-limit badge, counting that day down.
TEST_F(ShippedStoreGroupsTest, TheSmallCoinsRowCountsDownItsDayOfPlayOnItsTimeLimitBadge) {
    BootToMenu();
    game::StoreListingDefinition* listing = game::GameDatabase::get_Instance().GetStoreListing("listing_coins_small");
    ASSERT_NE(listing, nullptr);
    ASSERT_TRUE(Frames([&] { return listing->HasPlayTimeLimit(); }, 600)) << "the menu starts its clock\n" << log.Dump();
    OpenGroup(StoreActionHandler::DefaultListingGroupKey);
    game::CurrencyListItem* row = ItemRow("store_coins_small");
    ASSERT_NE(row, nullptr) << log.Dump();
    game::StoreItemRowData& data = row->get_Data();
    EXPECT_EQ(data.get_PlayTimeListing(), listing);
    // The row can be on show before its badge is, so the slot is polled until it holds an object.
    ASSERT_TRUE(Frames([&] { return data.get_PlayTimeSlot().loaded != nullptr; })) << log.Dump();
    engine::GameObject* badge = data.get_PlayTimeSlot().loaded.get();
    EXPECT_EQ(badge->get_name(), "TimeLimitBadge");
    EXPECT_TRUE(badge->get_activeSelf()) << "the play-time limit ends first";
    EXPECT_TRUE(data.get_ShowsPlayTime());
    ASSERT_NE(data.get_PlayTimeCountdown(), nullptr);
    // The limit is a day of play, 86400 seconds. The upper bound is inclusive in case no play time
    // has been counted yet, and the lower one leaves an hour for what has run since the clock
    // started.
    EXPECT_GT(listing->GetRemainingSeconds(), 23.0f * 3600.0f);
    EXPECT_LE(listing->GetRemainingSeconds(), 24.0f * 3600.0f);
    auto* countdown = badge->GetComponent<game::CountdownTextElement>();
    ASSERT_NE(countdown, nullptr);
    ASSERT_NE(countdown->get_Data().text.get(), nullptr);
    // The badge's text must run on the very countdown the row holds, not on one of its own that
    // could drift from it.
    EXPECT_EQ(countdown->get_Data().get_Countdown(), data.get_PlayTimeCountdown());
    EXPECT_FALSE(countdown->get_Data().text->get_Text().empty());
    EXPECT_EQ(ItemRow("store_coins_pack_small")->get_Data().get_PlayTimeSlot().loaded, nullptr) << "no limit, no badge";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ShippedStoreGroupsTest, AGroupOpenedRightAfterARealMoneyPurchaseStillShowsItsRows) {
    BootToMenu();
    // Both services are looked up afresh each frame and tested for null before use, since either
    // may not exist early in the boot.
    ASSERT_TRUE(Frames([] {
        return game::StoreController::FindInstance() != nullptr && game::StoreController::FindInstance()->get_IsStoreReady() &&
               game::ReachabilityRelay::get_Instance() != nullptr && game::ReachabilityRelay::get_Instance()->IsReachable();
    }, 600)) << "the platform's store answers the product request, the network is heard\n" << log.Dump();
    OpenGroup(StoreActionHandler::DefaultListingGroupKey);
    const std::vector<std::string> main = Rows();
    ASSERT_EQ(main, (std::vector<std::string>{"store_bundles", "store_coins_small", "store_coins_pack_small"}))
        << log.Dump();

    // The coins pack sold for real money, bought from its third row through the platform's store: the
    // player has now spent money, and listings whose bounds close at none spent hide.
    game::CurrencyListItem* pack = ItemRow("store_coins_pack_small");
    ASSERT_NE(pack, nullptr);
    ASSERT_NE(pack->get_Data().buyButton.get(), nullptr);
    // The balance is read before the tap because the profile may already hold coins: the pack must
    // add exactly 1200 to it, so 500 would become 1700.
    const std::int64_t coins = root->get_Profile()->get_Wallet().GetBalance("coins");
    Tap(*pack->get_Data().buyButton);
    ASSERT_TRUE(Frames([] { return StoreItemDefinition::GetPurchaseCount("store_coins_pack_small") == 1; }))
        << log.Dump();
    EXPECT_EQ(root->get_Profile()->get_Wallet().GetBalance("coins"), coins + 1200);
    EXPECT_EQ(Rows(), main) << "the group still lists its rows";

    // The bundles' group row, right after.
    game::BankListItem* bundles = GroupRow("store_bundles");
    ASSERT_NE(bundles, nullptr);
    ASSERT_NE(bundles->get_Data().openButton.get(), nullptr);
    // This goes through the row's own button, where OpenGroup sends the action directly, so only
    // the wait for the group is needed afterwards.
    Tap(*bundles->get_Data().openButton);
    AwaitGroup("store_bundles");
    // The starter bundle counts as owned with its rifle, which the player has from the start.
    ASSERT_TRUE(root->get_Profile()->get_OwnedWeapons().Contains("rifle_hunter"));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"bundle_field_kit"})) << log.Dump();
}

}  // namespace
