/*
 * Ties an overlay visual to a body part of an actor and turns near misses into hits on that part.
 * Create builds the marker and Setup picks its kind and part, then attaches the visual, which is
 * refreshed after each frame's updates. For a shot, TestHit comes first, as it bends the ray and
 * sets the flag without which RegisterHit counts nothing. Hits and absorbed damage only mark the
 * marker done; DestroyMarker removes it, and OnDestroy picks the end effect from that mark.
 */
#include "actors/PropMarker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/ActorSpawner.h"
#include "actors/AnimalActor.h"
#include "actors/HitZoneNames.h"
#include "actors/MarkerGauge.h"
#include "actors/PropSpawner.h"
#include "app/AppRoot.h"
#include "app/TimeScaleController.h"
#include "content/ContentLoader.h"
#include "core/EngineUtils.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/AnimalModelDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/PropDefinition.h"
#include "missions/MissionSession.h"
#include "presentation/GyroAim.h"
#include "presentation/ImpactEffects.h"
#include "presentation/ImpactVariantLibrary.h"
#include "vromi/VromiWidget.h"
#include "weapons/ShooterRig.h"
#include "weapons/ShotRaycaster.h"

namespace game {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

engine::GameObject* LoadPrefab(const std::string& path) {
    // An empty path counts as no prefab, and callers take null to mean that nothing is shown.
    if (path.empty()) return nullptr;
    return dynamic_cast<engine::GameObject*>(
        ContentLoader::Load(path, &engine::TypeRegistry::Get<engine::GameObject>(), ContentLoader::kBuiltInResources));
}

// The current mission's kill type; 0 without a mission.
int MissionKillType() {
    const MissionSession* session = AppRoot::FindMissionSession();
    const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    return mission != nullptr ? mission->get_KillType() : 0;
}

ShooterRig* Rig() { return ShooterRig::get_Exists() ? ShooterRig::get_Instance() : nullptr; }

// The zoom of the rig's world camera; a rig without one sees the world through its own camera.
const GyroAim* AimZoom(const ShooterRig* rig) {
    if (rig == nullptr) return nullptr;
    return rig->get_WorldCameraZoom() != nullptr ? rig->get_WorldCameraZoom() : rig->get_CameraZoom();
}

engine::Camera* AimCamera(const ShooterRig* rig) {
    const GyroAim* aim = AimZoom(rig);
    return aim != nullptr ? aim->get_Camera() : nullptr;
}

void TagEffect(engine::GameObject* effect) {
    // Null is accepted because callers pass the result of Instantiate straight in. The tag lets
    // DestroyTaggedEffects remove effects before their time is up.
    if (effect == nullptr) return;
    effect->set_tag(PropMarker::kEffectTag);
    engine::Object::Destroy(effect, PropMarker::kEffectLife);
}

}  // namespace

const bool PropMarker::registered = [] {
    engine::TypeRegistry::Register<PropMarker, engine::MonoBehaviour>("PropMarker");
    return true;
}();

void PropMarker::LoadSharedPrefabs() {
    // Slot 0 stands for the whole set: once it is filled, by loading or by SetSharedPrefab, no
    // slot is loaded here until ClearSharedPrefabs empties it.
    if (sharedPrefabs[0].get() != nullptr) return;
    for (const int slot : {0, 1, 3, 2, 4, 5, 6, 7})
        sharedPrefabs[static_cast<std::size_t>(slot)] = LoadPrefab(kSharedPrefabPaths[static_cast<std::size_t>(slot)]);
}

engine::GameObject* PropMarker::GetSharedPrefab(int slot) {
    return slot >= 0 && slot < kSharedSlotCount ? sharedPrefabs[static_cast<std::size_t>(slot)].get() : nullptr;
}

void PropMarker::SetSharedPrefab(int slot, engine::GameObject* prefab) {
    if (slot >= 0 && slot < kSharedSlotCount) sharedPrefabs[static_cast<std::size_t>(slot)] = prefab;
}

