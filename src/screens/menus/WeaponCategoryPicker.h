#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "store/CarrouselItemData.h"
#include "vromi/IVromiActionHandler.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class VromiText;

// Lists the weapon categories of the default store group in which the player
// owns a weapon; picking one shows that category.
class WeaponCategoryPicker : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* CategoryGroupKey = "weapon_categories";
    static constexpr const char* PickCarrouselItemAction = "PickCarrouselItem";
    static constexpr const char* ShowWeaponCategoryAction = "ShowWeaponCategory";
    static constexpr const char* PrimaryTitleKey = "picker_title_primary";
    static constexpr const char* SecondaryTitleKey = "picker_title_secondary";

    // The title for the loadout slot being filled.
    engine::Ref<VromiText> titleText;
    // Where the objective readiness hint goes.
    engine::Ref<engine::GameObject> slotPanelParent;

    // Coming up: the menu camera on, the purchase screen entered from here, the
    // periodic sale refresh paused; going away undoes the three.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    // The kept category entries, numbered in order; also stored in `items`.
    std::vector<CarrouselItemData> BuildItems(std::vector<CarrouselItemData>* out = nullptr);
    // Whether the player owns a weapon of one of the group's listings.
    [[nodiscard]] static bool HasOwnedWeaponInGroup(std::string_view groupKey);
    [[nodiscard]] const std::vector<CarrouselItemData>& get_Items() const { return items; }

private:
    static const bool registered;
    engine::Ref<engine::Camera> savedCamera;
    std::vector<CarrouselItemData> items;
};

}  // namespace game
