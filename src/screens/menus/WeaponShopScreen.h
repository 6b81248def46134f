#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "store/CarrouselItemData.h"
#include "vromi/IVromiActionHandler.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class StoreItemDefinition;
class StoreSaleDefinition;

// The gun shop's entry: its weapon categories in a carousel, up to two sale
// slots for guns on sale that the player does not own (or one placeholder
// that opens the default store), and the menu-layout store button.
class WeaponShopScreen : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* ShopCategoryGroup = "weapon_categories";
    static constexpr const char* SaleSlotPrefabPath = "UI/ShopSaleEntry";
    static constexpr const char* UiTextTable = "UI";
    static constexpr const char* SaleSlotPlaceholderText = "shop_sale_placeholder";
    static constexpr const char* PickCarrouselItemAction = "PickCarrouselItem";
    static constexpr const char* OpenWeaponPurchaseAction = "OpenWeaponPurchase";
    static constexpr const char* OpenLayoutStoreAction = "OpenLayoutStore";
    // the slots filled, whatever their number
    static constexpr int SalePasses = 2;
    // The kind of scheduled event the shop shows once the events are loaded.
    static constexpr std::int32_t kScheduledEventKind = 2;

    std::vector<engine::Ref<engine::GameObject>> saleSlots;
    // must be set: the objective readiness hint goes under it
    engine::Ref<engine::GameObject> slotPanelParent;
    engine::Ref<engine::GameObject> saleEntryPrefab;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    std::vector<CarrouselItemData> GetCarouselItems(std::vector<CarrouselItemData>* out = nullptr);
    void FillSaleSlots();
    [[nodiscard]] static bool IsSaleItemAvailable(const std::string& storeItemId);

private:
    static const bool registered;
    void CreateSaleEntry(const std::string& itemId, bool placeholder, int slot, StoreSaleDefinition* sale);

    engine::Ref<engine::Camera> cameraState;
    std::vector<CarrouselItemData> carouselItems;
    // Held while the screen follows the sales; the slots are filled once, so it does nothing.
    std::shared_ptr<std::function<void(StoreItemDefinition*, StoreSaleDefinition*)>> saleListener;
};

}  // namespace game
