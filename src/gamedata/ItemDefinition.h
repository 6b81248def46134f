#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Color.h"

#include "gamedata/NamedDefinition.h"

namespace game {

// A wallet item: a currency or a countable good that wallets balance and prices
// and rewards name by id. The one definition with a value ordering: items order
// by their authored sort order only, so two distinct items with one sort order
// compare equal (and hash alike).
class ItemDefinition : public NamedDefinition {
public:
    // ordering
    // 0 for the same object, 1 when the other is null, else by sort order.
    [[nodiscard]] int CompareTo(const ItemDefinition* other) const;
    // The object form: throws ArgumentException when the object is not an item.
    [[nodiscard]] int CompareTo(const engine::Object* other) const;
    [[nodiscard]] bool Equals(const ItemDefinition* other) const { return other != nullptr && CompareTo(other) == 0; }
    // The object form: false unless the object is an item.
    [[nodiscard]] bool Equals(const engine::Object* other) const;
    // Hash of the sort order, the one value the equality reads.
    [[nodiscard]] std::int32_t GetHashCode() const;
    // 1 when either is null; else a's CompareTo b.
    [[nodiscard]] static int Compare(const ItemDefinition* a, const ItemDefinition* b);
    // Same object (both null included) or Equals; false when exactly one is null.
    [[nodiscard]] static bool op_Equality(const ItemDefinition* a, const ItemDefinition* b);
    [[nodiscard]] static bool op_Inequality(const ItemDefinition* a, const ItemDefinition* b) { return !op_Equality(a, b); }
    [[nodiscard]] static bool op_LessThan(const ItemDefinition* a, const ItemDefinition* b);
    [[nodiscard]] static bool op_GreaterThan(const ItemDefinition* a, const ItemDefinition* b);

    // fields
    [[nodiscard]] const std::string& get_Text1() const { return text1; }
    [[nodiscard]] const std::string& get_Text2() const { return text2; }
    // The content paths of the item's icon prefab and of its alternative icon
    // (either may be empty): the item's first and second texts.
    [[nodiscard]] const std::string& get_IconPath() const { return text1; }
    [[nodiscard]] const std::string& get_AltIconPath() const { return text2; }
    [[nodiscard]] const std::string& get_ShortTextKey() const { return shortTextKey; }
    // The text key that store items granting this item take as their own.
    [[nodiscard]] const std::string& get_ItemTextKey() const { return itemTextKey; }
    [[nodiscard]] std::int32_t get_SortOrder() const { return sortOrder; }
    void set_SortOrder(std::int32_t value) { sortOrder = value; }
    [[nodiscard]] std::int32_t get_ProfileValue() const { return profileValue; }
    [[nodiscard]] bool get_AlternateText() const { return alternateText; }
    void set_AlternateText(bool value) { alternateText = value; }
    // The alternate text switch also hides the delivery-time marker of prices in this item.
    [[nodiscard]] bool get_HidesDeliveryTime() const { return alternateText; }
    [[nodiscard]] bool get_TrackedCurrency() const { return trackedCurrency; }
    // Spending this currency on a module upgrade asks the player first.
    [[nodiscard]] bool get_ConfirmSpend() const { return confirmSpend; }
    [[nodiscard]] const std::string& get_FirstColourId() const { return firstColourId; }
    [[nodiscard]] const std::string& get_SecondColourId() const { return secondColourId; }
    void set_FirstColourId(std::string value) { firstColourId = std::move(value); }
    void set_SecondColourId(std::string value) { secondColourId = std::move(value); }
    [[nodiscard]] float get_PartialRewardFraction() const { return partialRewardFraction; }
    [[nodiscard]] bool get_DisplaySwitch() const { return displaySwitch; }
    // Paying with this item needs no confirmation popup, even for a gun delivered over time.
    [[nodiscard]] bool get_SkipsConfirmation() const { return skipsConfirmation; }

    // colours
    // The colour of the ColourDefinition named by the first (second) colour id.
    // Cached once found; an unset result is looked up again on the next call.
    [[nodiscard]] std::optional<engine::Color> GetFirstColour();
    [[nodiscard]] std::optional<engine::Color> GetSecondColour();

    // "Item <id> (order <sort order>, short key '<short key>', text key '<text key>')".
    [[nodiscard]] std::string ToString() const override;

private:
    static const bool registered;
    [[nodiscard]] static std::optional<engine::Color> ResolveColour(std::optional<engine::Color>& cache,
                                                                    const std::string& colourId);
    std::optional<engine::Color> firstColourCache;
    std::optional<engine::Color> secondColourCache;
    std::string text1;
    std::string text2;
    std::string shortTextKey;
    std::string itemTextKey;
    std::int32_t sortOrder = 0;
    std::int32_t profileValue = 0;
    bool alternateText = false;
    bool trackedCurrency = false;
    bool confirmSpend = false;
    std::string firstColourId;
    std::string secondColourId;
    float partialRewardFraction = 0.0f;
    bool displaySwitch = false;
    bool skipsConfirmation = false;
};

}  // namespace game
