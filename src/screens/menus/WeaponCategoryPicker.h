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

// Lists the weapon categories of the default store group in which the player
// owns a weapon; picking one shows that category.
class WeaponCategoryPicker : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* CategoryGroupKey = "weapon_categories";
    static constexpr const char* PickCarrouselItemAction = "PickCarrouselItem";
    static constexpr const char* ShowWeaponCategoryAction = "ShowWeaponCategory";
    void OnEnable() override;
    void OnDisable() override;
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
