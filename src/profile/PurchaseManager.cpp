/*
 * Runs one purchase at a time, from the check of funds through an optional confirmation to the
 * charge and the callback. Start stores the request in members that the later steps read, since a
 * confirmation may be answered after Start has returned. If the wallet falls short, the player is
 * led to a special offer, a top-up screen or a plain shortfall message, in that order of
 * preference. The request stays stored in that case, so those screens can carry it on or cancel
 * it.
 */
#include "profile/PurchaseManager.h"

#include <stdexcept>

#include "app/AppRoot.h"
#include "app/TimeScaleController.h"
#include "core/AsciiCase.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/ProductDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "profile/NotEnoughCurrencyRequest.h"
#include "profile/PlayerProfile.h"
#include "screens/UiActionData.h"
#include "screens/UiFrame.h"
#include "services/ContentPlacementManager.h"
#include "services/StoreController.h"
#include "services/TextLocale.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"

namespace game {

namespace {

constexpr std::int32_t kWalletItemKind = 3;

// A function-local static is built on first use, so a presenter can be set at any point of
// startup.
PurchaseManager::ConfirmPresenter& Presenter() {
    static PurchaseManager::ConfirmPresenter presenter;
    return presenter;
}

engine::GameObject* RootObject() { return AppRoot::get_Exists() ? AppRoot::get_Instance()->get_gameObject() : nullptr; }

std::string FormatShortfall(const std::string& currencyId) {
    std::string text = PurchaseManager::kShortfallTemplate;
    // Only the first "{0}" is replaced, and a template without it is returned unchanged. "Need
    // {0}" with the id "gold" would give "Need gold".
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, currencyId);
    return text;
}

}  // namespace

PurchaseManager& PurchaseManager::get_Instance() {
    static PurchaseManager instance;
    return instance;
}

// The counter is shared by all purchases and starts at 0.
Ser::MaskedInt& PurchaseManager::get_OfferCounter() {
    static Ser::MaskedInt counter(0);
    return counter;
}

void PurchaseManager::set_ConfirmPresenter(ConfirmPresenter presenter) { Presenter() = std::move(presenter); }

// True means the request was accepted, not that anything was bought; the callback reports the
// outcome. A request still stored from before is overwritten.
bool PurchaseManager::Start(std::shared_ptr<PurchaseInfo> info_, PurchaseInfoCallback callback_, bool confirm_,
                            bool suppressOffer_) {
    if (info_ == nullptr) return false;
    info = std::move(info_);
    callback = std::move(callback_);
    confirm = confirm_;
    suppressOffer = suppressOffer_;
    (void)Purchase();
    return true;
}

bool PurchaseManager::Purchase() {
    if (info == nullptr) throw std::logic_error("PurchaseManager: no purchase in progress");
    if (!CheckFunds(*info)) return false;
    // Without a wish to confirm, or without a presenter to ask, the purchase completes at once.
    if (!confirm || !Presenter()) return Complete(false);
    // The answer handler captures only the manager, so Complete works on whatever request is
    // stored when the player answers.
    return Presenter()(TextLocale::GetText(kTextTable, kConfirmKey), [this](bool cancelled) { (void)Complete(cancelled); });
}

bool PurchaseManager::CheckFunds(const PurchaseInfo& purchase) {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    const ItemAmount& cost = purchase.get_Cost();
    // A missing profile is treated like an empty wallet and takes the shortfall path.
    if (profile != nullptr && profile->get_Wallet().CanAfford(cost.get_Id(), cost.get_Count())) return true;
    ContentPlacementManager::RequestCurrencyPlacement(cost.get_Id());
    // The offer comes first, and when it is shown neither the top-up screen nor the message
    // follows.
    if (ShowSpecialOffer(cost.get_Id())) return false;
    // A top-up product that sells the missing currency opens the top-up screen.
    if (StoreController* store = StoreController::FindInstance()) {
        for (ProductDefinition* product : store->get_Products()) {
            StoreItemDefinition* item = product == nullptr ? nullptr : product->get_StoreItem();
            if (item != nullptr && item->get_Kind() == kWalletItemKind && item->get_IsTopUp() &&
                ItemDefinition::op_Equality(item->GetItem(), cost.get_Definition())) {
                (void)ShowNotEnoughCurrency();
                return false;
            }
        }
    }
    (void)VromiActionDispatch::SendAction(kShortfallAction, RootObject(), std::any(FormatShortfall(cost.get_Id())));
    return false;
}

