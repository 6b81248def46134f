/*
 * Turns a weapon id or comparison data into the texts, colours, markers and pips of a statistics
 * panel, and places option markers along a rating bar. SetData stores the request and Refresh does
 * the work: it builds a stock, a fully upgraded, a current and possibly a preview weapon, then
 * fills the rows one after another from those four. A row first gets its original colours back,
 * then its text, then the change tint and marker, and last the tint for statistics that parts
 * cannot change. That order matters because the saved colours in the display outlive a refresh,
 * and a tint left from the previous weapon would otherwise stay. The marker bar works separately
 * from the panel and reuses its template object as the first marker.
 */
#include "store/GunStats.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/AnyPointer.h"
#include "core/CompositeFormat.h"
#include "core/MathUtil.h"
#include "core/PooledListView.h"
#include "core/ResourceUtils.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector3.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponModuleSlot.h"
#include "gamedata/WeaponRecord.h"
#include "profile/PlayerProfile.h"
#include "store/UiHelpers.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"
#include "weapons/GameHelpers.h"

namespace game {

namespace {

// Patterns can come from the string table, so a malformed one is logged and shown raw instead of
// letting the exception end the refresh halfway through the rows.
std::string Format(const std::string& pattern, std::initializer_list<FormatArg> args) {
    try {
        // The span points into the initializer list's temporary array, which lives until the end
        // of the caller's full expression; the arguments must not be kept beyond this call.
        return CompositeFormat::Format(pattern, std::span<const FormatArg>(args.begin(), args.size()));
    } catch (const engine::FormatException&) {
        engine::Debug::LogError("GunStatsDisplay: bad format '" + pattern + "'");
        return pattern;
    }
}

// x * 1000 in single precision, rounded to the nearest, halves to even.
float Thousandths(float x) {
    // nearbyint follows the current floating-point rounding mode, which by default sends halves to
    // the even neighbour: a product of 12.5 becomes 12 and 13.5 becomes 14, where std::round would
    // give 13 and 14.
    return std::nearbyint(x * 1000.0f);
}

// The null test lives here so that a row can run with one of its texts unassigned, as rows 1 and 2
// do when just the maximum text is set.
void ShowText(VromiText* text, const std::string& value) {
    if (text != nullptr) text->set_Text(value);
}

std::string NumberText(std::int32_t value) { return Format(GunStatsDisplay::kPlainFormat, {value}); }

PlayerProfile* Profile() { return PlayerProfile::get_Instance(); }

}  // namespace

// The widgets of one row and its saved colours.
struct GunStatsDisplay::Row {
    VromiWidget* label;
    VromiText* text;
    engine::GameObject* marker;
    engine::GameObject* object;
    // A reference into the display's saved array, not a copy: colours recorded while tinting this
    // row must still be there at the next refresh.
    SavedColors& colours;
};

// The lambda runs during static initialisation, and its result exists just to give that call a
// place to happen. The quoted names are the keys the fields are registered under, so renaming a
// member in C++ does not require changing its string, while changing the string changes the
// registered name.
const bool GunStats::registered = [] {
    engine::TypeRegistry::Register<GunStatsDisplay>("GunStatsDisplay")
        .Field("TintFixedStats", &GunStatsDisplay::TintFixedStats)
        .Field("CompareWithoutSlot", &GunStatsDisplay::CompareWithoutSlot)
        .Field("NameTexts", &GunStatsDisplay::NameTexts)
        .Field("ReplaceInName", &GunStatsDisplay::ReplaceInName)
        .Field("Stat60Label", &GunStatsDisplay::Stat60Label)
        .Field("Stat60Text", &GunStatsDisplay::Stat60Text)
        .Field("Stat60MaxText", &GunStatsDisplay::Stat60MaxText)
        .Field("Stat60Marker", &GunStatsDisplay::Stat60Marker)
        .Field("Stat60Meter", &GunStatsDisplay::Stat60Meter)
        .Field("Stat60PreviewMeter", &GunStatsDisplay::Stat60PreviewMeter)
        .Field("StatD4Label", &GunStatsDisplay::StatD4Label)
        .Field("StatD4Text", &GunStatsDisplay::StatD4Text)
        .Field("StatD4Marker", &GunStatsDisplay::StatD4Marker)
        .Field("RatingLabel", &GunStatsDisplay::RatingLabel)
        .Field("RatingText", &GunStatsDisplay::RatingText)
        .Field("RatingMarker", &GunStatsDisplay::RatingMarker)
        .Field("RatingPips", &GunStatsDisplay::RatingPips)
        .Field("StatD4MaxText", &GunStatsDisplay::StatD4MaxText)
        .Field("StatE8Label", &GunStatsDisplay::StatE8Label)
        .Field("StatE8Text", &GunStatsDisplay::StatE8Text)
        .Field("StatE8Marker", &GunStatsDisplay::StatE8Marker)
        .Field("StatE8Pips", &GunStatsDisplay::StatE8Pips)
        .Field("Stat68Label", &GunStatsDisplay::Stat68Label)
        .Field("Stat68Text", &GunStatsDisplay::Stat68Text)
        .Field("Stat68Marker", &GunStatsDisplay::Stat68Marker)
        .Field("Stat68Pips", &GunStatsDisplay::Stat68Pips)
        .Field("StatF4Label", &GunStatsDisplay::StatF4Label)
        .Field("StatF4Text", &GunStatsDisplay::StatF4Text)
        .Field("StatF4Marker", &GunStatsDisplay::StatF4Marker)
        .Field("StatF4Pips", &GunStatsDisplay::StatF4Pips)
        .Field("DurationLabel", &GunStatsDisplay::DurationLabel)
        .Field("DurationText", &GunStatsDisplay::DurationText)
        .Field("DurationMarker", &GunStatsDisplay::DurationMarker)
        .Field("BonusLabel", &GunStatsDisplay::BonusLabel)
        .Field("BonusText", &GunStatsDisplay::BonusText)
        .Field("BonusMarker", &GunStatsDisplay::BonusMarker)
        .Field("BonusPips", &GunStatsDisplay::BonusPips)
        .Field("Stat110Label", &GunStatsDisplay::Stat110Label)
        .Field("Stat110Text", &GunStatsDisplay::Stat110Text)
        .Field("Stat110Marker", &GunStatsDisplay::Stat110Marker)
        .Field("Stat110Pips", &GunStatsDisplay::Stat110Pips)
        .Field("TraitsText", &GunStatsDisplay::TraitsText)
        .Field("AppendRangeToName", &GunStatsDisplay::AppendRangeToName)
        .Field("BetterColor", &GunStatsDisplay::BetterColor)
        .Field("WorseColor", &GunStatsDisplay::WorseColor)
        .Field("FixedTintActive", &GunStatsDisplay::FixedTintActive)
        .Field("FixedTextColor", &GunStatsDisplay::FixedTextColor)
        .Field("FixedObjectColor", &GunStatsDisplay::FixedObjectColor)
        .Field("Stat60Object", &GunStatsDisplay::Stat60Object)
        .Field("StatD4Object", &GunStatsDisplay::StatD4Object)
        .Field("RatingObject", &GunStatsDisplay::RatingObject)
        .Field("StatE8Object", &GunStatsDisplay::StatE8Object)
        .Field("Stat68Object", &GunStatsDisplay::Stat68Object)
        .Field("StatF4Object", &GunStatsDisplay::StatF4Object)
        .Field("DurationObject", &GunStatsDisplay::DurationObject)
        .Field("BonusObject", &GunStatsDisplay::BonusObject)
        .Field("Stat110Object", &GunStatsDisplay::Stat110Object);
    // The display is reached through an accessor rather than a member pointer because data belongs
    // to the element's base class. The unary plus turns the captureless lambda into a plain
    // function pointer.
    engine::TypeRegistry::Register<GunStats, VromiElementBase>("GunStats")
        .Field("data", +[](GunStats& e) -> GunStatsDisplay& { return e.data; });
    engine::TypeRegistry::Register<GunStatsMarkerBar, engine::MonoBehaviour>("GunStatsMarkerBar")
        .Field("MarkerTemplate", &GunStatsMarkerBar::MarkerTemplate)
        .Field("Bar", &GunStatsMarkerBar::Bar)
        .Field("Markers", &GunStatsMarkerBar::Markers);
    return true;
}();

// ---- data

void GunStatsDisplay::SetData(const std::any& value) {
    // Cleared before the type tests, so a value of an unrecognised type leaves no data behind and
    // a later Refresh returns at once.
    Data.reset();
    // any_cast matches the exact stored type. An id stored as a character pointer is not a
    // std::string and falls through to the tests below.
    if (const auto* id = std::any_cast<std::string>(&value)) {
        Data = GunStatsData(*id, nullptr, 0);
    } else if (const auto* data = std::any_cast<GunStatsData>(&value)) {
        Data = *data;
    } else if (const GunStatsData* pointed = AnyPointer<GunStatsData>(value)) {
        // The pointed-to data is copied, so the caller's object may go away afterwards; the
        // preview definition inside is shared through its shared_ptr, not cloned.
        Data = *pointed;
    }
    if (Data) Refresh();
}

// ---- numbers

float GunStatsDisplay::PercentRound(float x) { return Thousandths(x) / 10.0f; }

// Formats with fixed decimals and then trims from the right. For example 12.50 has its dot at
// index 2, the scan starts at index 4, skips the 0 and stops at the 5, giving 12.5; 12.00 reaches
// the dot and gives 12. In percent mode 0.1234 becomes 12.3.
std::string GunStatsDisplay::FormatValue(bool percent, float x) {
    const std::string number =
        percent ? FormatArg(PercentRound(x)).ToText(kPercentNumberFormat) : FormatArg(x).ToText(kNumberFormat);
    std::string text = Format(kPlainFormat, {number});
    const std::size_t dot = text.find('.');
    // Without a decimal point there is nothing to trim, and scanning on would eat zeros that
    // belong to a whole number such as 100. This also covers an empty text, for which size() - 1
    // would wrap around.
    if (dot == std::string::npos) return text;
    // The loop has no condition of its own. It ends at the latest at the dot, which lies at or
    // before the starting index, so i cannot run below zero.
    for (std::size_t i = std::min(text.size() - 1, dot + 2);; --i) {
        if (text[i] >= '1' && text[i] <= '9') {
            text.resize(i + 1);
            break;
        }
        if (i == dot) {
            text.resize(dot);
            break;
        }
    }
    return text;
}

// Builds texts such as 12.3 (+0.9)% with the percent sign once, after the pair. The invert flag
// swaps the two change colours for statistics where a lower value is better; an unchanged value is
// returned without any colouring.
std::string GunStatsDisplay::FormatComparison(float value, float previewValue, bool percent, bool invert,
                                              const std::string& format) const {
    engine::Color colour = invert ? WorseColor : BetterColor;
    float delta = previewValue - value;
    // Both sides are rounded before subtracting so that the change agrees with the figures on
    // screen. For 0.1234 and 0.1316 the thousandths are 123 and 132, which gives +0.9 between 12.3
    // and 13.2; subtracting first would give 0.0082 and show +0.8.
    if (percent) delta = (Thousandths(previewValue) - Thousandths(value)) / 1000.0f;
    std::string deltaText;
    if (delta > 0.0f) {
        deltaText = kPlusSign + FormatValue(percent, delta);
    } else if (delta < 0.0f) {
        // No sign is added here because the formatted negative number already carries its minus.
        deltaText = FormatValue(percent, delta);
        colour = invert ? BetterColor : WorseColor;
    }
    const std::string valueText = FormatValue(percent, value);
    const std::string percentText = percent ? kPercentText : "";
    // An empty change text means the delta was zero, so the value goes into the format alone,
    // without brackets.
    if (deltaText.empty()) return Format(format, {valueText + percentText});
    const std::string shown = Format(format, {Format(kPairPattern, {valueText, deltaText})}) + percentText;
    return UiHelpers::ColorizeText(shown, engine::Color32(colour));
}

// ---- colours

void GunStatsDisplay::ApplyColor(VromiWidget* widget, std::optional<engine::Color>& saved, const engine::Color& colour) {
    if (widget == nullptr) return;
    // Saved on the first tint alone. A second tint before a restore would otherwise record the
    // first tint as the original colour, and the widget could not get its own colour back.
    if (!saved) saved = widget->get_Color();
    widget->set_Color(colour);
}

void GunStatsDisplay::ApplyColorToObject(engine::GameObject* object, std::optional<engine::Color>& saved,
                                         const engine::Color& colour) {
    if (object == nullptr) return;
    // The helper sets the new colour and hands back the earlier one in the same call, so the saved
    // slot is filled afterwards, and just when it is still empty.
    const std::optional<engine::Color> previous = UiHelpers::SetColorRecursive(object, colour);
    if (!saved) saved = previous;
}

// Puts back what was saved and leaves the saved values in place, so it can run at each refresh. A
// slot that was never filled means that part was never tinted, and it is left alone.
void GunStatsDisplay::RestoreColors(VromiWidget* label, VromiWidget* valueText, engine::GameObject* object,
                                    const SavedColors& colours) {
    if (label != nullptr && colours.SavedLabelColor) label->set_Color(*colours.SavedLabelColor);
    if (valueText != nullptr && colours.SavedTextColor) valueText->set_Color(*colours.SavedTextColor);
    if (object != nullptr && colours.SavedObjectColor) (void)UiHelpers::SetColorRecursive(object, *colours.SavedObjectColor);
}

void GunStatsDisplay::FixedTint(VromiText* valueText, engine::GameObject* object, SavedColors& colours,
                                bool unchangeable) {
    // Both switches must be on, and a missing value text also keeps the row's object untinted.
    if (!TintFixedStats || !FixedTintActive || valueText == nullptr || !unchangeable) return;
    ApplyColor(valueText, colours.SavedTextColor, FixedTextColor);
    ApplyColorToObject(object, colours.SavedObjectColor, FixedObjectColor);
}

// Tints the label and the row object but not the value text, whose change colour is already part
// of the string made by FormatComparison. The comparison is exact, so callers decide the precision
// by what they pass in.
void GunStatsDisplay::ShowChange(const Row& row, float value, float previewValue, bool higherIsBetter) {
    const bool changed = value != previewValue;
    if (changed) {
        const bool better = higherIsBetter ? previewValue > value : previewValue < value;
        ApplyColor(row.label, row.colours.SavedLabelColor, GetChangeColor(better));
        ApplyColorToObject(row.object, row.colours.SavedObjectColor, GetChangeColor(better));
    }
    // Set in both directions, so that a marker shown for an earlier comparison disappears when the
    // values are equal.
    ResourceUtils::SetActiveSafe(row.marker, changed);
}

// ---- pips

void GunStatsDisplay::ShowLevelPips(const WeaponDefinition& current, PooledListView* pips, int slot,
                                    const WeaponRecord& record, bool highlightNext) {
    if (pips == nullptr) return;
    // The base levels come before the slot's options in the pip row. With a base of 2, three
    // options and an installed level of 0, there are 5 pips: indices 0 to 2 are filled, 3 is the
    // next one and 4 is empty.
    const int base = record.GetDefaultModuleRangeMin(slot);
    const WeaponModuleSlot* options = record.GetModuleSlot(slot);
    const int count = (options != nullptr ? options->get_OptionCount() : 0) + base;
    pips->set_Count(count);
    const PlayerProfile* profile = Profile();
    // Without a profile the level is -1, which fills just the base pips and makes the first option
    // the next one.
    const int level = profile != nullptr ? profile->GetModuleLevel(slot, current.get_Id()) : -1;
    std::vector<std::string> keys;
    // The count is clamped because a negative one converted to size_t would ask for an enormous
    // reservation.
    keys.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        if (i <= level + base) {
            keys.emplace_back(kPipFilled);
        } else if (i == level + base + 1 && highlightNext) {
            keys.emplace_back(kPipNext);
        } else {
            keys.emplace_back(kPipEmpty);
        }
    }
    pips->SetItems(keys);
}

