#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {
class BoxCollider;
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class PreviewRotationSettings;
class WeaponDefinition;
class WeaponPreviewSettings;
class WeaponRecord;
class WeaponSlotObjects;

// Shows a weapon model by weapon id; the model itself comes with the store's
// preview rendering, which hands it over through SetModel once loaded (or
// answers a request with CompleteLoad). It frames the weapon with the preview
// settings stored under the weapon's own key (PerWeaponKey) when the game data
// has them, else with its base record (the one under `key`).
//
// The model hangs in a rig below the preview: holder, rotator (turned by the
// drag rotation) and pivot. Part models are loaded through the weapon content
// tracker and hung on the model's mount points, sliding home from a small
// offset while the part they replace slides out. Motion runs on the real-time
// clock, so it works while the game's time scale is 0.
class WeaponPreview : public engine::MonoBehaviour {
public:
    static constexpr int kModuleSlotCount = 19;
    static constexpr const char* kHolderName = "PreviewHolder";
    static constexpr const char* kRotatorName = "PreviewRotator";
    static constexpr const char* kPivotName = "PreviewPivot";
    // A press shorter than this (seconds) that stays within a quarter inch is a tap.
    static constexpr float kTapSeconds = 0.2f;
    static constexpr float kTapInches = 0.25f;

    // The part models of one module slot: the one hung on its mount and the
    // replaced one while it flies out.
    class PreviewModuleSlot {
    public:
        engine::Ref<engine::GameObject> Model;
        engine::Ref<engine::GameObject> OutgoingModel;
        engine::Vector3 OutgoingTarget;
        // 0 or less counts as 1.
        float Speed = 0.0f;
        // Detaches, switches off and destroys the model, then the outgoing model.
        void Clear();
    };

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
    // A hidden preview keeps its model switched off.
    void SetHidden(bool hidden);

    // part models
    using ModuleLoaded = std::function<void(engine::GameObject* partModel)>;
    // Entry i is the option index for slot i + 1 (a negative index, or one the
    // slot lacks, is the slot's default part); slots 1..min(18, count) get their
    // part model or lose theirs, without animation. An empty list does nothing.
    void ApplyModules(const WeaponRecord* record, const std::vector<std::int32_t>& modules);
    // As ApplyModules, with optional animation; a part without a model reference
    // counts as none. `applied` (index = slot) receives the part fitted per slot
    // and must cover every slot handled, else nothing is done (logged); a null
    // array is ApplyModules.
    void ApplyModulesTracked(const WeaponRecord* record, const std::vector<std::int32_t>& modules, bool animate,
                             std::vector<WeaponDefinition*>* applied);
    // Loads the part's model and hangs it on the slot's mount; whether a load
    // started (true for no part, which changes nothing). The callback gets the
    // part model, null when the preview is gone before it arrives, and is not
    // called when no model arrives or the part is not one of the shown record's.
    // A negative slot or a part whose category is outside 0..18 is refused (logged).
    bool AttachModule(int slot, WeaponDefinition* module, ModuleLoaded callback, bool animate);
    // The completion of AttachModule's load: a part model arriving after the
    // preview is gone is destroyed and the callback gets null.
    static void DeliverModuleModel(const engine::Ref<WeaponPreview>& preview, int slot, bool animate,
                                   const ModuleLoaded& callback, engine::GameObject* partModel, WeaponDefinition* module);
    // Destroys the slot's part models; nothing outside 0..18.
    void RemoveModule(int slot);
    // Null when the slot holds no part models (or is outside 0..18).
    [[nodiscard]] const PreviewModuleSlot* GetModuleSlot(int slot) const;
    // The direction a slot's part slides in from: up for 4, down for 7,
    // forward for 8 and 11, right otherwise.
    [[nodiscard]] static engine::Vector3 GetSlotDirection(int slot);

