#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "debug/DebugOption.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionEnum.h"
#include "debug/DebugOptionGroup.h"
#include "engine/Ref.h"

namespace game {

class WeaponDefinition;
class WeaponPreview;
class WeaponPreviewSettings;

// A debug page for framing weapons in the menus' weapon preview: choose a
// weapon class and a weapon, show it, edit seven of its preview values live
// and reset them to the preview's base values. Edits change the records the
// game data holds in memory; nothing is saved. Main thread only.
class WeaponPreviewTuningPage {
public:
    static constexpr const char* kPageButtonName = "Weapon preview tuning";
    static constexpr const char* kNoPreviewName = "No weapon preview in the scene";
    static constexpr const char* kManyPreviewsName = "More than one weapon preview in the scene";
    static constexpr const char* kBackName = "< Back";
    static constexpr const char* kClassName = "Weapon class";
    static constexpr const char* kShowPrefix = "Show ";
    static constexpr const char* kResetFormat = "Reset to {0}";
    static constexpr int kValueCount = 7;
    static constexpr std::int32_t kFirstClass = 1;
    static constexpr std::int32_t kLastClass = 8;

    // One edited value: its option's name, the record field (setting number),
    // range, colour and whether it starts from the shown record.
    struct ValueRow {
        const char* name;
        int settingNumber;
        float min;
        float max;
        bool red;
        bool fromRecord;
    };
    static const std::array<ValueRow, kValueCount> kValues;

    // The page of one weapon: its definition and its seven value options.
    class WeaponPage {
    public:
        WeaponDefinition* definition = nullptr;
        DebugOptionGroup group;
        std::array<DebugOption*, kValueCount> values{};
        // The show button: the preview shows this weapon.
        void ShowWeapon();
        // The reset button: a fresh copy of the base record under the weapon's
        // key, the options refreshed from it (writing into the record shown
        // now), then the weapon shown.
        void ResetWeapon();
    };

    [[nodiscard]] static DebugOptionBool& get_PageButton();
    [[nodiscard]] static DebugOptionGroup* get_PageGroup() { return pageGroup.get(); }
    [[nodiscard]] static WeaponPreview* get_Preview() { return preview.get(); }
    [[nodiscard]] static std::int32_t get_SelectedClass() { return selectedClass; }

    // callbacks
    static void OnPageButton(bool value, DebugOptionBool& option);
    static void OnBack(bool value, DebugOptionBool& option);
    static void OnClassChanged(std::int32_t value, DebugOptionEnum& option);
    static void OnWeapon(bool value, DebugOptionBool& option);
    // Writes the value into the shown record's field of value row `row` (0-based).
    static void SetPreviewValue(int row, float value);
    // The value options' callbacks: each writes into the shown record's field of its row.
    static void SetPreviewValue1(float value, DebugOption& option);
    static void SetPreviewValue2(float value, DebugOption& option);
    static void SetPreviewValue3(float value, DebugOption& option);
    static void SetPreviewValue4(float value, DebugOption& option);
    static void SetPreviewValue5(float value, DebugOption& option);
    static void SetPreviewValue6(float value, DebugOption& option);
    static void SetPreviewValue7(float value, DebugOption& option);

    // building
    // Each a new group that is not kept, holding one button back to the root page.
    [[nodiscard]] static DebugOptionGroup* BuildNoPreviewPage();
    [[nodiscard]] static DebugOptionGroup* BuildManyPreviewsPage();
    [[nodiscard]] static DebugOptionGroup* BuildPreviewPage();
    static void ShowClass(std::int32_t weaponClass);
    // Null for a null definition.
    [[nodiscard]] static WeaponPage* BuildWeaponPage(WeaponDefinition* definition);

    // Forgets the preview and every page (tests); the class goes back to 1.
    static void Reset();

    WeaponPreviewTuningPage() = delete;

private:
    [[nodiscard]] static DebugOptionGroup* BuildMessagePage(const char* message);
    // The record field a value row edits, in `record`.
    [[nodiscard]] static float& Field(WeaponPreviewSettings& record, int row);

    static inline std::unique_ptr<DebugOptionGroup> pageGroup;
    static inline engine::Ref<WeaponPreview> preview;
    static inline std::int32_t selectedClass = kFirstClass;
};

}  // namespace game
