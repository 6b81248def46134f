/*
 * Fills up to three texts from one store item. Base and bonus each put a number into a localized
 * format, while the total uses a fixed format and the granted item's id. The labels do not follow
 * the item, so a changed amount needs another SetItem call.
 */
#include "store/StoreItemAmountLabels.h"

#include <string>

#include "core/CompositeFormat.h"
#include "core/FormatArg.h"
#include "engine/TypeRegistry.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"

namespace game {

const bool StoreItemAmountLabels::registered = [] {
    engine::TypeRegistry::Register<StoreItemAmountLabels, engine::MonoBehaviour>("StoreItemAmountLabels")
        .Field("baseText", &StoreItemAmountLabels::baseText)
        .Field("bonusText", &StoreItemAmountLabels::bonusText)
        .Field("totalText", &StoreItemAmountLabels::totalText);
    return true;
}();

const bool StoreAmountElement::registered = [] {
    engine::TypeRegistry::Register<StoreAmountElement, VromiElementBase>("StoreAmountElement");
    return true;
}();

namespace {

// The localized string is itself the composite format, so the translation decides where the number
// stands.
std::string Filled(const std::string& format, std::int32_t value) {
    const FormatArg args[] = {FormatArg(value)};
    return CompositeFormat::Format(format, args);
}

}  // namespace

void StoreItemAmountLabels::SetItem(StoreItemDefinition* item) {
    if (item == nullptr) return;
    // The item's count already includes its bonus, so the bonus is taken off for the base. A count
    // of 120 with a bonus of 20 shows 100, 20 and 120.
    if (VromiText* text = baseText.get())
        text->set_Text(Filled(UiHelpers::Localize(kBaseKey), item->get_Count() - item->get_BonusCount()));
    if (VromiText* text = bonusText.get()) text->set_Text(Filled(UiHelpers::Localize(kBonusKey), item->get_BonusCount()));
    if (VromiText* text = totalText.get()) {
        std::string total = std::to_string(item->get_Count());
        // Without a granted item the plain number stays. With a count of 120 and the id "gems",
        // the format gives "120 gems".
        if (const ItemDefinition* granted = item->GetItem()) {
            const FormatArg args[] = {FormatArg(total), FormatArg(granted->get_Id())};
            total = CompositeFormat::Format(kTotalFormat, args);
        }
        text->set_Text(std::move(total));
    }
}

}  // namespace game