void PropMarker::ClearSharedPrefabs() {
    for (auto& prefab : sharedPrefabs) prefab = nullptr;
}

void PropMarker::DestroyTaggedEffects() {
    for (engine::GameObject* effect : engine::GameObject::FindGameObjectsWithTag(kEffectTag))
        engine::Object::Destroy(effect);
}

// Setup holds the reverse of this table and the two must agree: kind 2 gives kill type 6, and a
// prop of kill type 6 gives kind 2.
int PropMarker::KindToKillType(int kind) {
    switch (kind) {
        case 1: return 7;
        case 2: return 6;
        case 3: return 9;
        default: return 0;
    }
}

AnimalActor* PropMarker::get_Actor() const { return dynamic_cast<AnimalActor*>(actor.get()); }

PropMarker* PropMarker::Create(AnimalActor* actor, std::int32_t maxHits, int kind, PropDefinition* definition,
                               bool useKindVisual, bool nearDeath, float lifetime, float healthStep) {
    if (actor == nullptr) return nullptr;
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    object->get_transform()->SetParent(actor->get_transform(), false);
    object->get_transform()->set_localPosition(engine::Vector3::zero);
    auto* marker = object->AddComponent<PropMarker>();
    // On false, Setup has already destroyed the object, so the marker pointer must not be touched
    // again. Setup also runs before the lifetime is set, so the first refresh of the visual
    // neither counts down nor blinks.
    if (!marker->Setup(actor, kind, definition, useKindVisual, nearDeath)) return nullptr;
    marker->maxHits = maxHits;
    marker->lifetime = lifetime;
    // The step is rounded up to a whole number, 24.2 to 25. A step of 0 or less turns the health
    // step off everywhere.
    marker->healthStep = std::ceil(healthStep);
    // With step 30 and health 70, 10 health is left in the step, so stepDamage starts at 20. With
    // health 90 the inner remainder is 0, and the outer fmod turns the resulting 30 into 0, a
    // fresh step.
    if (marker->healthStep > 0.0f) {
        // The damage already taken inside the actor's current step counts.
        marker->stepDamage =
            std::fmod(marker->healthStep - std::fmod(actor->get_Health(), marker->healthStep), marker->healthStep);
    }
    return marker;
}

bool PropMarker::Setup(AnimalActor* owner, int markerKind, PropDefinition* prop, bool kindVisual, bool nearDeath) {
    actor = owner;
    kind = markerKind;
    definition = prop;
    std::string anchorName;
    if (prop != nullptr) {
        // The prop's kill type overrules the kind asked for. With any other kill type the kind
        // stays as passed, and a value outside 1 to 3 then falls back to the second body part if
        // the prop names none.
        switch (prop->get_KillType()) {
            case 9: kind = 3; break;
            case 6: kind = 2; break;
            case 7: kind = 1; break;
            default: break;
        }
        anchorName = prop->get_AnchorName();
        // A prop that names no body part marks the part of its kind; an empty
        // name would match whatever child comes first.
        if (anchorName.empty())
            anchorName = kBodyPartNames[kind >= 1 && kind <= 3 ? static_cast<std::size_t>(kind - 1) : 1];
    } else {
        if (kind == kAutoKind) kind = 0;
        if (kind == 0) {
            // The mission's kill type decides first; without a match the kind is drawn from 1 to
            // 3.
            switch (MissionKillType()) {
                case 6: kind = 2; break;
                case 7: kind = 1; break;
                case 9: kind = 3; break;
                default: kind = engine::Random::Range(1, 4); break;
            }
        }
        anchorName = kBodyPartNames[kind >= 1 && kind <= 3 ? static_cast<std::size_t>(kind - 1) : 1];
    }
    engine::GameObject* part = EngineUtils::FindChild(owner->get_gameObject(), anchorName, false);
    if (part == nullptr) {
        // This destroys the marker's own object, so no member may be used after it. It happens
        // before the actor is told of the marker, so the actor's list gets no entry for it, and
        // with visual and anchor unset there is no place for an end effect.
        engine::Object::DestroyImmediate(get_gameObject());
        return false;
    }
    anchor = part->get_transform();
    AttachVisual(kindVisual, nearDeath);
    owner->PropSpawnerAdd(this);
    // The gauge is found by AttachVisual, so this has to follow it.
    if (prop != nullptr && gauge.get() != nullptr) gauge->set_BurstOnStart(prop->get_BurstOnStart());
    return true;
}