    // drag rotation
    // Starts turning the model by drags, with the rotation settings under `key`
    // (an empty key keeps the record in use; without one, the default record).
    // Nothing while rotation is active.
    void BeginRotation(bool freeDrag, const std::string& rotationKey);
    // Stops it; with autoOrient the model turns back to its default angles.
    // Free drag stays as it was.
    void EndRotation(bool autoOrient);
    // Whether the current or last press is a tap on a shown model.
    [[nodiscard]] bool IsTap() const;
    // The mouse while button 0 is held, else the first touch; (-1, -1, -1) when
    // nothing is pressed.
    [[nodiscard]] static engine::Vector3 GetPointerPosition();
    // The rotator's local rotation = Euler(pitch, yaw, 0).
    void SetRotation(float pitch, float yaw);
    [[nodiscard]] float get_Pitch() const { return pitch; }
    [[nodiscard]] float get_Yaw() const { return yaw; }
    [[nodiscard]] bool get_RotationActive() const { return rotationActive; }
    [[nodiscard]] bool get_FreeDrag() const { return freeDrag; }
    [[nodiscard]] PreviewRotationSettings* get_RotationSettings() const { return rotationSettings; }

    // rig
    // Takes the application root's camera and builds the rig once; the rotator
    // returns to the default angles unless a mount box applies.
    void PrepareView();
    // Made when missing.
    [[nodiscard]] engine::Transform* get_Holder();
    [[nodiscard]] engine::Transform* get_Rotator() const { return rotator.get(); }
    [[nodiscard]] engine::Transform* get_Pivot() const { return pivot.get(); }
    // The box the model is fitted into: the class box of the shown weapon's
    // class 1, 3 or 2 when set, else mountBox; null when none applies.
    [[nodiscard]] engine::BoxCollider* GetMountBox() const;

    // scene values
    // A replaced part model flies out instead of being destroyed at once.
    bool keepReplacedModules = false;
    // No motion at all while set: parts snap home, nothing turns by drags.
    bool motionDisabled = true;
    std::int32_t modelLayer = 22;
    engine::Vector3 fitOffset{-1.8f, -3.3f, 0.0f};
    engine::Ref<engine::BoxCollider> mountBox;
    engine::Ref<engine::BoxCollider> mountBoxClass1;
    engine::Ref<engine::BoxCollider> mountBoxClass3;
    engine::Ref<engine::BoxCollider> mountBoxClass2;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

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
    // The settings in use, a default record when the game data has none.
    [[nodiscard]] const WeaponPreviewSettings& CurrentSettings() const;
    void ResetRotator(bool create);
    void CreatePivot();
    void OnModuleModelLoaded(int slot, bool animate, const ModuleLoaded& callback, engine::GameObject* partModel,
                             WeaponDefinition* module);
    void ApplyModuleList(const WeaponRecord* record, const std::vector<std::int32_t>& modules, bool animate,
                         std::vector<WeaponDefinition*>* applied);
    void UpdateMotion();
    void UpdateRotation();

    static const bool registered;
    const WeaponRecord* record = nullptr;
    std::shared_ptr<WeaponPreviewSettings> defaultSettings;
    engine::Ref<engine::Camera> previewCamera;
    engine::Ref<engine::Transform> holderTransform;
    engine::Ref<engine::Transform> rotator;
    engine::Ref<engine::Transform> pivot;
    bool viewPrepared = false;
    std::shared_ptr<WeaponSlotObjects> slotObjects;
    std::array<std::unique_ptr<PreviewModuleSlot>, kModuleSlotCount> moduleSlots;
    float lastTime = 0.0f;
    float deltaTime = 0.0f;
    // drag rotation
    PreviewRotationSettings* rotationSettings = nullptr;
    float pitch = 0.0f;
    float yaw = 0.0f;
    bool rotationActive = false;
    bool freeDrag = false;
    bool pointerDown = false;
    bool autoOrient = false;
    engine::Vector2 lastPointer;
    engine::Vector2 pressPosition;
    float pressTime = 0.0f;
    float yawVelocity = 0.0f;
    float pitchVelocity = 0.0f;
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
