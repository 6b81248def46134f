#pragma once

#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "screens/tutorial/IUiCondition.h"

namespace game {

class CarrouselScreen;
class ProductDataListItem;
class ItemAmount;
class WeaponDefinition;
class WeaponPurchaseScreen;

// Conditions about what the store screens offer the player.

// Some cost of the list is in the currency with a count above 0.
[[nodiscard]] bool HasPositiveCostIn(const std::vector<ItemAmount>& costs, const std::string& currencyId);

// The carousel's currency buttons buy an option newly chosen since the last
// evaluation that costs some of the currency; the same option answers false
// on every later evaluation.
class CarouselPriceCurrencyCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    engine::Ref<CarrouselScreen> carouselScreen;
    std::string currencyId;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
    // Compared by address only; never read through.
    const WeaponDefinition* lastOption = nullptr;
};

// The purchase screen shows a gun newly chosen since the last evaluation that
// the player does not own and whose price is partly in the currency; the same
// gun answers false on every later evaluation.
class UnownedWeaponPriceCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    engine::Ref<WeaponPurchaseScreen> purchaseScreen;
    std::string currencyId;
    std::string lastWeaponId;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// A store tile shows an item whose count is the value (a tile with no item is
// never met). The tile's record is the store item it shows, and the count is
// the one number of that record the tile displays.
class ListItemValueCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    engine::Ref<ProductDataListItem> item;
    int value = 0;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

}  // namespace game
