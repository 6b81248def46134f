#pragma once

#include <any>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "vromi/IVromiActionHandler.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

namespace game {

class VromiButton;

// One button of the weapon-switch menu: whether its slot holds the current
// weapon, another one or nothing, and a switch to its weapon when pressed.
class WeaponSlotButton : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* SelectAction = "SelectWeaponSlot";

    engine::Ref<VromiButton> button;
    int slot = 0;
    engine::Ref<engine::GameObject> currentMark;
    engine::Ref<engine::GameObject> emptyMark;
    engine::Ref<engine::GameObject> otherMark;
    engine::Ref<engine::GameObject> styleOnMark;
    engine::Ref<engine::GameObject> styleOffMark;
    engine::Ref<engine::GameObject> emptyStyleOnMark;
    engine::Ref<engine::GameObject> emptyStyleOffMark;

    void Start() override;
    void Update() override { Refresh(); }
    void Refresh();
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    [[nodiscard]] bool get_HasWeapon() const { return hasWeapon; }

    // No switch while the view zooms (its input is blocked), the aim is in transition or switching,
    // the shooter is held, an empty-capacity gun is in state 5, or the HUD's
    // switch lock is set; also without root, shooter, aim, gun or magazine.
    [[nodiscard]] static bool IsSwitchBlocked();

private:
    static const bool registered;
    bool hasWeapon = false;
};

// Opens and closes the weapon-switch menu: the slot buttons shown or hidden and
// the touch area swapped between its collapsed and expanded box.
class WeaponSlotMenu : public MonoSingleton<WeaponSlotMenu>, public IVromiActionHandler {
public:
    static constexpr const char* ReleaseAction = "WeaponMenuRelease";
    static constexpr const char* CloseAction = "WeaponMenuClose";
    static constexpr const char* OpenAction = "WeaponMenuOpen";

    std::vector<engine::Ref<WeaponSlotButton>> slotButtons;
    engine::Ref<engine::BoxCollider> touchArea;
    engine::Vector3 expandedCenter;
    engine::Vector3 expandedSize;
    engine::Ref<VromiButton> toggleButton;

    void Start() override;
    void Update() override;
    void SetExpanded(bool expanded);
    [[nodiscard]] bool get_IsExpanded() const { return isExpanded; }
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

private:
    static const bool registered;
    [[nodiscard]] bool AnySlotTouched() const;

    engine::Vector3 collapsedCenter;
    engine::Vector3 collapsedSize;
    bool isExpanded = true;
};

// A counted mission has no start prompt that holds it until the player chose
// and the actors are staged: the actors keep no staging-ready flag (their
// stage only counts its peak of actors) and the mission session no hold flag
// for such a prompt to wait on and set.

}  // namespace game
