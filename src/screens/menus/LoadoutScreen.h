/*
 * Declares a menu screen that takes named actions through HandleAction and draws one weapon slot
 * at a time. The slot lives in a static that can be read without a screen object, while the rest
 * of the state belongs to the object. Start has to run before the module view is used, because it
 * collects the tweeners that ToggleModuleView plays; entering that view records the buttons it
 * hides, and leaving restores them from the record.
 */
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ObjectiveReadinessHint;
class VromiButton;
class VromiElementBase;
class VromiText;
class VromiTransitionTweener;
class WeaponNamePanel;
class WeaponPreview;

// The player's equipped weapons one slot at a time (primary 0, secondary 1):
// the slot's model, name and title, changing the weapon, a module view that
// zooms onto the modules while the other buttons step aside, the store and
// the way out. The slot shown last is kept for the whole process.
class LoadoutScreen : public MonoSingleton<LoadoutScreen>, public IVromiActionHandler {
public:
    // The names down to GoToGameFlow come in through HandleAction; the four after them are sent
    // out by the screen.
    static constexpr const char* ChangeLoadoutWeaponAction = "ChangeLoadoutWeapon";
    static constexpr const char* LoadoutOptionAction = "LoadoutOption";
    static constexpr const char* SelectPrimarySlotAction = "SelectPrimarySlot";
    static constexpr const char* SelectPrimarySlotAltAction = "SelectPrimarySlotAlt";
    static constexpr const char* SelectSecondarySlotAction = "SelectSecondarySlot";
    static constexpr const char* SelectSecondarySlotAltAction = "SelectSecondarySlotAlt";
    static constexpr const char* ToggleModuleViewAction = "ToggleModuleView";
    static constexpr const char* OpenStoreAction = "OpenStore";
    static constexpr const char* ShowLoadoutAction = "ShowLoadout";
    static constexpr const char* GoToGameFlowAction = "GoToGameFlow";
    static constexpr const char* ShowLoadoutOptionAction = "ShowLoadoutOption";
    static constexpr const char* ShowCarrouselAction = "ShowCarrousel";
    static constexpr const char* LoadoutOpenedAction = "LoadoutOpened";
    static constexpr const char* MenuOverlayClosedAction = "MenuOverlayClosed";
    static constexpr const char* PrimarySlotTitle = "loadout_slot_primary";
    static constexpr const char* SecondarySlotTitle = "loadout_slot_secondary";
    // Seconds written into a tweener's transition before each module-view run, in place of the
    // duration it had.
    static constexpr float ModuleTransitionSeconds = 0.7f;

    engine::Ref<engine::Transform> slotMarker;
    engine::Ref<WeaponPreview> primaryPreview;
    engine::Ref<WeaponPreview> secondaryPreview;
    engine::Ref<VromiElementBase> weaponElement;
    engine::Ref<engine::GameObject> secondaryOnlyObject;
    engine::Ref<engine::GameObject> primaryOnlyObject;
    engine::Ref<VromiText> weaponNameText;
    engine::Ref<VromiText> slotTitleText;
    engine::Ref<WeaponNamePanel> weaponNamePanel;
    engine::Ref<engine::GameObject> goalBadge;
    engine::Ref<VromiText> goalBadgeText;
    engine::Ref<VromiElementBase> primarySlotElement;
    engine::Ref<VromiElementBase> secondarySlotElement;
    engine::Ref<engine::GameObject> primarySlotObject;
    engine::Ref<engine::GameObject> secondarySlotObject;
    engine::Ref<VromiButton> weaponActionButton;
    engine::Ref<engine::Transform> secondaryAnchor;
    engine::Ref<engine::Transform> primaryAnchor;
    engine::Ref<engine::GameObject> primaryLoadedObject;
    engine::Ref<engine::GameObject> secondaryLoadedObject;
    engine::Ref<engine::GameObject> slotPanelParent;
    std::string slotChangeSound;
    // Read once in Start, so later changes have no effect on the module view.
    std::vector<engine::Ref<VromiTransitionTweener>> excludedTweeners;

    [[nodiscard]] static std::int32_t get_CurrentSlot() { return CurrentSlot; }
    // Set while the screen shows its secondary slot; the store's gun items label their equip button by it.
    [[nodiscard]] static bool get_ModeFlag() { return CurrentSlot != 0; }
    // Writing it directly changes nothing on screen; SelectSlot sets it and redraws.
    static std::int32_t CurrentSlot;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

    // The slot must be 0 or 1; force redraws the slot already shown, and withSound plays
    // slotChangeSound unless that is empty.
    void SelectSlot(std::int32_t slot, bool force, bool withSound);
    // Does nothing when the current slot has no preview or the preview refuses to switch.
    void ToggleModuleView();
    void RefreshGoalBadge();
    [[nodiscard]] bool get_ModuleViewActive() const { return moduleViewActive; }
    [[nodiscard]] bool get_ScreenContextLogged() const { return screenContextLogged; }
    [[nodiscard]] WeaponPreview* PreviewOf(std::int32_t slot) const;

private:
    static const bool registered;

    // Tweeners under this object minus excludedTweeners; only those of kind 1 are played.
    std::vector<engine::Ref<VromiTransitionTweener>> moduleTweeners;
    // Set in Awake and handed back in OnDestroy.
    engine::Ref<engine::Camera> savedCamera;
    engine::Ref<ObjectiveReadinessHint> slotPanel;
    bool screenContextLogged = false;
    bool moduleViewActive = false;
    // Filled on entering and emptied on leaving the module view, so it is empty while
    // moduleViewActive is false.
    std::vector<engine::Ref<VromiButton>> hiddenButtons;
};

}  // namespace game
