/*
 * Loads a weapon model asynchronously, hangs it in a chain of holder, rotator and pivot, and eases
 * it into place frame by frame. A ShowWeapon call picks settings, prepares the view, lets the old
 * model fly out and starts a load; the answer comes back through DeliverModel and OnModelLoaded,
 * and InstallModel puts the model under the pivot. currentRequest marks the newest load, so late
 * answers to older ones are thrown away. Part models hang on mounts collected from the installed
 * model, so they are applied after it has arrived. Update moves everything, with the holder
 * carrying position and distance, the rotator the drag angles and the pivot the focus point.
 */
#include "screens/WeaponPreview.h"

#include <algorithm>
#include <utility>

#include "analytics/AnalyticsReporter.h"
#include "app/AppRoot.h"
#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "core/EngineUtils.h"
#include "core/MathUtil.h"
#include "core/TransformUtils.h"
#include "engine/Animation.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Mathf.h"
#include "engine/Matrix4x4.h"
#include "engine/Mesh.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/ScriptableObject.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/PreviewRotationSettings.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponPreviewSettings.h"
#include "gamedata/WeaponRecord.h"
#include "screens/menus/DownloadProgressView.h"
#include "store/UiHelpers.h"
#include "vromi/VromiWobble.h"
#include "weapons/WeaponContentTracker.h"
#include "weapons/WeaponSlotObjects.h"

