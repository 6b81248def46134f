#pragma once

#include <any>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/VromiElement.h"

namespace game {

class PooledListView;
class VromiMeter;
class VromiText;
class VromiWidget;
class WeaponDefinition;
class WeaponRecord;

// What a statistics panel shows: a weapon, optionally compared with a preview
// of it (for example with a part option the player looks at). Without a
// preview, SkippedSlot names the slot whose installed part the comparison
// leaves out (with CompareWithoutSlot).
class GunStatsData {
public:
    GunStatsData() = default;
    GunStatsData(std::string weaponId, std::shared_ptr<WeaponDefinition> previewDefinition, int skippedSlot)
        : WeaponId(std::move(weaponId)), PreviewDefinition(std::move(previewDefinition)), SkippedSlot(skippedSlot) {}

    std::string WeaponId;
    std::shared_ptr<WeaponDefinition> PreviewDefinition;
    int SkippedSlot = 0;
};

// Fills the rows of a weapon's statistics: the value of the player's weapon
// (with its installed parts), compared with the preview weapon in colour and
// with a marker per changed row, per-slot upgrade levels as pips, and the
// statistics that no part changes in fixed tints. Every widget is optional.
class GunStatsDisplay : public VromiListItemData {
public:
    // texts of the game's content
    static constexpr const char* kNamePattern = "{0} {1}";
    static constexpr const char* kNameReplaced = "_";
    static constexpr const char* kNameReplacement = " ";
    static constexpr const char* kPlainFormat = "{0}";
    static constexpr const char* kMaxFormat = "{0:F1}";
    static constexpr const char* kNumberFormat = "F2";
    static constexpr const char* kPercentNumberFormat = "F1";
    static constexpr const char* kPlusSign = "+";
    static constexpr const char* kPercentText = "%";
    static constexpr const char* kPairPattern = "{0} ({1})";
    static constexpr const char* kTraitSeparator = ", ";
    // keys of the main string table
    static constexpr const char* kNotAvailableKey = "stats_not_available";
    static constexpr const char* kDurationKey = "stats_duration_format";
    static constexpr const char* kUseSingularKey = "stats_use_singular";
    static constexpr const char* kUsePluralKey = "stats_use_plural";
    static constexpr const char* kPipFilled = "filled";
    static constexpr const char* kPipNext = "next";
    static constexpr const char* kPipEmpty = "empty";

    // Colours saved before a row's first change.
    struct SavedColors {
        std::optional<engine::Color> SavedTextColor;
        std::optional<engine::Color> SavedLabelColor;
        std::optional<engine::Color> SavedObjectColor;
    };

    bool TintFixedStats = false;
    bool CompareWithoutSlot = false;
    std::vector<engine::Ref<VromiText>> NameTexts;
    bool ReplaceInName = false;
    // row 1: rank
    engine::Ref<VromiWidget> Stat60Label;
    engine::Ref<VromiText> Stat60Text;
    engine::Ref<VromiText> Stat60MaxText;
    engine::Ref<engine::GameObject> Stat60Marker;
    engine::Ref<VromiMeter> Stat60Meter;
    engine::Ref<VromiMeter> Stat60PreviewMeter;
    // row 2: damage
    engine::Ref<VromiWidget> StatD4Label;
    engine::Ref<VromiText> StatD4Text;
    engine::Ref<engine::GameObject> StatD4Marker;
    // row 3: accuracy rating
    engine::Ref<VromiWidget> RatingLabel;
    engine::Ref<VromiText> RatingText;
    engine::Ref<engine::GameObject> RatingMarker;
    engine::Ref<PooledListView> RatingPips;
    engine::Ref<VromiText> StatD4MaxText;
    // row 4: magazine
    engine::Ref<VromiWidget> StatE8Label;
    engine::Ref<VromiText> StatE8Text;
    engine::Ref<engine::GameObject> StatE8Marker;
    engine::Ref<PooledListView> StatE8Pips;
    // row 5: total shots
    engine::Ref<VromiWidget> Stat68Label;
    engine::Ref<VromiText> Stat68Text;
    engine::Ref<engine::GameObject> Stat68Marker;
    engine::Ref<PooledListView> Stat68Pips;
    // row 6: zoom
    engine::Ref<VromiWidget> StatF4Label;
    engine::Ref<VromiText> StatF4Text;
    engine::Ref<engine::GameObject> StatF4Marker;
    engine::Ref<PooledListView> StatF4Pips;
    // row 7: reload time
    engine::Ref<VromiWidget> DurationLabel;
    engine::Ref<VromiText> DurationText;
    engine::Ref<engine::GameObject> DurationMarker;
    // row 8: action speed bonus
    engine::Ref<VromiWidget> BonusLabel;
    engine::Ref<VromiText> BonusText;
    engine::Ref<engine::GameObject> BonusMarker;
    engine::Ref<PooledListView> BonusPips;
    // row 9: ability uses
    engine::Ref<VromiWidget> Stat110Label;
    engine::Ref<VromiText> Stat110Text;
    engine::Ref<engine::GameObject> Stat110Marker;
    engine::Ref<PooledListView> Stat110Pips;
    engine::Ref<VromiText> TraitsText;
    bool AppendRangeToName = false;
    engine::Color BetterColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color WorseColor{1.0f, 0.0f, 0.0f, 1.0f};
    bool FixedTintActive = false;
    engine::Color FixedTextColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color FixedObjectColor{0.5f, 0.5f, 0.5f, 1.0f};
    // per row, tinted as a whole
    engine::Ref<engine::GameObject> Stat60Object;
    engine::Ref<engine::GameObject> StatD4Object;
    engine::Ref<engine::GameObject> RatingObject;
    engine::Ref<engine::GameObject> StatE8Object;
    engine::Ref<engine::GameObject> Stat68Object;
    engine::Ref<engine::GameObject> StatF4Object;
    engine::Ref<engine::GameObject> DurationObject;
    engine::Ref<engine::GameObject> BonusObject;
    engine::Ref<engine::GameObject> Stat110Object;

