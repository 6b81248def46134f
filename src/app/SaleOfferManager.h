#pragma once

#include <memory>
#include <vector>

#include "core/PersistentMonoSingleton.h"
#include "storage/DateTime.h"

namespace engine {
class GameObject;
}

namespace game {

class StoreItemDefinition;
class StoreSaleDefinition;

// Runs the sale offers. Holds the store items whose offer list is not empty,
// handed over by the game-data load, and the sales registered with it.
class SaleOfferManager : public PersistentMonoSingleton<SaleOfferManager> {
public:
    // The sale-offers-off switch of the game settings (read without creating them).
    [[nodiscard]] static bool GetFlag82();

    // Shows the current sale offer from the sender; always true. No offer is
    // chosen here yet, so the sale-offer action goes out as for no offer.
    static constexpr const char* kShowSaleOfferAction = "ShowSaleOffer";
    static bool ShowCurrentOffer(engine::GameObject* sender);

    // registered sales (not owned: a sale unregisters itself before it dies)
    // Adds the sale when absent and notes the time of the change.
    void RegisterSale(StoreSaleDefinition* sale);
    // Removes the sale when held and notes the time of the change.
    void UnregisterSale(StoreSaleDefinition* sale);
    [[nodiscard]] bool IsSaleRegistered(const StoreSaleDefinition* sale) const;
    [[nodiscard]] const std::vector<StoreSaleDefinition*>& get_RegisteredSales() const { return registeredSales; }
    // UTC time of the last registration change; DateTime::MinValue() before any.
    [[nodiscard]] DateTime get_LastChangeTime() const { return lastChangeTime; }

    // Null until the game-data load hands the list over.
    [[nodiscard]] const std::shared_ptr<std::vector<StoreItemDefinition*>>& get_StoreItemsWithSales() const {
        return storeItemsWithSales;
    }
    void set_StoreItemsWithSales(std::shared_ptr<std::vector<StoreItemDefinition*>> value) {
        storeItemsWithSales = std::move(value);
    }

private:
    static const bool registered;
    std::shared_ptr<std::vector<StoreItemDefinition*>> storeItemsWithSales;
    std::vector<StoreSaleDefinition*> registeredSales;
    DateTime lastChangeTime = DateTime::MinValue();
};

}  // namespace game
