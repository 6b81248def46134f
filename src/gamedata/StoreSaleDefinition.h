#pragma once

#include <optional>
#include <string>

#include "engine/ScriptableObject.h"

namespace game {

class SaleOfferDefinition;

// One time-limited sale of one store item. Sales are ordered by the store item
// they belong to, then a sale created by an offer first, then the one with
// less time left; equal sales compare 0.
class StoreSaleDefinition : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_Key() const { return key; }
    void set_Key(std::string value) { key = std::move(value); }
    [[nodiscard]] const std::string& get_StoreItemId() const { return storeItemId; }
    void set_StoreItemId(std::string value) { storeItemId = std::move(value); }
    // The offer that created the sale; null for sales of the sales table.
    [[nodiscard]] SaleOfferDefinition* get_Offer() const { return offer; }
    void set_Offer(SaleOfferDefinition* value) { offer = value; }
    [[nodiscard]] const std::optional<float>& get_RemainingSeconds() const { return remainingSeconds; }
    void set_RemainingSeconds(std::optional<float> value) { remainingSeconds = value; }

    // ordering and equality
    // Negative puts this sale first; 1 for a null other.
    [[nodiscard]] int CompareTo(const StoreSaleDefinition* other) const;
    [[nodiscard]] bool Equals(const StoreSaleDefinition* other) const { return other != nullptr && CompareTo(other) == 0; }
    // Same object true, exactly one null false, else Equals.
    [[nodiscard]] static bool op_Equality(const StoreSaleDefinition* a, const StoreSaleDefinition* b);
    // 1 when either is null, else a's CompareTo(b).
    [[nodiscard]] static int Compare(const StoreSaleDefinition* a, const StoreSaleDefinition* b);

private:
    static const bool registered;
    std::string key;
    std::string storeItemId;
    SaleOfferDefinition* offer = nullptr;
    std::optional<float> remainingSeconds;
};

}  // namespace game
