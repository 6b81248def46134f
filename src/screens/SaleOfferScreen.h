#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/MenuLayoutManager.h"
#include "core/MonoSingleton.h"
#include "engine/Ref.h"
#include "store/StoreActionHandler.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiStateMachineTypes.h"

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

namespace game {

class StoreItemDefinition;
class StoreSaleDefinition;
class UiActionData;
class VromiElementBase;
class VromiText;

// The currency sale offer: one store item, sold for real money while a sale on
// it runs, with the two currencies of its bundle, its price, the discount, the
// price before the sale, the sale's countdown and ten offer texts. While open
// the frame's panel and second button are hidden; when done, an in-game
// purchase that sent the player here starts again.
class SaleOfferScreen : public MonoSingleton<SaleOfferScreen>,
                        public IVromiActionHandler,
                        public IVromiStateDataReceiver {
public:
    // actions handled
    static constexpr const char* BuySaleOfferAction = "BuySaleOffer";
    static constexpr const char* PurchaseCancelledAction = "PurchaseCancelled";
    static constexpr const char* SaleOfferDoneAction = "SaleOfferDone";
    // actions sent when done, in this order
    static constexpr const char* DefaultOverlayOnAction = "DefaultOverlayOn";
    static constexpr const char* ResultsBackAltAction = MenuLayoutManager::kOfferClosedAction;
    static constexpr const char* LeaveScreenAction = "LeaveScreen";
    static constexpr const char* PendingStoreItemKey = StoreActionHandler::PendingStoreItemKey;
    static inline std::string MainCurrencyId = "coins";
    static inline std::string SecondCurrencyId = "gems";
    static constexpr const char* PercentSuffix = "%";
    static constexpr int PurchaseContext = 1;

    engine::Ref<VromiText> priceText;
    engine::Ref<VromiText> regularPriceText;
    engine::Ref<VromiText> discountText;
    engine::Ref<VromiElementBase> countdownElement;
    engine::Ref<engine::GameObject> regularPriceGroup;
    engine::Ref<VromiText> firstCurrencyText;
    engine::Ref<VromiText> secondCurrencyText;
    // texts 1 to 10 of the offer's text record
    std::vector<engine::Ref<VromiText>> offerTexts;
    engine::Ref<engine::Behaviour> buyControl;

    // Keeps a shared UiActionData only; anything else leaves the kept record.
    void set_Data(const std::any& value);
    [[nodiscard]] const std::shared_ptr<UiActionData>& get_Data() const { return data; }
    void ReceiveStateData(const std::any& value) override { set_Data(value); }

    void Start() override;
    void OnDestroy() override;
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

    void OnSaleChanged(StoreItemDefinition* item, StoreSaleDefinition* sale);
    void Close();
    // Sends LeaveScreen from this screen while the store carousel is open.
    void LeaveIfStoreOpen();
    void RestoreFrame();
    static void SetLocalizedText(VromiText* text, const std::string& key);

    // ceiling(price / (1 - discount)) - 0.01: 4.99 at half price was 9.99.
    [[nodiscard]] static double RegularPrice(double price, float discount);
    [[nodiscard]] StoreItemDefinition* get_StoreItem() const { return storeItem.get(); }

private:
    static const bool registered;

    std::shared_ptr<UiActionData> data;
    // watched from Start to OnDestroy; may go with the game data first
    engine::Ref<StoreItemDefinition> storeItem;
    std::shared_ptr<std::function<void(StoreItemDefinition*, const std::any&)>> changeHandler;
    bool savedPanelVisible = false;
    bool savedSecondButton = false;
    bool frameSaved = false;
};

}  // namespace game
