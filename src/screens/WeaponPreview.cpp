#include "screens/WeaponPreview.h"

#include <algorithm>
#include <utility>

#include "analytics/AnalyticsReporter.h"
#include "app/AppRoot.h"
#include "core/EngineUtils.h"
#include "core/MathUtil.h"
#include "core/TransformUtils.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Mathf.h"
#include "engine/ScriptableObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/PreviewRotationSettings.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponPreviewSettings.h"
#include "gamedata/WeaponRecord.h"
#include "store/UiHelpers.h"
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

void DestroyObject(engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* shown = object.get()) engine::Object::Destroy(shown);
    object = nullptr;
}

bool ValidSlot(int slot) { return slot >= 0 && slot < WeaponPreview::kModuleSlotCount; }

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
        .Field("mountBoxClass2", &WeaponPreview::mountBoxClass2);
    return true;
}();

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

void WeaponPreview::ShowWeapon(const std::string& weaponId) {
    shownWeaponId = weaponId;
    settings = nullptr;
    record = nullptr;
    if (GameDatabase::get_Exists()) {
        const GameDatabase& database = GameDatabase::get_Instance();
        settings = database.GetWeaponPreviewSettings(PerWeaponKey(weaponId, key));
        if (settings == nullptr) settings = database.GetWeaponPreviewSettings(key);
        if (!weaponId.empty()) record = database.GetWeapon(weaponId);
    }
    PrepareView();
}

void WeaponPreview::ShowWeapon(const WeaponRecord* shown) {
    if (shown == nullptr) return;
    ShowWeapon(shown->get_Id());
    record = shown;
}

void WeaponPreview::ShowWeapon(const std::string& weaponId, LoadDone done) {
    ShowWeapon(weaponId);
    pending = std::move(done);
    loadState = LoadStateLoading;
}

void WeaponPreview::ShowWeapon(const WeaponRecord* shown, LoadedHandler onLoaded) {
    ShowWeapon(shown != nullptr ? shown->get_Id() : std::string());
    record = shown;
    pendingLoaded = std::move(onLoaded);
}

void WeaponPreview::CompleteLoad(bool loaded) {
    if (loadState != LoadStateLoading) return;
    loadState = loaded ? LoadStateLoaded : LoadStateNone;
    if (LoadDone done = std::exchange(pending, nullptr)) done(loaded);
}

void WeaponPreview::SetModel(engine::GameObject* value) {
    if (engine::GameObject* old = model.get(); old != nullptr && old != value) engine::Object::Destroy(old);
    model = value;
    if (value != nullptr) {
        AnalyticsReporter::SetLayerRecursively(value, modelLayer);
        if (slotObjects == nullptr) slotObjects = std::make_shared<WeaponSlotObjects>();
        slotObjects->Fill(value);
        if (pivot.get() != nullptr) TransformUtils::SetParent(pivot, engine::Ref<engine::GameObject>(value), true);
        if (hidden) value->SetActive(false);
    } else {
        slotObjects.reset();
    }
    CompleteLoad(value != nullptr);
    if (LoadedHandler handler = std::exchange(pendingLoaded, nullptr)) handler(value);
}

void WeaponPreview::SetHidden(bool value) {
    hidden = value;
    if (engine::GameObject* shown = model.get(); shown != nullptr && shown->get_activeSelf() == value) shown->SetActive(!value);
}

engine::Transform* WeaponPreview::get_ModelTransform() const {
    engine::GameObject* shown = model.get();
    return shown != nullptr ? shown->get_transform() : nullptr;
}

const WeaponPreviewSettings& WeaponPreview::CurrentSettings() const {
    if (settings != nullptr) return *settings;
    if (defaultSettings == nullptr)
        const_cast<WeaponPreview*>(this)->defaultSettings = engine::ScriptableObject::CreateInstance<WeaponPreviewSettings>();
    return *defaultSettings;
}

// ---- rig

engine::Transform* WeaponPreview::get_Holder() {
    if (holderTransform.get() == nullptr) {
        engine::GameObject* object = engine::GameObject::Create(kHolderName);
        object->get_transform()->SetParent(get_transform(), false);
        object->get_transform()->set_localRotation(engine::Quaternion::identity);
        holderTransform = object->get_transform();
    }
    return holderTransform.get();
}

void WeaponPreview::CreatePivot() {
    engine::GameObject* object = engine::GameObject::Create(kPivotName);
    pivot = object->get_transform();
    TransformUtils::SetParent(rotator, pivot, true);
}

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

void WeaponPreview::PrepareView() {
    previewCamera = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_Camera() : nullptr;
    (void)get_Holder();
    ResetRotator(!viewPrepared || rotator.get() == nullptr);
    viewPrepared = true;
}

void WeaponPreview::SetRotation(float pitchAngle, float yawAngle) {
    if (engine::Transform* turned = rotator.get())
        turned->set_localRotation(engine::Quaternion::Euler(pitchAngle, yawAngle, 0.0f));
}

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