// ---- refresh

void GunStatsDisplay::Refresh() {
    // The early returns here and below come before any widget is touched, so missing data or an
    // unknown weapon leaves the panel as it was.
    if (!Data) return;
    const GameDatabase* database = GameDatabase::FindInstance();
    const WeaponRecord* record = database != nullptr ? database->GetWeapon(Data->WeaponId) : nullptr;
    const std::shared_ptr<WeaponDefinition> stock = record != nullptr ? record->CreateDefinition() : nullptr;
    if (stock == nullptr) return;
    // Stock and maximum mark the two ends of what parts can do. The rows use the maximum as a cap,
    // and treat a statistic as fixed when both ends agree.
    const std::shared_ptr<WeaponDefinition> maximum = GameHelpers::ApplyTopParts(stock.get());
    PlayerProfile* profile = Profile();
    const GameHelpers::InstalledModuleLookup installed = GameHelpers::FittedPartsOf(profile);
    const std::shared_ptr<WeaponDefinition> current = GameHelpers::CreateWeapon(Data->WeaponId, installed);
    if (current == nullptr) return;

    std::shared_ptr<WeaponDefinition> preview = Data->PreviewDefinition;
    // With no explicit preview, the comparison can be made against the same weapon minus one
    // slot's part. The parts go onto a clone because the stock weapon is still needed unmodified
    // by the rows further down.
    if (preview == nullptr && CompareWithoutSlot) {
        preview = stock->Clone();
        GameHelpers::ApplyOwnedParts(installed, preview.get(), Data->SkippedSlot);
    }
    const bool hasPreview = preview != nullptr;
    // Falls back to the current weapon, so p can be read without a null test; comparing with it
    // then yields no change.
    const WeaponDefinition& p = hasPreview ? *preview : *current;

    // name
    for (const engine::Ref<VromiText>& nameText : NameTexts) {
        if (nameText.get() == nullptr) continue;
        std::string name = current->GetDisplayName();
        // A weapon without a display name is shown by its id, which is where replacing underscores
        // is useful: long_gun becomes long gun.
        if (name.empty()) name = current->get_Id();
        if (AppendRangeToName) name = Format(kNamePattern, {name, current->get_RangeMin()});
        if (ReplaceInName) {
            const std::string from = kNameReplaced;
            // The search resumes one character after the match, which fits a one-character
            // replacement. A longer replacement that itself contained the searched text would be
            // replaced again.
            for (std::size_t at = name.find(from); at != std::string::npos; at = name.find(from, at + 1))
                name.replace(at, from.size(), kNameReplacement);
        }
        nameText->set_Text(name);
    }

    // Prepares a row before anything else may tint it. The number runs from 1 to 9 and maps to
    // indices 0 to 8 of the saved colours, so two rows must not share a number, or one would
    // restore the other's colours.
    const auto row = [this](int number, VromiWidget* label, VromiText* text, engine::GameObject* marker,
                            engine::GameObject* object) {
        SavedColors& colours = saved[static_cast<std::size_t>(number - 1)];
        RestoreColors(label, text, object, colours);
        return Row{label, text, marker, object, colours};
    };

    // 1: rank, at most the fully upgraded weapon's
    if (Stat60Text.get() != nullptr || Stat60MaxText.get() != nullptr) {
        const Row r = row(1, Stat60Label.get(), Stat60Text.get(), Stat60Marker.get(), Stat60Object.get());
        const std::int32_t top = maximum->get_Rating();
        // Capped so that the panel does not show a value above its own stated maximum; the change
        // is then measured from the capped figure.
        const std::int32_t value = std::min(current->get_Rating(), top);
        const std::int32_t previewValue = hasPreview ? p.get_Rating() : value;
        ShowText(r.text, FormatComparison(static_cast<float>(value), static_cast<float>(previewValue), false, false,
                                         kPlainFormat));
        ShowText(Stat60MaxText.get(), Format(kPlainFormat, {static_cast<float>(top)}));
        // Maps the stock rating to an empty meter and the top rating to a full one: with 10 and
        // 50, a rating of 30 fills half. A top of zero has no scale to map onto and shows a full
        // meter.
        const auto fill = [&](std::int32_t v) {
            return top == 0 ? 1.0f
                            : MathUtil::RemapClamped(static_cast<float>(v), static_cast<float>(stock->get_Rating()),
                                                     static_cast<float>(top), 0.0f, 1.0f);
        };
        if (VromiMeter* meter = Stat60Meter.get()) meter->set_Value(fill(value));
        if (VromiMeter* meter = Stat60PreviewMeter.get()) meter->set_Value(fill(previewValue));
        ShowChange(r, static_cast<float>(value), static_cast<float>(previewValue), true);
        // Comes after the change tint, so on a fixed statistic the fixed colour is the one that
        // stays on the row object.
        FixedTint(r.text, r.object, r.colours, stock->get_Rating() == top);
    }
    // 2: damage, at most the fully upgraded weapon's
    if (StatD4Text.get() != nullptr || StatD4MaxText.get() != nullptr) {
        const Row r = row(2, StatD4Label.get(), StatD4Text.get(), StatD4Marker.get(), StatD4Object.get());
        const float top = maximum->get_Damage();
        const float value = std::min(current->get_Damage(), top);
        const float previewValue = hasPreview ? p.get_Damage() : value;
        ShowText(r.text, FormatComparison(value, previewValue, false, false, kPlainFormat));
        ShowText(StatD4MaxText.get(), Format(kMaxFormat, {top}));
        ShowChange(r, value, previewValue, true);
        FixedTint(r.text, r.object, r.colours, stock->get_Damage() == top);
    }
    // 3: accuracy rating, compared as shown (in tenths of a percent)
    if (RatingText.get() != nullptr) {
        const Row r = row(3, RatingLabel.get(), RatingText.get(), RatingMarker.get(), RatingObject.get());
        const float value = GameHelpers::GetRequirementStat4Bar(current.get());
        const float previewValue = hasPreview ? GameHelpers::GetRequirementStat4Bar(&p) : value;
        ShowText(r.text, FormatComparison(value, previewValue, true, false, kPlainFormat));
        // Passes the rounded percentages, so 0.1231 against 0.1233, both shown as 12.3, raises no
        // marker and no tint.
        ShowChange(r, PercentRound(value), PercentRound(previewValue), true);
        ShowLevelPips(*current, RatingPips.get(), 3, *record, value != previewValue);
        FixedTint(r.text, r.object, r.colours,
                  GameHelpers::GetRequirementStat4Bar(stock.get()) == GameHelpers::GetRequirementStat4Bar(maximum.get()));
    }
    // 4: magazine, at least 1
    if (StatE8Text.get() != nullptr) {
        const Row r = row(4, StatE8Label.get(), StatE8Text.get(), StatE8Marker.get(), StatE8Object.get());
        const std::int32_t value = std::max(1, current->get_MagazineSize());
        const std::int32_t previewValue = std::max(1, p.get_MagazineSize());
        if (hasPreview) {
            ShowText(r.text, FormatComparison(static_cast<float>(value), static_cast<float>(previewValue), false, false,
                                             kPlainFormat));
            ShowChange(r, static_cast<float>(value), static_cast<float>(previewValue), true);
        } else {
            ShowText(r.text, NumberText(value));
        }
        ShowLevelPips(*current, StatE8Pips.get(), 7, *record,
                      hasPreview && current->get_MagazineSize() != p.get_MagazineSize());
        FixedTint(r.text, r.object, r.colours, stock->get_MagazineSize() == maximum->get_MagazineSize());
    }
    // Looked up once because rows 5 and 9 both use it.
    const std::string notAvailable = UiHelpers::GetText(kNotAvailableKey);
    // 5: total shots, when the weapon or a part has any
    if (Stat68Text.get() != nullptr) {
        const Row r = row(5, Stat68Label.get(), Stat68Text.get(), Stat68Marker.get(), Stat68Object.get());
        // Asks the record rather than the current weapon: a weapon that has none now but can gain
        // some from a part still shows a number and its possible change.
        if (!GameHelpers::RecordHasTotalShots(record)) {
            ShowText(r.text, notAvailable);
        } else {
            const std::int32_t value = current->get_TotalShots();
            const std::int32_t previewValue = hasPreview ? p.get_TotalShots() : value;
            ShowText(r.text, FormatComparison(static_cast<float>(value), static_cast<float>(previewValue), false, false,
                                             kPlainFormat));
            ShowChange(r, static_cast<float>(value), static_cast<float>(previewValue), true);
            ShowLevelPips(*current, Stat68Pips.get(), 2, *record, value != previewValue);
        }
        // Outside the branch on purpose of both cases: a row showing the not-available text is
        // tinted as fixed too when stock and maximum agree.
        FixedTint(r.text, r.object, r.colours, stock->get_TotalShots() == maximum->get_TotalShots());
    }
    // 6: zoom, with its bonus
    if (StatF4Text.get() != nullptr) {
        const Row r = row(6, StatF4Label.get(), StatF4Text.get(), StatF4Marker.get(), StatF4Object.get());
        const float value = current->get_ZoomMax();
        const float previewValue = hasPreview ? p.get_ZoomMax() : value;
        // This helper takes the difference instead of the second value; without a preview the
        // difference is zero.
        ShowText(r.text, UiHelpers::FormatStatWithBonus(value, previewValue - value, BetterColor, WorseColor));
        if (hasPreview) ShowChange(r, value, previewValue, true);
        ShowLevelPips(*current, StatF4Pips.get(), 4, *record, hasPreview && value != previewValue);
        // Compares the formatted texts, so a difference too small to appear in the text still
        // counts as fixed.
        FixedTint(r.text, r.object, r.colours,
                  UiHelpers::FormatStatWithBonus(stock->get_ZoomMax(), 0.0f, BetterColor, WorseColor) ==
                      UiHelpers::FormatStatWithBonus(maximum->get_ZoomMax(), 0.0f, BetterColor, WorseColor));
    }
    // the trait line, between rows 6 and 7
    if (VromiText* traits = TraitsText.get()) {
        // The separator goes in front of a text once something has been written, so there is none
        // at either end. A weapon without tags produces an empty text, which clears the line of
        // the previous weapon.
        std::string joined;
        for (const std::string& text : current->GetTagTexts()) {
            if (!joined.empty()) joined += kTraitSeparator;
            joined += text;
        }
        traits->set_Text(joined);
    }
    // 7: reload time, lower is better
    if (DurationText.get() != nullptr) {
        const Row r = row(7, DurationLabel.get(), DurationText.get(), DurationMarker.get(), DurationObject.get());
        const float value = current->GetReloadTime();
        const float previewValue = hasPreview ? p.GetReloadTime() : value;
        // The invert flag here and the false passed to ShowChange below must agree, or the text
        // and the label would take opposite colours. Going from 2.5 to 2 shows -0.5 in the better
        // colour.
        ShowText(r.text, FormatComparison(value, previewValue, false, true, UiHelpers::GetText(kDurationKey)));
        ShowChange(r, value, previewValue, false);
        FixedTint(r.text, r.object, r.colours, stock->GetReloadTime() == maximum->GetReloadTime());
    }
    // 8: action speed bonus, in percent
    if (BonusText.get() != nullptr) {
        const Row r = row(8, BonusLabel.get(), BonusText.get(), BonusMarker.get(), BonusObject.get());
        const float value = current->GetActionSpeedBonus();
        const float previewValue = hasPreview ? p.GetActionSpeedBonus() : value;
        ShowText(r.text, Format(kPlainFormat, {FormatComparison(value, previewValue, true, false, kPlainFormat)}));
        ShowChange(r, value, previewValue, true);
        // Highlights the next pip just for an improvement, unlike the rows that highlight on any
        // difference.
        ShowLevelPips(*current, BonusPips.get(), 1, *record, hasPreview && previewValue > value);
        FixedTint(r.text, r.object, r.colours, stock->GetActionSpeedBonus() == maximum->GetActionSpeedBonus());
    }
    // 9: ability uses, when the weapon or a part has any
    if (Stat110Text.get() != nullptr) {
        const Row r = row(9, Stat110Label.get(), Stat110Text.get(), Stat110Marker.get(), Stat110Object.get());
        if (!GameHelpers::RecordHasAbilityUses(record)) {
            ShowText(r.text, notAvailable);
        } else {
            const std::int32_t value = current->get_AbilityUses();
            const std::int32_t previewValue = hasPreview ? p.get_AbilityUses() : value;
            // The grammatical number follows the value after the change: going from 1 to 2 uses
            // the plural pattern, going from 2 to 1 the singular.
            const std::int32_t count = hasPreview ? previewValue : value;
            const std::string pattern = UiHelpers::Localize(count == 1 ? kUseSingularKey : kUsePluralKey);
            if (hasPreview) {
                // The localised pattern wraps the value and its change together, so the translated
                // words stand around the pair.
                ShowText(r.text, FormatComparison(static_cast<float>(value), static_cast<float>(previewValue), false,
                                                 false, pattern));
            } else {
                ShowText(r.text, Format(pattern, {value}));
            }
            ShowChange(r, static_cast<float>(value), static_cast<float>(previewValue), true);
            ShowLevelPips(*current, Stat110Pips.get(), 16, *record, hasPreview && value != previewValue);
        }
        FixedTint(r.text, r.object, r.colours, stock->get_AbilityUses() == maximum->get_AbilityUses());
    }
}

