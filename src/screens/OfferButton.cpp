/*
 * Decides whether the special offer button may appear, then withdraws it as screens, ownership and
 * the sale change. TryShow runs from Start and again from Update until trusted time is available;
 * it then looks for an active sale, subscribes to the item and the sale, and sets shown. Hiding
 * for a mission or blocking screen leaves shown alone, so SetVisible can bring the button back,
 * while ownership or the sale's end clears it. A press is turned into a sale-offer action sent
 * from the app root.
 */
#include "screens/OfferButton.h"

#include <memory>

#include "app/AppRoot.h"
#include "core/CountdownText.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "missions/MissionSession.h"
#include "screens/UiActionData.h"
#include "screens/menus/MissionFailScreen.h"
#include "screens/menus/MissionResultsScreen.h"
#include "services/DeviceInfo.h"
#include "store/StoreActionHandler.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiElement.h"

namespace game {

const bool SpecialOfferButton::registered = [] {
    engine::TypeRegistry::Register<SpecialOfferButton, engine::MonoBehaviour>("SpecialOfferButton")
        .Field("countdownLabel", &SpecialOfferButton::countdownLabel)
        .Field("buttonObject", &SpecialOfferButton::buttonObject);
    return true;
}();

StoreItemDefinition* SpecialOfferButton::FindOfferItem() {
    return GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetStoreItem(StoreItemDefinition::SpecialOfferItemId)
                                      : nullptr;
}

bool SpecialOfferButton::IsBlockingScreenOpen() {
    return MissionFailScreen::get_Exists() || MissionResultsScreen::get_Exists();
}

// Can be called without an instance, when it does nothing. Asking for true cannot reveal a button
// whose shown flag is clear.
void SpecialOfferButton::SetVisible(bool visible) {
    if (!get_Exists()) return;
    SpecialOfferButton* button = get_Instance();
    if (button->buttonObject != nullptr) button->buttonObject->SetActive(visible && button->shown);
}

void SpecialOfferButton::Awake() {
    initialised = false;
    shown = false;
    if (StoreItemDefinition* offer = FindOfferItem()) {
        offer->SetChangeHandlers(true, nullptr, nullptr);
        // Kept so that OnDestroy takes the watcher off this same item without looking it up again.
        watchedItem = offer;
    }
    MonoSingleton<SpecialOfferButton>::Awake();
}

void SpecialOfferButton::OnDestroy() {
    // Both connected lambdas capture this, so they must be cut before the object goes.
    Unsubscribe();
    if (StoreItemDefinition* offer = watchedItem.get()) offer->SetChangeHandlers(false, nullptr, nullptr);
    watchedItem = nullptr;
    MonoSingleton<SpecialOfferButton>::OnDestroy();
}

void SpecialOfferButton::Hide() {
    if (buttonObject != nullptr) buttonObject->SetActive(false);
}

void SpecialOfferButton::TryShow() {
    if (initialised) return;
    // The one exit that leaves initialised false, so Update tries again on the next frame. Past
    // this point the outcome is final, whether or not a sale is found.
    if (!DeviceInfo::get_Exists() || !DeviceInfo::get_HasTrustedTime()) {
        Hide();
        return;
    }
    StoreItemDefinition* offer = FindOfferItem();
    StoreSaleDefinition* active = offer != nullptr && !offer->IsOwned() ? offer->GetActiveSale() : nullptr;
    if (active != nullptr) {
        sale = active;
        item = offer;
        if (CountdownText* countdown = active->GetCountdown()) {
            countdown->set_Format(kCountdownFormat);
            countdown->set_Option(kCountdownOption);
        }
        itemChanged = offer->get_Changed().Connect([this] { OnItemChanged(); });
        saleEnded = active->get_OnEnded().Connect([this](StoreSaleDefinition*, const DateTime&) { OnSaleEnded(); });
        shown = true;
        if (buttonObject != nullptr) buttonObject->SetActive(true);
    } else {
        Hide();
    }
    initialised = true;
}

void SpecialOfferButton::Update() {
    if (!initialised) TryShow();
    const MissionSession* session = AppRoot::FindMissionSession();
    // Returns before the ownership check, which therefore waits until the mission or screen is
    // over.
    if ((session != nullptr && session->get_IsMissionSetUp()) || IsBlockingScreenOpen()) {
        Hide();
        return;
    }
    // Clearing shown makes this run once and stops a later SetVisible(true) from showing an owned
    // offer.
    if (shown && item != nullptr && item->IsOwned()) {
        Hide();
        Unsubscribe();
        shown = false;
    }
}

bool SpecialOfferButton::HandleAction(const std::string& action, engine::GameObject* /*sender*/,
                                      const std::any& /*data*/) {
    if (action != SpecialOfferPressedAction) return false;
    engine::GameObject* root = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_gameObject() : nullptr;
    (void)VromiActionDispatch::SendAction(
        UiActionData::ShowSaleOfferAction, root,
        std::any(std::make_shared<UiActionData>(nullptr, nullptr, false, std::any())));
    return true;
}

void SpecialOfferButton::Unsubscribe() {
    itemChanged.Disconnect();
    saleEnded.Disconnect();
}

void SpecialOfferButton::OnItemChanged() {
    if (countdownLabel == nullptr || sale == nullptr) return;
    // Labels keep the countdown by its shared handle.
    (void)sale->GetCountdown();
    countdownLabel->SetItem(std::any(sale->get_CountdownHandle()));
}

void SpecialOfferButton::OnSaleEnded() {
    Hide();
    // Without this, SetVisible(true) would bring back the button of a finished sale.
    shown = false;
    Unsubscribe();
}

}  // namespace game