bool PurchaseManager::Complete(bool cancelled) {
    // This copy keeps the purchase alive for the callback even if the member changes meanwhile.
    std::shared_ptr<PurchaseInfo> purchase = info;
    bool told = cancelled;
    if (!cancelled && purchase != nullptr) {
        PlayerProfile* profile = PlayerProfile::get_Instance();
        // The wallet is charged only here, and a refused charge reaches the callback in the same
        // way as a cancellation.
        if (profile == nullptr || !profile->get_Wallet().ApplyPurchase(purchase.get())) told = true;
    }
    bool result = false;
    if (callback) result = callback(purchase, told);
    info.reset();
    return result;
}

bool PurchaseManager::ShowSpecialOffer(const std::string& currencyId) {
    // The caller can suppress the offer, and it is made for one currency only, whose id is
    // compared without regard to case.
    if (suppressOffer || !EqualsIgnoringCase(currencyId, kSpecialOfferCurrencyId)) return false;
    const GameDatabase* database = GameDatabase::FindInstance();
    const GlobalSettings* settings = database != nullptr ? database->get_GlobalSettings() : nullptr;
    // With a limit of 3 the offer appears at counts 0, 1 and 2 and no longer at 3.
    if (settings == nullptr || get_OfferCounter().get_Value() >= settings->get_SpecialOfferLimit()) return false;
    StoreItemDefinition* item = database->GetStoreItem(StoreItemDefinition::SpecialOfferItemId, false);
    // The offer needs an item that is not owned yet and has an active sale.
    if (item == nullptr || item->IsOwned() || item->GetActiveSale() == nullptr) return false;
    get_OfferCounter().set_Value(get_OfferCounter().get_Value() + 1);
    PlayerProfile::MarkCurrentDirty();
    (void)VromiActionDispatch::SendAction(
        UiActionData::ShowSaleOfferAction, RootObject(),
        std::any(std::make_shared<UiActionData>(info, callback, confirm, std::any())));
    return true;
}

bool PurchaseManager::SaveFramePanelState() {
    if (!UiFrame::get_Exists()) return false;
    const VromiButton* button = UiFrame::get_Instance()->firstButton.get();
    // The first button's active state stands for the whole panel; without a button the panel
    // counts as hidden.
    savedPanelState = button != nullptr && button->get_gameObject()->get_activeSelf();
    return savedPanelState;
}

bool PurchaseManager::ShowNotEnoughCurrency() {
    // A second shortfall while the screen is open keeps the state saved first.
    if (UiFrame::get_Exists() && !panelHidden) {
        (void)SaveFramePanelState();
        // Hiding must follow the saving, or the saved state would always be the hidden one.
        UiFrame::SetPanelVisible(false);
        panelHidden = true;
    }
    if (TimeScaleController::get_Exists()) TimeScaleController::get_Instance()->Pause();
    shortfallRequest = std::make_shared<NotEnoughCurrencyRequest>(info, callback);
    return VromiActionDispatch::SendAction(kNotEnoughCurrencyAction, RootObject(), std::any(shortfallRequest));
}

void PurchaseManager::RestoreAfterShortfall() {
    // The panel returns to its saved state, so one that was hidden before the shortfall stays
    // hidden. If this class didn't hide it, it is left alone.
    if (panelHidden && UiFrame::get_Exists()) UiFrame::SetPanelVisible(savedPanelState);
    panelHidden = false;
    if (TimeScaleController::get_Exists()) TimeScaleController::get_Instance()->Resume();
}

void PurchaseManager::Cancel() {
    // Reports a cancellation without touching the wallet or the stored request.
    if (callback) (void)callback(info, true);
}

}  // namespace game