void PropMarker::AttachVisual(bool kindVisual, bool nearDeath) {
    useKindVisual = kindVisual;
    engine::GameObject* prefab = nullptr;
    // The order sets the priority: kind visual, finishing visual, the prop's own, then the
    // default. A kind visual has no fallback, so an empty slot leaves the marker without one,
    // while an empty finishing slot passes on to the next choice.
    if (kindVisual) {
        constexpr int kKindSlots[] = {6, 7, 5};
        if (kind >= 1 && kind <= 3) prefab = GetSharedPrefab(kKindSlots[kind - 1]);
    } else if (nearDeath && GetSharedPrefab(1) != nullptr) {
        prefab = GetSharedPrefab(1);
    } else if (definition.get() != nullptr && !definition->get_VisualPath().empty()) {
        prefab = LoadPrefab(definition->get_VisualPath());
    } else {
        prefab = GetSharedPrefab(0);
    }
    // A marker without a visual still lives and counts its lifetime, but TestHit refuses it.
    if (prefab == nullptr) return;
    visual = engine::Object::Instantiate(prefab);
    if (visual.get() == nullptr) return;
    engine::Transform* overlay = nullptr;
    if (AppRoot::get_Exists()) {
        engine::GameObject* root = EngineUtils::FindChild(AppRoot::get_Instance()->get_gameObject(), kOverlayRootName);
        if (root != nullptr) overlay = root->get_transform();
    }
    visual->get_transform()->SetParent(overlay, false);
    visual->get_transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, kVisualDepth));
    // The blinking widget may sit on a child, whereas the gauge is looked for on the visual's root
    // only.
    blinkWidget = visual->GetComponentInChildren<VromiWidget>();
    gauge = visual->GetComponent<MarkerGauge>();
    // Placing it now keeps the new visual from waiting at its spawn position for the next
    // LateUpdate.
    UpdateVisual();
}

void PropMarker::UpdateVisual() {
    // A lifetime of 0 or less from the start means no limit. Once it has run out this block is
    // skipped, so the countdown does not ask for the end again.
    if (lifetime > 0.0f) {
        lifetime -= engine::Time::get_deltaTime();
        if (lifetime <= 0.0f) DestroyMarker();
    }
    // While paused the visual stays as OnPaused left it, hidden; the first refresh afterwards can
    // show it again.
    if (TimeScaleController::get_Exists() && TimeScaleController::get_Instance()->get_IsPaused()) return;
    if (visual.get() == nullptr || anchor.get() == nullptr) return;
    const ShooterRig* rig = Rig();
    // Only x and y follow the part. The visual keeps its own z, which is its depth in the overlay.
    const float z = visual->get_transform()->get_position().z;
    const engine::Vector3 p =
        AnimalActor::WorldToOverlayPoint(anchor->get_position(), AimCamera(rig));
    if (p.z > 0.0f)
        UpdateOcclusion();
    else if (visual->get_activeSelf())
        visual->SetActive(false);
    visual->get_transform()->set_position(engine::Vector3(p.x, p.y, z));

    // Without a definition or a model the size stays 0 and the visual shrinks to nothing. A model
    // of size 2 gives 0.8.
    float size = 0.0f;
    if (definition.get() != nullptr) {
        size = definition->get_SizeFactor();
    } else if (const AnimalActor* owner = get_Actor(); owner != nullptr && owner->get_Model() != nullptr) {
        size = owner->get_Model()->get_Size() * 0.4f;
    }
    const float scale = std::min(GetScreenScale() * size, kMaxScale);
    visual->get_transform()->set_localScale(engine::Vector3(scale, scale, scale));

    if (lifetime > 0.0f && lifetime < kBlinkTime && blinkWidget.get() != nullptr) {
        // The remainder of the lifetime within one period sets the blink. At 1.7 s left, 1.7 -
        // 0.25 * 6 = 0.2 is above 0.1, so it shows; at 1.55 s the remainder 0.05 hides it. In the
        // last second the period shortens to 0.1 s.
        const float period = lifetime < 1.0f ? 0.1f : 0.25f;
        const float threshold = lifetime < 1.0f ? 0.05f : 0.1f;
        const float phase = lifetime - period * std::trunc(lifetime / period);
        blinkWidget->set_Visible(phase > threshold);
    }
}

