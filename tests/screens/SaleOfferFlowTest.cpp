#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "app/MenuLayoutManager.h"
#include "engine/ScriptableObject.h"
#include "gamedata/MissionOfferDefinition.h"
#include "profile/PurchaseManager.h"
#include "screens/BootedGameFixture.h"
#include "screens/OfferButton.h"
#include "screens/SaleOfferScreen.h"
#include "screens/SettingsScreen.h"
#include "screens/UiActionData.h"
#include "vromi/VromiActionDispatch.h"

namespace {

using game::SaleOfferScreen;

// The shipped menu: the sale offer is an overlay, opened by its action and
// closed by the default overlay's, beside the dialogs and the main screens.
class SaleOfferFlowTest : public BootedGameFixture {
protected:
    // Steps until the offer has come and gone; whether it was seen open.
    bool OfferOpensAndCloses() {
        bool opened = false;
        const bool closed = StepUntil([&] {
            opened = opened || SaleOfferScreen::get_Exists();
            return opened && !SaleOfferScreen::get_Exists();
        });
        return opened && closed;
    }
};

TEST_F(SaleOfferFlowTest, AMissionOfferOpensTheSaleOfferWhoseCloseRunsTheOffersCallbackOnce) {
    BootToMenu();
    Step(5);
    game::MenuLayoutManager* layout = game::MenuLayoutManager::get_Instance();
    ASSERT_NE(layout, nullptr);
    std::shared_ptr<game::MissionOfferDefinition> offer =
        engine::ScriptableObject::CreateInstance<game::MissionOfferDefinition>();
    int callbacks = 0;
    game::MissionOfferLookup::Select(offer.get(), [&callbacks] { ++callbacks; });
    EXPECT_EQ(layout->get_MissionOffer(), offer.get());
    // The shipped game runs no currency sale, so the offer closes itself at once.
    ASSERT_TRUE(OfferOpensAndCloses()) << log.Dump();
    EXPECT_EQ(callbacks, 1);
    Step(5);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Warning), 0) << log.Dump();
}

TEST_F(SaleOfferFlowTest, TheDefaultOverlayClosesOverlaysOnlyAndLeavesAnOpenDialog) {
    BootToMenu();
    Step(5);
    ASSERT_TRUE(game::VromiActionDispatch::SendAction("ShowSettings", root->get_gameObject(), std::any()));
    ASSERT_TRUE(StepUntil([] { return game::SettingsScreen::get_Exists(); })) << log.Dump();
    ASSERT_TRUE(root->IsDialogShown());

    // The mission HUD sends the default overlay whenever the scope view ends.
    for (const char* action : {"ScopeOverlayOn", SaleOfferScreen::DefaultOverlayOnAction}) {
        SCOPED_TRACE(action);
        EXPECT_TRUE(game::VromiActionDispatch::SendAction(action, nullptr, std::any()));
        Step(5);
        EXPECT_TRUE(game::SettingsScreen::get_Exists());
        EXPECT_TRUE(root->IsDialogShown());
    }
    auto data = std::make_shared<game::UiActionData>(std::any());
    EXPECT_TRUE(game::VromiActionDispatch::SendAction(game::UiActionData::ShowSaleOfferAction, root->get_gameObject(),
                                                      std::any(data)));
    ASSERT_TRUE(OfferOpensAndCloses()) << log.Dump();
    EXPECT_TRUE(game::SettingsScreen::get_Exists()) << "the dialog stays under the offer";
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Warning), 0) << log.Dump();
}

// Every sender of the sale offer (the purchase that falls short, the mission
// offer, the store's special bundle, the special-offer button and the weapon
// panel) sends the one action that the shipped UI state answers.
TEST_F(SaleOfferFlowTest, APurchaseWaitingForCurrencyReachesTheOfferScreenAndTheSpecialOfferButtonOpensItToo) {
    BootToMenu();
    Step(5);
    auto purchase =
        std::make_shared<game::PurchaseInfo>(std::any(), std::any(), "pack", game::ItemAmount("gems", 5), 0, 0);
    auto pending = std::make_shared<game::UiActionData>(purchase, nullptr, true, std::any());
    EXPECT_TRUE(game::VromiActionDispatch::SendAction(game::UiActionData::ShowSaleOfferAction, root->get_gameObject(),
                                                      std::any(pending)));
    std::shared_ptr<game::UiActionData> received;
    ASSERT_TRUE(StepUntil([&] {
        if (SaleOfferScreen::get_Exists()) received = SaleOfferScreen::get_Instance()->get_Data();
        return received != nullptr;
    })) << log.Dump();
    EXPECT_EQ(received->Purchase, purchase);
    EXPECT_TRUE(received->Confirm);
    ASSERT_TRUE(StepUntil([] { return !SaleOfferScreen::get_Exists(); })) << log.Dump();

    game::SpecialOfferButton* button = game::SpecialOfferButton::get_Instance();
    ASSERT_NE(button, nullptr) << "the frame carries the special-offer button";
    EXPECT_TRUE(button->HandleAction(game::SpecialOfferButton::SpecialOfferPressedAction, nullptr, {}));
    ASSERT_TRUE(OfferOpensAndCloses()) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Warning), 0) << log.Dump();
}

}  // namespace
