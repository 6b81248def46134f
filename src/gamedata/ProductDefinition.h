#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "engine/ScriptableObject.h"

namespace game {

class StoreItemDefinition;
class VromiFont;
struct StoreProduct;

// One product of the platform's in-app store: the store item it grants, an
// authored price, and the price and currency the platform reports (empty until
// the store controller applies the platform's product list). Main thread only.
class ProductDefinition : public engine::ScriptableObject {
public:
    // content strings
    static constexpr const char* kFallbackTitle = "Store item";
    // Removed from the product id to make the grant's detail text.
    static constexpr const char* kProductIdPrefix = "com.marksman.";
    // The wallet reason of a grant made through a purchase.
    static constexpr const char* kGrantReason = "0";
    // The main text table's entry shown for a price while the platform store is not running.
    static constexpr const char* kStoreUnavailableKey = "store.unavailable";

    // stored fields
    [[nodiscard]] const std::string& get_ProductId() const { return productId; }
    void set_ProductId(std::string value) { productId = std::move(value); }
    [[nodiscard]] const std::string& get_SecondText() const { return secondText; }
    void set_SecondText(std::string value) { secondText = std::move(value); }
    [[nodiscard]] const std::string& get_StoreItemId() const { return storeItemId; }
    void set_StoreItemId(std::string value) { storeItemId = std::move(value); }
    [[nodiscard]] float get_Price() const { return price; }
    void set_Price(float value) { price = value; }

    // platform data
    [[nodiscard]] const std::optional<double>& get_StorePrice() const { return storePrice; }
    [[nodiscard]] const std::string& get_CurrencyCode() const { return currencyCode; }
    // The platform's price and currency for this product.
    void SetStorePrice(double value, std::string currency);
    // The platform store's record of this product: its price and currency, and
    // its texts for the linked store item (when there is one).
    void ApplyPlatformProduct(const StoreProduct& product);

    // price and title
    // The platform's price when reported, else the authored price.
    [[nodiscard]] float GetPrice() const;
    [[nodiscard]] double GetPriceDecimal() const;
    // The store-unavailable text while the store controller is not running; else
    // the currency code followed by the price in the current culture's number
    // form, kept to the characters the label's font can show (all without a font).
    [[nodiscard]] std::string GetPriceText(const VromiFont* font = nullptr) const;
    // The store item's title, or the fallback title without one or for an empty title.
    [[nodiscard]] std::string GetTitle() const;
    // The ordering of a's authored price against b's: -1, 0 or 1.
    [[nodiscard]] static std::int32_t ComparePrice(const ProductDefinition& a, const ProductDefinition& b);

    // the store item
    [[nodiscard]] StoreItemDefinition* get_StoreItem() const { return storeItem.get(); }
    // Looks the store item id up when the database exists; true when nothing was found.
    bool ResolveStoreItem();
    // Grants the store item (nothing without one), its detail the product id
    // without the product-id prefix.
    void GrantStoreItem() const;
    // A copy whose store item is a copy of this one's (owned by the copy).
    [[nodiscard]] std::shared_ptr<ProductDefinition> Clone() const;

private:
    static const bool registered;

    std::string productId;
    std::string secondText;
    std::string storeItemId;
    float price = 0.0f;
    engine::Ref<StoreItemDefinition> storeItem;      // run time
    std::shared_ptr<StoreItemDefinition> ownedItem;  // a clone's own store item
    std::optional<double> storePrice;                // run time
    std::string currencyCode;                        // run time
};

}  // namespace game