    // A weapon id (a text) or GunStatsData (a value, pointer or shared pointer);
    // anything else clears the data and changes nothing on screen.
    void SetData(const std::any& value);
    // Rebuilds every row from the game data and the profile; nothing without
    // data or with an unknown weapon.
    void Refresh();
    [[nodiscard]] const engine::Color& GetChangeColor(bool better) const { return better ? BetterColor : WorseColor; }
    [[nodiscard]] const std::optional<GunStatsData>& get_Data() const { return Data; }
    [[nodiscard]] const SavedColors& GetSavedColors(int row) const { return saved.at(static_cast<std::size_t>(row - 1)); }

    void ApplyItem(const std::any& item) override { SetData(item); }

    // number texts
    // x as a percentage with one decimal: R(x * 1000) / 10, rounded half to even in single precision.
    [[nodiscard]] static float PercentRound(float x);
    // The number (a percentage in percent mode) cut to at most two decimals, without trailing zeros.
    [[nodiscard]] static std::string FormatValue(bool percent, float x);
    // The value, with its signed change to the preview value in the change colour.
    [[nodiscard]] std::string FormatComparison(float value, float previewValue, bool percent, bool invert,
                                               const std::string& format) const;

    // colours
    static void ApplyColor(VromiWidget* widget, std::optional<engine::Color>& saved, const engine::Color& colour);
    static void ApplyColorToObject(engine::GameObject* object, std::optional<engine::Color>& saved,
                                   const engine::Color& colour);
    static void RestoreColors(VromiWidget* label, VromiWidget* valueText, engine::GameObject* object,
                              const SavedColors& colours);

    // Pips for the slot's levels: the installed level and below filled, the next
    // one highlighted when asked, the rest empty.
    static void ShowLevelPips(const WeaponDefinition& current, PooledListView* pips, int slot,
                              const WeaponRecord& record, bool highlightNext);

private:
    struct Row;
    void FixedTint(VromiText* valueText, engine::GameObject* object, SavedColors& colours, bool unchangeable);
    void ShowChange(const Row& row, float value, float previewValue, bool higherIsBetter);

    std::optional<GunStatsData> Data;
    std::array<SavedColors, 9> saved;
};

// The statistics element: shows one GunStatsDisplay.
class GunStats : public VromiElement<GunStatsDisplay> {
public:
    static constexpr const char* kMenuPath = "KS UI/VromiElement GunStats";
    [[nodiscard]] GunStatsDisplay& get_Display() { return data; }

private:
    static const bool registered;
};

// One statistic as a bar, with a marker for every purchasable special option
// of the weapon's level-track slot at the value that option adds.
class GunStatsMarkerBar : public engine::MonoBehaviour {
public:
    static constexpr int kTrackSlot = 18;
    static constexpr int kSpecialItemKind = 8;

    engine::Ref<engine::GameObject> MarkerTemplate;
    engine::Ref<VromiWidget> Bar;
    std::vector<engine::Ref<engine::GameObject>> Markers;

    // Rebuilds the markers; the template is the first one and inactive when
    // none applies. An unknown weapon leaves the previous markers as they were.
    void ShowWeapon(const std::string& weaponId);

private:
    static const bool registered;
};

}  // namespace game