void PropMarker::UpdateOcclusion() {
    const ShooterRig* rig = Rig();
    if (visual.get() == nullptr || anchor.get() == nullptr || rig == nullptr) return;
    const engine::Vector3 from = rig->get_transform()->get_position();
    const engine::Vector3 towards = anchor->get_position() - from;
    int layer = engine::LayerMask::NameToLayer(kOcclusionLayerName);
    if (layer < 0) layer = kFallbackOcclusionLayer;
    // The ray ends at the part, so scenery behind it does not hide the marker. The shift makes a
    // mask of that one layer.
    const bool blocked = engine::Physics::Raycast(from, towards, towards.get_magnitude(), 1 << layer);
    visual->SetActive(!blocked);
}

float PropMarker::GetScreenScale() const {
    const ShooterRig* rig = Rig();
    const engine::Camera* camera = AimCamera(rig);
    if (rig == nullptr || camera == nullptr || anchor.get() == nullptr) return 0.0f;
    const float fov = camera->get_fieldOfView();
    const float distance = (anchor->get_position() - rig->get_transform()->get_position()).get_magnitude();
    const bool ownVisual = definition.get() != nullptr && !definition->get_VisualPath().empty();
    const float base = ownVisual ? 3.0f : 6.0f;
    // The factor widens the angle inside the tangent, and only for a prop's own visual while the
    // zoom is away from its base value.
    const float factor = ownVisual && fov != AimZoom(rig)->get_BaseValue() ? 1.5f : 1.0f;
    // At 50 units and a field of view of 45 degrees the tangent is 1, so the scale is 6 / 50 =
    // 0.12, or 3 / 50 = 0.06 for an own visual at base zoom.
    const float divisor = distance * std::tan(fov * kDegreesToRadians * factor);
    // A part at the eye has no size on screen (it lies on the view plane and is hidden anyway).
    return divisor != 0.0f ? base / divisor : 0.0f;
}

