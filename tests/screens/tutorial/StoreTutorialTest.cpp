/*
 * Checks two store conditions that answer true once for a weapon priced in a given currency, and a
 * step listener that picks an item by index. The conditions read what a carousel or purchase
 * screen currently shows and remember the last weapon they looked at, so their answers depend on
 * the calls before. Weapons and prices come from the small tables of the condition fixture, where
 * the crossbow costs 120 coins or 9 gems and the bow has no price.
 */
#include "screens/tutorial/StoreConditions.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "ConditionFixture.h"
#include "engine/GameObject.h"
#include "gamedata/WeaponDefinition.h"
#include "store/CarrouselScreen.h"
#include "store/WeaponPurchaseScreen.h"
#include "store/WeaponTimerPanel.h"
#include "screens/tutorial/TutorialStepListeners.h"
#include "vromi/VromiActionDispatch.h"

namespace {

using game::CarouselPriceCurrencyCondition;
using game::UnownedWeaponPriceCondition;

class StoreTutorialTest : public ConditionFixture {
protected:
    void TearDown() override {
        // A test may leave a handler that captures one of its locals by reference, so it is
        // dropped before anything else can send an action. The carousel's statics are reset
        // because a request shown in one test would outlast it.
        game::VromiActionDispatch::set_GlobalHandler(nullptr);
        game::CarrouselScreen::ResetStatics();
        ConditionFixture::TearDown();
    }
    static game::WeaponDefinition* Definition(const char* id) {
        return game::GameDatabase::get_Instance().GetWeaponDefinition(id);
    }
    // The purchase screen opened on one gun, which it then shows.
    game::WeaponPurchaseScreen* OpenPurchaseScreen(const std::string& weaponId) {
        // The screen is made once and reused, so a condition that was given its pointer keeps
        // watching the same screen when another gun is opened. Setting the options does not show a
        // gun; the pick of index 0 that follows does.
        if (purchase == nullptr) purchase = engine::GameObject::Create("Purchase")->AddComponent<game::WeaponPurchaseScreen>();
        purchase->SetOptions(std::any(weaponId));
        (void)purchase->HandleAction(game::WeaponPurchaseScreen::PickCarrouselItemAction, nullptr, std::any(0));
        return purchase;
    }
    game::WeaponPurchaseScreen* purchase = nullptr;
};

TEST_F(StoreTutorialTest, TheCarouselOptionIsAskedOnceWhileItStaysTheOneOnSale) {
    auto* carousel = engine::GameObject::Create("Carousel")->AddComponent<game::CarrouselScreen>();
    auto* condition = engine::GameObject::Create("Step")->AddComponent<CarouselPriceCurrencyCondition>();
    condition->currencyId = "gems";
    EXPECT_FALSE(condition->IsMet()) << "no screen";
    condition->carouselScreen = carousel;
    EXPECT_FALSE(condition->IsMet()) << "nothing on sale";

    carousel->set_PurchasableOption(Definition("crossbow"));
    EXPECT_TRUE(condition->IsMet()) << "a new option priced partly in gems";
    EXPECT_FALSE(condition->IsMet()) << "the same option again";
    EXPECT_FALSE(condition->IsMet());

    carousel->set_PurchasableOption(Definition("bow"));
    EXPECT_FALSE(condition->IsMet()) << "a new option without a price";
    carousel->set_PurchasableOption(nullptr);
    EXPECT_FALSE(condition->IsMet());
    condition->currencyId = "tokens";
    carousel->set_PurchasableOption(Definition("crossbow"));
    EXPECT_FALSE(condition->IsMet()) << "not sold for that currency";
    condition->currencyId = "coins";
    // Asking while nothing is on sale makes the crossbow count as new again, so the call after it
    // differs from the tokens case only in the currency.
    carousel->set_PurchasableOption(nullptr);
    EXPECT_FALSE(condition->IsMet());
    carousel->set_PurchasableOption(Definition("crossbow"));
    EXPECT_TRUE(condition->IsMet()) << "the first option once more after another";

    // A panel decision clears what the buttons buy.
    game::CarrouselScreen::ShowRequest(game::CarrouselRequest("crossbow", 0, false, nullptr, nullptr, 0));
    // The crossbow is still the option on sale at this point, so the null checked next comes from
    // the update acting on the request.
    carousel->UpdateView();
    EXPECT_EQ(carousel->get_PurchasableOption(), nullptr);
}

TEST_F(StoreTutorialTest, AnUnownedGunIsAskedOnceByItsPriceInTheCurrency) {
    profile.get_OwnedWeapons().AddWeapon("rifle");
    auto* condition = engine::GameObject::Create("Step")->AddComponent<UnownedWeaponPriceCondition>();
    condition->currencyId = "gems";
    EXPECT_FALSE(condition->IsMet()) << "no screen";
    condition->purchaseScreen = OpenPurchaseScreen("crossbow");
    ASSERT_EQ(purchase->get_ShownWeaponId(), "crossbow");

    struct Case {
        const char* shown;
        const char* currency;
        bool met;
        const char* why;
    };
    // The rows share one condition, so their order is part of the test. The tokens row is refused
    // but still remembers the crossbow, which is why the coins row after it fails although 120
    // coins is a valid price. The bow then takes its place, and the crossbow is new again in the
    // last row.
    const Case cases[] = {
        {"crossbow", "gems", true, "unowned, nine gems"},
        {"crossbow", "gems", false, "the same gun again"},
        {"rifle", "coins", false, "owned"},
        {"bow", "gems", false, "unowned but sold for nothing"},
        {"ghost", "gems", false, "no such gun"},
        {"crossbow", "tokens", false, "not sold for that currency"},
        {"crossbow", "coins", false, "the same gun, though its coins price would do"},
        {"bow", "coins", false, "another gun"},
        {"crossbow", "coins", true, "back to the crossbow for coins"},
    };
    for (const Case& c : cases) {
        OpenPurchaseScreen(c.shown);
        condition->currencyId = c.currency;
        EXPECT_EQ(condition->IsMet(), c.met) << c.why;
    }
    EXPECT_EQ(condition->lastWeaponId, "crossbow");

    game::PlayerProfile::SetInstance(nullptr);
    // Forgetting the crossbow makes it count as new, so the missing profile is the only reason
    // left for a refusal.
    condition->lastWeaponId.clear();
    EXPECT_FALSE(condition->IsMet()) << "no profile";
    EXPECT_TRUE(condition->lastWeaponId.empty()) << "nothing remembered without a profile";
}

TEST_F(StoreTutorialTest, AnIndexedStepPicksTheItemOnItsScreenAndSendsThePickOn) {
    std::vector<std::pair<std::string, int>> sent;
    game::VromiActionDispatch::set_GlobalHandler([&sent](const std::string& action, engine::GameObject*, const std::any& data) {
        // The pointer form of any_cast yields null for another type instead of throwing, so a
        // payload that is not an int is recorded as -100 and fails the final comparison.
        const int* index = std::any_cast<int>(&data);
        sent.emplace_back(action, index != nullptr ? *index : -100);
        return true;
    });
    auto* listener = engine::GameObject::Create("Step")->AddComponent<game::IndexedActionListener>();
    listener->index = 0;
    listener->OnStepStarted();
    EXPECT_TRUE(sent.empty()) << "no target: nothing sent";

    game::WeaponPurchaseScreen* screen = OpenPurchaseScreen("bow");
    // The options are set directly because OpenPurchaseScreen would also make the pick; the bow
    // stays shown until the listener picks the crossbow.
    screen->SetOptions(std::any(std::string("crossbow")));
    ASSERT_EQ(screen->get_ShownWeaponId(), "bow") << "opening alone picks nothing";
    listener->target = screen;
    listener->OnStepStarted();
    EXPECT_EQ(screen->get_ShownWeaponId(), "crossbow");
    // The screen was opened on a single weapon, so 0 is its only valid index.
    listener->index = 3;
    listener->OnStepStarted();
    EXPECT_TRUE(screen->get_ShownWeaponId().empty()) << "an index past the list picks none";
    // Three step starts give two entries: the one without a target sent nothing, while the pick of
    // index 3 was sent on although it matched no item. The pick inside OpenPurchaseScreen goes
    // straight to the screen and leaves no entry.
    const std::vector<std::pair<std::string, int>> expected = {{"PickCarrouselItem", 0}, {"PickCarrouselItem", 3}};
    EXPECT_EQ(sent, expected);
}

}  // namespace
