/*
 * Turns a decoration and waits for the player's answer, which arrives as a named action. Either
 * answer first restores the store frame's buttons and closes the prompt; only then is the purchase
 * manager told to start or cancel the purchase set through SetPendingPurchase. A confirmation also
 * leaves a sale offer that is present and sends the overlay action.
 */
#include "screens/menus/PurchaseConfirmScreen.h"

#include "engine/TypeRegistry.h"
#include "screens/SaleOfferScreen.h"
#include "services/StoreController.h"
#include "tween/Tweener.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

const bool PurchaseConfirmScreen::registered = [] {
    engine::TypeRegistry::Register<PurchaseConfirmScreen, engine::MonoBehaviour>("PurchaseConfirmScreen")
        .Field("decoration", &PurchaseConfirmScreen::decoration);
    return true;
}();

void PurchaseConfirmScreen::Start() {
    // Linear easing keeps the speed even, so one loop runs into the next without a visible
    // slowdown.
    if (engine::GameObject* turning = decoration.get())
        Tweener::RotateBy(turning, Tweener::MakeArgs({std::string(TweenKey::Z), 1.0f, std::string(TweenKey::Time), 8.0f,
                                                      std::string(TweenKey::Loop), TweenLoopKind::Loop,
                                                      std::string(TweenKey::LocalSpace), true,
                                                      std::string(TweenKey::Easing), TweenEaseKind::Linear}));
}

bool PurchaseConfirmScreen::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    const bool confirmed = action == PurchaseConfirmedAction;
    // An action that is neither answer returns false before anything has changed; both answers
    // return true, even when no purchase is held.
    if (!confirmed && action != PurchaseCancelledAction) return false;
    // The store hid the frame's buttons while it asked the player.
    if (StoreController* store = StoreController::FindInstance()) store->RestoreFrameButtons();
    (void)VromiActionDispatch::SendAction(ClosePurchasePromptAction, get_gameObject(), {});
    PurchaseManager& manager = PurchaseManager::get_Instance();
    if (!confirmed) {
        // With nothing held, a cancel leaves the manager's state alone.
        if (pendingPurchase) {
            manager.RestoreState();
            manager.Cancel();
        }
        return true;
    }
    if (pendingPurchase) {
        // RestoreState precedes Start, just as it precedes Cancel above: the manager gets its
        // state back before it acts on the held purchase.
        manager.RestoreState();
        (void)manager.Start(pendingPurchase->info, pendingPurchase->callback, false, false);
    }
    // No bank screen to leave: the menus have none. A purchase confirmed over
    // the sale offer closes the offer and the store behind it.
    if (SaleOfferScreen* offer = SaleOfferScreen::get_Instance()) {
        offer->LeaveIfStoreOpen();
        (void)VromiActionDispatch::SendAction(DefaultOverlayOnAction, get_gameObject(), {});
    }
    return true;
}

}  // namespace game
