#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/VromiElement.h"

namespace game {

class CountdownText;
class CurrencyBasic;
class VromiText;

// Shows a bound 32-bit count inside the interface table's count format.
class CountTextData : public VromiListItemData {
public:
    static constexpr const char* UiStringTable = "UI";
    static constexpr const char* CountTextFormatKey = "count_format";

    engine::Ref<VromiText> text;

    // Only a boxed 32-bit integer is taken; anything else changes nothing.
    void ApplyItem(const std::any& data) override;
    [[nodiscard]] std::int32_t get_Count() const { return count; }

private:
    std::int32_t count = 0;
};

// Carries a count label (a sale badge's discount, ...) for scene data.
class CountTextElement : public VromiElement<CountTextData> {
public:
    [[nodiscard]] CountTextData& get_Data() { return data; }

private:
    static const bool registered;
};

// Shows the text of a running countdown, bound as a shared CountdownText.
class CountdownTextData : public VromiListItemData {
public:
    engine::Ref<VromiText> text;

    // A countdown replaces the one held; any other value keeps it.
    void ApplyItem(const std::any& data) override;
    // The text again while the countdown runs; a stopped one keeps its text.
    void Refresh();
    // The countdown's current text (its clock advances); empty for null.
    [[nodiscard]] static std::string FormatCountdown(CountdownText* countdown);
    [[nodiscard]] const std::shared_ptr<CountdownText>& get_Countdown() const { return countdown; }

private:
    std::shared_ptr<CountdownText> countdown;
};

// Keeps its countdown's text current, every frame.
class CountdownTextElement : public VromiElement<CountdownTextData> {
public:
    void Update() override { data.Refresh(); }
    [[nodiscard]] CountdownTextData& get_Data() { return data; }

private:
    static const bool registered;
};

// Two amounts as numbers and a currency display pointed at their currency.
class LocalizedLabelPair : public engine::MonoBehaviour {
public:
    engine::Ref<VromiText> firstLabel;
    engine::Ref<VromiText> secondLabel;
    engine::Ref<CurrencyBasic> currencyElement;

    void SetTexts(std::int32_t first, std::int32_t second, const std::string& currencyId);
    void SetRawTexts(const std::string& first, const std::string& second);
    // An empty id hides the currency display.
    void SetCurrency(const std::string& currencyId);
    // Every widget here and below, inactive ones included, back at alpha 1.
    void RestoreOpacity();

private:
    static const bool registered;
};

}  // namespace game