bool PropMarker::TestHit(Weapon::ShotTarget& rayHit, engine::Vector3& origin, engine::Vector3& direction) {
    if (visual.get() == nullptr || anchor.get() == nullptr) return false;
    // The radius needs the visual's widget, the overlay camera and the aim camera.
    const auto* widget = visual->GetComponent<VromiWidget>();
    const engine::Camera* view = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_ViewCamera() : nullptr;
    const engine::Camera* aim = AimCamera(Rig());
    // The size test also protects the division by the orthographic size below.
    if (widget == nullptr || view == nullptr || aim == nullptr || view->get_orthographicSize() <= 0.0f) return false;
    const float angle = engine::Vector3::Angle(direction, anchor->get_position() - aim->get_transform()->get_position());
    // The radius is in degrees: half the widget's width over the overlay's full height (twice the
    // orthographic size), times the field of view, cut to three quarters. Scale 1, width 100, size
    // 500 and 40 degrees give 100 / 2000 * 0.75 * 40 = 1.5.
    const float radius = visual->get_transform()->get_localScale().x * widget->get_Size().x /
                         (view->get_orthographicSize() * 4.0f) * 0.75f * aim->get_fieldOfView();
    if (angle >= radius) return false;
    wasHit = true;
    rayHit.linked = false;
    rayHit.markerSnap = true;
    // The angle was measured from the aim camera, but the new direction starts at the shot's
    // origin so that the ray really meets the part. Its length is the distance to the part, not 1.
    direction = anchor->get_position() - origin;
    // Without a definition, or with a negative factor, the shot is bent but its damage stays as it
    // was.
    if (definition.get() == nullptr || definition->get_DamageFactor() < 0.0f) return true;
    const float factor = definition->get_DamageFactor();
    float damage = rayHit.damage * factor;
    if (healthStep > 0.0f) {
        const float left = std::max(healthStep - stepDamage, 0.0f);
        // The factor applies only to what the step has left; the surplus goes back to plain
        // damage. Damage 40 at factor 2 is 80; with 50 left it becomes 50 + 30 / 2 = 65. A factor
        // of 0 gives damage 0, which cannot exceed left, so it never reaches the division.
        if (damage > left) damage = left + (damage - left) / factor;
    }
    rayHit.damage = damage;
    rayHit.fixedDamage = true;
    return true;
}

bool PropMarker::RegisterHit(Weapon::ShotTarget& rayHit) {
    if (!wasHit) return false;
    // Clearing both flags lets OnDestroy show its end effect after this hit.
    doneEffectShown = false;
    vanishEffectShown = false;
    if (!rayHit.hitRecords.empty()) {
        const int killType = GetKillType();
        std::string name = HitZoneNames::NameOf(killType);
        if (name.empty()) name = std::to_string(killType);  // a code outside the zones reads as its number
        rayHit.hitRecords.front().set_ZoneName(std::move(name));
        rayHit.hitRecords.front().set_FixedZone(true);
    }
    float fill = 1.0f;
    // Below 1 there is no hit limit. With a limit of 4 the first hit leaves a fill of 0.75.
    if (maxHits >= 1) {
        ++hitCount;
        fill = 1.0f - static_cast<float>(hitCount) / static_cast<float>(maxHits);
        if (hitCount >= maxHits) done = true;
    }
    if (healthStep > 0.0f) {
        stepDamage = std::clamp(stepDamage + rayHit.damage, 0.0f, healthStep);
        // The gauge shows whichever limit is closer: fill 0.75 from hits and 20 of 30 step damage
        // give about 0.33. The clamp above keeps the fill from going below 0 on an oversized hit.
        fill = std::min(fill, 1.0f - stepDamage / healthStep);
        if (stepDamage >= healthStep) done = true;
    }
    if (gauge.get() != nullptr) gauge->SetFill(fill);
    return true;
}

float PropMarker::AbsorbDamage(float damage) {
    // Without a health step the whole damage is reported as taken and nothing is recorded.
    if (healthStep <= 0.0f) return damage;
    // Returns only the share that fits the step: with 20 of 30 used, damage 25 yields 10, fills
    // the step and marks the marker done.
    const float taken = std::min(healthStep - stepDamage, damage);
    stepDamage += taken;
    if (stepDamage >= healthStep) {
        SpawnSharedEffect(4);
        done = true;
    }
    return taken;
}

int PropMarker::GetKillType() const {
    // The definition's code is returned even when it is not one that Setup maps to a kind, so it
    // can differ from what the kind alone would give.
    return definition.get() != nullptr ? definition->get_KillType() : KindToKillType(kind);
}

void PropMarker::DestroyMarker() {
    // The actor lets go of the marker before its object is destroyed, so its list does not keep a
    // marker that is going away.
    if (AnimalActor* owner = get_Actor()) owner->PropSpawnerRemove(this);
    // The marker's object goes first: its end effects are placed at the visual, which must still be there.
    engine::Object::Destroy(get_gameObject());
    if (visual.get() != nullptr) engine::Object::Destroy(visual.get());
}

