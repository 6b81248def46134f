#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/ScriptableObject.h"
#include "storage/TimeSpan.h"

namespace game {

// An optional game feature (an offer, a reward or a timed service) that the
// feature gate switches per kind and menus present with texts and a duration.
// Keyed by its key.
class FeatureDefinition : public engine::ScriptableObject {
public:
    // Stands for the feature's duration in its title and body texts.
    static constexpr const char* kDurationPlaceholder = "{duration}";
    // Localisation keys of the duration units put after the number.
    static constexpr const char* kHoursUnitKey = "ui.duration.hours";
    static constexpr const char* kMinutesUnitKey = "ui.duration.minutes";
    static constexpr std::int32_t kNoUseLimit = std::numeric_limits<std::int32_t>::max();

    // fields
    [[nodiscard]] const std::string& get_Key() const { return key; }
    void set_Key(std::string value) { key = std::move(value); }
    [[nodiscard]] std::int32_t get_Kind() const { return kind; }
    void set_Kind(std::int32_t value) { kind = value; }
    [[nodiscard]] const std::string& get_Label() const { return label; }
    [[nodiscard]] const std::string& get_TitleKey() const { return titleKey; }
    [[nodiscard]] const std::string& get_TextKey() const { return textKey; }
    [[nodiscard]] std::int32_t get_DurationHours() const { return durationHours; }
    [[nodiscard]] std::int32_t get_DurationMinutes() const { return durationMinutes; }
    [[nodiscard]] float get_CountValue() const { return countValue; }
    [[nodiscard]] float get_FractionValue() const { return fractionValue; }
    [[nodiscard]] std::int32_t get_UseLimit() const { return useLimit; }
    // The number analytics reports with the feature's events.
    [[nodiscard]] std::int32_t get_ReportValue() const { return reportValue; }
    void set_ReportValue(std::int32_t value) { reportValue = value; }
    // The currency the feature earns; empty for none.
    [[nodiscard]] const std::string& get_CurrencyId() const { return currencyId; }
    void set_CurrencyId(std::string value) { currencyId = std::move(value); }

    // texts
    [[nodiscard]] std::string GetTitle() const { return FormatText(titleKey); }
    [[nodiscard]] std::string GetText() const { return FormatText(textKey); }
    // Empty for an empty key; else the key's localised text with the duration
    // placeholder replaced by the hours and the hours unit when there are hours,
    // else by the minutes and the minutes unit when there are minutes, else left
    // as it is.
    [[nodiscard]] std::string FormatText(const std::string& localisationKey) const;

    // DurationHours hours and DurationMinutes minutes.
    [[nodiscard]] TimeSpan GetDuration() const;

private:
    static const bool registered;
    std::string key;
    std::int32_t kind = 0;
    std::string label;
    std::string titleKey;
    std::string textKey;
    std::int32_t durationHours = 0;
    std::int32_t durationMinutes = 0;
    float countValue = 0;
    float fractionValue = 0;
    std::string currencyId;
    std::int32_t useLimit = kNoUseLimit;
    std::int32_t reportValue = 0;
};

}  // namespace game
