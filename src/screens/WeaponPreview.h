#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class WeaponRecord;

// Shows a weapon model by weapon id; the model itself comes with the store's
// preview rendering, which hands it over through SetModel once loaded.
class WeaponPreview : public engine::MonoBehaviour {
public:
    using LoadedHandler = std::function<void(engine::GameObject* model)>;

    // The screen that holds the preview, for the 3D previews that make way for it.
    enum class Holder : std::int32_t { None = 0, SingleWeaponScreen = 1, DoubleWeaponScreen = 2, Carrousel = 3 };
    Holder holder = Holder::None;

    // showing
    void ShowWeapon(const std::string& weaponId) { shownWeaponId = weaponId; }
    // As ShowWeapon by id; `onLoaded` runs once with the model when it arrives,
    // replacing a handler still waiting for an earlier request.
    void ShowWeapon(const WeaponRecord* record, LoadedHandler onLoaded);
    // The loaded model: it replaces (destroys) the previous one, takes the
    // hidden state and is handed to the waiting handler.
    void SetModel(engine::GameObject* model);
    void ApplyModules(const WeaponRecord* record, const std::vector<std::int32_t>& modules);
    // A hidden preview keeps its model switched off.
    void SetHidden(bool hidden);

    // queries
    [[nodiscard]] const std::string& get_ShownWeaponId() const { return shownWeaponId; }
    [[nodiscard]] bool get_HasModel() const { return model.get() != nullptr; }
    [[nodiscard]] engine::Transform* get_ModelTransform() const;
    [[nodiscard]] bool get_IsHidden() const { return hidden; }
    [[nodiscard]] const std::vector<std::int32_t>& get_AppliedModules() const { return appliedModules; }

private:
    static const bool registered;
    std::string shownWeaponId;
    LoadedHandler pendingLoaded;
    engine::Ref<engine::GameObject> model;
    std::vector<std::int32_t> appliedModules;
    bool hidden = false;
};

}  // namespace game
