/*
 * Sends the purchase prompt its two answers and checks what becomes of the held purchase, the
 * wallet, the frame's buttons and the screens behind the prompt. A test hands the screen a pending
 * purchase whose callback writes into `endings`, answers through HandleAction, and then reads
 * `endings` and the actions the fixture collected in `seen`. The wallet, the purchase manager and
 * the store controller live outside the screen, so balances and recorded actions add up over a
 * test unless it clears them.
 */
#include "screens/menus/PurchaseConfirmScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "profile/CurrencyWallet.h"
#include "engine/Transform.h"
#include "screens/SaleOfferScreen.h"
#include "screens/UiFrame.h"
#include "services/StoreController.h"
#include "store/CarrouselScreen.h"
#include "screens/menus/MenuScreenFixture.h"
#include "tween/Tweener.h"

namespace {

using game::PurchaseConfirmScreen;

class PurchaseConfirmScreenTest : public MenuScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MenuScreenFixture::SetUp());
        screen = engine::GameObject::Create("Confirm")->AddComponent<PurchaseConfirmScreen>();
    }

    // A purchase of 30 coins whose callback notes how it ended.
    game::PendingPurchase Pending() {
        auto info = std::make_shared<game::PurchaseInfo>(std::any(), std::any(), "store_item",
                                                         game::ItemAmount("coins", 30), 0, 0);
        // The callback captures the fixture, so it must not run once the test is over.
        return {info, [this](const std::shared_ptr<game::PurchaseInfo>&, bool cancelled) {
                    endings.push_back(cancelled ? "cancelled" : "paid");
                    return true;
                }};
    }

    // How often the prompt was told to close.
    [[nodiscard]] long Closes() const {
        // Counts over the whole recorded list, so a second answer in the same test raises the
        // figure to 2.
        return std::count(seen.actions.begin(), seen.actions.end(), PurchaseConfirmScreen::ClosePurchasePromptAction);
    }

    PurchaseConfirmScreen* screen = nullptr;
    std::vector<std::string> endings;
};

TEST_F(PurchaseConfirmScreenTest, ConfirmingStartsTheHeldPurchaseAndClosesThePrompt) {
    // The purchase costs 30, so 50 coins cover it and leave the 20 checked below; a second charge
    // could not be paid from them.
    root->get_Profile()->get_Wallet().AddWithReason("coins", 50, 0, 0);
    screen->SetPendingPurchase(Pending());
    EXPECT_TRUE(screen->HandleAction(PurchaseConfirmScreen::PurchaseConfirmedAction, nullptr, {}));
    EXPECT_EQ(endings, std::vector<std::string>{"paid"});
    EXPECT_EQ(root->get_Profile()->get_Wallet().GetBalance("coins"), 20);
    EXPECT_EQ(Closes(), 1);
}

TEST_F(PurchaseConfirmScreenTest, CancellingTellsTheRunningPurchaseItEndedUnpaid) {
    // The purchase the manager runs is the one held for confirmation.
    game::PendingPurchase pending = Pending();
    game::PurchaseManager::get_Instance().Start(pending.info, pending.callback, true, false);
    // Drops whatever the start itself noted, so the single entry checked below can only come from
    // the cancel.
    endings.clear();
    screen->SetPendingPurchase(pending);
    EXPECT_TRUE(screen->HandleAction(PurchaseConfirmScreen::PurchaseCancelledAction, nullptr, {}));
    EXPECT_EQ(endings, std::vector<std::string>{"cancelled"});
    EXPECT_EQ(Closes(), 1);
}

TEST_F(PurchaseConfirmScreenTest, WithoutAHeldPurchaseAnAnswerOnlyClosesThePrompt) {
    for (const char* answer : {PurchaseConfirmScreen::PurchaseCancelledAction, PurchaseConfirmScreen::PurchaseConfirmedAction}) {
        SCOPED_TRACE(answer);
        EXPECT_TRUE(screen->HandleAction(answer, nullptr, {}));
    }
    // No callback was ever handed over, and the two answers sent one close each.
    EXPECT_TRUE(endings.empty());
    EXPECT_EQ(Closes(), 2);
    // An action the screen does not know is turned down with false and sends no close, so the
    // count stays at 2.
    EXPECT_FALSE(screen->HandleAction("Other", nullptr, {}));
    EXPECT_EQ(Closes(), 2);
}