// ---- marker bar

void GunStatsMarkerBar::ShowWeapon(const std::string& weaponId) {
    engine::GameObject* marker = MarkerTemplate.get();
    // Hidden before any check, so that whichever return is taken, the template does not stay
    // visible by itself.
    ResourceUtils::SetActiveSafe(marker, false);
    VromiWidget* bar = Bar.get();
    if (bar == nullptr || marker == nullptr) return;
    const GameDatabase* database = GameDatabase::FindInstance();
    const WeaponRecord* record = database != nullptr ? database->GetWeapon(weaponId) : nullptr;
    const std::shared_ptr<WeaponDefinition> definition = record != nullptr ? record->CreateDefinition() : nullptr;
    if (definition == nullptr) return;
    // The stock rating is the left end of the bar and the fully upgraded rating the right end.
    const float low = static_cast<float>(definition->get_Rating());
    const std::shared_ptr<WeaponDefinition> top = GameHelpers::ApplyTopParts(definition.get());
    const float high = static_cast<float>(top->get_Rating());

    // Starts at 1 because the first entry is the template itself, which must survive for the next
    // call; the others are copies made below. Entries whose object is already gone are skipped.
    for (std::size_t i = 1; i < Markers.size(); ++i)
        if (engine::GameObject* made = Markers[i].get()) engine::Object::Destroy(made);
    // Emptied before the slot test, so a weapon without that slot ends with no markers. The empty
    // list is also what tells the loop below to use the template first.
    Markers.clear();

    const WeaponModuleSlot* slot = record->GetModuleSlot(kTrackSlot);
    if (slot == nullptr) return;
    const float width = bar->get_Size().x;
    for (WeaponDefinition* option : slot->GetOptions()) {
        // Options of another category, without a store item or with another kind of item get no
        // marker.
        if (option->get_Category() != kTrackSlot) continue;
        const StoreItemDefinition* item = option->GetStoreItem();
        if (item == nullptr || item->get_Kind() != kSpecialItemKind) continue;
        // An option's rating is an increase on top of the stock rating. With a low of 10, a high
        // of 50 and an option of 20, the marker stands for 30 and t is 0.5.
        const float t = MathUtil::RemapClamped(static_cast<float>(option->get_Rating()) + low, low, high, 0.0f, 1.0f);
        // The first match shows the template and later ones instantiate it, which keeps the
        // template at index 0 as the cleanup above expects.
        engine::GameObject* shown =
            Markers.empty() ? marker : engine::Object::Instantiate(marker);
        if (shown == nullptr) continue;
        shown->SetActive(true);
        engine::Transform* transform = shown->get_transform();
        transform->SetParent(bar->get_transform(), false);
        // Rotation, scale and position are local values, so they are set after parenting, when
        // they are relative to the bar. Setting them explicitly also keeps a copy from inheriting
        // the placement the template was just given.
        transform->set_localRotation(engine::Quaternion::identity);
        transform->set_localScale(engine::Vector3::one);
        // Measures from the middle of the bar: t of 0 gives minus half the width and 1 gives plus
        // half. For a width of 200 and t of 0.25 the offset is -100 + 50, which is -50.
        transform->set_localPosition(engine::Vector3::right * (width * -0.5f + t * width));
        Markers.emplace_back(shown);
    }
}

}  // namespace game
