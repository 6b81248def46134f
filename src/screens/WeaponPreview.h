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

class WeaponPreviewSettings;
class WeaponRecord;

// Shows a weapon model by weapon id; the model itself comes with the store's
// preview rendering, which hands it over through SetModel once loaded (or
// answers a request with CompleteLoad). It frames the weapon with the preview
// settings stored under the weapon's own key (PerWeaponKey) when the game data
// has them, else with its base record (the one under `key`).
class WeaponPreview : public engine::MonoBehaviour {
public:
    static constexpr const char* kKeySeparator = "@";
    // Called once the model is shown (true) or could not be (false).
    using LoadDone = std::function<void(bool loaded)>;
    using LoadedHandler = std::function<void(engine::GameObject* model)>;
    static constexpr int LoadStateNone = 0;
    static constexpr int LoadStateLoading = 1;
    static constexpr int LoadStateLoaded = 2;

    // The screen that holds the preview, for the 3D previews that make way for it.
    enum class Holder : std::int32_t { None = 0, SingleWeaponScreen = 1, DoubleWeaponScreen = 2, Carrousel = 3 };
    Holder holder = Holder::None;
    // scene value: the base settings record's key
    std::string key;

    // The key of a weapon's own settings for the preview whose base key is `key`.
    [[nodiscard]] static std::string PerWeaponKey(const std::string& weaponId, const std::string& key) {
        return weaponId + kKeySeparator + key;
    }

    // showing
    void ShowWeapon(const std::string& weaponId);
    // Nothing for a null record.
    void ShowWeapon(const WeaponRecord* record);
    // A new request replaces one still loading, whose completion is dropped.
    void ShowWeapon(const std::string& weaponId, LoadDone done);
    // As ShowWeapon by record; `onLoaded` runs once with the model when it
    // arrives, replacing a handler still waiting for an earlier request.
    void ShowWeapon(const WeaponRecord* record, LoadedHandler onLoaded);
    // The preview rendering's answer to the pending request.
    void CompleteLoad(bool loaded);
    // The loaded model: it replaces (destroys) the previous one, takes the
    // hidden state, completes the pending request and is handed to the waiting handler.
    void SetModel(engine::GameObject* model);
    void ApplyModules(const WeaponRecord* record, const std::vector<std::int32_t>& modules);
    // A hidden preview keeps its model switched off.
    void SetHidden(bool hidden);

    // queries
    [[nodiscard]] const std::string& get_ShownWeaponId() const { return shownWeaponId; }
    [[nodiscard]] int get_LoadState() const { return loadState; }
    // The settings the shown weapon is framed with; null before a weapon is
    // shown or when the game data has neither record.
    [[nodiscard]] WeaponPreviewSettings* get_Settings() const { return settings; }
    [[nodiscard]] bool get_HasModel() const { return model.get() != nullptr; }
    [[nodiscard]] engine::Transform* get_ModelTransform() const;
    [[nodiscard]] bool get_IsHidden() const { return hidden; }
    [[nodiscard]] const std::vector<std::int32_t>& get_AppliedModules() const { return appliedModules; }

    // module view: switched only while no model is loading
    [[nodiscard]] bool CanSwitchView(bool force) const { return force || loadState != LoadStateLoading; }
    void EnterModuleView(bool animate) { (void)animate; moduleView = true; }
    void LeaveModuleView(bool animate) { (void)animate; moduleView = false; }
    void SetModuleFlag(bool value) { moduleFlag = value; }
    [[nodiscard]] bool get_IsModuleView() const { return moduleView; }
    [[nodiscard]] bool get_ModuleFlag() const { return moduleFlag; }

private:
    static const bool registered;
    std::string shownWeaponId;
    WeaponPreviewSettings* settings = nullptr;
    LoadDone pending;
    LoadedHandler pendingLoaded;
    engine::Ref<engine::GameObject> model;
    std::vector<std::int32_t> appliedModules;
    int loadState = LoadStateNone;
    bool hidden = false;
    bool moduleView = false;
    bool moduleFlag = false;
};

}  // namespace game
