/*
 * Registers the fields of a feature and builds its localised texts and its duration. Both draw on
 * the same hours and minutes, but a text shows one unit while GetDuration adds the two together.
 */
#include "gamedata/FeatureDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "store/UiHelpers.h"

namespace game {

namespace {

// Replaces every occurrence of `pattern` (not empty) in `text`.
std::string ReplaceAll(std::string text, std::string_view pattern, const std::string& replacement) {
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not expanded again.
    for (std::size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + replacement.size()))
        text.replace(at, pattern.size(), replacement);
    return text;
}

}  // namespace

const bool FeatureDefinition::registered = [] {
    using C = FeatureDefinition;
    using Category1 = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<C, engine::ScriptableObject>("FeatureDefinition")
        .Field("key", &C::key).With<Category1>()
        .Field("kind", &C::kind).With<Category1>()
        .Field("label", &C::label).With<Category1>()
        .Field("titleKey", &C::titleKey).With<Category1>()
        .Field("textKey", &C::textKey).With<Category1>()
        .Field("durationHours", &C::durationHours).With<Category1>()
        .Field("durationMinutes", &C::durationMinutes).With<Category1>()
        .Field("countValue", &C::countValue).With<Category1>()
        .Field("fractionValue", &C::fractionValue).With<Category1>()
        .Field("useLimit", &C::useLimit).With<Category1>()
        .Field("currencyId", &C::currencyId).With<Category1>()
        .Field("reportValue", &C::reportValue).With<Category1>();
    return true;
}();

std::string FeatureDefinition::FormatText(const std::string& localisationKey) const {
    if (localisationKey.empty()) return {};
    std::string text = UiHelpers::Localize(localisationKey);
    // Hours win over minutes: 1 hour and 30 minutes puts only the 1 and the hours unit in the
    // text.
    if (durationHours > 0)
        return ReplaceAll(std::move(text), kDurationPlaceholder,
                          std::to_string(durationHours) + " " + UiHelpers::Localize(kHoursUnitKey));
    if (durationMinutes > 0)
        return ReplaceAll(std::move(text), kDurationPlaceholder,
                          std::to_string(durationMinutes) + " " + UiHelpers::Localize(kMinutesUnitKey));
    return text;
}

// Widening to 64 bits comes before the multiplication, since 596524 hours in seconds already
// exceed 32 bits. 1 hour and 30 minutes give 3600 + 1800 = 5400 seconds.
TimeSpan FeatureDefinition::GetDuration() const {
    return TimeSpan::FromSeconds(static_cast<std::int64_t>(durationHours) * 3600 +
                                 static_cast<std::int64_t>(durationMinutes) * 60);
}

}  // namespace game
