/*
 * Offers the weapon of one sale for purchase and can show its model through the root camera. Awake
 * picks the offer and store item and saves the camera and button state, Start fills the labels and
 * sets the camera to draw on top, Update spins the model, and OnDestroy hands the shared camera
 * and UI frame back. Actions that lead to a purchase, popup or linked item switch the cameras off
 * first; a cancelled purchase or a popup closed without confirmation switches them on again.
 * Purchase and popup answers come through callbacks that check whether the screen still exists.
 */
#include "screens/flow/WeaponOfferScreen.h"

#include "app/AppRoot.h"
#include "app/SaleOfferManager.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/CameraClearFlags.h"
#include "engine/Debug.h"
#include "engine/Rect.h"
#include "engine/Renderer.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemAmount.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "profile/PurchaseManager.h"
#include "screens/CurrencyDisplay.h"
#include "screens/ItemLinkRouter.h"
#include "screens/UiFrame.h"
#include "screens/WeaponPreview.h"
#include "screens/flow/OfferConditions.h"
#include "store/CountLabels.h"
#include "store/WeaponNamePanel.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiElement.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiSound.h"
#include "vromi/VromiText.h"

namespace game {

const bool WeaponOfferScreen::registered = [] {
    using S = WeaponOfferScreen;
    // The preview fields sit on the screen itself, so it uses the static steps of StoreItemPreview
    // and does its own saving and restoring of the camera.
    engine::TypeRegistry::Register<S, engine::MonoBehaviour>("WeaponOfferScreen")
        .Field("weaponNamePanel", &S::weaponNamePanel)
        .Field("currencyElement", &S::currencyElement)
        .Field("statusText", &S::statusText)
        .Field("weaponClassText", &S::weaponClassText)
        .Field("discountElement", &S::discountElement)
        .Field("priceLabels", &S::priceLabels)
        .Field("preview", &S::preview)
        .Field("spinSpeed", &S::spinSpeed)
        .Field("frameLeft", &S::frameLeft)
        .Field("frameRight", &S::frameRight)
        .Field("frameBottom", &S::frameBottom)
        .Field("frameTop", &S::frameTop)
        .Field("extraCamera", &S::extraCamera)
        .Field("layerObjects", &S::layerObjects)
        .Field("fitEnabled", &S::fitEnabled);
    return true;
}();

namespace {

// Null without an app root, which can also be the case during teardown, so each caller tests the
// result.
engine::Camera* RootCamera() { return AppRoot::get_Exists() ? AppRoot::get_Instance()->get_Camera() : nullptr; }

// The gun's first current cost, or null without a gun or a cost.
const WeaponDefinition* OfferedWeapon(StoreItemDefinition* item) {
    // Null stands for a missing item as well as an item without a weapon, so BuyWeapon and
    // LoadPreview need only one test.
    return item != nullptr ? item->GetWeaponDefinition() : nullptr;
}

}  // namespace

void WeaponOfferScreen::Awake() {
    MonoSingleton<WeaponOfferScreen>::Awake();
    // The model stays hidden until EventItemPreview calls LoadPreview.
    if (WeaponPreview* shown = preview.get()) shown->get_gameObject()->SetActive(false);
    offer = CurrentMissionEntries::GetLastSorted();
    if (offer != nullptr) {
        offer->Activate();
        storeItem = GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetStoreItem(offer->get_StoreItemId()) : nullptr;
        if (storeItem != nullptr) {
            storeItem->SetChangeHandlers(true, nullptr, nullptr);
            // Remembers that the change handlers were switched on, so that OnDestroy switches them
            // off only in that case.
            watching = true;
        }
    }
    UiFrame::SetPanelVisible(true);
    // The state must be read before SetCamerasEnabled(true) below, or OnDestroy would restore the
    // screen's own setting. The second button is likewise read before it is disabled.
    if (const engine::Camera* camera = RootCamera()) savedCameraEnabled = camera->get_enabled();
    savedSecondButtonActive = UiFrame::IsSecondButtonActive();
    UiFrame::SetSecondButtonEnabled(false);
    SetCamerasEnabled(true);
}

void WeaponOfferScreen::Start() {
    // An offer without a sale takes the same way out as no offer, the default overlay, but only a
    // missing offer is logged.
    if (offer != nullptr && offer->get_Sale() != nullptr) {
        if (VromiText* text = statusText.get()) {
            const MissionSession* session = AppRoot::FindMissionSession();
            const MissionProgress* progress = session != nullptr ? session->get_Progress() : nullptr;
            // Without a mission session the status text is built from an empty mission id and no
            // success.
            text->set_Text(offer->GetStatusText(session != nullptr ? session->get_CurrentMissionId() : std::string(),
                                                progress != nullptr && progress->success));
        }
        const WeaponDefinition* weapon = OfferedWeapon(storeItem);
        const std::vector<ItemAmount> costs = weapon != nullptr ? weapon->GetCosts() : std::vector<ItemAmount>();
        // A missing store item just leaves the labels unfilled; the error is for an item that
        // exists but has no weapon or no cost. Behind this test costs.front() is valid and weapon
        // is non-null.
        if (storeItem != nullptr && (weapon == nullptr || costs.empty())) {
            engine::Debug::LogError(NothingToBuyMessage);
        } else if (storeItem != nullptr) {
            const ItemAmount& cost = costs.front();
            if (WeaponNamePanel* panel = weaponNamePanel.get()) panel->SetWeapon(*weapon);
            if (CurrencyBasic* currency = currencyElement.get()) {
                currency->get_Data().CurrencyId = cost.get_Id();
                currency->get_Data().ApplyItem(DisplayAmount{cost.get_Count()});
            }
            if (VromiElementBase* discount = discountElement.get())
                discount->SetItem(std::any(static_cast<std::int32_t>(storeItem->GetSaleDiscountPercent())));
            if (LocalizedLabelPair* labels = priceLabels.get()) {
                // The regular price is the item's base cost in the currency of the current cost.
                // With base costs of 500 coins and 20 gems and a current cost of 15 gems, the
                // labels get 20 and 15. It stays 0 when no base cost uses that currency.
                std::int32_t regular = 0;
                for (const ItemAmount& base : storeItem->get_Costs())
                    if (base.get_Id() == cost.get_Id()) {
                        regular = base.get_Count();
                        break;
                    }
                labels->SetTexts(regular, cost.get_Count(), cost.get_Id());
            }
            if (VromiText* text = weaponClassText.get()) text->set_Text(weapon->GetClassDisplayName());
        }
    } else {
        if (offer == nullptr) engine::Debug::LogError(NoOfferMessage);
        (void)VromiActionDispatch::SendAction(DefaultOverlayOnAction, get_gameObject(), std::any());
    }
    if (engine::Camera* camera = RootCamera()) {
        // The old depth has to be saved before it is overwritten below, since OnDestroy puts it
        // back.
        savedCameraDepth = camera->get_depth();
        // Clearing only depth keeps the picture of the cameras drawn before this one, and the
        // raised depth makes the root camera draw after those with a lower value.
        camera->set_clearFlags(static_cast<engine::CameraClearFlags>(ClearFlagsDepthOnly));
        camera->set_depth(StoreItemPreview::ModelCameraDepth);
    }
    // One step runs here at once, so a screen with fitting already enabled gets its viewport
    // before the first regular update.
    Update();
    for (const auto& object : layerObjects)
        StoreItemPreview::SetLayerRecursive(object.get(), StoreItemPreview::ModelLayer);
}

void WeaponOfferScreen::Update() {
    StoreItemPreview::SpinModel(preview.get(), spinSpeed);
    // Fitting is on from the field's value or from the first EventItemPreview action; nothing here
    // turns it off again.
    if (fitEnabled)
        StoreItemPreview::FitRootCamera(frameLeft.get(), frameRight.get(), frameBottom.get(), frameTop.get());
}

void WeaponOfferScreen::SetCamerasEnabled(bool enabled) {
    // Both cameras take the same value, so the extra one never keeps running alone after an action
    // has switched the root camera off.
    if (engine::Camera* camera = RootCamera()) camera->set_enabled(enabled);
    if (engine::Behaviour* extra = extraCamera.get()) extra->set_enabled(enabled);
}

bool WeaponOfferScreen::HandleAction(const std::string& action, engine::GameObject* /*sender*/,
                                     const std::any& /*data*/) {
    // These actions are only observed: the cameras go off, but false reports the action as not
    // handled here.
    if (action == CloseDialogAction || action == DefaultOverlayOnAction) {
        SetCamerasEnabled(false);
        return false;
    }
    if (action == BuyOfferWeaponAction) {
        // The cameras go off before BuyWeapon, because it turns them on again when there is
        // nothing to buy; in the reverse order they would stay off.
        SetCamerasEnabled(false);
        BuyWeapon();
        return true;
    }
    if (action == SaleOfferDoneAction) {
        SetCamerasEnabled(false);
        // The screen may be gone when the popup closes; its answer then changes nothing.
        PopupStack::get_Instance().Push(
            offer != nullptr ? offer->GetTitle() : std::string(), PopupKind::ConfirmSecond,
            [self = engine::Ref<WeaponOfferScreen>(this)](engine::GameObject* popup, const std::any& userData,
                                                          PopupResult result) {
                if (WeaponOfferScreen* screen = self.get()) screen->OnDeclineConfirmClosed(popup, userData, result);
            });
        return true;
    }
    if (action == OpenOfferItemAction) {
        SetCamerasEnabled(false);
        ItemLinkRouter::OpenItem(storeItem, true, true);
        return true;
    }
    if (action == EventItemPreviewAction) {
        // Set before Update so that this call already fits the viewport, ahead of the model being
        // loaded.
        fitEnabled = true;
        Update();
        LoadPreview();
        return true;
    }
    return false;
}

void WeaponOfferScreen::BuyWeapon() {
    const WeaponDefinition* weapon = OfferedWeapon(storeItem);
    const std::vector<ItemAmount> costs = weapon != nullptr ? weapon->GetCosts() : std::vector<ItemAmount>();
    // The cost list is empty without a weapon too, so this one test also guards the weapon access
    // below.
    if (costs.empty()) {
        engine::Debug::LogError(NothingToBuyMessage);
        SetCamerasEnabled(true);
        return;
    }
    // The purchase uses the first cost, the same one Start puts on the price label, so the two
    // must be changed together.
    auto info = std::make_shared<PurchaseInfo>(std::any(), std::any(), weapon->get_Id(), costs.front(), PurchaseKind,
                                               PurchaseContext);
    (void)PurchaseManager::get_Instance().Start(
        info,
        [self = engine::Ref<WeaponOfferScreen>(this), item = storeItem](const std::shared_ptr<PurchaseInfo>& result,
                                                                        bool cancelled) {
            // The item is captured beside the Ref because it cannot be read from a screen that is
            // gone.
            if (WeaponOfferScreen* screen = self.get()) return screen->OnPurchaseResult(result, cancelled);
            // The screen went while the purchase ran: a paid gun is still delivered.
            if (result == nullptr || cancelled) return false;
            // Sound, grant, cache entry and next offer still happen, only without the two actions
            // that need the screen's game object.
            DeliverPaidItem(item);
            return true;
        },
        true, false);
}

bool WeaponOfferScreen::OnPurchaseResult(const std::shared_ptr<PurchaseInfo>& info, bool cancelled) {
    if (info == nullptr) return false;
    // A cancelled purchase is settled by bringing the cameras back; nothing is granted and the
    // screen stays open.
    if (cancelled) {
        SetCamerasEnabled(true);
        return true;
    }
    // The sound is played on the app root's object, not on the screen, which is about to be
    // closed.
    VromiSound::PlaySound(PurchaseSound, AppRoot::get_Exists() ? AppRoot::get_Instance()->get_gameObject() : nullptr);
    if (storeItem != nullptr) {
        // Granting comes before ItemPurchased is sent, so receivers run after the item has been
        // handed over. CloseDialog goes out last, when nothing on the screen is needed any more.
        storeItem->Grant(GrantReason);
        if (VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance())
            cache->SetValue(PendingStoreItemKey, VromiPersistentDataCache::Box(storeItem));
    }
    (void)VromiActionDispatch::SendAction(ItemPurchasedAction, get_gameObject(), std::any());
    if (SaleOfferManager* manager = SaleOfferManager::get_Instance()) manager->StartCurrentOffer();
    (void)VromiActionDispatch::SendAction(CloseDialogAction, get_gameObject(), std::any());
    return true;
}

// Uses no member of the screen, since it runs when the screen no longer exists. A change to the
// granting steps in OnPurchaseResult has to be made here as well.
void WeaponOfferScreen::DeliverPaidItem(StoreItemDefinition* item) {
    VromiSound::PlaySound(PurchaseSound, AppRoot::get_Exists() ? AppRoot::get_Instance()->get_gameObject() : nullptr);
    if (item != nullptr) {
        item->Grant(GrantReason);
        if (VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance())
            cache->SetValue(PendingStoreItemKey, VromiPersistentDataCache::Box(item));
    }
    if (SaleOfferManager* manager = SaleOfferManager::get_Instance()) manager->StartCurrentOffer();
}

void WeaponOfferScreen::OnDeclineConfirmClosed(engine::GameObject* /*popup*/, const std::any& /*userData*/,
                                               PopupResult result) {
    // Every result other than Confirmed counts as staying, and the cameras switched off before the
    // popup come back.
    if (result != PopupResult::Confirmed) {
        SetCamerasEnabled(true);
        return;
    }
    // Confirming ends as a purchase does, with the current offer started and the dialog closed,
    // but without a grant.
    if (SaleOfferManager* manager = SaleOfferManager::get_Instance()) manager->StartCurrentOffer();
    (void)VromiActionDispatch::SendAction(CloseDialogAction, get_gameObject(), std::any());
}

void WeaponOfferScreen::LoadPreview() {
    WeaponPreview* shown = preview.get();
    const WeaponDefinition* weapon = OfferedWeapon(storeItem);
    if (shown == nullptr || weapon == nullptr) return;
    shown->get_gameObject()->SetActive(true);
    const WeaponRecord* record = GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetWeapon(weapon->get_Id()) : nullptr;
    // The callback holds a Ref and asks it only when the model has loaded, so it does not keep a
    // raw pointer to a preview that may be destroyed by then.
    engine::Ref<WeaponPreview> target(shown);
    shown->ShowWeapon(record, [target, record](engine::GameObject* loaded) {
        StoreItemPreview::OnWeaponShown(target.get(), record, loaded);
    });
}

void WeaponOfferScreen::OnDestroy() {
    if (engine::Camera* camera = RootCamera()) {
        camera->set_depth(savedCameraDepth);
        // The clear flags were not saved: the camera goes back to skybox whatever it had before,
        // while depth gets its saved value.
        camera->set_clearFlags(static_cast<engine::CameraClearFlags>(ClearFlagsSkybox));
    }
    UiFrame::SetPanelVisible(false);
    // Takes back the registration made in Awake; clearing the flag afterwards keeps it from being
    // undone twice.
    if (watching && storeItem != nullptr) storeItem->SetChangeHandlers(false, nullptr, nullptr);
    watching = false;
    // The full viewport is set whether or not fitting was ever enabled, so the next user of the
    // camera does not draw into the frame's opening.
    if (engine::Camera* camera = RootCamera()) camera->set_rect(engine::Rect(0.0f, 0.0f, 1.0f, 1.0f));
    // The extra camera gets the root camera's saved state too, as no state of its own is kept.
    SetCamerasEnabled(savedCameraEnabled);
    UiFrame::SetSecondButtonEnabled(savedSecondButtonActive);
    MonoSingleton<WeaponOfferScreen>::OnDestroy();
}

}  // namespace game