void WeaponPreview::ApplyModules(const WeaponRecord* shown, const std::vector<std::int32_t>& modules) {
    appliedModules = modules;
    ApplyModuleList(shown, modules, false, nullptr);
}

void WeaponPreview::ApplyModulesTracked(const WeaponRecord* shown, const std::vector<std::int32_t>& modules,
                                        bool animate, std::vector<WeaponDefinition*>* applied) {
    if (applied == nullptr) {
        ApplyModules(shown, modules);
        return;
    }
    if (modules.empty()) return;
    const std::size_t last = std::min<std::size_t>(kModuleSlotCount - 1, modules.size());
    if (applied->size() <= last) {
        engine::Debug::LogError("WeaponPreview: the applied-part list holds " + std::to_string(applied->size()) +
                                " slots, " + std::to_string(last + 1) + " are needed; nothing applied");
        return;
    }
    appliedModules = modules;
    ApplyModuleList(shown, modules, animate, applied);
}

void WeaponPreview::ApplyModuleList(const WeaponRecord* shown, const std::vector<std::int32_t>& modules, bool animate,
                                    std::vector<WeaponDefinition*>* applied) {
    if (modules.empty()) return;
    const int count = std::min<int>(kModuleSlotCount, static_cast<int>(modules.size()) + 1);
    for (int slot = 1; slot < count; ++slot) {
        WeaponDefinition* module =
            WeaponContentTracker::GetPartByIndex(shown, slot, modules[static_cast<std::size_t>(slot - 1)]);
        if (applied != nullptr && module != nullptr && module->get_ModelKey().empty()) module = nullptr;
        if (module == nullptr) {
            RemoveModule(slot);
        } else {
            AttachModule(slot, module, nullptr, animate);
        }
        if (applied != nullptr) (*applied)[static_cast<std::size_t>(slot)] = module;
    }
}

bool WeaponPreview::AttachModule(int slot, WeaponDefinition* module, ModuleLoaded callback, bool animate) {
    if (slot < 0) {
        engine::Debug::LogError("WeaponPreview: no module slot " + std::to_string(slot));
        return false;
    }
    if (module != nullptr && !ValidSlot(module->get_Category())) {
        engine::Debug::LogError("WeaponPreview: part '" + module->get_Id() + "' names the module slot " +
                                std::to_string(module->get_Category()) + ", outside 0 to 18");
        return false;
    }
    PrepareView();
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
        if (keepReplacedModules) {
            DestroyObject(entry->OutgoingModel);
            entry->OutgoingModel = entry->Model;
        } else {
            DestroyObject(entry->Model);
        }
        entry->Model = partModel;
        if (slotObjects != nullptr)
            TransformUtils::SetParent(engine::Ref<engine::Transform>(slotObjects->GetObject(index)),
                                      engine::Ref<engine::GameObject>(partModel), true);
        const float offset = ModuleOffsetOf(CurrentSettings());
        if (animate) {
            if (engine::GameObject* hung = entry->Model.get()) {
                engine::Transform* transform = hung->get_transform();
                const engine::Vector3 start = transform->get_position() + direction * offset;
                const engine::Transform* parent = transform->get_parent();
                transform->set_localPosition(parent != nullptr ? parent->InverseTransformPoint(start) : start);
            }
            if (engine::GameObject* outgoing = entry->OutgoingModel.get()) {
                outgoing->get_transform()->SetParent(nullptr, true);
                entry->OutgoingTarget = outgoing->get_transform()->get_position() + direction * offset;
            }
        } else {
            DestroyObject(entry->OutgoingModel);
        }
    } else if (!callback) {
        // Nobody takes a part model that has no mount to hang on.
        engine::Object::Destroy(partModel);
        return;
    }
    if (callback) callback(partModel);
    UiHelpers::FitCloneInCollider(fitOffset, model.get(), pivot.get(), GetMountBox());
}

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

void WeaponPreview::Start() { (void)get_Holder(); }

void WeaponPreview::OnEnable() { lastTime = engine::Time::get_realtimeSinceStartup(); }

void WeaponPreview::Update() {
    if (hidden) return;
    UpdateMotion();
    UpdateRotation();
}

void WeaponPreview::OnDestroy() {
    for (auto& entry : moduleSlots)
        if (entry != nullptr) DestroyObject(entry->OutgoingModel);
    DestroyObject(model);
}

void WeaponPreview::UpdateMotion() {
    if (motionDisabled) return;
    const float now = engine::Time::get_realtimeSinceStartup();
    deltaTime = std::min(now - lastTime, 0.05f);
    lastTime = now;
    if (model.get() == nullptr) return;
    const WeaponPreviewSettings& s = CurrentSettings();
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
            if (transform->get_position() == entry->OutgoingTarget) DestroyObject(entry->OutgoingModel);
        }
    }
}

// ---- drag rotation

engine::Vector3 WeaponPreview::GetPointerPosition() {
    if (engine::Input::GetMouseButton(0)) return engine::Input::get_mousePosition();
    if (engine::Input::get_touchCount() > 0) {
        const engine::Vector2 position = engine::Input::GetTouch(0).position;
        return {position.x, position.y, 0.0f};
    }
    return {-1.0f, -1.0f, -1.0f};
}

