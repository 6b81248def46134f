#pragma once

#include <string>

#include "engine/ScriptableObject.h"

namespace game {

// One product of the platform's in-app store.
class ProductDefinition : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_ProductId() const { return productId; }
    void set_ProductId(std::string value) { productId = std::move(value); }
    [[nodiscard]] const std::string& get_StoreItemId() const { return storeItemId; }
    void set_StoreItemId(std::string value) { storeItemId = std::move(value); }
    [[nodiscard]] float get_Price() const { return price; }
    void set_Price(float value) { price = value; }

private:
    static const bool registered;
    std::string productId;
    std::string storeItemId;
    float price = 0.0f;
};

}  // namespace game
