/*
 * Runs a one-item sale from opening to purchase. Start hides part of the frame, looks up the item
 * and its active sale, and either closes at once or fills the texts and subscribes to sale
 * changes. The item is kept only in the second case, and both the buy action and the unsubscribing
 * in OnDestroy depend on it. The done action gives the frame back, restarts the purchase passed in
 * with the screen's data, and closes. OnDestroy gives the frame back if that never happened.
 */
#include "screens/SaleOfferScreen.h"

#include <cmath>
#include <string>

#include "analytics/AnalyticsReporter.h"
#include "core/AsciiCase.h"
#include "core/CountdownText.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/OfferTextDefinition.h"
#include "gamedata/ProductDefinition.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "profile/PurchaseManager.h"
#include "screens/UiActionData.h"
#include "screens/UiFrame.h"
#include "services/StoreController.h"
#include "services/TextLocale.h"
#include "store/CarrouselScreen.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiElement.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiText.h"

namespace game {

const bool SaleOfferScreen::registered = [] {
    using S = SaleOfferScreen;
    engine::TypeRegistry::Register<S, engine::MonoBehaviour>("SaleOfferScreen")
        .Field("priceText", &S::priceText)
        .Field("regularPriceText", &S::regularPriceText)
        .Field("discountText", &S::discountText)
        .Field("countdownElement", &S::countdownElement)
        .Field("regularPriceGroup", &S::regularPriceGroup)
        .Field("firstCurrencyText", &S::firstCurrencyText)
        .Field("secondCurrencyText", &S::secondCurrencyText)
        .Field("offerTexts", &S::offerTexts)
        .Field("buyControl", &S::buyControl);
    return true;
}();

void SaleOfferScreen::set_Data(const std::any& value) {
    if (const auto* record = std::any_cast<std::shared_ptr<UiActionData>>(&value); record != nullptr && *record != nullptr)
        data = *record;
}

void SaleOfferScreen::Start() {
    if (const UiFrame* frame = UiFrame::get_Instance()) {
        // The frame keeps its panel state even when its first button is missing.
        savedPanelVisible = frame->get_PanelVisible();
        // Both states are read before anything is hidden. Read later, they would be the hidden
        // ones, and RestoreFrame would leave the frame that way.
        savedSecondButton = UiFrame::IsSecondButtonActive();
        UiFrame::SetPanelVisible(false);
        UiFrame::SetSecondButtonEnabled(false);
        frameSaved = true;
    }
    StoreItemDefinition* item = GameDatabase::get_Exists()
                                    ? GameDatabase::get_Instance().GetStoreItem(StoreItemDefinition::SaleOfferItemId)
                                    : nullptr;
    StoreSaleDefinition* sale = item != nullptr && !item->IsOwned() ? item->GetActiveSale() : nullptr;
    // The item is kept only with a running sale: a screen that closes itself at
    // once must not sell an owned item, or one off sale, if its buy button is tapped.
    if (sale == nullptr) {
        Close();
        return;
    }
    storeItem = item;
    if (CountdownText* countdown = sale->GetCountdown()) {
        countdown->set_Format(3);
        countdown->set_Option(2);
    }
    // Bundle members in neither currency are passed over. Each match sets the text outright, so of
    // two members with the same currency the later one's count is shown, not the sum.
    for (const StoreItemDefinition* member : item->GetBundleItems()) {
        if (member == nullptr) continue;
        VromiText* text = EqualsIgnoringCase(member->get_ContentId(), MainCurrencyId)     ? firstCurrencyText.get()
                          : EqualsIgnoringCase(member->get_ContentId(), SecondCurrencyId) ? secondCurrencyText.get()
                                                                                           : nullptr;
        if (text != nullptr) text->set_Text(std::to_string(member->get_Count()));
    }
    OnSaleChanged(item, sale);
    // Kept as a member because OnDestroy must pass this same pointer to unsubscribe. The lambda
    // holds a raw pointer to the screen, so it must not stay subscribed after the screen is gone.
    changeHandler = std::make_shared<StoreItemDefinition::SaleHandler>(
        [this](StoreItemDefinition* changed, const std::any&) {
            OnSaleChanged(changed, changed != nullptr ? changed->GetActiveSale() : nullptr);
        });
    item->SetChangeHandlers(true, changeHandler, nullptr);

    const double price = item->GetPriceValue();
    if (VromiText* text = priceText.get()) text->set_Text(item->GetPriceText());
    const GlobalSettings* settings = GameDatabase::get_Instance().get_GlobalSettings();
    const float discount = settings != nullptr ? settings->get_SaleDiscountFraction() : 0.0f;
    // Adding 0.5 before the cut to int rounds to the nearest percent: a fraction of 0.125 gives
    // 12.5, then 13, where the bare cast would show 12.
    if (VromiText* text = discountText.get())
        text->set_Text(std::to_string(static_cast<int>(discount * 100.0f + 0.5f)) + PercentSuffix);
    if (VromiText* text = regularPriceText.get()) {
        const double regular = RegularPrice(price, discount);
        if (std::isfinite(regular))
            text->set_Text(TextLocale::FormatFloat(static_cast<float>(regular)));
        else if (engine::GameObject* group = regularPriceGroup.get())
            group->SetActive(false);
    }
    // The offer texts are filled only here, so data arriving after Start does not change them.
    // Keys count from 1 and the vector from 0; the shorter of the two ends the loop.
    if (data != nullptr) {
        if (const auto* texts = std::any_cast<OfferTextDefinition*>(&data->Item); texts != nullptr && *texts != nullptr)
            for (int k = 1; k <= OfferTextDefinition::kTextCount && k <= static_cast<int>(offerTexts.size()); ++k)
                SetLocalizedText(offerTexts[static_cast<std::size_t>(k - 1)].get(), (*texts)->GetTextKey(k));
    }
}

// Returns NaN when there is no such price. The negated test also catches a NaN discount, which a
// plain "at least 1" test would let through.
double SaleOfferScreen::RegularPrice(double price, float discount) {
    // a discount of the whole price or more has no price before it
    if (!(discount < 1.0f)) return NAN;
    // Rounds up to a whole unit, then takes off 0.01: 7.49 at a discount of 0.25 is about 9.987,
    // so 10, so 9.99. With no discount 4.99 stays 4.99.
    return std::ceil(price / (1.0 - static_cast<double>(discount))) - 0.01;
}

// True is returned for the three actions named here even when there was nothing to buy or restart;
// other names give false.
bool SaleOfferScreen::HandleAction(const std::string& action, engine::GameObject* /*sender*/, const std::any& /*data*/) {
    if (action == BuySaleOfferAction) {
        StoreItemDefinition* item = storeItem.get();
        const ProductDefinition* product = item != nullptr ? item->FindProduct() : nullptr;
        StoreController* controller = StoreController::FindInstance();
        if (product != nullptr && controller != nullptr) {
            // The cached item and the analytics context are set before BuyProduct, so they are in
            // place for whatever reads them during the purchase.
            if (VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance())
                cache->SetValue(PendingStoreItemKey, VromiPersistentDataCache::Box(item));
            AnalyticsReporter::set_PurchaseContext(PurchaseContext);
            controller->BuyProduct(product->get_ProductId(), false, std::any());
            if (engine::Behaviour* control = buyControl.get()) control->set_enabled(false);
        }
        return true;
    }
    if (action == PurchaseCancelledAction) {
        if (engine::Behaviour* control = buyControl.get()) control->set_enabled(true);
        return true;
    }
    if (action == SaleOfferDoneAction) {
        // Restored before the purchase restarts and the screen closes; the later call in OnDestroy
        // then finds the flag cleared.
        RestoreFrame();
        if (data != nullptr && data->Purchase != nullptr)
            (void)PurchaseManager::get_Instance().Start(data->Purchase, data->Callback, data->Confirm, true);
        Close();
        return true;
    }
    return false;
}

void SaleOfferScreen::OnSaleChanged(StoreItemDefinition* /*item*/, StoreSaleDefinition* sale) {
    VromiElementBase* element = countdownElement.get();
    if (element == nullptr) return;
    if (sale == nullptr) {
        element->SetItem(std::any());
        return;
    }
    // The shared handle, which countdown labels keep; a countdown already made
    // is not restarted, so the format and option set on opening stay.
    if (sale->get_CountdownHandle() == nullptr) (void)sale->GetCountdown();
    element->SetItem(std::any(sale->get_CountdownHandle()));
}

// Only sends the actions. The frame is not restored here, so the early exit from Start relies on
// OnDestroy for that.
void SaleOfferScreen::Close() {
    (void)VromiActionDispatch::SendAction(DefaultOverlayOnAction, get_gameObject(), std::any());
    (void)VromiActionDispatch::SendAction(ResultsBackAltAction, get_gameObject(), std::any());
}

void SaleOfferScreen::LeaveIfStoreOpen() {
    if (CarrouselScreen::get_Exists())
        (void)VromiActionDispatch::SendAction(LeaveScreenAction, get_gameObject(), std::any());
}

void SaleOfferScreen::RestoreFrame() {
    // Acts once per save: clearing the flag keeps a second call from overwriting changes made to
    // the frame since. A screen that found no frame at Start has nothing to put back.
    if (!frameSaved || UiFrame::get_Instance() == nullptr) return;
    UiFrame::SetPanelVisible(savedPanelVisible);
    UiFrame::SetSecondButtonEnabled(savedSecondButton);
    frameSaved = false;
}

void SaleOfferScreen::SetLocalizedText(VromiText* text, const std::string& key) {
    if (text != nullptr && !key.empty()) text->set_Text(UiHelpers::Localize(key));
}

void SaleOfferScreen::OnDestroy() {
    // The item is null when Start closed early or the game data went first; there is nothing to
    // unsubscribe from then.
    if (StoreItemDefinition* item = storeItem.get(); item != nullptr && changeHandler != nullptr)
        item->SetChangeHandlers(false, changeHandler, nullptr);
    changeHandler.reset();
    RestoreFrame();
    MonoSingleton<SaleOfferScreen>::OnDestroy();
}

}  // namespace game