void PropMarker::SetGaugeFadeTargetVisible(bool visible) {
    // The gauge is optional, as a visual need not carry one; the same holds for the two setters
    // below.
    if (gauge.get() != nullptr) gauge->SetFadeTargetVisible(visible);
}

void PropMarker::SetGaugeFadeAlpha(float alpha) {
    if (gauge.get() != nullptr) gauge->SetFadeAlpha(alpha);
}

void PropMarker::SetGaugeBurstOnStart(bool value) {
    if (gauge.get() != nullptr) gauge->set_BurstOnStart(value);
}

void PropMarker::OnEnable() {
    // The flag prevents a second subscription. The handler captures this marker, so it has to be
    // removed before the marker is gone.
    if (!TimeScaleController::get_Exists() || pausedHandlerAdded) return;
    pausedHandler = TimeScaleController::get_Instance()->add_Paused([this](const PauseRequest*) { OnPaused(); });
    pausedHandlerAdded = true;
}

void PropMarker::OnDisable() {
    if (!pausedHandlerAdded) return;
    if (TimeScaleController::get_Exists()) TimeScaleController::get_Instance()->remove_Paused(pausedHandler);
    // The flag is cleared even when the controller no longer exists, so a later OnEnable can
    // subscribe anew.
    pausedHandlerAdded = false;
}

void PropMarker::OnPaused() {
    // A pause can come while the marker has no visual, hence the null test.
    if (visual.get() != nullptr && visual->get_activeSelf()) visual->SetActive(false);
}

void PropMarker::SpawnSharedEffect(int slot) const {
    engine::GameObject* prefab = GetSharedPrefab(slot);
    if (prefab == nullptr || visual.get() == nullptr) return;
    const engine::Transform* at = visual->get_transform();
    TagEffect(engine::Object::Instantiate(prefab, at->get_position(), at->get_rotation()));
}

void PropMarker::OnDestroy() {
    // Calling this again after a normal disable does nothing, because the flag is already cleared.
    OnDisable();
    int effectKind = 0;
    int slot = 0;
    // A done marker and one that merely went away use different effects, each with its own flag so
    // that it is shown once.
    if (done) {
        if (doneEffectShown) return;
        doneEffectShown = true;
        effectKind = 3;
        slot = 3;
    } else {
        if (vanishEffectShown) return;
        vanishEffectShown = true;
        effectKind = 1;
        slot = 2;
    }
    const AnimalActor* owner = get_Actor();
    const ShooterRig* rig = Rig();
    const AnimalModelDefinition* model = owner != nullptr ? owner->get_Model() : nullptr;
    ImpactVariantLibrary* impacts = ImpactVariantLibrary::get_Instance();
    if (model != nullptr && rig != nullptr && anchor.get() != nullptr && impacts != nullptr) {
        // The body's impact set, loaded when the actor was spawned.
        engine::GameObject* prefab = impacts->GetVariantPrefab(effectKind, ActorSpawner::ImpactEffectSetOf(*model));
        if (engine::GameObject* effect = prefab != nullptr ? ImpactEffects::SpawnEffect(prefab, 1.0f) : nullptr) {
            // At most ten metres in front of the player, never more than half way back to the part.
            const engine::Vector3 part = anchor->get_position();
            const engine::Vector3 back = rig->get_transform()->get_position() - part;
            const float length = back.get_magnitude();
            // At 30 metres, max(20, 15) puts the effect 20 from the part and 10 from the player;
            // at 12 metres, max(2, 6) puts it half way. At length 0 it stays where it was spawned,
            // which avoids dividing by zero.
            if (length > 0.0f)
                effect->get_transform()->set_position(part + back * (std::max(length - 10.0f, length * 0.5f) / length));
            TagEffect(effect);
        }
    }
    // Markers with a kind visual get the impact effect alone.
    if (!useKindVisual) SpawnSharedEffect(slot);
}

}  // namespace game
