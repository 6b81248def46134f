#pragma once

#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class StoreItemDefinition;
class VromiText;

// The count of a store item split into its base and bonus parts, each behind a
// localised prefix, beside the whole count. Every text is optional.
class BonusLabel : public engine::MonoBehaviour {
public:
    static constexpr const char* BasePrefixText = "store_bonus_base";
    static constexpr const char* BonusPrefixText = "store_bonus_extra";
    // Count text, currency id.
    static constexpr const char* CountWithCurrencyFormat = "{0} {1}";

    engine::Ref<VromiText> baseText;
    engine::Ref<VromiText> bonusText;
    engine::Ref<VromiText> countText;

    // Null leaves the texts as they are.
    void SetItem(StoreItemDefinition* item);

    // The count as an amount; wallet items get their currency id appended.
    [[nodiscard]] static std::string CountText(StoreItemDefinition& item, bool appendCurrency);

private:
    static const bool registered;
};

}  // namespace game