TEST_F(PurchaseConfirmScreenTest, EitherAnswerGivesTheFrameButtonsTheStoreHidBack) {
    auto* frame = engine::GameObject::Create("Frame")->AddComponent<game::UiFrame>();
    frame->firstButton = engine::GameObject::Create("Panel")->AddComponent<game::VromiButton>();
    frame->secondButton = engine::GameObject::Create("Second")->AddComponent<game::VromiButton>();
    game::StoreController& store = *game::StoreController::get_Instance();
    // The controller would outlive the test, so it is shut down on every way out, including the
    // early return of the ASSERT in the loop.
    struct StopStore {
        ~StopStore() { game::StoreController::Shutdown(); }
    } stopStore;
    for (const char* answer : {PurchaseConfirmScreen::PurchaseCancelledAction, PurchaseConfirmScreen::PurchaseConfirmedAction}) {
        SCOPED_TRACE(answer);
        // Set before the save, so that the state to give back is known to be active.
        frame->secondButton->set_Active(true);
        store.SaveAndHideFrameButtons();
        ASSERT_FALSE(frame->firstButton->get_gameObject()->get_activeSelf());
        // No purchase is held in this test, so giving the buttons back does not depend on one.
        EXPECT_TRUE(screen->HandleAction(answer, nullptr, {}));
        EXPECT_TRUE(frame->firstButton->get_gameObject()->get_activeSelf());
        EXPECT_TRUE(frame->secondButton->get_Active());
        // The saved states are used up by the answer, so the next pass saves and hides from the
        // start again.
        EXPECT_FALSE(store.get_FrameStatesSaved());
    }
}

TEST_F(PurchaseConfirmScreenTest, AConfirmedPurchaseOverTheSaleOfferClosesTheOfferAndTheStoreBehindIt) {
    struct Case {
        bool offerOpen;
        bool storeOpen;
        bool confirmed;
        std::vector<std::string> sent;
        // True unless a case says otherwise, so just the last two cases run with nothing held.
        bool pending = true;
    };
    // Held as strings, so that the recorded actions are compared by their content.
    const std::string close = PurchaseConfirmScreen::ClosePurchasePromptAction;
    const std::string leave = game::SaleOfferScreen::LeaveScreenAction;
    const std::string overlay = PurchaseConfirmScreen::DefaultOverlayOnAction;
    // The expected lists are in sending order. The store is left only when the offer is open too:
    // with the store alone, as in the third case, nothing but the prompt closes. An open offer
    // without a store skips the leave and still sends the overlay action.
    const Case cases[] = {
        {true, true, true, {close, leave, overlay}},
        {true, false, true, {close, overlay}},
        {false, true, true, {close}},
        {true, true, false, {close}},  // a cancel leaves the offer open
        // a confirmation with nothing held still closes the offer and the store
        {true, true, true, {close, leave, overlay}, false},
        {true, true, false, {close}, false},
    };
    // Three of the six cases pay for a held purchase, 3 x 30 = 90 coins, so 500 is enough for the
    // whole loop.
    root->get_Profile()->get_Wallet().AddWithReason("coins", 500, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offer " << c.offerOpen << ", store " << c.storeOpen << ", confirmed "
                                        << c.confirmed);
        // Only the screens' wake-ups run: they are registered, not started.
        engine::GameObject* offer = c.offerOpen ? engine::GameObject::Create("SaleOffer") : nullptr;
        if (offer != nullptr) offer->AddComponent<game::SaleOfferScreen>();
        engine::GameObject* store = c.storeOpen ? engine::GameObject::Create("Carrousel") : nullptr;
        if (store != nullptr) store->AddComponent<game::CarrouselScreen>();
        if (c.pending) {
            screen->SetPendingPurchase(Pending());
        } else {
            // a fresh screen holds no purchase
            engine::Object::DestroyImmediate(screen->get_gameObject());
            // The member has to take the new screen, as the old pointer names a destroyed object.
            screen = engine::GameObject::Create("Confirm")->AddComponent<PurchaseConfirmScreen>();
        }
        // Cleared after the screens are made, so that only what the answer sends is compared.
        seen.actions.clear();
        EXPECT_TRUE(screen->HandleAction(c.confirmed ? PurchaseConfirmScreen::PurchaseConfirmedAction
                                                     : PurchaseConfirmScreen::PurchaseCancelledAction,
                                         nullptr, {}));
        // Keeps the three actions of interest in the order they were sent; any other action may
        // come between them.
        std::vector<std::string> sent;
        for (const std::string& action : seen.actions)
            if (action == close || action == leave || action == overlay) sent.push_back(action);
        EXPECT_EQ(sent, c.sent);
        // Destroyed at once, or the next case would still find this offer open.
        if (offer != nullptr) engine::Object::DestroyImmediate(offer);
        if (store != nullptr) engine::Object::DestroyImmediate(store);
    }
}

}  // namespace

TEST_F(PurchaseConfirmScreenTest, TheDecorationTurnsOnceAboutItsZEveryEightSeconds) {
    engine::GameObject* decoration = engine::GameObject::Create("Decoration");
    // Given before the first step, because the turning begins when the screen starts.
    screen->decoration = decoration;
    Step(1);  // the screen's start
    StepSeconds(2.0f);
    // A turn of 360 degrees in 8 seconds is 45 a second, so 2 seconds give 90. Another 8 seconds
    // add one full turn and the angle reads 90 again.
    EXPECT_NEAR(decoration->get_transform()->get_localEulerAngles().z, 90.0f, 1.0f);
    StepSeconds(8.0f);  // a whole turn later, and still turning
    EXPECT_NEAR(decoration->get_transform()->get_localEulerAngles().z, 90.0f, 1.0f);
    // One tween after more than a whole turn: it repeats itself and does not pile up a new one for
    // each turn.
    EXPECT_EQ(game::Tweener::CountTweens(decoration), 1);
    game::Tweener::Stop(decoration);
}
