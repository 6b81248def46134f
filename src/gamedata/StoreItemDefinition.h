#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ScriptableObject.h"

namespace game {

class StoreSaleDefinition;

// One thing the player can buy or be given, keyed by its store item id.
class StoreItemDefinition : public engine::ScriptableObject {
public:
    static constexpr std::int32_t kKindWeapon = 1;
    static constexpr std::int32_t kKindWalletItem = 3;

    [[nodiscard]] const std::string& get_Id() const { return id; }
    void set_Id(std::string value) { id = std::move(value); }
    [[nodiscard]] std::int32_t get_Kind() const { return kind; }
    void set_Kind(std::int32_t value) { kind = value; }

    // sales
    // Every sale that names this item; empty until one is added.
    [[nodiscard]] const std::vector<std::shared_ptr<StoreSaleDefinition>>& get_SaleCandidates() const {
        return saleCandidates;
    }
    // Adds the sale unless it is null or already a candidate.
    void AddSaleCandidate(std::shared_ptr<StoreSaleDefinition> sale);
    // The candidates created by a sale offer, in candidate order; rebuilt on each call.
    [[nodiscard]] std::vector<StoreSaleDefinition*> get_OfferList() const;

private:
    static const bool registered;
    std::string id;
    std::int32_t kind = 0;
    std::vector<std::shared_ptr<StoreSaleDefinition>> saleCandidates;
};

}  // namespace game
