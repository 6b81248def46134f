/*
 * Writes a store item's count to up to three texts as base part, bonus part and whole. SetItem
 * does the split and uses CountText for the whole, so the three share one number format.
 */
#include "screens/BonusLabel.h"

#include "core/CompositeFormat.h"
#include "core/FormatArg.h"
#include "engine/TypeRegistry.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"

namespace game {

const bool BonusLabel::registered = [] {
    engine::TypeRegistry::Register<BonusLabel, engine::MonoBehaviour>("BonusLabel")
        .Field("baseText", &BonusLabel::baseText)
        .Field("bonusText", &BonusLabel::bonusText)
        .Field("countText", &BonusLabel::countText);
    return true;
}();

namespace {

std::string Amount(std::int64_t value) { return FormatArg(value).ToText(UiHelpers::kAmountFormat); }

}  // namespace

// The currency is appended only when asked for and when the item resolves to a definition;
// otherwise the bare amount is returned.
std::string BonusLabel::CountText(StoreItemDefinition& item, bool appendCurrency) {
    std::string text = Amount(item.get_Count());
    if (appendCurrency) {
        if (const ItemDefinition* currency = item.GetItem()) {
            const FormatArg args[] = {FormatArg(text), FormatArg(currency->GetId())};
            text = CompositeFormat::Format(CountWithCurrencyFormat, args);
        }
    }
    return text;
}

void BonusLabel::SetItem(StoreItemDefinition* item) {
    if (item == nullptr) return;
    // The count already includes the bonus. A count of 1200 with a bonus of 200 shows 1000 as
    // base, 200 as bonus and 1200 as the whole.
    const std::int64_t bonus = item->get_BonusCount();
    if (baseText != nullptr)
        baseText->set_Text(UiHelpers::Localize(BasePrefixText) + Amount(item->get_Count() - bonus));
    if (bonusText != nullptr) bonusText->set_Text(UiHelpers::Localize(BonusPrefixText) + Amount(bonus));
    if (countText != nullptr) countText->set_Text(CountText(*item, item->get_Kind() == StoreItemDefinition::kKindWalletItem));
}

}  // namespace game
