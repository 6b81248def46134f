#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Bounds.h"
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

class ContentEntry;
class DownloadProgressView;
class PreviewRotationSettings;
class WeaponDefinition;
class WeaponPreviewSettings;
class WeaponRecord;
class WeaponSlotObjects;

// Shows a weapon as a 3D model in the store screens: asks the weapon content
// tracker for the record's assembled model, frames it in front of the
// application root's camera (optionally between two UI anchors), slides it in
// while the previous model flies out, frames the whole model or one part, and
// shows a loading indicator with download progress or a failure indicator. It
// frames the weapon with the preview settings stored under the weapon's own key
// (PerWeaponKey), else its class's key, else its base record (under `key`).
// A caller may also hand a model over itself (SetModel).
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
    // The preview's state: nothing asked, a model loading, no model delivered, a model shown.
    static constexpr int StateIdle = 0;
    static constexpr int StateLoading = 1;
    static constexpr int StateFailed = 2;
    static constexpr int StateShown = 3;
    static constexpr const char* kLoadingIndicatorResource = "UI/WeaponPreviewLoading";
    static constexpr const char* kFailureIndicatorResource = "UI/WeaponPreviewFailed";
    // The clip whose first pose a loaded model takes.
    static constexpr const char* kRestPoseClip = "Idle";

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
    // By id; an id without a record shows nothing (the state becomes Failed).
    void ShowWeapon(const std::string& weaponId);
    // Nothing for a null record.
    void ShowWeapon(const WeaponRecord* record);
    // `done` learns whether the model was shown; a new request replaces one
    // still loading, whose `done` is dropped.
    void ShowWeapon(const std::string& weaponId, LoadDone done);
    // Prepares the view, sends the shown model out (destroys it with motion
    // off) and loads the record's model. `onLoaded` gets the installed model,
    // or null when the load failed or was superseded by a newer request (whose
    // model alone is installed). Nothing for a null record.
    void ShowWeapon(const WeaponRecord* record, LoadedHandler onLoaded);
    // The completion of a model load started by ShowWeapon.
    struct ModelRequest {
        LoadedHandler callback;
        engine::Ref<WeaponPreview> preview;
    };
    static void DeliverModel(const std::shared_ptr<ModelRequest>& request, engine::GameObject* model,
                             const WeaponRecord* loaded);
    // The request of the latest ShowWeapon; null once a model was handed over.
    [[nodiscard]] const std::shared_ptr<ModelRequest>& get_Request() const { return currentRequest; }
    // A caller's answer to the pending request without a model of its own.
    void CompleteLoad(bool loaded);
    // A model handed over by the caller: it replaces (destroys) the previous
    // one, is installed as a loaded one, takes the hidden state, completes the
    // pending request and is handed to the waiting handler. Null clears the model.
    void SetModel(engine::GameObject* model);
    // A hidden preview keeps its models switched off and pauses its frame work.
    void SetHidden(bool hidden);
    void SetInspectMode(bool inspect) { inspectMode = inspect; }
    [[nodiscard]] bool get_InspectMode() const { return inspectMode; }
    // Frames the given local point (negated) at the given base distance.
    void SetFocus(const engine::Vector3& localPoint, float baseDistance);
    // Frames the whole model (slot 0, or a slot whose mount the model lacks)
    // or the mount of one slot, zoomed in at most as far as the settings allow.
    void FocusOnSlot(int slot);
    // How much of the model's size a slot's framing takes: the settings' scale
    // for slots 2, 4, 7, 8 and 11, 14; 1 for any other.
    [[nodiscard]] float GetSlotFocusScale(int slot) const;
    [[nodiscard]] int get_State() const { return state; }
    // Sets the state and shows the matching indicator.
    void SetState(int value);
    // The model's skinned-mesh bounds (in world space with `world`).
    [[nodiscard]] engine::Bounds CalculateModelBounds(bool world) const;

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
    // A screen's answer to the end of a press, before the preview's next
    // update (which tracks the released pointer): on a tap the inspect framing
    // toggles, into it with free drag rotation (the rotation record in use),
    // out of it with the model turning back to its default angles. Whether it
    // toggled. No screen here calls it yet: the carousel's rotate action only
    // begins the rotation, and no other screen turns the preview.
    bool ToggleInspectOnTap();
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
    // Takes the application root's camera, computes the framing and builds
    // the rig once; the rotator returns to the default angles unless a mount box applies.
    void PrepareView();
    // The normal framing point from the settings and the anchors.
    void ComputeFraming();
    [[nodiscard]] engine::Vector3 GetHolderPosition();
    [[nodiscard]] const engine::Vector3& get_NormalPosition() const { return normalPosition; }
    [[nodiscard]] const engine::Vector3& get_InspectPosition() const { return inspectPosition; }
    [[nodiscard]] const engine::Vector3& get_FramingScreenPoint() const { return framingScreenPoint; }
    [[nodiscard]] const engine::Vector3& get_PivotTarget() const { return pivotTarget; }
    [[nodiscard]] float get_BaseDistance() const { return baseDistance; }
    [[nodiscard]] engine::GameObject* get_OutgoingModel() const { return outgoingModel.get(); }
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
    // Parent of the indicators; without one they float before the view camera.
    engine::Ref<engine::Transform> indicatorParent;
    // Added to the normalized screen point of the normal framing.
    engine::Vector2 framingOffset;
    // UI objects whose screen x positions bound the area the model is centred in.
    engine::Ref<engine::GameObject> leftAnchor;
    engine::Ref<engine::GameObject> rightAnchor;
    // The enabled state the application root's camera gets with the view.
    bool cameraEnabled = true;
    // The pivot, when made, slowly bobs and sways.
    bool addMotionComponent = false;
    // Made from resources when not set.
    engine::Ref<DownloadProgressView> progressDisplay;
    engine::Ref<engine::GameObject> loadingIndicator;
    engine::Ref<engine::GameObject> failureIndicator;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // queries
    [[nodiscard]] const std::string& get_ShownWeaponId() const { return shownWeaponId; }
    // LoadStateLoading while loading, LoadStateLoaded once shown, else LoadStateNone.
    [[nodiscard]] int get_LoadState() const {
        return state == StateLoading ? LoadStateLoading : state == StateShown ? LoadStateLoaded : LoadStateNone;
    }
    // The settings the shown weapon is framed with: its own, its class's or the
    // base record, else a new record with the defaults; null before a weapon is shown.
    [[nodiscard]] WeaponPreviewSettings* get_Settings() const { return settings; }
    [[nodiscard]] bool get_HasModel() const { return model.get() != nullptr; }
    [[nodiscard]] bool HasModel() const { return get_HasModel(); }
    [[nodiscard]] engine::GameObject* get_Model() const { return model.get(); }
    [[nodiscard]] engine::Transform* get_ModelTransform() const;
    [[nodiscard]] bool get_IsHidden() const { return hidden; }
    [[nodiscard]] const std::vector<std::int32_t>& get_AppliedModules() const { return appliedModules; }

    // module view: switched only while no model is loading
    [[nodiscard]] bool CanSwitchView(bool force) const { return force || state != StateLoading; }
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
    void StartShow(const WeaponRecord* record, LoadedHandler onLoaded, LoadDone done);
    void SelectSettings(const WeaponRecord* record);
    void OnModelLoaded(ModelRequest& request, engine::GameObject* model, const WeaponRecord* loaded);
    // Takes a delivered model: layer, mount points, rest pose, then InstallModel.
    void TakeModel(engine::GameObject* model);
    void InstallModel(engine::GameObject* model);
    void ReleaseModel();
    void FinishPending(bool loaded);
    void CreateIndicators();
    engine::GameObject* CreateIndicator(const char* resource);
    void ApplyState();
    void UpdateLoadProgress();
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
    std::shared_ptr<ModelRequest> currentRequest;
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::GameObject> outgoingModel;
    std::vector<std::int32_t> appliedModules;
    int state = StateIdle;
    std::optional<std::vector<std::shared_ptr<ContentEntry>>> pendingContent;
    // framing and motion
    engine::Vector3 framingScreenPoint;
    engine::Vector3 normalPosition;
    engine::Vector3 inspectPosition;
    engine::Vector3 basePosition;
    bool inspectMode = false;
    float distance = 0.0f;
    float baseDistance = 0.0f;
    float zoom = 1.0f;
    engine::Vector3 pivotTarget;
    engine::Vector3 exitPoint;
    float sideOffset = 0.0f;
    bool hidden = false;
    bool moduleView = false;
    bool moduleFlag = false;
};

}  // namespace game
