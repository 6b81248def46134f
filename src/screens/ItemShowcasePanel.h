#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "screens/WeaponPreview.h"
#include "vromi/IVromiActionHandler.h"

namespace engine {
class Behaviour;
class Component;
class GameObject;
class Renderer;
}  // namespace engine

namespace game {

class BundleItemLayout;
class MissionProgress;
class StoreItemDefinition;
class VromiText;
class WeaponNamePanel;

// What a store item holds: its first weapon as a turning model seen by the
// root camera through a window of the frame, the other entries in the layout
// for their count, and a description.
class ItemShowcasePanel : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* NotEarnedText = "showcase_not_earned";
    static constexpr const char* WeaponWonPattern = "showcase_weapon_won";
    static constexpr const char* GoalWonPattern = "showcase_goal_won";
    static constexpr const char* SeveralItemsText = "showcase_several_items";
    static constexpr const char* SingleValueFormat = "{0}";
    // The profile flag that lets a won goal be opened from the showcase.
    static constexpr const char* GoalOpenFlagKey = "showcase_goal_open";
    static constexpr int ModelLayer = 12;
    static constexpr float ModelCameraDepth = 30.0f;

    std::vector<engine::Ref<BundleItemLayout>> layouts;
    engine::Ref<engine::Component> openButton;
    engine::Ref<engine::GameObject> successObject;
    engine::Ref<engine::GameObject> failureObject;
    engine::Ref<VromiText> descriptionText;
    engine::Ref<engine::GameObject> itemObject;
    engine::Ref<engine::GameObject> noItemObject;
    engine::Ref<WeaponPreview> weaponPreview;
    engine::Ref<WeaponNamePanel> weaponName;
    float spinRate = 2.0f;
    engine::Ref<engine::Renderer> frameLeft;
    engine::Ref<engine::Renderer> frameRight;
    engine::Ref<engine::Renderer> frameBottom;
    engine::Ref<engine::Renderer> frameTop;
    engine::Ref<engine::Behaviour> extraCamera;
    std::vector<engine::Ref<engine::GameObject>> layerObjects;

    void Show(StoreItemDefinition* item, const MissionProgress* progress);
    // A selected weapon can be opened; a goal only once its mission was won
    // and the profile's flag allows it.
    [[nodiscard]] bool IsOpenButtonShown() const;
    void ShowPreview();
    void ShowWeaponModel(StoreItemDefinition* item);
    void LoadWeaponPreview();
    void UpdateView();
    // The root camera as it was before the first model was shown.
    void RestoreCamera();
    void SetCameraEnabled(bool on);
    static void SetLayerRecursive(engine::GameObject* object, int layer);
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override { UpdateView(); }

    [[nodiscard]] const std::vector<StoreItemDefinition*>& get_Entries() const { return entries; }
    [[nodiscard]] BundleItemLayout* get_ActiveLayout() const { return activeLayout.get(); }
    [[nodiscard]] bool get_Fitting() const { return fitting; }
    // The entry whose weapon is shown as the model; null before one is.
    [[nodiscard]] const StoreItemDefinition* get_ShownWeaponItem() const { return shownWeaponItem; }

private:
    static const bool registered;
    void ChooseDescription();

    std::vector<StoreItemDefinition*> entries;
    engine::Ref<BundleItemLayout> activeLayout;
    const MissionProgress* progress = nullptr;
    float savedFieldOfView = 0.0f;
    float savedDepth = 0.0f;
    bool cameraSaved = false;
    bool savedCameraEnabled = false;
    bool fitting = false;
    StoreItemDefinition* shownWeaponItem = nullptr;
};

}  // namespace game
