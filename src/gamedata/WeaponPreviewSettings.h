#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "gamedata/ContentDefinition.h"

namespace game {

// The camera and placement numbers with which the menus' weapon preview frames
// a weapon model. The preview and its tuning page read and write the fields
// directly; what each number means is the preview's business.
class WeaponPreviewSettings : public ContentDefinition {
public:
    static constexpr std::size_t kSettingCount = 30;

    // A member-wise copy (content id and name included); changing it leaves this
    // record as it is.
    [[nodiscard]] std::shared_ptr<WeaponPreviewSettings> Clone() const;

    // Setting<number>, number 1 to 30; ArgumentOutOfRangeException otherwise.
    [[nodiscard]] float GetSetting(int number) const;
    void SetSetting(int number, float value);

    float setting1 = 0.5F;
    float setting2 = 0.5F;
    float setting3 = 1.35F;
    float setting4 = 0;
    float setting5 = 0;
    float setting6 = 1.2F;
    float setting7 = 1.0F;
    float setting8 = 0.38F;
    float setting9 = 0.5F;
    float setting10 = 345;
    float setting11 = 160;
    float setting12 = 0;
    float setting13 = 0.8F;
    float setting14 = 0.3F;
    float setting15 = 0.15F;
    float setting16 = 0.25F;
    float setting17 = 0.3F;
    float setting18 = 1.0F;
    float setting19 = 6;
    float setting20 = 4;
    float setting21 = 21.5F;
    float setting22 = 1.5F;
    float setting23 = 100;
    float setting24 = 102;
    float setting25 = 0.5F;
    float setting26 = 0.005F;
    float setting27 = 2.5F;
    float setting28 = 0.5F;
    float setting29 = 2.3F;
    float setting30 = 3.3F;

private:
    static const bool registered;
    // The settings in field order.
    static const std::array<float WeaponPreviewSettings::*, kSettingCount> kSettings;
};

}  // namespace game
