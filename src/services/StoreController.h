#pragma once

#include <vector>

namespace game {

class ProductDefinition;

// The bridge to the platform's in-app store: the products it reports. A
// singleton that exists once the platform store is started.
class StoreController {
public:
    [[nodiscard]] static bool get_Exists();
    // Null until started.
    [[nodiscard]] static StoreController* get_Instance();
    // Starts the controller (idempotent); Shutdown forgets it.
    static StoreController& Start();
    static void Shutdown();

    // The platform products, in the order the store reported them.
    [[nodiscard]] const std::vector<ProductDefinition*>& get_Products() const { return products; }
    void set_Products(std::vector<ProductDefinition*> value) { products = std::move(value); }

    // Asks the platform store to restore earlier purchases; counted until the
    // store back-end answers through the store events.
    void RestorePurchases() { ++restoreRequests; }
    [[nodiscard]] int get_RestoreRequests() const { return restoreRequests; }

private:
    std::vector<ProductDefinition*> products;
    int restoreRequests = 0;
};

}  // namespace game
