#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "screens/PopupStack.h"
#include "screens/flow/StoreItemPreview.h"
#include "store/StoreActionHandler.h"
#include "vromi/IVromiActionHandler.h"

namespace engine {
class Behaviour;
class Renderer;
}

namespace game {

class CurrencyBasic;
class LocalizedLabelPair;
class PurchaseInfo;
class SaleOfferDefinition;
class StoreItemDefinition;
class VromiElementBase;
class VromiText;
class WeaponNamePanel;
class WeaponPreview;

// The current mission's weapon sale offer: status line, the gun's name and
// class, its sale price against the regular price and the discount, and the
// turning gun fitted into the frame's opening. The player buys it, opens it in
// the store, previews it or declines (confirmed, then the current currency
// offer starts). From Awake to OnDestroy the screen holds the root camera and
// shows the frame's panel with its second button off; every action that
// leaves or covers the screen switches the cameras off first.
class WeaponOfferScreen : public MonoSingleton<WeaponOfferScreen>, public IVromiActionHandler {
public:
    // actions handled
    static constexpr const char* CloseDialogAction = "CloseDialog";
    static constexpr const char* DefaultOverlayOnAction = "DefaultOverlayOn";
    static constexpr const char* BuyOfferWeaponAction = "BuyOfferWeapon";
    static constexpr const char* SaleOfferDoneAction = "SaleOfferDone";
    static constexpr const char* OpenOfferItemAction = "OpenOfferItem";
    static constexpr const char* EventItemPreviewAction = "EventItemPreview";
    // actions sent, sound and data key
    static constexpr const char* ItemPurchasedAction = "ItemPurchased";
    static constexpr const char* PurchaseSound = "PurchaseSound";
    static constexpr const char* PendingStoreItemKey = StoreActionHandler::PendingStoreItemKey;
    static constexpr const char* NothingToBuyMessage = "Weapon offer: the offered item has no weapon or no price; nothing is bought";
    static constexpr const char* NoOfferMessage = "Weapon offer screen opened without a mission offer; closing it";
    static constexpr int ClearFlagsDepthOnly = 3;
    static constexpr int ClearFlagsSkybox = 1;
    // Purchase fields of the offer's gun, as the purchase code expects them.
    static constexpr int PurchaseKind = 4;
    static constexpr int PurchaseContext = 32;
    static constexpr const char* GrantReason = "4";

    engine::Ref<WeaponNamePanel> weaponNamePanel;
    engine::Ref<CurrencyBasic> currencyElement;
    engine::Ref<VromiText> statusText;
    engine::Ref<VromiText> weaponClassText;
    engine::Ref<VromiElementBase> discountElement;
    engine::Ref<LocalizedLabelPair> priceLabels;
    // The turning gun, run with the store item preview's steps on these fields.
    engine::Ref<WeaponPreview> preview;
    // Turns per minute.
    float spinSpeed = 2.0f;
    engine::Ref<engine::Renderer> frameLeft;
    engine::Ref<engine::Renderer> frameRight;
    engine::Ref<engine::Renderer> frameBottom;
    engine::Ref<engine::Renderer> frameTop;
    // Switched together with the root camera.
    engine::Ref<engine::Behaviour> extraCamera;
    // Moved to the model layer at start; they stay there.
    std::vector<engine::Ref<engine::GameObject>> layerObjects;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

    void SetCamerasEnabled(bool enabled);
    void BuyWeapon();
    void LoadPreview();
    bool OnPurchaseResult(const std::shared_ptr<PurchaseInfo>& info, bool cancelled);
    void OnDeclineConfirmClosed(engine::GameObject* popup, const std::any& userData, PopupResult result);

    [[nodiscard]] SaleOfferDefinition* get_Offer() const { return offer; }
    [[nodiscard]] StoreItemDefinition* get_StoreItem() const { return storeItem; }
    [[nodiscard]] float get_SavedCameraDepth() const { return savedCameraDepth; }
    [[nodiscard]] bool get_FitEnabled() const { return fitEnabled; }
    void set_FitEnabled(bool value) { fitEnabled = value; }

private:
    static const bool registered;
    // The paid gun's delivery: the purchase sound, the grant, the pending store
    // item and the next currency offer.
    static void DeliverPaidItem(StoreItemDefinition* item);

    StoreItemDefinition* storeItem = nullptr;
    SaleOfferDefinition* offer = nullptr;
    float savedCameraDepth = 0.0f;
    bool savedCameraEnabled = false;
    bool fitEnabled = false;
    bool savedSecondButtonActive = true;
    bool watching = false;
};

}  // namespace game
