/*
 * Drives the store carousel end to end in a booted game, from opening it through actions or taps
 * to reading what its rows, buttons, preview and badges then show. The fixture plays from the
 * title to the game flow, completes the first hunt and sends an opening action; the tests then
 * step frames until a condition holds. Openings hand over their gun either as the action's data or
 * as a request stored beforehand in the screen's static state. That static state and the shared
 * list model outlive a screen, so teardown clears them. Expected prices, limits and levels are
 * mostly read from the game database, with some written out as literals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/SentActions.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/ItemAmount.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "screens/BootedGameFixture.h"
#include "screens/ListModel.h"
#include "screens/ObjectiveReadinessRow.h"
#include "screens/PopupStack.h"
#include "weapons/WeaponAdvice.h"
#include "screens/WeaponPreview.h"
#include "store/CarrouselListItem.h"
#include "store/CarrouselScreen.h"
#include "store/CarrouselSlotButton.h"
#include "store/CountLabels.h"
#include "core/PooledListView.h"
#include "gamedata/WeaponModuleSlot.h"
#include "store/WeaponNamePanel.h"
#include "gamedata/StoreSaleDefinition.h"
#include "services/DeviceInfo.h"
#include "services/TrustedClock.h"
#include "core/CountdownText.h"
#include "store/GunStats.h"
#include "vromi/VromiText.h"
#include "store/UiActionOptions.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/PreviewRotationSettings.h"
#include "gamedata/WeaponPreviewSettings.h"
#include "vromi/VromiWobble.h"
#include "engine/Input.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "screens/NamedObjectRegistry.h"
#include "engine/MeshRenderer.h"

namespace {

using game::CarrouselScreen;

// The shipped game opens the carousel through its UI state, from the game flow.
class CarrouselShippedTest : public BootedGameFixture {
protected:
    void TearDown() override {
        // The shared list model and the carousel's statics belong to the process, not to the
        // fixture, so a table, request or sale offer left by one test would still be there for the
        // next. They are cleared before the base class tears down its own part.
        game::ListModel::get_Shared().set_Source(nullptr);
        game::ListModel::get_Shared().set_Table(nullptr);
        CarrouselScreen::ResetStatics();
        BootedGameFixture::TearDown();
    }

    // Boots the shipped game and plays on from the title to the game flow.
    void OpenGameFlow() {
        BootToMenu();
        // An ASSERT that fails in a helper returns from that helper only, not from the test that
        // called it. That is why callers check HasFatalFailure() directly after this method and
        // after OpenCarrouselOn.
        ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<game::TitleScreen>() != nullptr; }));
        Tap(*ButtonAt(*engine::Object::FindObjectOfType<game::TitleScreen>(), "PlayButton"));
        ASSERT_TRUE(StepUntil([] { return game::GameFlowScreen::get_Exists(); })) << log.Dump();
    }

    // Past the first hunt, which puts the marksman rifle on offer, the carousel
    // opened on the gun as an opener sends it.
    void OpenCarrouselOn(const std::string& weaponId, CarrouselScreen*& screen) {
        OpenGameFlow();
        ASSERT_FALSE(HasFatalFailure());
        root->get_Profile()->CompleteMission("forest_deer_hunt");
        // The id travels in a std::any, which is read back by its exact type. Passing the
        // std::string variable stores a std::string; a bare literal would be stored as a const
        // char* instead, which is why tests that send an id themselves wrap it in
        // std::string(...).
        ASSERT_TRUE(game::VromiActionDispatch::SendAction(
            "ShowCarrousel", game::GameFlowScreen::get_Instance()->get_gameObject(), weaponId));
        ASSERT_TRUE(StepUntil([] { return CarrouselScreen::get_Exists(); })) << log.Dump();
        // The screen is handed back through the reference because gtest's ASSERT macros need a
        // function that returns void. If an earlier step fails, the caller's pointer stays as it
        // was, so it must not be used before the failure check.
        screen = CarrouselScreen::get_Instance();
    }

    // The profile as the data folder holds it.
    static bool SavedOwnsAndEquips(const std::string& weaponId) {
        // A second profile is filled from storage, so the answer depends on what has been written
        // and not on what the running game holds in memory. Both owning and equipping must have
        // been saved for it to be true.
        game::PlayerProfile reread;
        reread.Load("");
        return reread.get_OwnedWeapons().Contains(weaponId) && reread.IsWeaponEquipped(weaponId);
    }

    // The shown currency button of the carousel that buys with the currency.
    static game::VromiButton* BuyButton(const CarrouselScreen& screen, const std::string& currency) {
        // The button's whole action list is compared, so a button that sends the purchase action
        // along with something else does not match.
        const std::vector<std::string> action{CarrouselScreen::kWeaponPurchasePrefix + currency};
        const game::CarrouselUpgrades& half = screen.get_Upgrades();
        // The first button is tried before the second, and one that is unset or hidden anywhere up
        // its hierarchy is passed over. Null therefore means that no visible button buys with this
        // currency, which callers use both as a failure and as the wanted result after a purchase.
        for (game::VromiButton* button : {half.firstCurrencyButton.get(), half.secondCurrencyButton.get()})
            if (button != nullptr && button->get_gameObject()->get_activeInHierarchy() && button->clickActions == action)
                return button;
        return nullptr;
    }
};

// The purchase is followed from the wallet to the stored profile: the gun starts out not owned,
// one tap buys it, and the same tap must equip it and take exactly the listed price.
TEST_F(CarrouselShippedTest, AGunBoughtInTheCarrouselIsOwnedEquippedAndSavedWithTheProfile) {
    BootToMenu();
    ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<game::TitleScreen>() != nullptr; }));
    auto* title = engine::Object::FindObjectOfType<game::TitleScreen>();
    Tap(*ButtonAt(*title, "PlayButton"));
    ASSERT_TRUE(StepUntil([] { return game::GameFlowScreen::get_Exists(); })) << log.Dump();
    game::PlayerProfile* profile = root->get_Profile();
    // Without this precondition the ownership check after the tap would pass even if the purchase
    // did nothing.
    ASSERT_FALSE(profile->get_OwnedWeapons().Contains("rifle_marksman"));
    // Past the first hunt, which puts the marksman rifle on offer, with the coins for it.
    profile->CompleteMission("forest_deer_hunt");
    profile->get_Wallet().Add("coins", 5000, 0, 0, 0);

    // The weapon-id form openers send.
    ASSERT_TRUE(game::VromiActionDispatch::SendAction("ShowCarrousel", game::GameFlowScreen::get_Instance()->get_gameObject(),
                                                      std::string("rifle_marksman")));
    ASSERT_TRUE(StepUntil([] { return CarrouselScreen::get_Exists(); })) << log.Dump();
    CarrouselScreen* screen = CarrouselScreen::get_Instance();
    Step(40);  // the screen settles before it is touched
    EXPECT_EQ(screen->get_WeaponId(), "rifle_marksman");
    ASSERT_FALSE(screen->get_WeaponList().empty()) << "the marksman class lists its guns";
    game::VromiButton* coins = BuyButton(*screen, "coins");
    ASSERT_NE(coins, nullptr) << log.Dump();
    EXPECT_TRUE(screen->get_Upgrades().buyPanel->get_activeInHierarchy());
    // The balance is read after the coins were added and before the tap, so the later difference
    // holds the purchase alone. With 5000 coins more than before and a price of 200, for example,
    // it has to fall by exactly 200.
    const std::int64_t before = profile->get_Wallet().GetBalance("coins");
    // What the shipped data asks for the gun in coins.
    std::int64_t price = -1;
    // The price < 0 test keeps the first coin entry and ignores later ones. If the gun has no coin
    // cost, the price stays at -1 and the check below stops the test, as it does for a price of
    // zero.
    for (const game::ItemAmount& cost : game::GameDatabase::get_Instance().GetWeaponDefinition("rifle_marksman")->GetCosts())
        if (cost.get_Id() == "coins" && price < 0) price = cost.get_Count();
    ASSERT_GT(price, 0);

    Tap(*coins);
    EXPECT_TRUE(profile->get_OwnedWeapons().Contains("rifle_marksman"));
    EXPECT_TRUE(profile->IsWeaponEquipped("rifle_marksman"));
    EXPECT_EQ(profile->get_Wallet().GetBalance("coins"), before - price);
    // Any one of three states is enough: the owned panel is showing, the buy panel is hidden, or
    // no visible button buys with coins. The check fixes the result, not the way the screen gets
    // there.
    EXPECT_TRUE(screen->ownedPanel->get_activeInHierarchy() ||
                !screen->get_Upgrades().buyPanel->get_activeInHierarchy() || BuyButton(*screen, "coins") == nullptr)
        << "an owned gun offers no purchase";
    // Saving is allowed to lag behind the purchase, so the stored profile is loaded afresh on each
    // poll until it shows the gun, with an explicit limit of 600 for the wait.
    ASSERT_TRUE(StepUntil([] { return SavedOwnsAndEquips("rifle_marksman"); }, 600)) << log.Dump();

    // Back leaves for the game flow.
    Tap(*ButtonAt(*screen, "Back"));
    // Both halves are needed: the carousel must be gone and the game flow must be there, so
    // neither an overlap nor a gap between the screens ends the wait.
    EXPECT_TRUE(StepUntil([] { return !CarrouselScreen::get_Exists() && game::GameFlowScreen::get_Exists(); }))
        << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// Checks the order in which the screen comes to life: the preview names its gun first, the model
// may follow later, and only then must the purchase button be enabled.
TEST_F(CarrouselShippedTest, TheBuyButtonsWaitForTheGunsModelAndTheStatisticsShowTheGun) {
    CarrouselScreen* screen = nullptr;
    OpenCarrouselOn("rifle_marksman", screen);
    ASSERT_FALSE(HasFatalFailure());
    game::WeaponPreview* preview = screen->preview.get();
    ASSERT_NE(preview, nullptr) << "the screen shows its gun in 3D";
    ASSERT_NE(screen->get_Upgrades().firstCurrencyButton.get(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return preview->get_ShownWeaponId() == "rifle_marksman"; })) << log.Dump();
    // The model may already be there when the gun's id appears, and then there is no loading phase
    // left to look at. The condition keeps the test independent of how fast the model arrives.
    if (!preview->get_HasModel()) {
        EXPECT_TRUE(screen->get_Upgrades().firstCurrencyButton->get_Disabled()) << "no purchase while loading";
    }
    ASSERT_TRUE(StepUntil([&] { return preview->get_HasModel(); })) << log.Dump();
    // One more step lets the screen respond to the finished model before its button is read as
    // enabled.
    Step();
    EXPECT_EQ(preview->get_ShownWeaponId(), "rifle_marksman");
    EXPECT_EQ(preview->get_State(), game::WeaponPreview::StateShown);
    game::VromiButton* coins = BuyButton(*screen, "coins");
    ASSERT_NE(coins, nullptr) << log.Dump();
    EXPECT_FALSE(coins->get_Disabled());
    // The statistics and the marker bar are the screen's.
    ASSERT_NE(screen->stats.get(), nullptr);
    // The data is an optional, so its presence is asserted before the next line dereferences it.
    ASSERT_TRUE(screen->stats->get_Display().get_Data().has_value());
    EXPECT_EQ(screen->stats->get_Display().get_Data()->WeaponId, "rifle_marksman");
    EXPECT_FALSE(screen->stats->get_Display().Stat60Text->get_Text().empty());
    EXPECT_NE(screen->markerBar.get(), nullptr);
    // Warnings must be absent here as well as errors; several other tests in this fixture count
    // errors only.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// A special price of three quarters of the marksman's first price is a
// quarter off, and the shipped screen's badge, under its sale marker, says so.
TEST_F(CarrouselShippedTest, TheSaleBadgeShowsTheSpecialPricesDiscount) {
    OpenGameFlow();
    ASSERT_FALSE(HasFatalFailure());
    root->get_Profile()->CompleteMission("forest_deer_hunt");
    game::StoreItemDefinition* item = game::GameDatabase::get_Instance().GetStoreItem("rifle_marksman");
    ASSERT_NE(item, nullptr);
    const std::vector<game::ItemAmount> costs = item->GetCurrentCosts();
    ASSERT_FALSE(costs.empty());
    ASSERT_EQ(costs.front().get_Id(), "coins");
    // The division below is exact only if the price is a multiple of four. A price of 200 gives
    // 200 / 4 * 3 = 150, which is 25 percent off; 202 would be cut to 50 * 3 = 150 and no longer
    // be a clean quarter.
    ASSERT_EQ(costs.front().get_Count() % 4, 0) << "a quarter of the price is a whole number of coins";
    const std::int32_t special = costs.front().get_Count() / 4 * 3;
    // Both static calls have to come before the action, because the action carries an empty
    // std::any and so names no gun itself. The stored request supplies the gun, the item and the
    // special price.
    CarrouselScreen::SetSaleOffer(item, special);
    CarrouselScreen::ShowRequest(game::CarrouselRequest("rifle_marksman", 0, false, nullptr, item, special));
    ASSERT_TRUE(game::VromiActionDispatch::SendAction(
        "AdviceOpenCarrousel", game::GameFlowScreen::get_Instance()->get_gameObject(), std::any()));
    ASSERT_TRUE(StepUntil([] { return CarrouselScreen::get_Exists(); })) << log.Dump();
    CarrouselScreen* screen = CarrouselScreen::get_Instance();
    engine::GameObject* badge = screen->discountBadge.get();
    ASSERT_NE(badge, nullptr) << "the shipped screen has its discount badge";
    auto* percent = badge->GetComponentInChildren<game::VromiText>(true);
    ASSERT_NE(percent, nullptr);
    // The screen can exist before its badge has a text, so the text is awaited instead of being
    // read at once.
    ASSERT_TRUE(StepUntil([&] { return !percent->get_Text().empty(); })) << log.Dump();
    // The label holds the bare number without a percent sign, and the screen's own value below
    // must agree with it.
    EXPECT_EQ(percent->get_Text(), "25");
    EXPECT_EQ(screen->get_DiscountBadgeValue(), 25);
    EXPECT_TRUE(badge->get_activeInHierarchy()) << "shown with the sale marker";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The score hunt's offer carries the discount badge: the marksman's row loads
// it into its first reward slot and shows the offered price over the listed one.
TEST_F(CarrouselShippedTest, TheOfferedMarksmansRowShowsTheOffersBadgeWithTheSaleAndListedPrices) {
    OpenGameFlow();
    ASSERT_FALSE(HasFatalFailure());
    root->get_Profile()->CompleteMission("forest_deer_hunt");
    game::SaleOfferDefinition* offer = nullptr;
    // Null entries are skipped and the offer is picked by key. A later entry with the same key
    // would replace an earlier one, as the loop does not stop at a match.
    for (game::SaleOfferDefinition* each : game::GameDatabase::get_Instance().GetAllSaleOffers().ToVector())
        if (each != nullptr && each->get_Key() == "offer_marksman_after_score") offer = each;
    ASSERT_NE(offer, nullptr);
    // The offer is made active before the carousel opens, so it is already running when the rows
    // are filled.
    offer->Activate();
    ASSERT_TRUE(game::VromiActionDispatch::SendAction(
        "ShowCarrousel", game::GameFlowScreen::get_Instance()->get_gameObject(), std::string("rifle_marksman")));
    ASSERT_TRUE(StepUntil([] { return CarrouselScreen::get_Exists(); })) << log.Dump();
    CarrouselScreen* screen = CarrouselScreen::get_Instance();
    game::CarrouselListEntry* marksman = nullptr;
    game::CarrouselListEntry* hunter = nullptr;
    // The rows are searched again on each poll, since they and their badge need not be there as
    // soon as the screen is. The wait ends when the marksman's row exists and its first reward
    // slot has loaded something; the null test comes first so that a missing row is never
    // dereferenced.
    ASSERT_TRUE(StepUntil([&] {
        for (game::CarrouselListItem* row : screen->get_gameObject()->GetComponentsInChildren<game::CarrouselListItem>(false)) {
            // A row's data is an optional, and a row that has none yet is passed over.
            const auto& data = row->get_Data().get_Data();
            if (data && data->storeItemId == "rifle_marksman") marksman = &row->get_Data();
            if (data && data->storeItemId == "rifle_hunter") hunter = &row->get_Data();
        }
        return marksman != nullptr && marksman->get_RewardSlots().front().loaded != nullptr;
    })) << log.Dump();
    engine::GameObject* badge = marksman->get_RewardSlots().front().loaded.get();
    EXPECT_EQ(badge->get_name(), "DiscountBadge");
    auto* amounts = badge->GetComponentInChildren<game::LocalizedLabelPair>(true);
    ASSERT_NE(amounts, nullptr);
    ASSERT_NE(amounts->firstLabel.get(), nullptr);
    ASSERT_NE(amounts->secondLabel.get(), nullptr);
    EXPECT_EQ(amounts->firstLabel->get_Text(), "150") << "the offered price";
    EXPECT_EQ(amounts->secondLabel->get_Text(), "200") << "the listed price";
    // The percentage follows from the two labels: (200 - 150) / 200 = 0.25, so 25.
    EXPECT_EQ(marksman->GetDiscountPercent(), 25);
    for (std::size_t slot = 1; slot < marksman->get_RewardSlots().size(); ++slot)
        EXPECT_EQ(marksman->get_RewardSlots()[slot].loaded, nullptr) << "the offer names one badge";
    // The wait above depends on the marksman's row only, so the hunter's row may not have been
    // found. Its slot is checked just when it was.
    if (hunter != nullptr) {
        EXPECT_EQ(hunter->get_RewardSlots().front().loaded, nullptr) << "no sale, no badge";
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// Each row names its gun's range and category; a row whose gun has a dated
// sale running counts down to the sale's end (with a second to spare), and
// the row of an owned gun shows no countdown.
TEST_F(CarrouselShippedTest, ARowNamesItsGunsRangeAndCountsDownARunningDatedSaleOfAGunNotOwned) {
    OpenGameFlow();
    ASSERT_FALSE(HasFatalFailure());
    root->get_Profile()->CompleteMission("forest_deer_hunt");
    // The network time, as the phone's clock service reports it.
    struct TrustedTime {
        TrustedTime() { game::TrustedClock::ReportNetworkTime(game::DateTime::FromCivil(2027, 9, 25, 12, 0, 0)); }
        ~TrustedTime() { game::TrustedClock::ResetSync(); }
    } trusted;
    // The time is read after the trusted clock has been set, so the sale's window and the
    // countdown work from the same clock. The local object resets the clock in its destructor,
    // which also runs when an ASSERT leaves the test early.
    const game::DateTime now = game::DeviceInfo::get_TrustedNow();
    game::StoreSaleDefinition* autumn = nullptr;
    for (const auto& sale : *game::GameDatabase::get_Instance().GetSalesForStoreItem("rifle_marksman"))
        if (sale != nullptr && sale->get_Key() == "sale_rifle_marksman_autumn") autumn = sale.get();
    ASSERT_NE(autumn, nullptr);
    // The window is laid around the present: with the clock at 12:00 the sale runs from 11:00 to
    // 14:00. Both ends are set before the carousel opens, so the rows are built with the sale
    // already running.
    autumn->set_Start(now.AddMinutes(-60.0));
    autumn->set_End(now.AddMinutes(120.0));
    ASSERT_TRUE(game::VromiActionDispatch::SendAction(
        "ShowCarrousel", game::GameFlowScreen::get_Instance()->get_gameObject(), std::string("rifle_hunter")));
    ASSERT_TRUE(StepUntil([] { return CarrouselScreen::get_Exists(); })) << log.Dump();
    Step(40);
    CarrouselScreen* screen = CarrouselScreen::get_Instance();
    game::CarrouselListEntry* marksman = nullptr;
    game::CarrouselListEntry* hunter = nullptr;
    for (game::CarrouselListItem* row : screen->get_gameObject()->GetComponentsInChildren<game::CarrouselListItem>(false)) {
        const auto& data = row->get_Data().get_Data();
        if (data && data->storeItemId == "rifle_marksman") marksman = &row->get_Data();
        if (data && data->storeItemId == "rifle_hunter") hunter = &row->get_Data();
    }
    ASSERT_NE(marksman, nullptr);
    ASSERT_NE(hunter, nullptr);
    // These two preconditions carry the comparison below: the marksman's row can count down
    // because its gun is not owned, and the hunter's must not because its gun is.
    ASSERT_TRUE(root->get_Profile()->get_OwnedWeapons().Contains("rifle_hunter"));
    ASSERT_FALSE(root->get_Profile()->get_OwnedWeapons().Contains("rifle_marksman"));

    ASSERT_NE(marksman->countdownElement.get(), nullptr) << "the shipped row has its countdown";
    EXPECT_TRUE(marksman->countdownElement->get_gameObject()->get_activeSelf());
    ASSERT_NE(marksman->get_Countdown(), nullptr);
    const double left = marksman->get_Countdown()->get_RemainingSeconds();
    // The two hours left are 7200 seconds, and the accepted range is above 7200 up to 7202.
    // Exactly 7200 fails, so the row's added second has to be included, and the time that passes
    // while the screen opens must not use it up.
    EXPECT_GT(left, 120.0 * 60.0);
    EXPECT_LE(left, 120.0 * 60.0 + 2.0);
    ASSERT_NE(marksman->countdownElement->get_Data().text.get(), nullptr);
    EXPECT_FALSE(marksman->countdownElement->get_Data().text->get_Text().empty());
    EXPECT_FALSE(hunter->countdownElement->get_gameObject()->get_activeSelf()) << "an owned gun counts nothing down";

    // The same checks run for an owned and an unowned gun, because the name panel does not depend
    // on ownership.
    for (game::CarrouselListEntry* entry : {marksman, hunter}) {
        game::WeaponNamePanel* panel = entry->namePanel.get();
        ASSERT_NE(panel, nullptr);
        const game::WeaponDefinition* gun =
            game::GameDatabase::get_Instance().GetWeaponDefinition(entry->get_Data()->storeItemId);
        ASSERT_NE(gun, nullptr);
        bool isRange = false;
        // GetRangeText returns the text and also sets isRange, which decides which of the two
        // layouts must be active. The texts are then read from that layout only; those of the
        // hidden one are left unchecked.
        const std::string range = gun->GetRangeText(isRange);
        EXPECT_EQ(panel->SingleLayout->get_activeSelf(), !isRange);
        EXPECT_EQ(panel->RangeLayout->get_activeSelf(), isRange);
        EXPECT_EQ((isRange ? panel->RangeRangeText : panel->SingleRangeText)->get_Text(), range);
        EXPECT_FALSE((isRange ? panel->RangeCategoryText : panel->SingleCategoryText)->get_Text().empty());
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The statistics rows of the parts' slots show the slot's levels as pips: one
// for each level the slot can reach, filled up to the level installed.
TEST_F(CarrouselShippedTest, TheStatisticsRowsShowTheirSlotsLevelsAsPipsFilledUpToTheInstalledLevel) {
    CarrouselScreen* screen = nullptr;
    OpenCarrouselOn("rifle_marksman", screen);
    ASSERT_FALSE(HasFatalFailure());
    Step(40);
    ASSERT_EQ(screen->get_WeaponId(), "rifle_marksman");
    const game::WeaponRecord* record = game::GameDatabase::get_Instance().GetWeapon("rifle_marksman");
    ASSERT_NE(record, nullptr);
    const game::GunStatsDisplay& stats = screen->stats->get_Display();
    // Each entry ties a pip list to the module slot whose levels it shows. The names serve only to
    // tell the rows apart in a failure message.
    const struct {
        const char* row;
        game::PooledListView* pips;
        int slot;
    } rows[] = {{"rating", stats.RatingPips.get(), 3},  {"row 4", stats.StatE8Pips.get(), 7},
                {"shots", stats.Stat68Pips.get(), 2},   {"zoom", stats.StatF4Pips.get(), 4},
                {"bonus", stats.BonusPips.get(), 1},    {"row 9", stats.Stat110Pips.get(), 16}};
    int shown = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        ASSERT_NE(row.pips, nullptr) << "the shipped row has its pips";
        // A gun need not have every slot. A null slot counts as zero options, which leaves the
        // base alone to decide the number of pips.
        const game::WeaponModuleSlot* slot = record->GetModuleSlot(row.slot);
        const int base = record->GetDefaultModuleRangeMin(row.slot);
        // The template stays in the row; a row without levels shows nothing.
        const int count = std::max((slot != nullptr ? slot->get_OptionCount() : 0) + base, 0);
        // With 3 options, a base of 1 and level 0 there are 3 + 1 = 4 pips, and pips 0 and 1 are
        // filled because the test below is i <= 0 + 1. The comparison includes the installed level
        // itself.
        const int level = root->get_Profile()->GetModuleLevel(row.slot, "rifle_marksman");
        const auto& items = row.pips->GetItems();
        int visible = 0;
        // The pool may hold more items than the row has levels. All of them are counted if they
        // show any look, so a surplus item left visible makes the total differ from count, while
        // the filled state is checked for the first count items only.
        for (std::size_t i = 0; i < items.size(); ++i) {
            const game::PooledListItem* pip = items[i].get();
            ASSERT_NE(pip, nullptr);
            const bool filled = pip->FindWidgetObject("filled")->get_activeSelf();
            const bool next = pip->FindWidgetObject("next")->get_activeSelf();
            const bool empty = pip->FindWidgetObject("empty")->get_activeSelf();
            // The three looks are added up as 0 or 1 each, so a sum above 1 means that two of them
            // overlap on one pip.
            EXPECT_LE(int(filled) + int(next) + int(empty), 1) << i << ": one look at a time";
            if (filled || next || empty) ++visible;
            if (static_cast<int>(i) < count) {
                EXPECT_EQ(filled, static_cast<int>(i) <= level + base) << i;
            }
        }
        EXPECT_EQ(visible, count);
        shown += visible;
    }
    // If each slot had no levels, the loop would pass without having looked at a single pip. The
    // running total rules that out.
    EXPECT_GT(shown, 0) << "the marksman's barrel slot has a part to reach";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// Before each opening a request for the hunter rifle is stored as a decoy. The first three forms
// carry data for another gun, which must win over the request; the last carries none and must fall
// back to it.
TEST_F(CarrouselShippedTest, EveryOpenersFormOpensTheCarrouselOnItsGun) {
    OpenGameFlow();
    ASSERT_FALSE(HasFatalFailure());
    root->get_Profile()->CompleteMission("forest_deer_hunt");
    game::StoreItemDefinition* bow = game::GameDatabase::get_Instance().GetStoreItem("bow_recurve");
    ASSERT_NE(bow, nullptr);
    // The data member is a std::any because the openers send different types: a string, an options
    // object and a pointer to a store item.
    struct Case {
        const char* name;
        const char* action;
        std::any data;
        const char* weaponId;
    };
    const Case cases[] = {
        {"weapon id", "ShowCarrousel", std::string("rifle_marksman"), "rifle_marksman"},
        {"action options", "ShowCarrousel", game::UiActionOptions::CreateForWeapon("bow_recurve", false, false, false),
         "bow_recurve"},
        {"store item", "ShowCarrouselScreen", bow, "bow_recurve"},
        {"request handed over first", "AdviceOpenCarrousel", std::any(), "rifle_hunter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The request is stored anew in each pass, so no case relies on what the previous opening
        // left behind.
        CarrouselScreen::ShowRequest(game::CarrouselRequest("rifle_hunter", 1, true, nullptr, nullptr, 0));
        ASSERT_TRUE(game::VromiActionDispatch::SendAction(c.action, game::GameFlowScreen::get_Instance()->get_gameObject(),
                                                          c.data));
        ASSERT_TRUE(StepUntil([] { return CarrouselScreen::get_Exists(); })) << log.Dump();
        CarrouselScreen* screen = CarrouselScreen::get_Instance();
        Step(40);
        EXPECT_EQ(screen->get_WeaponId(), c.weaponId);
        EXPECT_FALSE(screen->get_WeaponList().empty());
        // The screen is closed within the pass. Otherwise the next pass would find the old screen
        // still there and its wait would end before the new opening had taken effect.
        Tap(*ButtonAt(*screen, "Back"));
        ASSERT_TRUE(StepUntil([] { return !CarrouselScreen::get_Exists() && game::GameFlowScreen::get_Exists(); }))
            << log.Dump();
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// Opens on the hunter rifle, checks that list, pager and rows agree, then selects the marksman
// through its row's button and waits for the screen to follow.
TEST_F(CarrouselShippedTest, TheCarrouselPagesItsClassesGunsAsRowsAndAChosenRowIsShown) {
    CarrouselScreen* screen = nullptr;
    OpenCarrouselOn("rifle_hunter", screen);
    ASSERT_FALSE(HasFatalFailure());
    Step(40);
    // The screen holds its pager under a more general type, so the cast also checks the kind: any
    // other pager gives null and ends the test on the next line.
    auto* pager = dynamic_cast<game::CarrouselPager*>(screen->pager.get());
    ASSERT_NE(pager, nullptr) << "the screen pages its list";
    const std::vector<game::CarrouselWeaponEntry>& guns = screen->get_WeaponList();
    // Choosing another row needs at least two guns.
    ASSERT_GE(guns.size(), 2u);
    ASSERT_EQ(pager->get_Count(), static_cast<int>(guns.size()));
    // Every gun has its row, named and in list order; the shown gun's row is the selected one.
    const std::vector<game::CarrouselListItem*> rows =
        pager->get_gameObject()->GetComponentsInChildren<game::CarrouselListItem>(false);
    // The equal count and the index check in the loop work together: the first rules out missing
    // or extra rows, the second ties each row to the list entry it claims to show.
    ASSERT_EQ(rows.size(), guns.size());
    game::CarrouselListItem* other = nullptr;
    for (game::CarrouselListItem* row : rows) {
        const auto& data = row->get_Data().get_Data();
        ASSERT_TRUE(data.has_value());
        SCOPED_TRACE(data->storeItemId);
        // at() throws on an index outside the list, and a negative index becomes a huge one
        // through the cast, so a bad row cannot read past the end.
        EXPECT_EQ(guns.at(static_cast<std::size_t>(data->index)).weaponId, data->storeItemId);
        EXPECT_FALSE(row->get_Data().nameText->get_Text().empty());
        EXPECT_EQ(row->get_Data().IsSelected(), data->storeItemId == "rifle_hunter");
        if (data->storeItemId == "rifle_marksman") other = row;
    }
    ASSERT_NE(other, nullptr);
    // The module slots of the shown gun have their buttons.
    EXPECT_FALSE(screen->get_gameObject()->GetComponentsInChildren<game::CarrouselSlotButton>(true).empty());
    EXPECT_TRUE(screen->get_Upgrades().slotsObject->get_activeSelf());

    // Another row's select button, as a tap on it sends: the pager goes there and the screen shows that gun.
    const std::string otherId = other->get_Data().get_Data()->storeItemId;
    const game::VromiButton& select = *other->get_Data().selectButton;
    // Besides naming the expected action, this makes sure the list is not empty before at(0) is
    // used. The action's data comes from calling the button's own getter, so the row itself says
    // which gun is chosen.
    ASSERT_EQ(select.clickActions, std::vector<std::string>{CarrouselScreen::kSelectWeaponAction});
    (void)game::VromiActionDispatch::SendAction(select.clickActions.at(0), select.get_gameObject(),
                                                select.get_ActionDataGetter()());
    ASSERT_TRUE(StepUntil([&] { return screen->get_WeaponId() == otherId; })) << log.Dump();
    EXPECT_TRUE(other->get_Data().IsSelected());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The armory registers each of its guns' models under the gun's id; every row wears a
// copy of its gun's model, can be chosen, and the chosen row says once that its model is
// there. Leaving the armory takes the models out of the registry.
TEST_F(CarrouselShippedTest, EveryRowWearsItsGunsRegisteredModelAndTheChosenRowSaysItsModelIsReady) {
    // The recorder is created before the carousel opens, so it also counts the actions sent while
    // the screen is opening.
    const SentActions sent;
    // The registry has to start empty, or finding it empty at the end would not show that the
    // carousel removed its own models.
    EXPECT_FALSE(game::NamedObjectRegistry::HasAny()) << "the menu registers no models";

    CarrouselScreen* screen = nullptr;
    OpenCarrouselOn("rifle_hunter", screen);
    ASSERT_FALSE(HasFatalFailure());
    Step(40);
    const std::vector<game::CarrouselListItem*> rows =
        screen->pager->get_gameObject()->GetComponentsInChildren<game::CarrouselListItem>(false);
    ASSERT_GE(rows.size(), 2u);
    for (game::CarrouselListItem* row : rows) {
        const std::string id = row->get_Data().get_Data()->id;
        SCOPED_TRACE(id);
        // The registered object serves as the source and must stay separate from what the row
        // wears. The checks below therefore want a different object, parented to the row and
        // remembered under the same id.
        engine::GameObject* registered = game::NamedObjectRegistry::Find(id);
        ASSERT_NE(registered, nullptr) << "the armory registers a model for every gun it lists";
        engine::GameObject* model = row->get_Model();
        ASSERT_NE(model, nullptr);
        EXPECT_NE(model, registered) << "the row wears a copy";
        EXPECT_EQ(model->get_transform()->get_parent(), row->get_transform());
        EXPECT_EQ(row->get_ModelKey(), id);
        EXPECT_FALSE(model->GetComponentsInChildren<engine::MeshRenderer>(true).empty()) << "a model to show";
        const game::VromiButton& select = *row->get_Data().selectButton;
        EXPECT_TRUE(select.get_gameObject()->get_activeSelf());
        EXPECT_FALSE(select.get_Disabled()) << "a gun with its model can be chosen";
    }
    // All rows have a model by now and there are at least two of them, so a count of 1 shows that
    // the rows not chosen stay silent.
    EXPECT_EQ(sent.Count(game::CarrouselListItem::kModelReadyAction), 1) << "only the chosen row, and once";
    Step(10);
    EXPECT_EQ(sent.Count(game::CarrouselListItem::kModelReadyAction), 1) << "not again while its copy stays";

    // Choosing another row: that row's model is announced once.
    game::CarrouselListItem* other = nullptr;
    // The loop does not stop at a match, so the last row that is not the hunter's is taken.
    for (game::CarrouselListItem* row : rows)
        if (row->get_Data().get_Data()->id != "rifle_hunter") other = row;
    ASSERT_NE(other, nullptr);
    const game::VromiButton& select = *other->get_Data().selectButton;
    (void)game::VromiActionDispatch::SendAction(select.clickActions.at(0), select.get_gameObject(),
                                                select.get_ActionDataGetter()());
    ASSERT_TRUE(StepUntil([&] { return other->get_Data().IsSelected(); })) << log.Dump();
    Step(2);
    // The recorder's count runs on over the whole test: one from the opening and one from this
    // choice make 2.
    EXPECT_EQ(sent.Count(game::CarrouselListItem::kModelReadyAction), 2);

    // Leaving the armory by its back button takes its models out of the registry.
    ASSERT_TRUE(game::VromiActionDispatch::SendAction(CarrouselScreen::kCloseAction, screen->get_gameObject(), {}));
    ASSERT_TRUE(StepUntil([] { return !CarrouselScreen::get_Exists() && game::GameFlowScreen::get_Exists(); }))
        << log.Dump();
    // The registry is read only after the screen has gone, since the wait above ends no sooner.
    EXPECT_FALSE(game::NamedObjectRegistry::HasAny());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// Builds two unlock rows by hand over a table of its own and drives them against the real
// carousel. Only the row that asks for a part upgrade may move the slot selection and close the
// popup.
TEST_F(CarrouselShippedTest, AnUnlockRowsTapJumpsToItsPartsSlotAndClosesAnOpenPopup) {
    CarrouselScreen* screen = nullptr;
    OpenCarrouselOn("rifle_hunter", screen);
    ASSERT_FALSE(HasFatalFailure());
    Step(40);
    const std::vector<std::int32_t> slots = screen->get_Upgrades().get_SlotList();
    ASSERT_FALSE(slots.empty()) << "the hunter rifle has module slots";
    const std::int32_t target = slots.back();
    screen->SelectModuleSlot(-1);  // no slot of the gun: none selected
    // The selection starts at none, so a later change to the target slot can only come from the
    // row under test.
    ASSERT_EQ(screen->get_SelectedSlotId(), 0);

    // The model's first row asks for an upgrade of the target slot, the second for equipping the gun.
    game::WeaponRecord* record = game::GameDatabase::get_Instance().GetWeapon("rifle_hunter");
    ASSERT_NE(record, nullptr);
    // This shared_ptr uses the aliasing form with an empty owner: it points at the definition but
    // does not own it, and dropping the last copy deletes nothing. The definition must therefore
    // outlive the table that keeps copies of it.
    const std::shared_ptr<game::WeaponDefinition> gun(std::shared_ptr<void>(), record->get_Definition());
    auto table = std::make_unique<game::WeaponAdvice>();
    table->AddRow(std::make_unique<game::PartUpgradeAdvice>(0, gun, target, nullptr,
                                                            [](const game::WeaponDefinition&) { return 1.0f; }));
    table->AddRow(std::make_unique<game::OwnedWeaponAdvice>(0, gun));
    // Ownership of the table passes to the shared list model, and teardown releases it. It has to
    // be in place before the rows are bound, because they are given nothing but an index into it.
    game::ListModel::get_Shared().set_Table(std::move(table));

    // The row's button and detail text are assigned before Bind, so binding finds the parts it may
    // fill.
    const auto makeRow = [](std::int32_t index) {
        engine::GameObject* object = engine::GameObject::Create("UnlockRow");
        auto* row = object->AddComponent<game::ObjectiveUnlockRow>();
        row->rowButton = engine::GameObject::Create("RowButton")->AddComponent<game::VromiButton>();
        row->plainDetailPrimary = engine::GameObject::Create("Plain")->AddComponent<game::ObjectiveReadinessText>();
        row->Bind(nullptr, index);
        return row;
    };
    // The index follows the order in which the rows were added: 0 is the part upgrade and 1 the
    // owned gun.
    game::ObjectiveUnlockRow* owned = makeRow(1);
    game::ObjectiveUnlockRow* upgrade = makeRow(0);

    // A row of another kind neither opens nor jumps.
    const std::int32_t before = screen->get_SelectedSlotId();
    // True means that the action was taken, not that anything moved, so the open state and the
    // selected slot are checked separately.
    EXPECT_TRUE(owned->HandleAction(owned->get_ActionName(), nullptr, {}));
    EXPECT_FALSE(owned->IsOpen());
    EXPECT_EQ(screen->get_SelectedSlotId(), before);

    // The popup is pushed only after the other row has been tried, so its closing can be put down
    // to the upgrade row.
    game::PopupStack::get_Instance().Push("open popup", game::PopupKind::Single);
    ASSERT_TRUE(game::PopupStack::get_Instance().get_IsShowing());
    EXPECT_TRUE(upgrade->HandleAction(upgrade->get_ActionName(), nullptr, {}));
    EXPECT_TRUE(upgrade->IsOpen());
    EXPECT_EQ(screen->get_SelectedSlotId(), target);
    EXPECT_FALSE(game::PopupStack::get_Instance().get_IsShowing());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The shipped carousel shows a gun with its parts: the marksman's default
// scope hangs on the model's scope mount, and the gun slides in from the side.
TEST_F(CarrouselShippedTest, TheShownGunSlidesInWearingItsDefaultScopeOnTheScopeMount) {
    CarrouselScreen* screen = nullptr;
    OpenCarrouselOn("rifle_marksman", screen);
    ASSERT_FALSE(HasFatalFailure());
    game::WeaponPreview* preview = screen->preview.get();
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->motionDisabled) << "the carousel's preview moves";
    // The gun's model and its scope do not have to arrive together, so the wait asks for both.
    // GetModuleSlot gives null for a slot that holds nothing, hence the test before Model is read.
    ASSERT_TRUE(StepUntil([&] {
        const game::WeaponPreview::PreviewModuleSlot* scope = preview->GetModuleSlot(4);
        return preview->get_HasModel() && scope != nullptr && scope->Model.get() != nullptr;
    })) << log.Dump();
    const game::WeaponRecord* record = game::GameDatabase::get_Instance().GetWeapon("rifle_marksman");
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->GetDefaultModule(4), nullptr);
    EXPECT_EQ(record->GetDefaultModule(4)->get_Id(), "scope_6x");
    engine::GameObject* scope = preview->GetModuleSlot(4)->Model.get();
    // The name is searched for a part of it, so text added before or after it does not matter.
    EXPECT_NE(scope->get_name().find("Scope6x"), std::string::npos) << scope->get_name();
    ASSERT_NE(scope->get_transform()->get_parent(), nullptr);
    EXPECT_EQ(scope->get_transform()->get_parent()->get_gameObject()->get_name(), "Mount_Scope");
    // The mount's name alone could belong to some other object; this ties the scope to the model
    // on show.
    EXPECT_TRUE(scope->get_transform()->IsChildOf(preview->get_Model()->get_transform()));
    // Parts without a model hang nothing: only the scope slot is filled.
    for (int slot = 1; slot <= 18; ++slot)
        if (slot != 4) {
            EXPECT_EQ(preview->GetModuleSlot(slot), nullptr) << "slot " << slot;
        }

    // The holder slides from the side towards its framing.
    const engine::Vector3 first = preview->GetHolderPosition();
    // The first position was taken after the model and scope had loaded, so the slide must still
    // be under way at that point. Only a change of position is checked, not its direction.
    Step(10);
    const engine::Vector3 later = preview->GetHolderPosition();
    EXPECT_NE(first, later) << "the shown gun moves into its framing";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The armory frames its gun with the armory's preview settings, lets it bob and
// sway on its pivot, and a drag on the rotate area turns it only as far as the
// armory's rotation record allows around its resting angles.
TEST_F(CarrouselShippedTest, TheArmorysGunSwaysAndADragTurnsItWithinTheShippedLimits) {
    CarrouselScreen* screen = nullptr;
    OpenCarrouselOn("rifle_marksman", screen);
    ASSERT_FALSE(HasFatalFailure());
    game::WeaponPreview* preview = screen->preview.get();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(StepUntil([&] { return preview->get_HasModel(); })) << log.Dump();
    const game::GameDatabase& database = game::GameDatabase::get_Instance();
    ASSERT_NE(database.GetWeaponPreviewSettings("armory"), nullptr);
    // Pointers are compared, so the preview must use the database's own record and not merely one
    // with equal values.
    EXPECT_EQ(preview->get_Settings(), database.GetWeaponPreviewSettings("armory"));

    ASSERT_NE(preview->get_Pivot(), nullptr);
    const auto* sway = preview->get_Pivot()->get_gameObject()->GetComponent<game::VromiWobble>();
    ASSERT_NE(sway, nullptr) << "the pivot bobs and sways";
    EXPECT_TRUE(sway->positionY.enabled);
    EXPECT_TRUE(sway->rotationX.enabled);
    EXPECT_TRUE(sway->rotationY.enabled);
    EXPECT_FALSE(sway->positionX.enabled);
    EXPECT_FALSE(sway->rotationZ.enabled);
    const engine::Quaternion before = preview->get_Pivot()->get_localRotation();
    Step(20);
    EXPECT_NE(preview->get_Pivot()->get_localRotation(), before) << "the sway turns the pivot";

    // A long drag to the right on the rotate area, as a finger does.
    const game::PreviewRotationSettings* limits =
        database.GetPreviewRotationSettings(CarrouselScreen::kRotationSettingsKey);
    // The three checks that follow are what the drag below rests on. A record shared with the
    // default would not show that the armory has its own, a negative yaw limit is ruled out, and
    // limits that were not relative would make distances from the resting angles the wrong thing
    // to measure.
    ASSERT_NE(limits, nullptr);
    EXPECT_NE(limits, database.GetPreviewRotationSettings(game::PreviewRotationSettings::kDefaultKey))
        << "the armory turns with its own record";
    ASSERT_GE(limits->yawLimit, 0.0f) << "the armory's record limits the turn";
    ASSERT_TRUE(limits->limitsRelativeToDefault);
    engine::Transform* area = screen->get_transform()->Find("RotateArea");
    ASSERT_NE(area, nullptr);
    const auto* collider = area->get_gameObject()->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    const engine::Camera* camera = game::AppRoot::get_Instance()->get_ViewCamera();
    ASSERT_NE(camera, nullptr);
    // The touch has to land on the rotate area whatever the view's size, so the point is worked
    // out by projecting the collider's centre to the screen.
    const engine::Vector3 centre = camera->WorldToScreenPoint(collider->get_bounds().get_center());
    engine::Vector2 at(centre.x, centre.y);
    Step(60);
    engine::Input::BeginTouch(finger, at);
    ASSERT_TRUE(StepUntil([&] { return preview->get_RotationActive(); }, 5)) << "the press starts the turn";
    // These two settings are used as the resting yaw and pitch from which the distances below are
    // measured.
    const float defaultYaw = preview->get_Settings()->setting11;
    const float defaultPitch = preview->get_Settings()->setting10;
    float farthest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        // The finger goes 40 right on even frames and 10 back on odd ones, 30 net for each pair.
        // Over 60 frames that is 30 * 30 = 900 sideways and 60 * 15 = 900 in y, so the limits are
        // tried with reversals and on both axes at once.
        at.x += frame % 2 == 0 ? 40.0f : -10.0f;
        at.y += 15.0f;
        engine::Input::MoveTouch(finger, at);
        Step();
        const float yawAway = std::abs(preview->get_Yaw() - defaultYaw);
        const float pitchAway = std::abs(preview->get_Pitch() - defaultPitch);
        // Checking in each frame also catches a turn that overshoots and is pulled back later. The
        // small tolerance absorbs float rounding.
        EXPECT_LE(yawAway, limits->yawLimit + 1e-3f) << "frame " << frame;
        EXPECT_LE(pitchAway, limits->pitchLimit + 1e-3f) << "frame " << frame;
        farthest = std::max(farthest, yawAway);
    }
    engine::Input::EndTouch(finger);
    // Without this a gun that never turned would pass the checks above. The largest yaw distance
    // must reach the limit itself, while the pitch only has to stay within its own.
    EXPECT_FLOAT_EQ(farthest, limits->yawLimit) << "the drag turns the gun up to the limit";
    EXPECT_TRUE(StepUntil([&] { return !preview->get_RotationActive(); }, 5)) << "lifting the finger ends the turn";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
