#pragma once

#include <optional>
#include <string>

namespace game {

// The data of a screen-opening action. Screens read the flags they know; a
// set flag two means the action is not opened for a weapon.
class UiActionOptions {
public:
    std::optional<std::string> TargetKey;
    bool FlagOne = false;
    std::string WeaponId;
    bool FlagTwo = false;
    bool FlagThree = false;
    bool FlagFour = false;
    bool FlagFive = false;
    bool FlagSix = false;

    [[nodiscard]] static UiActionOptions Create(std::optional<std::string> targetKey, bool flagOne, bool flagThree,
                                                bool flagFour) {
        UiActionOptions options;
        options.TargetKey = std::move(targetKey);
        options.FlagOne = flagOne;
        options.FlagThree = flagThree;
        options.FlagFour = flagFour;
        return options;
    }
    [[nodiscard]] static UiActionOptions CreateForWeapon(std::string weaponId, bool flagTwo, bool flagThree,
                                                         bool flagSix) {
        UiActionOptions options;
        options.WeaponId = std::move(weaponId);
        options.FlagTwo = flagTwo;
        options.FlagThree = flagThree;
        options.FlagSix = flagSix;
        return options;
    }
    // What the weapon purchase screen reads: the target key is the store group
    // it lists; flag one lists owned guns only; flag two shows the purchase hint
    // of a single unowned gun; flag three goes to every carousel item; flag four
    // opens it from a sale offer; flag five lists the menu layout.
    [[nodiscard]] bool get_OwnedOnly() const { return FlagOne; }
    [[nodiscard]] bool get_HintIfUnowned() const { return FlagTwo; }
    [[nodiscard]] bool get_ItemFlag() const { return FlagThree; }
    [[nodiscard]] bool get_OfferFlow() const { return FlagFour; }
    [[nodiscard]] bool get_UseMenuLayout() const { return FlagFive; }

    // No target key, flag two clear and a weapon id: opened for that weapon.
    [[nodiscard]] bool IsOpenedForWeapon() const {
        return (!TargetKey || TargetKey->empty()) && !FlagTwo && !WeaponId.empty();
    }
    [[nodiscard]] bool IsOpenedForWeapon(const std::string& weaponId) const {
        return IsOpenedForWeapon() && WeaponId == weaponId;
    }
};

}  // namespace game
