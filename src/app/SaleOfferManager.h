#pragma once

#include <memory>
#include <vector>

#include "core/PersistentMonoSingleton.h"

namespace game {

class StoreItemDefinition;

// Runs the sale offers. Holds the store items whose offer list is not empty,
// handed over by the game-data load.
class SaleOfferManager : public PersistentMonoSingleton<SaleOfferManager> {
public:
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
};

}  // namespace game
