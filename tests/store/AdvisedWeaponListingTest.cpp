/*
 * Follows a piece of weapon advice from its action to the purchase screen it opens, and checks the
 * listed guns, the entry mode and what equipping then does. SetUp boots to the menu and makes the
 * advised rifle; a test triggers the advice, Opened steps the game until the screen exists, and
 * ShownIds and LeavesOnEquip examine it. EntryMode is static and outlives a test, so TearDown sets
 * it back to 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/SentActions.h"
#include "gamedata/WeaponDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/BootedGameFixture.h"
#include "store/WeaponPurchaseScreen.h"
#include "weapons/GameHelpers.h"
#include "weapons/WeaponAdvice.h"
#include "weapons/WeaponCollection.h"

namespace {

using game::WeaponPurchaseScreen;

// The shipped game in its menu: the weapon advice's listing actions open the
// weapon purchase screen on the guns of the advised class.
class AdvisedWeaponListingTest : public BootedGameFixture {
protected:
    void SetUp() override {
        BootedGameFixture::SetUp();
        BootToMenu();
        // A failed ASSERT inside BootToMenu returns only from the function it stands in, so this
        // check is needed before root is used.
        if (HasFatalFailure()) return;
        game::PlayerProfile* profile = root->get_Profile();
        if (!profile->get_OwnedWeapons().Contains("rifle_hunter"))
            (void)profile->get_OwnedWeapons().AddWeapon("rifle_hunter");
        hunter = game::GameHelpers::CreateWeapon("rifle_hunter", game::GameHelpers::FittedPartsOf(profile));
        ASSERT_NE(hunter, nullptr);
        // Neither test expects 1, so the 2 or 0 seen later must have been set after this point.
        WeaponPurchaseScreen::EntryMode = 1;
    }
    void TearDown() override {
        WeaponPurchaseScreen::EntryMode = 0;
        BootedGameFixture::TearDown();
    }

    // The screen the advice opened, after its first frame; null when none opened.
    WeaponPurchaseScreen* Opened() {
        if (!StepUntil([] { return WeaponPurchaseScreen::get_Exists(); })) return nullptr;
        Step();
        return WeaponPurchaseScreen::get_Instance();
    }
    [[nodiscard]] static std::vector<std::string> ShownIds(const WeaponPurchaseScreen& screen) {
        std::vector<std::string> ids;
        for (const auto& entry : screen.get_ShownWeapons()) ids.push_back(entry.get_Id());
        // Sorted so that the expected lists do not depend on the screen's display order.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // How many times equipping the first listed gun with a slot's button leaves the screen.
    [[nodiscard]] static int LeavesOnEquip(WeaponPurchaseScreen& screen) {
        // Made before the actions, so that it is there to record the leave action if equipping
        // sends one. The tests expect one in entry mode 2 and none in entry mode 0.
        SentActions sent;
        EXPECT_TRUE(screen.HandleAction(WeaponPurchaseScreen::PickCarrouselItemAction, nullptr, std::any(0)));
        EXPECT_TRUE(screen.HandleAction(WeaponPurchaseScreen::EquipWeaponAAction, nullptr, {}));
        return sent.Count(WeaponPurchaseScreen::WeaponEquippedLeaveAction);
    }

    std::shared_ptr<game::WeaponDefinition> hunter;
};

TEST_F(AdvisedWeaponListingTest, AnOwnedGunsClassListingOpensThePurchaseScreenOnThatGunInEntryModeTwo) {
    game::OwnedWeaponAdvice(0, hunter).OpenClassListing();
    WeaponPurchaseScreen* screen = Opened();
    ASSERT_NE(screen, nullptr) << log.Dump();
    ASSERT_TRUE(screen->get_Options().has_value());
    EXPECT_EQ(screen->get_Options()->TargetKey, std::optional<std::string>(hunter->GetClassText()));
    EXPECT_TRUE(screen->get_Options()->get_OwnedOnly());
    EXPECT_EQ(ShownIds(*screen), std::vector<std::string>{"rifle_hunter"});
    EXPECT_EQ(WeaponPurchaseScreen::EntryMode, 2);
    EXPECT_EQ(LeavesOnEquip(*screen), 1);
    EXPECT_EQ(root->get_Profile()->GetEquippedWeaponId(game::PlayerProfile::SlotForWeapon("rifle_hunter")),
              "rifle_hunter");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(AdvisedWeaponListingTest, AMissingGunsCategoryListingOpensThePurchaseScreenOnItsClassInEntryModeZero) {
    game::MissingWeaponAdvice(0, hunter->get_Class()).RunAction();
    WeaponPurchaseScreen* screen = Opened();
    ASSERT_NE(screen, nullptr) << log.Dump();
    ASSERT_TRUE(screen->get_Options().has_value());
    EXPECT_EQ(screen->get_Options()->TargetKey, std::optional<std::string>(hunter->GetClassText()));
    EXPECT_FALSE(screen->get_Options()->get_OwnedOnly());
    // With get_OwnedOnly false the listing is not held to owned guns: rifle_marksman appears here
    // but not in the owned gun's listing above.
    EXPECT_EQ(ShownIds(*screen), (std::vector<std::string>{"rifle_hunter", "rifle_marksman"}));
    EXPECT_EQ(WeaponPurchaseScreen::EntryMode, 0);
    EXPECT_EQ(LeavesOnEquip(*screen), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
