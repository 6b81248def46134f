/*
 * Binds counts, countdowns and currency amounts to text labels. The two data classes receive their
 * value boxed in std::any through ApplyItem, check its type and write the label; the countdown
 * element then calls Refresh each frame to keep its text moving. LocalizedLabelPair is set
 * directly by its callers instead. Labels are optional throughout, and a missing one is skipped.
 */
#include "store/CountLabels.h"

#include "core/CompositeFormat.h"
#include "core/CountdownText.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "screens/CurrencyDisplay.h"
#include "services/TextLocale.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace game {

// The flag exists for its initializer, which registers the type during static initialization. The
// field needs an accessor function because text lives in the element's data object, not in the
// element itself.
const bool CountdownTextElement::registered = [] {
    using E = CountdownTextElement;
    engine::TypeRegistry::Register<E, VromiElementBase>("CountdownTextElement")
        .Field("text", +[](E& element) -> engine::Ref<VromiText>& { return element.data.text; });
    return true;
}();

const bool CountTextElement::registered = [] {
    using E = CountTextElement;
    engine::TypeRegistry::Register<E, VromiElementBase>("CountTextElement")
        .Field("text", +[](E& element) -> engine::Ref<VromiText>& { return element.data.text; });
    return true;
}();

const bool LocalizedLabelPair::registered = [] {
    engine::TypeRegistry::Register<LocalizedLabelPair, engine::MonoBehaviour>("LocalizedLabelPair")
        .Field("firstLabel", &LocalizedLabelPair::firstLabel)
        .Field("secondLabel", &LocalizedLabelPair::secondLabel)
        .Field("currencyElement", &LocalizedLabelPair::currencyElement);
    return true;
}();

void CountTextData::ApplyItem(const std::any& data) {
    // The type must match exactly: a boxed 64-bit or unsigned number is ignored, and the earlier
    // count and text stay.
    if (data.type() != typeid(std::int32_t)) return;
    VromiListItemData::ApplyItem(data);
    count = std::any_cast<std::int32_t>(data);
    // The count is stored before this check, so get_Count is right even without a label.
    if (text == nullptr) return;
    const FormatArg args[] = {FormatArg(count)};
    text->set_Text(CompositeFormat::Format(TextLocale::GetText(UiStringTable, CountTextFormatKey), args));
}

void CountdownTextData::ApplyItem(const std::any& data) {
    VromiListItemData::ApplyItem(data);
    if (data.type() == typeid(std::shared_ptr<CountdownText>))
        countdown = std::any_cast<const std::shared_ptr<CountdownText>&>(data);
    // This also runs when the value was of another type, redrawing the held countdown. A stopped
    // countdown gets its text here too, which Refresh would not do.
    if (countdown != nullptr && text != nullptr) text->set_Text(FormatCountdown(countdown.get()));
}

void CountdownTextData::Refresh() {
    if (countdown == nullptr || !countdown->get_Running() || text == nullptr) return;
    text->set_Text(FormatCountdown(countdown.get()));
}

std::string CountdownTextData::FormatCountdown(CountdownText* countdown) {
    return countdown != nullptr ? countdown->get_Text() : std::string();
}

void LocalizedLabelPair::SetTexts(std::int32_t first, std::int32_t second, const std::string& currencyId) {
    RestoreOpacity();
    if (firstLabel != nullptr) firstLabel->set_Text(TextLocale::FormatInt(first));
    if (secondLabel != nullptr) secondLabel->set_Text(TextLocale::FormatInt(second));
    SetCurrency(currencyId);
}

// Takes finished strings and leaves the currency display as it was, unlike SetTexts.
void LocalizedLabelPair::SetRawTexts(const std::string& first, const std::string& second) {
    RestoreOpacity();
    if (firstLabel != nullptr) firstLabel->set_Text(first);
    if (secondLabel != nullptr) secondLabel->set_Text(second);
}

void LocalizedLabelPair::SetCurrency(const std::string& currencyId) {
    if (currencyElement == nullptr) return;
    if (currencyId.empty()) {
        currencyElement->get_gameObject()->SetActive(false);
        return;
    }
    CurrencyDisplayData& data = currencyElement->get_Data();
    data.CurrencyId = currencyId;
    data.ApplyItem(DisplayAmount{});
}

// Both text setters call this first, so new texts are not left on widgets that were faded out
// earlier.
void LocalizedLabelPair::RestoreOpacity() {
    for (VromiWidget* widget : get_gameObject()->GetComponentsInChildren<VromiWidget>(true))
        widget->set_Color(UiHelpers::WithAlpha(widget->get_Color(), 1.0f));
}

}  // namespace game