namespace game {

namespace {

// The settings fields the preview reads, by their place in the record.
float DefaultPitchOf(const WeaponPreviewSettings& s) { return s.setting10; }
float DefaultYawOf(const WeaponPreviewSettings& s) { return s.setting11; }
float ModuleInRateOf(const WeaponPreviewSettings& s) { return s.setting23; }
float ModuleOutRateOf(const WeaponPreviewSettings& s) { return s.setting24; }
float MinSpeedOf(const WeaponPreviewSettings& s) { return s.setting26; }
float ModuleOffsetOf(const WeaponPreviewSettings& s) { return s.setting28; }
float DepthOf(const WeaponPreviewSettings& s) { return s.setting3; }
float FitSizeOf(const WeaponPreviewSettings& s) { return s.setting13; }
float MoveOutRateOf(const WeaponPreviewSettings& s) { return s.setting20; }
float SlideDistanceOf(const WeaponPreviewSettings& s) { return s.setting27; }
float MaxZoomWholeOf(const WeaponPreviewSettings& s) { return s.setting29; }
float MaxZoomSlotOf(const WeaponPreviewSettings& s) { return s.setting30; }

// Two positions count as one when closer than about 1e-5.

void DestroyObject(engine::Ref<engine::GameObject>& object) {
    // Clearing the reference at once makes the rest of the code see the place as empty, however
    // long the engine takes to remove the object.
    if (engine::GameObject* shown = object.get()) engine::Object::Destroy(shown);
    object = nullptr;
}

// Negative slots must be refused before the cast to std::size_t, which would turn -1 into a huge
// index.
bool ValidSlot(int slot) { return slot >= 0 && slot < WeaponPreview::kModuleSlotCount; }

// Drops the height and scales to length 1. A vector that points straight up or down gives zero
// instead of a division by zero, and its dot products are then 0.
engine::Vector3 Flat(engine::Vector3 v) {
    v.y = 0.0f;
    return v.get_sqrMagnitude() > 0.0f ? v.get_normalized() : engine::Vector3::zero;
}

}  // namespace

const bool WeaponPreview::registered = [] {
    engine::TypeRegistry::Register<WeaponPreview, engine::MonoBehaviour>("WeaponPreview")
        .Field("holder", &WeaponPreview::holder)
        .Field("key", &WeaponPreview::key)
        .Field("keepReplacedModules", &WeaponPreview::keepReplacedModules)
        .Field("motionDisabled", &WeaponPreview::motionDisabled)
        .Field("modelLayer", &WeaponPreview::modelLayer)
        .Field("fitOffset", &WeaponPreview::fitOffset)
        .Field("mountBox", &WeaponPreview::mountBox)
        .Field("mountBoxClass1", &WeaponPreview::mountBoxClass1)
        .Field("mountBoxClass3", &WeaponPreview::mountBoxClass3)
        .Field("mountBoxClass2", &WeaponPreview::mountBoxClass2)
        .Field("indicatorParent", &WeaponPreview::indicatorParent)
        .Field("framingOffset", &WeaponPreview::framingOffset)
        .Field("leftAnchor", &WeaponPreview::leftAnchor)
        .Field("rightAnchor", &WeaponPreview::rightAnchor)
        .Field("cameraEnabled", &WeaponPreview::cameraEnabled)
        .Field("addMotionComponent", &WeaponPreview::addMotionComponent)
        .Field("progressDisplay", &WeaponPreview::progressDisplay)
        .Field("loadingIndicator", &WeaponPreview::loadingIndicator)
        .Field("failureIndicator", &WeaponPreview::failureIndicator);
    return true;
}();

// Detaching and deactivating first takes a part out of the weapon's hierarchy at once, so a walk
// over the children in the same frame no longer meets it.
void WeaponPreview::PreviewModuleSlot::Clear() {
    for (engine::Ref<engine::GameObject>* part : {&Model, &OutgoingModel}) {
        if (engine::GameObject* object = part->get()) {
            object->get_transform()->SetParent(nullptr, true);
            object->SetActive(false);
            engine::Object::Destroy(object);
        }
        *part = nullptr;
    }
}

void WeaponPreview::ShowWeapon(const std::string& weaponId) { ShowWeapon(weaponId, LoadDone()); }

void WeaponPreview::ShowWeapon(const WeaponRecord* shown) { ShowWeapon(shown, LoadedHandler()); }

// An unknown or empty id still goes through the whole request: the old model leaves, the failure
// indicator comes up and done is called with false.
void WeaponPreview::ShowWeapon(const std::string& weaponId, LoadDone done) {
    const GameDatabase* database = GameDatabase::FindInstance();
    const WeaponRecord* found = database != nullptr && !weaponId.empty() ? database->GetWeapon(weaponId) : nullptr;
    if (found != nullptr) {
        StartShow(found, LoadedHandler(), std::move(done));
        return;
    }
    // Nothing to load: the request fails at once.
    shownWeaponId = weaponId;
    pending = std::move(done);
    // With no current request, a load still running counts as superseded; its model is destroyed
    // when it arrives.
    currentRequest.reset();
    PrepareView();
    ReleaseModel();
    record = nullptr;
    // Set after PrepareView, which creates the indicators this state switches.
    SetState(StateFailed);
    FinishPending(false);
}

// A null record changes nothing, and onLoaded is not called.
void WeaponPreview::ShowWeapon(const WeaponRecord* shown, LoadedHandler onLoaded) {
    if (shown == nullptr) return;
    StartShow(shown, std::move(onLoaded), LoadDone());
}

// Settings are looked up from general to specific: the preview's key first, then the weapon's own
// entry, then one for its class. The weapon's entry beats the class entry, and either beats the
// general one.
void WeaponPreview::SelectSettings(const WeaponRecord* shown) {
    settings = nullptr;
    const GameDatabase* database = GameDatabase::FindInstance();
    if (database != nullptr) {
        settings = database->GetWeaponPreviewSettings(key);
        if (const WeaponDefinition* definition = shown->get_Definition()) {
            WeaponPreviewSettings* own = database->GetWeaponPreviewSettings(PerWeaponKey(definition->get_Id(), key));
            if (own == nullptr) own = database->GetWeaponPreviewSettings(PerWeaponKey(definition->GetClassText(), key));
            if (own != nullptr) settings = own;
        }
    }
    // Without a record the weapon is framed with a new record's defaults.
    if (settings == nullptr) {
        defaultSettings = engine::ScriptableObject::CreateInstance<WeaponPreviewSettings>();
        settings = defaultSettings.get();
    }
}

// The order of these steps matters, because the load may answer before this method returns. By
// then the request, the settings, the rig and the record all have to be in place.
void WeaponPreview::StartShow(const WeaponRecord* shown, LoadedHandler onLoaded, LoadDone done) {
    auto request = std::make_shared<ModelRequest>();
    request->callback = std::move(onLoaded);
    request->preview = this;
    currentRequest = request;
    // Replaces a callback still waiting for an earlier request, which is then not called.
    pending = std::move(done);
    shownWeaponId = shown->get_Id();
    // Comes before PrepareView, whose framing reads the chosen settings.
    SelectSettings(shown);
    PrepareView();
    SetState(StateLoading);
    // Also needed for the new load itself: OnModelLoaded turns a model away while another is still
    // installed.
    ReleaseModel();
    // Starts the holder one slide distance to the right so the new weapon can slide in. The old
    // model has been detached or destroyed by now, so it does not jump along.
    get_Holder()->set_position(basePosition + engine::Vector3::right * SlideDistanceOf(CurrentSettings()));
    // OnModelLoaded compares the delivered record's id with this one, so it has to be set before
    // the load starts.
    record = shown;
    auto* loadable = const_cast<WeaponRecord*>(shown);
    pendingContent = WeaponContentTracker::GetWeaponEntries(loadable);
    // The tracker answers later (a download) or at once; whether it started is not needed.
    if (GameDatabase::get_Exists() && ContentLoader::get_IsInitialized())
        (void)WeaponContentTracker::get_Instance().EnsureWeaponContent(
            loadable, [request](engine::GameObject* loaded, WeaponRecord* loadedRecord) {
                DeliverModel(request, loaded, loadedRecord);
            });
}

// Static, because the preview may be destroyed while a load runs. In that case the model is
// destroyed here and the callback still gets its answer, a null.
void WeaponPreview::DeliverModel(const std::shared_ptr<ModelRequest>& request, engine::GameObject* loaded,
                                 const WeaponRecord* loadedRecord) {
    if (request == nullptr) return;
    if (WeaponPreview* preview = request->preview.get()) {
        preview->OnModelLoaded(*request, loaded, loadedRecord);
        return;
    }
    if (loaded != nullptr) engine::Object::Destroy(loaded);
    if (LoadedHandler callback = std::exchange(request->callback, nullptr)) callback(nullptr);
}

// Sorts an answer into four cases: no place for a model, a failed load, a superseded one, and the
// one that is wanted. In the last case alone the callback receives the model; in the others it
// receives null.
void WeaponPreview::OnModelLoaded(ModelRequest& request, engine::GameObject* loaded, const WeaponRecord* loadedRecord) {
    engine::GameObject* result = nullptr;
    // Without a rotator there is nothing to hang the model on, and an installed model, for
    // instance one given through SetModel, is not replaced by a late load.
    if (rotator.get() == nullptr || model.get() != nullptr) {
        if (loaded != nullptr) engine::Object::Destroy(loaded);
        pendingContent.reset();
    } else if (loaded == nullptr) {
        // Only the latest request fails the preview: a superseded load that
        // failed must not show the failure over the newer one still loading.
        if (&request == currentRequest.get()) {
            SetState(StateFailed);
            slotObjects.reset();
            FinishPending(false);
        }
    } else if (&request != currentRequest.get() || loadedRecord == nullptr || record == nullptr ||
               loadedRecord->get_Id() != record->get_Id()) {
        // a newer request was made meanwhile (of this weapon too)
        engine::Object::Destroy(loaded);
    } else {
        SetState(StateShown);
        // The model is installed and its mounts are known before either callback runs, so a
        // callback may apply modules straight away.
        TakeModel(loaded);
        result = loaded;
        FinishPending(true);
    }
    // Taking the handler out before calling it makes sure it runs at most once for a request.
    if (LoadedHandler callback = std::exchange(request.callback, nullptr)) callback(result);
    // Places the new model at once instead of leaving it where it was installed until the next
    // frame. This can make a second update within one frame, which UpdateMotion allows for.
    Update();
}

// pending is emptied before the call, so a callback that starts another ShowWeapon can store a new
// one without losing it.
void WeaponPreview::FinishPending(bool loaded) {
    if (LoadDone done = std::exchange(pending, nullptr)) done(loaded);
}

// Ends a load from outside; once the state has left loading, the call does nothing.
void WeaponPreview::CompleteLoad(bool loaded) {
    if (state != StateLoading) return;
    SetState(loaded ? StateShown : StateFailed);
    FinishPending(loaded);
}

// Takes a model made elsewhere in place of a loaded one, or null to give up the current one. A
// different model already installed is destroyed, without a fly-out.
void WeaponPreview::SetModel(engine::GameObject* value) {
    if (engine::GameObject* old = model.get(); old != nullptr && old != value) {
        engine::Object::Destroy(old);
        model = nullptr;
    }
    if (value != nullptr) {
        if (state == StateLoading) SetState(StateShown);
        // Handing in the model that is already installed does not set it up a second time, but
        // waiting callbacks are still answered.
        if (value != model.get()) TakeModel(value);
        FinishPending(true);
    } else {
        model = nullptr;
        slotObjects.reset();
        CompleteLoad(false);
    }
    // Takes over the running request: its handler is answered with this model now, and when the
    // load itself arrives it is no longer the current one.
    if (const std::shared_ptr<ModelRequest> request = std::exchange(currentRequest, nullptr))
        if (LoadedHandler handler = std::exchange(request->callback, nullptr)) handler(value);
}

void WeaponPreview::TakeModel(engine::GameObject* loaded) {
    AnalyticsReporter::SetLayerRecursively(loaded, modelLayer);
    if (slotObjects == nullptr) slotObjects = std::make_shared<WeaponSlotObjects>();
    // Collects the mounts before InstallModel, which looks for the one it aligns by.
    slotObjects->Fill(loaded);
    if (auto* animation = loaded->GetComponent<engine::Animation>();
        animation != nullptr && animation->GetState(kRestPoseClip) != nullptr) {
        (void)animation->Play(kRestPoseClip);
        // Play followed by Sample puts the skeleton into the rest pose immediately, and Stop
        // leaves it there. This has to happen before InstallModel measures bounds and mounts, or
        // they would belong to another pose.
        animation->Sample();
        animation->Stop();
    }
    InstallModel(loaded);
    // A load can finish while the preview is hidden. The model is switched off last because the
    // bounds search passes over inactive objects.
    if (hidden) loaded->SetActive(false);
}

void WeaponPreview::InstallModel(engine::GameObject* installed) {
    model = installed;
    // The sweep below destroys everything under the rotator except the rotator, the pivot and the
    // new model with its children. An object of another kind placed there would go as well.
    if (rotator.get() == nullptr) return;
    // left-overs of earlier models
    for (engine::Transform* part : rotator->GetComponentsInChildren<engine::Transform>(false))
        if (part != rotator.get() && part != pivot.get() && part != installed->get_transform() &&
            !part->IsChildOf(installed->get_transform()))
            engine::Object::Destroy(part->get_gameObject());
    if (pivot.get() == nullptr) CreatePivot();
    TransformUtils::SetParent(pivot, engine::Ref<engine::GameObject>(installed), true);
    engine::Transform* placed = installed->get_transform();
    constexpr int kAlignMount = 9;
    // A model with this mount is placed by the mount's pose relative to the pivot. The others are
    // placed by their measured centre.
    if (slotObjects != nullptr && slotObjects->HasObject(kAlignMount)) {
        const engine::Matrix4x4 mount = slotObjects->GetObject(kAlignMount)->get_localToWorldMatrix();
        TransformUtils::CarryPose(engine::Ref<engine::Transform>(placed), mount, pivot);
    } else {
        const engine::Bounds bounds = CalculateModelBounds(true);
        // Shifts the model so that its centre falls on the rotator: with the centre at x 2.5 and
        // the rotator at x 2, it moves by -0.5. Turning then happens about the middle of the
        // weapon.
        placed->set_position(placed->get_position() + (rotator->get_position() - bounds.get_center()));
    }
    const WeaponPreviewSettings& s = CurrentSettings();
    // The start values of the slide-in: UpdateMotion eases sideOffset from here to 0, and distance
    // from the full depth to the focused one.
    sideOffset = SlideDistanceOf(s);
    get_Holder()->set_position(basePosition + engine::Vector3::right * SlideDistanceOf(s));
    distance = DepthOf(s);
    // With a mount box the model is fitted to that box; without one, the focus on slot 0 sets the
    // pivot target and the base distance.
    if (engine::BoxCollider* box = GetMountBox()) {
        UiHelpers::FitCloneInCollider(fitOffset, installed, pivot.get(), box);
    } else {
        FocusOnSlot(0);
    }
}

// At most one model flies out at a time, so one still on its way is destroyed first.
void WeaponPreview::ReleaseModel() {
    DestroyObject(outgoingModel);
    // UpdateMotion does nothing when motion is disabled, so a model set flying would never leave.
    // It is destroyed at once instead.
    if (motionDisabled) {
        DestroyObject(model);
        return;
    }
    outgoingModel = model;
    model = nullptr;
    if (engine::GameObject* outgoing = outgoingModel.get()) {
        // Detached with its world pose kept, so it no longer follows the holder, which is about to
        // move for the next weapon.
        outgoing->get_transform()->SetParent(nullptr, true);
        // The exit lies one slide distance to the left: from x 1 with a slide of 3, the model
        // heads for x -2.
        exitPoint = outgoing->get_transform()->get_position() -
                    engine::Vector3::right * SlideDistanceOf(CurrentSettings());
    }
}

// Covers the model that is leaving too. Update stops while hidden, so a fly-out pauses and carries
// on afterwards.
void WeaponPreview::SetHidden(bool value) {
    hidden = value;
    for (const engine::Ref<engine::GameObject>* shown : {&model, &outgoingModel})
        if (engine::GameObject* object = shown->get(); object != nullptr && object->get_activeSelf() == value)
            object->SetActive(!value);
}

// Moving the pivot by the negated point brings that point onto the rotator's origin, the centre of
// turning. For a point at (0.2, 0, 0) in an unturned, unscaled pivot, the target is (-0.2, 0, 0).
void WeaponPreview::SetFocus(const engine::Vector3& localPoint, float newBaseDistance) {
    pivotTarget = -localPoint;
    baseDistance = newBaseDistance;
}

// The factor shrinks or grows the size FocusOnSlot frames: a smaller one brings the camera view
// closer to the part. Slots not named here keep the whole weapon's size.
float WeaponPreview::GetSlotFocusScale(int slot) const {
    const WeaponPreviewSettings& s = CurrentSettings();
    switch (slot) {
        case 2: return s.setting15;
        case 4: return s.setting14;
        case 7: return s.setting16;
        case 8:
        case 11: return s.setting17;
        case 14: return s.setting18;
        default: return 1.0f;
    }
}

// Sets the pivot target and the base distance for one slot, and UpdateMotion then eases towards
// both. A slot without a mount on this model, like slot 0 when it has none, frames the whole
// weapon.
void WeaponPreview::FocusOnSlot(int slot) {
    if (model.get() == nullptr || pivot.get() == nullptr) return;
    const WeaponPreviewSettings& s = CurrentSettings();
    const engine::Vector3 extents = CalculateModelBounds(true).get_extents();
    // Extents are half sizes, so this is half of the model's longest side.
    float size = std::max({extents.x, extents.y, extents.z});
    const int index = WeaponSlotObjects::MountIndexOfSlot(slot);
    engine::Transform* anchor =
        index != WeaponSlotObjects::kNoMount && slotObjects != nullptr && slotObjects->HasObject(index)
            ? slotObjects->GetObject(index)
            : nullptr;
    const float fitSize = FitSizeOf(s);
    engine::Vector3 point;
    if (anchor != nullptr) {
        point = anchor->get_position();
        size *= GetSlotFocusScale(slot);
        // Limits the zoom by enlarging the framed size. With a fit size of 1, a limit of 4 and a
        // size of 0.1, the zoom would be 10, so the size becomes 0.25.
        if (fitSize / size > MaxZoomSlotOf(s)) size = fitSize / MaxZoomSlotOf(s);
        if (ValidSlot(slot))
            if (PreviewModuleSlot* entry = moduleSlots[static_cast<std::size_t>(slot)].get())
                entry->Speed = fitSize / size * 0.05f;
    } else {
        // The pivot's own position becomes local zero, so the pivot target goes back to the
        // rotator's origin.
        point = pivot->get_position();
        if (fitSize / size > MaxZoomWholeOf(s)) size = fitSize / MaxZoomWholeOf(s);
    }
    // The distance shrinks in step with the framed size: a depth of 2, a size of 0.25 and a fit
    // size of 1 give 0.5.
    SetFocus(pivot->InverseTransformPoint(point), DepthOf(s) * size / fitSize);
}

// Prefers the largest mesh whose root bone has the measured name. Without a match, the local
// bounds of the last skinned renderer visited are used; with no model or no such renderer, default
// bounds come back.
engine::Bounds WeaponPreview::CalculateModelBounds(bool world) const {
    engine::Bounds bounds;
    const engine::GameObject* shown = model.get();
    if (shown == nullptr) return bounds;
    const engine::SkinnedMeshRenderer* best = nullptr;
    float bestSize = 0.0f;
    const std::string& measuredBone = WeaponSlotObjects::kNames[8];
    for (const engine::SkinnedMeshRenderer* renderer : shown->GetComponentsInChildren<engine::SkinnedMeshRenderer>(false)) {
        // Stays true until a named mesh is found, so the fallback moves on with each renderer up
        // to then.
        if (bestSize == 0.0f) {
            bounds = renderer->get_localBounds();
            best = renderer;
        }
        const engine::Transform* bone = renderer->get_rootBone();
        const engine::Mesh* mesh = renderer->get_sharedMesh();
        if (bone == nullptr || mesh == nullptr || bone->get_gameObject()->get_name() != measuredBone) continue;
        engine::Bounds meshBounds = mesh->get_bounds();
        const engine::Vector3 size = meshBounds.get_size();
        const float largest = std::max({size.x, size.y, size.z});
        if (largest > bestSize) {
            // The width across x is flattened to 0.01 so it does not count in the framing,
            // although it did count above in choosing the largest mesh.
            meshBounds.set_size({0.01f, size.y, size.z});
            bounds = meshBounds;
            best = renderer;
            bestSize = largest;
        }
    }
    // Just the centre is turned into world space; the size stays in the mesh's own units.
    if (world && best != nullptr)
        bounds.set_center(best->get_transform()->get_localToWorldMatrix().MultiplyPoint3x4(bounds.get_center()));
    return bounds;
}

// ---- state and indicators

void WeaponPreview::SetState(int value) {
    state = value;
    ApplyState();
}

// Until both indicators exist, a new state is stored without being shown. PrepareView creates
// them, which is why requests set their state after it.
void WeaponPreview::ApplyState() {
    engine::GameObject* loading = loadingIndicator.get();
    engine::GameObject* failure = failureIndicator.get();
    if (loading == nullptr || failure == nullptr) return;
    loading->SetActive(state == StateLoading);
    failure->SetActive(state == StateFailed);
    // The list of content entries is needed for the progress display alone, so it is let go once
    // loading ends.
    if (state != StateLoading) pendingContent.reset();
}

// Indicators that are already assigned are kept. The progress view is searched among inactive
// children too, because a created indicator starts switched off.
void WeaponPreview::CreateIndicators() {
    if (loadingIndicator.get() == nullptr) loadingIndicator = CreateIndicator(kLoadingIndicatorResource);
    if (progressDisplay.get() == nullptr)
        if (engine::GameObject* loading = loadingIndicator.get())
            progressDisplay = loading->GetComponentInChildren<DownloadProgressView>(true);
    if (failureIndicator.get() == nullptr) failureIndicator = CreateIndicator(kFailureIndicatorResource);
}

// Returns null when the resource is missing, and the preview then runs without that indicator.
engine::GameObject* WeaponPreview::CreateIndicator(const char* resource) {
    auto* prefab = engine::Resources::Load<engine::GameObject>(resource);
    if (prefab == nullptr) return nullptr;
    engine::GameObject* indicator = engine::Object::Instantiate(prefab);
    if (indicator == nullptr) return nullptr;
    engine::Transform* transform = indicator->get_transform();
    if (engine::Transform* parent = indicatorParent.get()) {
        transform->SetParent(parent, false);
        transform->set_localPosition(engine::Vector3::zero);
    } else {
        const WeaponPreviewSettings& s = CurrentSettings();
        engine::Camera* view = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_ViewCamera() : nullptr;
        // Without a parent, the indicator goes to a screen position given as fractions: 0.5 of a
        // width of 1920 is pixel 960. It needs the view camera for that.
        if (view != nullptr)
            transform->set_position(view->ScreenToWorldPoint(
                {static_cast<float>(engine::Screen::get_width()) * s.setting8,
                 static_cast<float>(engine::Screen::get_height()) * s.setting9, DepthOf(s)}));
        // Attached after it has been placed, with the world position kept; it moves with the
        // holder from then on.
        transform->SetParent(get_Holder(), true);
    }
    indicator->SetActive(false);
    return indicator;
}

// Adds up progress by size, so large files weigh more: 30 units at 0.5 and 10 units complete make
// 25 of 40, or 0.625.
void WeaponPreview::UpdateLoadProgress() {
    engine::GameObject* loading = loadingIndicator.get();
    DownloadProgressView* display = progressDisplay.get();
    if (loading == nullptr || display == nullptr || !loading->get_activeSelf()) return;
    std::int64_t total = 0;
    std::int64_t done = 0;
    if (pendingContent) {
        for (const std::shared_ptr<ContentEntry>& entry : *pendingContent) {
            if (entry == nullptr) continue;
            const std::int64_t size = entry->GetSizeInBytes();
            total += size;
            done += static_cast<std::int64_t>(static_cast<double>(size) * entry->get_Progress());
        }
    }
    // An empty or released list gives a total of 0, which is shown as no progress instead of being
    // divided by.
    display->SetProgress(total, total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0f, -1.0f);
}

engine::Transform* WeaponPreview::get_ModelTransform() const {
    engine::GameObject* shown = model.get();
    return shown != nullptr ? shown->get_transform() : nullptr;
}

// Always returns usable settings. Before a weapon has been chosen, it creates default ones on
// first use; the const_cast lets this const method keep them.
const WeaponPreviewSettings& WeaponPreview::CurrentSettings() const {
    if (settings != nullptr) return *settings;
    if (defaultSettings == nullptr)
        const_cast<WeaponPreview*>(this)->defaultSettings = engine::ScriptableObject::CreateInstance<WeaponPreviewSettings>();
    return *defaultSettings;
}

// ---- rig

engine::Transform* WeaponPreview::get_Holder() {
    // Created on first need, so methods can call this without caring whether Awake has run. If the
    // object is destroyed, the next call makes a new one.
    if (holderTransform.get() == nullptr) {
        engine::GameObject* object = engine::GameObject::Create(kHolderName);
        object->get_transform()->SetParent(get_transform(), false);
        object->get_transform()->set_localRotation(engine::Quaternion::identity);
        holderTransform = object->get_transform();
    }
    return holderTransform.get();
}

engine::Vector3 WeaponPreview::GetHolderPosition() { return get_Holder()->get_position(); }

// Also serves to replace a pivot that has been lost, which InstallModel checks for.
void WeaponPreview::CreatePivot() {
    engine::GameObject* object = engine::GameObject::Create(kPivotName);
    pivot = object->get_transform();
    TransformUtils::SetParent(rotator, pivot, true);
    if (!addMotionComponent) return;
    // a slow bob and sway
    auto* motion = object->AddComponent<VromiWobble>();
    const auto channel = [](VromiWobbleChannel& c, float speed, float amplitude) {
        c.enabled = true;
        c.speed = speed;
        c.amplitude = amplitude;
    };
    channel(motion->positionY, 0.5f, 0.01f);
    channel(motion->rotationX, 0.6f, 1.0f);
    channel(motion->rotationY, 0.8f, 1.0f);
}

// Builds the rotator and pivot when asked to, and in both cases puts the angles back to their
// defaults. With a mount box in use the angles are left alone.
void WeaponPreview::ResetRotator(bool create) {
    if (create) {
        engine::GameObject* object = engine::GameObject::Create(kRotatorName);
        rotator = object->get_transform();
        TransformUtils::SetParent(engine::Ref<engine::Transform>(get_Holder()), rotator, true);
        CreatePivot();
    }
    if (GetMountBox() == nullptr) {
        const WeaponPreviewSettings& s = CurrentSettings();
        pitch = MathUtil::WrapAngle(DefaultPitchOf(s));
        yaw = DefaultYawOf(s);
        SetRotation(pitch, yaw);
    }
}

// Brings camera, framing and rig up to date for a request or a new part, and may be called again
// at any time. The camera comes first because ComputeFraming turns screen points into world points
// with it.
void WeaponPreview::PrepareView() {
    previewCamera = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_Camera() : nullptr;
    if (engine::Camera* camera = previewCamera.get()) camera->set_enabled(cameraEnabled);
    ComputeFraming();
    get_Holder()->set_position(basePosition);
    // The rig is built on the first call, and again if the rotator has been destroyed since.
    if (!viewPrepared || rotator.get() == nullptr) {
        CreateIndicators();
        ResetRotator(true);
    } else {
        ResetRotator(false);
    }
    viewPrepared = true;
}

// Works out where the weapon rests, both normally and when inspected. Without a preview camera,
// both positions keep their earlier values.
void WeaponPreview::ComputeFraming() {
    const WeaponPreviewSettings& s = CurrentSettings();
    engine::Camera* view = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_ViewCamera() : nullptr;
    const auto screenX = [view](const engine::Ref<engine::GameObject>& anchor, float fallback) {
        const engine::GameObject* object = anchor.get();
        // A missing anchor counts as the screen edge on its side, and a view without width is
        // handled the same way, which also avoids a division by zero.
        if (object == nullptr || view == nullptr || view->get_pixelWidth() <= 0) return fallback;
        return view->WorldToScreenPoint(object->get_transform()->get_position()).x /
               static_cast<float>(view->get_pixelWidth());
    };
    const bool anchored = leftAnchor.get() != nullptr || rightAnchor.get() != nullptr;
    // The weapon is centred between the anchors: a left one at 0.4 of the width and no right one
    // give (0.4 + 1) / 2 = 0.7, to which the setting is added.
    const float centreX = anchored ? (screenX(leftAnchor, 0.0f) + screenX(rightAnchor, 1.0f)) * 0.5f + s.setting1
                                   : s.setting1;
    const auto width = static_cast<float>(engine::Screen::get_width());
    const auto height = static_cast<float>(engine::Screen::get_height());
    framingScreenPoint = {width * (centreX + framingOffset.x), height * (s.setting2 + framingOffset.y), DepthOf(s)};
    if (engine::Camera* camera = previewCamera.get()) {
        normalPosition = camera->ScreenToWorldPoint(framingScreenPoint);
        inspectPosition = camera->ScreenToWorldPoint(
            {width * 0.5f + width * s.setting4, height * 0.5f + height * s.setting5, s.setting6});
    }
    basePosition = normalPosition;
}

void WeaponPreview::SetRotation(float pitchAngle, float yawAngle) {
    if (engine::Transform* turned = rotator.get())
        turned->set_localRotation(engine::Quaternion::Euler(pitchAngle, yawAngle, 0.0f));
}

// A box for the weapon's class goes before the general one. Null is a normal answer and means the
// weapon is framed by distance and default angles.
engine::BoxCollider* WeaponPreview::GetMountBox() const {
    const WeaponDefinition* definition = record != nullptr ? record->get_Definition() : nullptr;
    engine::BoxCollider* classBox = nullptr;
    if (definition != nullptr) {
        switch (definition->get_Class()) {
            case 1: classBox = mountBoxClass1.get(); break;
            case 3: classBox = mountBoxClass3.get(); break;
            case 2: classBox = mountBoxClass2.get(); break;
            default: break;
        }
    }
    return classBox != nullptr ? classBox : mountBox.get();
}

// ---- part models

engine::Vector3 WeaponPreview::GetSlotDirection(int slot) {
    // The side from which an animated part comes in and towards which a replaced one leaves. The
    // direction is in world space and does not turn with the weapon.
    switch (slot) {
        case 4: return engine::Vector3::up;
        case 7: return engine::Vector3::down;
        case 8:
        case 11: return engine::Vector3::forward;
        default: return engine::Vector3::right;
    }
}

const WeaponPreview::PreviewModuleSlot* WeaponPreview::GetModuleSlot(int slot) const {
    return ValidSlot(slot) ? moduleSlots[static_cast<std::size_t>(slot)].get() : nullptr;
}

// Takes one part index per slot, beginning with slot 1, and does not animate.
void WeaponPreview::ApplyModules(const WeaponRecord* shown, const std::vector<std::int32_t>& modules) {
    appliedModules = modules;
    ApplyModuleList(shown, modules, false, nullptr);
}

void WeaponPreview::ApplyModulesTracked(const WeaponRecord* shown, const std::vector<std::int32_t>& modules,
                                        bool animate, std::vector<WeaponDefinition*>* applied) {
    // Without a list to fill, this is a plain ApplyModules, and animate has no effect.
    if (applied == nullptr) {
        ApplyModules(shown, modules);
        return;
    }
    if (modules.empty()) return;
    // The list is indexed by slot, and its entry 0 is not written. Three modules fill slots 1 to
    // 3, so it needs at least four entries.
    const std::size_t last = std::min<std::size_t>(kModuleSlotCount - 1, modules.size());
    if (applied->size() <= last) {
        engine::Debug::LogError("WeaponPreview: the applied-part list holds " + std::to_string(applied->size()) +
                                " slots, " + std::to_string(last + 1) + " are needed; nothing applied");
        // Checked before anything changes, so a list that is too short does not leave the weapon
        // half fitted.
        return;
    }
    appliedModules = modules;
    ApplyModuleList(shown, modules, animate, applied);
}

// An empty list leaves the parts as they are; to take a part off, its slot has to be in the list
// with an index that gives no part.
void WeaponPreview::ApplyModuleList(const WeaponRecord* shown, const std::vector<std::int32_t>& modules, bool animate,
                                    std::vector<WeaponDefinition*>* applied) {
    if (modules.empty()) return;
    // modules[0] belongs to slot 1, so three modules give a count of 4 and the loop covers slots 1
    // to 3. Entries beyond the last slot are ignored.
    const int count = std::min<int>(kModuleSlotCount, static_cast<int>(modules.size()) + 1);
    for (int slot = 1; slot < count; ++slot) {
        WeaponDefinition* module =
            WeaponContentTracker::GetPartByIndex(shown, slot, modules[static_cast<std::size_t>(slot - 1)]);
        // For a caller that keeps track, a part without a model counts as no part: the slot is
        // cleared and null is noted.
        if (applied != nullptr && module != nullptr && module->get_ModelKey().empty()) module = nullptr;
        if (module == nullptr) {
            RemoveModule(slot);
        } else {
            AttachModule(slot, module, nullptr, animate);
        }
        // Noted as soon as the load has been requested, so an entry here does not mean that the
        // part's model is already on the weapon.
        if (applied != nullptr) (*applied)[static_cast<std::size_t>(slot)] = module;
    }
}

// Returns false for a refused request; otherwise the part is loaded, and its model may come later.
bool WeaponPreview::AttachModule(int slot, WeaponDefinition* module, ModuleLoaded callback, bool animate) {
    if (slot < 0) {
        engine::Debug::LogError("WeaponPreview: no module slot " + std::to_string(slot));
        return false;
    }
    // The category is checked as well as the slot, because OnModuleModelLoaded uses it as the
    // index into moduleSlots.
    if (module != nullptr && !ValidSlot(module->get_Category())) {
        engine::Debug::LogError("WeaponPreview: part '" + module->get_Id() + "' names the module slot " +
                                std::to_string(module->get_Category()) + ", outside 0 to 18");
        return false;
    }
    // Besides making sure there is a rig, this puts the holder back to its resting position and,
    // without a mount box, the angles to their defaults, even while a weapon is on show.
    PrepareView();
    // This ends at the null check in OnModuleModelLoaded, so the slot keeps its part and the
    // callback does not run. RemoveModule is the way to clear a slot.
    if (module == nullptr) {
        OnModuleModelLoaded(slot, animate, callback, nullptr, nullptr);
        return true;
    }
    engine::Ref<WeaponPreview> self(this);
    return WeaponContentTracker::get_Instance().LoadPartObject(
        module, [self, slot, animate, callback](engine::GameObject* partModel, WeaponDefinition* part) {
            DeliverModuleModel(self, slot, animate, callback, partModel, part);
        });
}

// The counterpart of DeliverModel for parts: if the preview is gone, the part is destroyed and the
// callback gets null.
void WeaponPreview::DeliverModuleModel(const engine::Ref<WeaponPreview>& preview, int slot, bool animate,
                                       const ModuleLoaded& callback, engine::GameObject* partModel,
                                       WeaponDefinition* module) {
    if (WeaponPreview* shown = preview.get()) {
        shown->OnModuleModelLoaded(slot, animate, callback, partModel, module);
        return;
    }
    if (partModel != nullptr) engine::Object::Destroy(partModel);
    if (callback) callback(nullptr);
}

void WeaponPreview::OnModuleModelLoaded(int slot, bool animate, const ModuleLoaded& callback,
                                        engine::GameObject* partModel, WeaponDefinition* module) {
    if (partModel == nullptr) return;
    // The weapon may have changed while the part was loading, so a part that does not belong to
    // the current record is dropped. With no record the test is skipped.
    if (module == nullptr || (record != nullptr && !record->ContainsPart(module->get_Id()))) {
        engine::Object::Destroy(partModel);
        return;
    }
    AnalyticsReporter::SetLayerRecursively(partModel, modelLayer);
    const engine::Vector3 direction = GetSlotDirection(slot);
    const int index = WeaponSlotObjects::MountIndexOfSlot(slot);
    if (index != WeaponSlotObjects::kNoMount) {
        auto& entry = moduleSlots[static_cast<std::size_t>(module->get_Category())];
        if (entry == nullptr) entry = std::make_unique<PreviewModuleSlot>();
        // The replaced part takes the single outgoing place, so a part still flying out from there
        // has to go first. Otherwise the old part is simply destroyed.
        if (keepReplacedModules) {
            DestroyObject(entry->OutgoingModel);
            entry->OutgoingModel = entry->Model;
        } else {
            DestroyObject(entry->Model);
        }
        entry->Model = partModel;
        // Mounts exist once a weapon model has been taken in; until then the part is kept in its
        // slot but not attached.
        if (slotObjects != nullptr)
            TransformUtils::SetParent(engine::Ref<engine::Transform>(slotObjects->GetObject(index)),
                                      engine::Ref<engine::GameObject>(partModel), true);
        const float offset = ModuleOffsetOf(CurrentSettings());
        // The part starts one offset away from its mount, and UpdateMotion eases its local
        // position to zero. For slot 4 with an offset of 0.5, it comes down from 0.5 above.
        if (animate) {
            if (engine::GameObject* hung = entry->Model.get()) {
                engine::Transform* transform = hung->get_transform();
                const engine::Vector3 start = transform->get_position() + direction * offset;
                const engine::Transform* parent = transform->get_parent();
                // The start point is in world space, so it is converted for the parent; without a
                // parent, local and world positions are the same.
                transform->set_localPosition(parent != nullptr ? parent->InverseTransformPoint(start) : start);
            }
            if (engine::GameObject* outgoing = entry->OutgoingModel.get()) {
                // Detached so that it leaves in a straight line instead of following the weapon,
                // and the target is taken from where it stands now.
                outgoing->get_transform()->SetParent(nullptr, true);
                entry->OutgoingTarget = outgoing->get_transform()->get_position() + direction * offset;
            }
        } else {
            // Without animation there is no fly-out, so a replaced part that was kept above is
            // destroyed here.
            DestroyObject(entry->OutgoingModel);
        }
    } else if (!callback) {
        // Nobody takes a part model that has no mount to hang on.
        engine::Object::Destroy(partModel);
        return;
    }
    // The part is in place by the time the callback sees it. A part without a mount is handed over
    // unattached, and the callback's owner then has to look after it.
    if (callback) callback(partModel);
    // The weapon is fitted again because a new part can change its outline.
    UiHelpers::FitCloneInCollider(fitOffset, model.get(), pivot.get(), GetMountBox());
}

// Takes a part off at once, without a fly-out, together with one that is still leaving the slot.
// Clearing an empty slot is harmless, and of the slots out of range just negative ones are logged.
void WeaponPreview::RemoveModule(int slot) {
    if (!ValidSlot(slot)) {
        if (slot < 0) engine::Debug::LogError("WeaponPreview: no module slot " + std::to_string(slot) + " to clear");
        return;
    }
    auto& entry = moduleSlots[static_cast<std::size_t>(slot)];
    if (entry == nullptr) return;
    entry->Clear();
    entry.reset();
}

// ---- frame work

void WeaponPreview::Awake() {
    (void)get_Holder();
    SetState(StateIdle);
}

// Restarts the clock, so the time spent disabled does not count as one long first step.
void WeaponPreview::OnEnable() { lastTime = engine::Time::get_realtimeSinceStartup(); }

// UpdateMotion goes first because it measures the deltaTime that UpdateRotation uses.
void WeaponPreview::Update() {
    if (hidden) return;
    UpdateMotion();
    UpdateLoadProgress();
    UpdateRotation();
}

// Models that are flying out have been detached from the hierarchy, so they do not disappear with
// it and are destroyed by hand.
void WeaponPreview::OnDestroy() {
    for (auto& entry : moduleSlots)
        if (entry != nullptr) DestroyObject(entry->OutgoingModel);
    DestroyObject(model);
    DestroyObject(outgoingModel);
}

// Moves the leaving model, then eases the base position, pivot, zoom, distance and slide, and last
// the parts. Nothing here jumps to its target, so settings and focus can change in mid-motion.
void WeaponPreview::UpdateMotion() {
    if (motionDisabled) return;
    const float now = engine::Time::get_realtimeSinceStartup();
    // Limits a step to 0.05 seconds: after a pause of 0.3 seconds the model moves on as if 0.05
    // had passed, instead of leaping to its target.
    deltaTime = std::min(now - lastTime, 0.05f);
    lastTime = now;
    const WeaponPreviewSettings& s = CurrentSettings();
    if (engine::GameObject* outgoing = outgoingModel.get()) {
        engine::Transform* transform = outgoing->get_transform();
        const engine::Vector3 before = transform->get_position();
        const engine::Vector3 after = MathUtil::Approach(before, exitPoint, MoveOutRateOf(s), deltaTime, MinSpeedOf(s));
        transform->set_position(after);
        // It has arrived once a step no longer moves it. A step of no time (a
        // second update in one frame, or a clock that did not advance) moves
        // nothing either, so only a step with time passed may end the fly-out;
        // otherwise the model would vanish where it stands.
        if (deltaTime > 0.0f && after == before) DestroyObject(outgoingModel);
    }
    // A leaving model has been moved by now even when no new one is there; the rest needs a model.
    if (model.get() == nullptr) return;
    basePosition = MathUtil::Approach(basePosition, inspectMode ? inspectPosition : normalPosition, s.setting7,
                                      deltaTime, MinSpeedOf(s));
    if (engine::Transform* turned = pivot.get(); turned != nullptr && turned->get_localPosition() != pivotTarget)
        turned->set_localPosition(
            MathUtil::Approach(turned->get_localPosition(), pivotTarget, s.setting22, deltaTime, MinSpeedOf(s)));
    const engine::Vector3 cameraPosition =
        previewCamera.get() != nullptr ? previewCamera->get_transform()->get_position() : engine::Vector3::zero;
    const engine::Vector3 toBase = basePosition - cameraPosition;
    // If the base lies practically at the camera there is no direction to normalise, and zero is
    // used.
    const engine::Vector3 direction = toBase.get_magnitude() > 1e-5f ? toBase.get_normalized() : engine::Vector3::zero;
    // Inspecting scales the distance by the ratio of the two depths: an inspect depth of 1 and a
    // normal depth of 2 lead to a zoom of 0.5, which halves the base distance.
    zoom = MathUtil::Approach(zoom, inspectMode ? s.setting6 / DepthOf(s) : 1.0f, s.setting25, deltaTime, MinSpeedOf(s),
                              0.0f);
    distance = MathUtil::Approach(distance, zoom * baseDistance, s.setting21, deltaTime, MinSpeedOf(s), 0.0f);
    sideOffset = MathUtil::Approach(sideOffset, 0.0f, s.setting19, deltaTime, MinSpeedOf(s), 0.0f);
    // The holder sits on the line from the camera through the base position, at the eased
    // distance, plus what is left of the slide-in to the right.
    get_Holder()->set_position(cameraPosition + direction * distance + engine::Vector3::right * sideOffset);
    for (auto& entry : moduleSlots) {
        if (entry == nullptr) continue;
        const float speed = entry->Speed > 0.0f ? entry->Speed : 1.0f;
        if (engine::GameObject* hung = entry->Model.get()) {
            engine::Transform* transform = hung->get_transform();
            if (transform->get_localPosition() != engine::Vector3::zero)
                transform->set_localPosition(MathUtil::Approach(transform->get_localPosition(), engine::Vector3::zero,
                                                                ModuleInRateOf(s) * speed, deltaTime, MinSpeedOf(s)));
        }
        if (engine::GameObject* outgoing = entry->OutgoingModel.get()) {
            engine::Transform* transform = outgoing->get_transform();
            transform->set_position(MathUtil::Approach(transform->get_position(), entry->OutgoingTarget,
                                                       ModuleOutRateOf(s) * speed, deltaTime, MinSpeedOf(s)));
            // Arrived parts are destroyed, which also frees the outgoing place for the next
            // replacement.
            if (transform->get_position() == entry->OutgoingTarget) DestroyObject(entry->OutgoingModel);
        }
    }
}

// ---- drag rotation

engine::Vector3 WeaponPreview::GetPointerPosition() {
    // The mouse goes before touches, and of several touches the first one counts. Without either,
    // all coordinates are -1, which UpdateRotation takes as not pressed.
    if (engine::Input::GetMouseButton(0)) return engine::Input::get_mousePosition();
    if (engine::Input::get_touchCount() > 0) {
        const engine::Vector2 position = engine::Input::GetTouch(0).position;
        return {position.x, position.y, 0.0f};
    }
    return {-1.0f, -1.0f, -1.0f};
}

void WeaponPreview::BeginRotation(bool drag, const std::string& rotationKey) {
    // A rotation already under way keeps its mode and settings; end it first to change them.
    if (rotationActive) return;
    rotationActive = true;
    freeDrag = drag;
    pointerDown = false;
    autoOrient = false;
    const GameDatabase* database = GameDatabase::get_Exists() ? &GameDatabase::get_Instance() : nullptr;
    // An empty key keeps the settings of an earlier rotation if there are any. A named key
    // replaces them, and the default ones step in when it is not found.
    if (!rotationKey.empty()) rotationSettings = database != nullptr ? database->GetPreviewRotationSettings(rotationKey) : nullptr;
    if (rotationSettings == nullptr && database != nullptr)
        rotationSettings = database->GetPreviewRotationSettings(PreviewRotationSettings::kDefaultKey);
    // Without settings there are no rates or limits to turn by, so the rotation does not start.
    if (rotationSettings == nullptr) rotationActive = false;
}

// With orient, the model eases back to its default angles, and the speeds are cleared so that no
// old spin carries on afterwards. Without it, the model coasts to a stop at the release rates.
void WeaponPreview::EndRotation(bool orient) {
    rotationActive = false;
    autoOrient = orient;
    if (orient) yawVelocity = pitchVelocity = 0.0f;
}

// A tap is short in time and in distance, with the distance set in inches so it feels alike on
// different screens. Ask before UpdateRotation handles the release, which sets lastPointer to (-1,
// -1) and so spoils the distance.
bool WeaponPreview::IsTap() const {
    if (model.get() == nullptr) return false;
    if (engine::Time::get_realtimeSinceStartup() - pressTime >= kTapSeconds) return false;
    return engine::Vector2::Distance(lastPointer, pressPosition) < static_cast<float>(EngineUtils::InchesToPixels(kTapInches));
}

// Leaving the inspect mode turns the weapon back to its default angles; entering it allows free
// dragging with the settings in use, or the default ones. Returns false when there was no tap, and
// nothing changes.
bool WeaponPreview::ToggleInspectOnTap() {
    if (!IsTap()) return false;
    if (inspectMode) {
        EndRotation(true);
        SetInspectMode(false);
    } else {
        BeginRotation(true, std::string());
        SetInspectMode(true);
    }
    return true;
}

// Follows the pointer, turns its movement into eased speeds, and adds those to the angles within
// the limits. After a release the movement is zero, so the speeds run down by themselves.
void WeaponPreview::UpdateRotation() {
    const engine::Vector3 pointer = GetPointerPosition();
    const bool pressed = pointer.x != -1.0f;
    const engine::Vector2 position(pointer.x, pointer.y);
    if (pressed && !pointerDown) {
        pressTime = engine::Time::get_realtimeSinceStartup();
        // The last position is set to the press as well, so the first step of a drag has no
        // movement instead of a jump from wherever the pointer was before.
        pressPosition = lastPointer = position;
    }
    const engine::Vector2 previous = lastPointer;
    lastPointer = position;
    pointerDown = pressed;
    const PreviewRotationSettings* r = rotationSettings;
    // The pointer has been recorded by now, so tap detection works even without rotation settings.
    if (r == nullptr) return;

    bool dragging = false;
    // In free drag, a press is enough to turn the model, time after time. Otherwise the rotation
    // lasts for one press and ends with its release.
    if (freeDrag) {
        dragging = pressed;
    } else if (rotationActive && !pressed) {
        rotationActive = false;
    } else {
        dragging = pressed && rotationActive;
    }
    engine::Vector2 delta;
    float yawRate = r->releaseYawRate;
    float pitchRate = r->releasePitchRate;
    if (dragging) {
        delta = position - previous;
        yawRate = pitchRate = r->dragRate;
        // The vertical drag turns the side of the model the camera sees.
        if (engine::Transform* turned = pivot.get(); turned != nullptr && previewCamera.get() != nullptr) {
            // f is the way the model faces and c the way from the camera to it, both flattened to
            // the ground plane. Their dot product is near 1 when the model faces away from the
            // camera and near -1 when it faces the camera.
            const engine::Vector3 f = Flat(turned->get_forward());
            const engine::Vector3 c = Flat(turned->get_position() - previewCamera->get_transform()->get_position());
            const engine::Vector3 s(-c.z, 0.0f, c.x);
            const float facing = engine::Vector3::Dot(f, c);
            // With a threshold of 0.5, a value of 0.9 flips the vertical drag, -0.9 leaves it, and
            // 0.1 counts as seen from the side and goes on to the test below.
            if (facing > r->sideThreshold) {
                delta.y = -delta.y;
            } else if (facing >= -r->sideThreshold) {
                const float rotatorX =
                    rotator.get() != nullptr ? previewCamera->WorldToScreenPoint(rotator->get_position()).x : pointer.x;
                // Seen from the side, the half of the model under the pointer decides: the sign is
                // -1 when the pointer is to the right of the rotator and 1 otherwise, so the two
                // ends of the weapon respond in opposite ways.
                const float sign = rotatorX - pointer.x < 0.0f ? -1.0f : 1.0f;
                if (engine::Vector3::Dot(f, s) * sign < 0.0f) delta.y = -delta.y;
            }
        }
    }
    const WeaponPreviewSettings& s = CurrentSettings();
    // While returning to the default angles, dragging has no effect on them.
    if (autoOrient) {
        pitch = MathUtil::WrapAngle(MathUtil::ApproachAngle(pitch, DefaultPitchOf(s), r->returnRate, deltaTime));
        yaw = MathUtil::WrapAngle(MathUtil::ApproachAngle(yaw, DefaultYawOf(s), r->returnRate, deltaTime));
        SetRotation(pitch, yaw);
        return;
    }
    // The limit scales with the step, which makes it a speed: 600 per second and a step of 0.02
    // allow 12 in this frame.
    const float cap = r->maxSpeed * deltaTime;
    yawVelocity = engine::Mathf::Clamp(MathUtil::Approach(yawVelocity, delta.x, yawRate, deltaTime, -1.0f, 0.0f), -cap, cap);
    pitchVelocity = engine::Mathf::Clamp(MathUtil::Approach(pitchVelocity, delta.y, pitchRate, deltaTime, -1.0f, 0.0f), -cap, cap);

    yaw -= yawVelocity * r->yawSensitivity;
    // A negative limit leaves the yaw free to go all the way round.
    if (r->yawLimit >= 0.0f) {
        const float defaultYaw = DefaultYawOf(s);
        // The relative limit is measured as the shortest way from the default angle: with a
        // default of 90 and a limit of 30, a yaw of 130 is 40 away and is held at 120.
        yaw = r->limitsRelativeToDefault
                  ? defaultYaw + engine::Mathf::Clamp(MathUtil::DeltaAngle(defaultYaw, yaw), -r->yawLimit, r->yawLimit)
                  : engine::Mathf::Clamp(yaw, -r->yawLimit, r->yawLimit);
    }
    float p = -pitchVelocity;
    const float limit = r->pitchLimit;
    if (!r->limitsRelativeToDefault) {
        // The turn fades out in the last band before the limit.
        const float band = std::min(limit, 6.0f);
        // With a limit of 45 the band is 6 wide, so the turn is full up to 39, half at 42 and gone
        // at 45. Turning back from the limit is not slowed, as the side tested follows the
        // direction of movement.
        p *= pitchVelocity < 0.0f ? MathUtil::RemapClamped(pitch, limit - band, limit, 1.0f, 0.0f)
                                  : MathUtil::RemapClamped(pitch, -(limit - band), -limit, 1.0f, 0.0f);
    }
    pitch += p * r->pitchSensitivity;
    const float defaultPitch = DefaultPitchOf(s);
    // Unlike the yaw limit, this one has no value that switches it off.
    pitch = r->limitsRelativeToDefault
                ? defaultPitch + engine::Mathf::Clamp(MathUtil::DeltaAngle(defaultPitch, pitch), -limit, limit)
                : engine::Mathf::Clamp(pitch, -limit, limit);
    SetRotation(pitch, yaw);
}

}  // namespace game