void WeaponPreview::BeginRotation(bool drag, const std::string& rotationKey) {
    if (rotationActive) return;
    rotationActive = true;
    freeDrag = drag;
    pointerDown = false;
    autoOrient = false;
    const GameDatabase* database = GameDatabase::get_Exists() ? &GameDatabase::get_Instance() : nullptr;
    if (!rotationKey.empty()) rotationSettings = database != nullptr ? database->GetPreviewRotationSettings(rotationKey) : nullptr;
    if (rotationSettings == nullptr && database != nullptr)
        rotationSettings = database->GetPreviewRotationSettings(PreviewRotationSettings::kDefaultKey);
    if (rotationSettings == nullptr) rotationActive = false;
}

void WeaponPreview::EndRotation(bool orient) {
    rotationActive = false;
    autoOrient = orient;
    if (orient) yawVelocity = pitchVelocity = 0.0f;
}

bool WeaponPreview::IsTap() const {
    if (model.get() == nullptr) return false;
    if (engine::Time::get_realtimeSinceStartup() - pressTime >= kTapSeconds) return false;
    return engine::Vector2::Distance(lastPointer, pressPosition) < static_cast<float>(EngineUtils::InchesToPixels(kTapInches));
}

void WeaponPreview::UpdateRotation() {
    const engine::Vector3 pointer = GetPointerPosition();
    const bool pressed = pointer.x != -1.0f;
    const engine::Vector2 position(pointer.x, pointer.y);
    if (pressed && !pointerDown) {
        pressTime = engine::Time::get_realtimeSinceStartup();
        pressPosition = lastPointer = position;
    }
    const engine::Vector2 previous = lastPointer;
    lastPointer = position;
    pointerDown = pressed;
    const PreviewRotationSettings* r = rotationSettings;
    if (r == nullptr) return;

    bool dragging = false;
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
            const engine::Vector3 f = Flat(turned->get_forward());
            const engine::Vector3 c = Flat(turned->get_position() - previewCamera->get_transform()->get_position());
            const engine::Vector3 s(-c.z, 0.0f, c.x);
            const float facing = engine::Vector3::Dot(f, c);
            if (facing > r->sideThreshold) {
                delta.y = -delta.y;
            } else if (facing >= -r->sideThreshold) {
                const float rotatorX =
                    rotator.get() != nullptr ? previewCamera->WorldToScreenPoint(rotator->get_position()).x : pointer.x;
                const float sign = rotatorX - pointer.x < 0.0f ? -1.0f : 1.0f;
                if (engine::Vector3::Dot(f, s) * sign < 0.0f) delta.y = -delta.y;
            }
        }
    }
    const WeaponPreviewSettings& s = CurrentSettings();
    if (autoOrient) {
        pitch = MathUtil::WrapAngle(MathUtil::ApproachAngle(pitch, DefaultPitchOf(s), r->returnRate, deltaTime));
        yaw = MathUtil::WrapAngle(MathUtil::ApproachAngle(yaw, DefaultYawOf(s), r->returnRate, deltaTime));
        SetRotation(pitch, yaw);
        return;
    }
    const float cap = r->maxSpeed * deltaTime;
    yawVelocity = engine::Mathf::Clamp(MathUtil::Approach(yawVelocity, delta.x, yawRate, deltaTime, -1.0f, 0.0f), -cap, cap);
    pitchVelocity = engine::Mathf::Clamp(MathUtil::Approach(pitchVelocity, delta.y, pitchRate, deltaTime, -1.0f, 0.0f), -cap, cap);

    yaw -= yawVelocity * r->yawSensitivity;
    if (r->yawLimit >= 0.0f) {
        const float defaultYaw = DefaultYawOf(s);
        yaw = r->limitsRelativeToDefault
                  ? defaultYaw + engine::Mathf::Clamp(MathUtil::DeltaAngle(defaultYaw, yaw), -r->yawLimit, r->yawLimit)
                  : engine::Mathf::Clamp(yaw, -r->yawLimit, r->yawLimit);
    }
    float p = -pitchVelocity;
    const float limit = r->pitchLimit;
    if (!r->limitsRelativeToDefault) {
        // The turn fades out in the last band before the limit.
        const float band = std::min(limit, 6.0f);
        p *= pitchVelocity < 0.0f ? MathUtil::RemapClamped(pitch, limit - band, limit, 1.0f, 0.0f)
                                  : MathUtil::RemapClamped(pitch, -(limit - band), -limit, 1.0f, 0.0f);
    }
    pitch += p * r->pitchSensitivity;
    const float defaultPitch = DefaultPitchOf(s);
    pitch = r->limitsRelativeToDefault
                ? defaultPitch + engine::Mathf::Clamp(MathUtil::DeltaAngle(defaultPitch, pitch), -limit, limit)
                : engine::Mathf::Clamp(pitch, -limit, limit);
    SetRotation(pitch, yaw);
}

}  // namespace game
