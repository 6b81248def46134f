// AnimalActor: sighting, the overhead marker it drives each frame (health bar,
// kill indicator, placement, scale and fade) and the overlay projection.

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "actors/ActorHitReceiver.h"
#include "actors/ActorMarker.h"
#include "actors/ActorPart.h"
#include "actors/AnimalActor.h"
#include "actors/PropSpawner.h"
#include "app/AppRoot.h"
#include "app/TimeScaleController.h"
#include "core/MathUtil.h"
#include "debug/DebugOptionBool.h"
#include "engine/Camera.h"
#include "engine/FindableVersion.h"
#include "engine/GameObject.h"
#include "engine/MeshCollider.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "screens/MissionHudController.h"
#include "services/GameClock.h"
#include "vromi/VromiWidget.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/ShooterRig.h"

namespace game {

namespace {

// Squared length, so 1e-10 stands for a move of 0.00001 units; smaller moves leave the marker's
// transform unwritten.
constexpr float kSameSqr = 1e-10f;
constexpr float kAimPointRaise = 0.1f;
// Scale lost per squared unit of distance from the rig's camera; the loss stops at
// kMinMarkerScale.
constexpr float kScaleFalloff = 0.001f;
constexpr float kMinMarkerScale = 0.5f;
constexpr std::int32_t kRevealAbility = 0x20;

// Null while the app root does not exist; the projection and the half extents then return the zero
// vector.
const engine::Camera* ViewCamera() {
    return AppRoot::get_Exists() ? AppRoot::get_Instance()->get_ViewCamera() : nullptr;
}

const ShooterRig* Rig() {
    return ShooterRig::get_Exists() ? ShooterRig::get_Instance() : nullptr;
}

const engine::Camera* WorldCamera() {
    const ShooterRig* rig = Rig();
    return rig != nullptr ? rig->get_WorldCamera() : nullptr;
}

// A missing rig counts as false, so UpdateFade then fades the marker's widgets and not the parts.
bool RigFlag() {
    const ShooterRig* rig = Rig();
    return rig != nullptr && rig->get_Flag();
}

bool GamePaused() {
    return TimeScaleController::get_Exists() && TimeScaleController::get_Instance() != nullptr &&
           TimeScaleController::get_Instance()->get_IsPaused();
}

const MissionDefinition* CurrentMission() {
    const MissionSession* session = AppRoot::FindMissionSession();
    return session != nullptr ? session->get_CurrentDefinition() : nullptr;
}

void SetActive(engine::GameObject* object, bool on) { ActorMarker::SetObjectActive(object, on); }

}  // namespace

// --- projection ------------------------------------------------------------------

engine::Vector3 AnimalActor::WorldToOverlayPoint(const engine::Vector3& point, const engine::Camera* camera) {
    // Maps the point through the given camera to pixels, then to -1..1 across the picture, then to
    // units of the orthographic view camera. With a 1920 x 1080 rectangle at the origin, a
    // viewport x of 0.75 is pixel 1440, so nx = 1440 / 960 - 1 = 0.5; at size 5 and aspect 2 the
    // overlay x is 0.5 * 5 * 2 = 5. The z passes through as the depth from the given camera, which
    // UpdateMarker needs to tell front from behind.
    const engine::Camera* view = ViewCamera();
    if (camera == nullptr || view == nullptr) return engine::Vector3::zero;
    // The screen point and the pixel size from one read of the camera's pixel rectangle.
    const engine::Rect pixels = camera->get_pixelRect();
    const engine::Vector3 viewport = camera->WorldToViewportPoint(point);
    const engine::Vector3 screen(pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height,
                                 viewport.z);
    const float nx = screen.x / (static_cast<float>(std::lround(pixels.width)) * 0.5f) - 1.0f;
    const float ny = screen.y / (static_cast<float>(std::lround(pixels.height)) * 0.5f) - 1.0f;
    const float size = view->get_orthographicSize();
    return {nx * size * view->get_aspect(), ny * size, screen.z};
}

engine::Vector3 AnimalActor::WorldToOverlayPointRig(const engine::Vector3& point) {
    return WorldToOverlayPoint(point, WorldCamera());
}

// The overlay's edges in the units WorldToOverlayPoint returns: size 5 and aspect 2 give (10, 5,
// 0), the point where nx and ny are both 1.
engine::Vector3 AnimalActor::get_OverlayHalfExtents() {
    const engine::Camera* view = ViewCamera();
    if (view == nullptr) return engine::Vector3::zero;
    return {view->get_orthographicSize() * view->get_aspect(), view->get_orthographicSize(), 0.0f};
}

// --- sighting ----------------------------------------------------------------------

void AnimalActor::ClearSpotted() {
    // Only a sighting that came from aiming is undone; one made without spottedByAim stays. The
    // attached part of the marker is hidden in either case.
    if (get_IsSpotted()) {
        if (spottedByAim) isSpotted = false;
        spottedByAim = false;
    }
    HideAttached();
}

// Asked by UpdateMarker for an actor not yet spotted. The order of the tests matters: an actor
// that has left the scene qualifies before the alarm is looked at, so a running countdown does not
// hold it back.
bool AnimalActor::get_ShouldAutoSpot() const {
    if (AppRoot::get_AutoSpotDebugOption().get_BoolValue()) return false;
    if (definition == nullptr || !definition->get_IsKind1Or4() || excludeFromMission) return false;
    if (hasLeftScene) return true;
    // No spotting of its own while the mission-wide alarm is pending.
    if (const MissionSession* session = AppRoot::FindMissionSession();
        session != nullptr && session->get_AlarmCountdown() > 0.0f)
        return false;
    // From kind 4 up the actor qualifies in whatever state it is; a lower kind has to be in state
    // 3.
    if (definition->get_Kind() >= 4) return true;
    return get_CurrentStateId() == 3;
}

// True only once the scope is fully up: while it is still moving in or out the answer is false, so
// the health bar does not appear halfway through the transition.
bool AnimalActor::get_IsPlayerAiming() {
    if (!AppRoot::get_Exists() || !MissionHudController::get_Exists()) return false;
    const PlayerShooter* shooter = AppRoot::FindShooter();
    const AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr;
    return aim != nullptr && aim->IsScoped() && !aim->IsInScopeTransition();
}

// --- the marker -----------------------------------------------------------------------

ActorMarker* AnimalActor::get_Marker() const {
    // Looks the marker up on the current label and caches it. Callers must expect null, both
    // without a label and with a label that carries no ActorMarker.
    const engine::GameObject* label = hitLabel.get();
    if (label == nullptr) return nullptr;
    ActorMarker* marker = labelMarker.get();
    // The owner check catches a cached marker that belongs to an earlier label; a cleared or dead
    // reference leads to a new lookup as well.
    if (marker == nullptr || marker->get_gameObject() != label) {
        marker = label->GetComponent<ActorMarker>();
        labelMarker = marker;
    }
    return marker;
}

// Needs a running mission that names this actor as a target, matched by definition and spawn
// index; otherwise the marker is left as it is.
void AnimalActor::ShowAttachedIfTarget() {
    ActorMarker* marker = get_Marker();
    if (marker == nullptr) return;
    const MissionDefinition* mission = CurrentMission();
    if (mission != nullptr && MissionProgress::IsTargetOf(*mission, definition, spawnIndex)) marker->ShowAttached();
}

void AnimalActor::HideAttached() {
    if (ActorMarker* marker = get_Marker()) marker->HideAttached();
}

void AnimalActor::HideBadge() {
    if (ActorMarker* marker = get_Marker()) marker->SetBadgeVisible(false);
}

void AnimalActor::SetMarkerSpotted(bool on, bool keepCue) {
    if (ActorMarker* marker = get_Marker()) marker->SetSpotted(on, keepCue);
}

void AnimalActor::SetMarkerNotSpotted(bool value) {
    if (ActorMarker* marker = get_Marker()) marker->SetNotSpotted(value);
}

void AnimalActor::ShowSpottedIndicator() {
    // One showing per actor: the flag is set before the marker and the option are checked, so
    // later calls return here even if the first one had nothing to show.
    if (spottedIndicatorShown) return;
    spottedIndicatorShown = true;
    ActorMarker* marker = get_Marker();
    if (marker != nullptr && AppRoot::get_IndicatorOption().get_BoolValue()) marker->ShowTimedIndicator();
}

void AnimalActor::ShowMarkerHint() {
    if (ActorMarker* marker = get_Marker()) marker->ShowOffscreenHint();
}

void AnimalActor::ClearMarkerHints() {
    if (ActorMarker* marker = get_Marker()) marker->ClearHints();
}

// Binds a new label to the actor. The label has to be stored and the cached marker dropped first,
// because get_Marker reads both, as do the helpers called further down.
void AnimalActor::AttachMarker(engine::GameObject* label) {
    hitLabel = label;
    labelMarker = nullptr;
    if (ActorMarker* attached = get_Marker()) {
        markerTransform = attached->get_transform();
        attached->Attach(this, spawnIndex);
        HideBadge();
        SetActive(attached->healthBar.get(), false);
        SetActive(attached->killIndicator.get(), false);
        markerWidgets.clear();
        // Inactive widgets are collected too, since the bar and the indicator have just been
        // switched off; UpdateFade picks out the active ones later.
        for (VromiWidget* widget : attached->GetComponentsInChildren<VromiWidget>(true))
            markerWidgets.emplace_back(widget);
        // A version that stands for "none", so the next UpdateFade rebuilds its list of shown
        // widgets from the new marker.
        shownMarkerWidgetsVersion = ~std::uint64_t{0};
    }
    // Done for the first label only; a later label keeps the parts already found. The hit receiver
    // is given the same parts, and each part starts with the highlight state the rig's flag asks
    // for.
    if (parts.empty()) {
        // The actor's highlightable pieces are the parts on its object and children.
        for (ActorPart* part : GetComponentsInChildren<ActorPart>(true)) parts.emplace_back(part);
        if (ActorHitReceiver* receiver = get_HitReceiver()) receiver->parts = parts;
        const bool highlighted = RigFlag();
        for (const auto& part : parts)
            if (part.get() != nullptr) part->SetHighlighted(highlighted);
    }
    // Some missions start with the actor already spotted: either the location kind and the global
    // setting reveal it, or, failing that, the player's aim controller has the reveal ability.
    // Without a mission neither is tried.
    if (const MissionDefinition* mission = CurrentMission()) {
        const GlobalSettings* settings = GameDatabase::get_Instance().get_GlobalSettings();
        if (mission->GetLocationKind() == 3 && settings != nullptr && settings->get_RevealInKind3Locations()) {
            MarkSpotted(false);
        } else if (const PlayerShooter* shooter = AppRoot::FindShooter()) {
            const AimController* aim = shooter->get_AimController();
            if (aim != nullptr && aim->HasAbilities(kRevealAbility)) MarkSpotted(false);
        }
    }
}

// The per-frame step. Without a marker it does nothing at all, so neither automatic spotting nor
// fading advances from here.
void AnimalActor::UpdateMarker() {
    ActorMarker* marker = get_Marker();
    if (marker == nullptr) return;
    UpdateHealthBar();
    UpdateKillIndicator();
    // Comes before the badge is set, so an actor that spots itself in this frame shows its badge
    // in the same frame.
    if (!get_IsSpotted() && get_ShouldAutoSpot()) MarkSpotted(false);
    marker->SetBadgeVisible(get_IsSpotted() && !dead && (definition == nullptr || !definition->get_NoSpot()));
    const engine::Vector3 p = get_AimPoint() + engine::Vector3(0.0f, kAimPointRaise, 0.0f);
    const engine::Camera* camera = WorldCamera();
    // Without the rig's camera there is no overlay point: the zero point hides the marker.
    const engine::Vector3 s = WorldToOverlayPoint(p, camera);
    // Has to follow the two updates above, which may just have switched these objects on; here
    // they are switched off again for an actor too far from the overlay's centre while the player
    // aims. The length includes the depth in s.z, so it grows with distance too.
    if (get_IsPlayerAiming() && s.get_magnitude() > kAimedMarkerReach && marker->healthBar.get() != nullptr &&
        marker->killIndicator.get() != nullptr) {
        SetActive(marker->healthBar.get(), false);
        SetActive(marker->killIndicator.get(), false);
    }
    // A depth of zero or less means the point is behind the camera or could not be projected.
    SetActive(marker->get_gameObject(), s.z > 0.0f && !MissionHudController::get_HideMarkersOption().get_BoolValue());
    if (engine::Transform* transform = markerTransform.get()) {
        const engine::Vector3 target(s.x, s.y, s.z + kMarkerDepthOffset);
        // Position and scale are written only when they differ, which spares the transform
        // needless changes while actor and camera stand still.
        if ((transform->get_position() - target).get_sqrMagnitude() >= kSameSqr) transform->set_position(target);
        if (camera != nullptr) {
            const float d = engine::Vector3::Distance(camera->get_transform()->get_position(), p);
            // Shrinks with the square of the world distance: 10 units give 1 - 0.001 * 100 = 0.9,
            // 20 units give 0.6, and from about 22.4 units on the scale stays at 0.5.
            const float k = std::clamp(1.0f - kScaleFalloff * d * d, kMinMarkerScale, 1.0f);
            if (transform->get_localScale() != engine::Vector3(k, k, k)) transform->set_localScale({k, k, k});
        }
    }
    // Runs last, so that a rebuilt list of shown widgets sees the visibility set above.
    UpdateFade();
}

// Shows the bar of a living, wounded actor while the player aims or for kHitShowSeconds after the
// last hit. Returns whether it is shown.
bool AnimalActor::UpdateHealthBar() {
    ActorMarker* marker = get_Marker();
    bool show = false;
    const bool rangeKind = definition != nullptr && definition->get_IsKind7To10();
    if (!rangeKind && !dead && health != maxHealth && !GamePaused())
        show = get_IsPlayerAiming() || GetLastHit(true).time >= engine::Time::get_time() - kHitShowSeconds;
    if (marker != nullptr) SetActive(marker->healthBar.get(), show);
    // The trail stands still while the bar is hidden, so its drain resumes from the old value when
    // the bar returns.
    if (!show) return false;
    // The guard keeps a maximum of zero from causing a division by zero; the bar then shows its
    // floor.
    const float ratio = maxHealth > 0.0f ? health / maxHealth : 0.0f;
    // Squeezes the ratio into the range from the floor to 1, so a nearly dead actor still shows
    // some bar: with a floor of 0.1, half health gives 0.1 + 0.9 * 0.5 = 0.55.
    const float fill = healthBarFloor + (1.0f - healthBarFloor) * ratio;
    // After damage the trail sinks towards the fill at healthTrailRate per second and never passes
    // it: from 1.0 with a rate of 0.5 and a frame of 0.1 s it goes to 0.95. When the fill is equal
    // or higher, the trail jumps to it at once.
    if (fill < healthTrail)
        healthTrail = std::max(healthTrail - engine::Time::get_deltaTime() * healthTrailRate, fill);
    else
        healthTrail = fill;
    if (marker != nullptr && marker->healthTrailMeter.get() != nullptr)
        marker->healthTrailMeter->set_Value(healthTrail);
    if (marker != nullptr && marker->healthMeter.get() != nullptr) marker->healthMeter->set_Value(fill);
    return true;
}

bool AnimalActor::UpdateKillIndicator() {
    ActorMarker* marker = get_Marker();
    if (marker == nullptr || marker->killIndicator.get() == nullptr) return false;
    // The dead actor's counterpart to the bar, with the same time window after the last hit. The
    // test for an empty hit list stands before GetLastHit, so the last hit is read only when there
    // is one.
    const bool show = dead && (definition == nullptr || !definition->get_IsKind7To10()) && !hits.empty() &&
                      WorldCamera() != nullptr && (definition == nullptr || !definition->get_NoSpot()) &&
                      !killedByBlast && !GamePaused() &&
                      GetLastHit(true).time >= engine::Time::get_time() - kHitShowSeconds;
    SetActive(marker->killIndicator.get(), show);
    return show;
}

// --- fading and parts ----------------------------------------------------------------

void AnimalActor::UpdateFade() {
    // Moves the alpha one step towards its target on the game clock, then hands it to whatever is
    // drawn.
    fadeAlpha = MathUtil::Approach(fadeAlpha, fadeTarget, kFadeRate, GameClock::get_DeltaTime(), kFadeMinSpeed, 0.0f);
    // Under the rig's flag the parts carry the fade (an actor without parts
    // fades nothing); otherwise the marker's widgets do.
    if (RigFlag()) {
        for (const auto& part : parts)
            if (part.get() != nullptr) part->SetFade(fadeAlpha);
    } else {
        // shownMarkerWidgets holds plain pointers, good only while the engine's findable version
        // stays the same. On a change the list is rebuilt from the tracked references, and the
        // colour version is reset to force a full walk.
        if (shownMarkerWidgetsVersion != engine::FindableVersion()) {
            shownMarkerWidgets.clear();
            for (const auto& entry : markerWidgets) {
                VromiWidget* widget = entry.get();
                if (widget != nullptr && widget->get_gameObject()->get_activeInHierarchy())
                    shownMarkerWidgets.push_back(widget);
            }
            shownMarkerWidgetsVersion = engine::FindableVersion();
            walkedColorVersion = ~std::uint64_t{0};
        }
        // At a steady alpha (full, most of the time) the walk is skipped until some colour changes.
        if (fadeAlpha != walkedFadeAlpha || VromiWidget::get_ColorVersion() != walkedColorVersion) {
            bool whole = true;
            for (VromiWidget* widget : shownMarkerWidgets) {
                // Setting a colour can itself change the version, after which the remaining
                // pointers may be stale. The walk stops there, and the next call rebuilds the
                // list.
                if (engine::FindableVersion() != shownMarkerWidgetsVersion) {  // the list no longer holds
                    whole = false;
                    break;
                }
                engine::Color colour = widget->get_Color();
                // Small differences are skipped only in mid-fade; at 0 and 1 the exact value is
                // written, so a finished fade leaves no widget slightly off.
                if (fadeAlpha > 0.0f && fadeAlpha < 1.0f && std::fabs(colour.a - fadeAlpha) <= kFadeTolerance)
                    continue;
                colour.a = fadeAlpha;
                widget->set_Color(colour);
            }
            walkedFadeAlpha = fadeAlpha;
            // Read after the walk, because the walk's own colour writes count as changes; an
            // earlier reading would make the next call walk again. A walk cut short stores the
            // "none" value, so it is repeated.
            walkedColorVersion = whole ? VromiWidget::get_ColorVersion() : ~std::uint64_t{0};
        }
    }
    if (PropSpawner* spawner = get_PropSpawner()) spawner->SetAllFadeAlpha(fadeAlpha);
}

// Stores values only. Even an immediate change reaches the parts or widgets with the next
// UpdateFade.
void AnimalActor::SetFadeTarget(bool immediate, float value) {
    fadeTarget = value;
    if (immediate) fadeAlpha = value;
}

// A dead actor's parts are not highlighted even when on is true. Switching on jumps to full alpha,
// from which UpdateFade at once takes a step towards fadeTarget.
void AnimalActor::SetPartsHighlighted(bool on) {
    for (const auto& part : parts)
        if (part.get() != nullptr) part->SetHighlighted(on && !dead);
    if (on) fadeAlpha = 1.0f;
    UpdateFade();
}

void AnimalActor::SetHighlight(bool on, bool emphasise) {
    // While highlighting is disabled, a request to switch on acts as a request to switch off, and
    // emphasis cannot outlive the highlight.
    on = on && highlightEnabled;
    highlighted = on;
    highlightEmphasised = on && emphasise;
    SetPartsHighlighted(on);
}

// Disabling removes a current highlight; enabling again does not bring it back, which takes a new
// SetHighlight call.
void AnimalActor::SetHighlightEnabled(bool enabled) {
    highlightEnabled = enabled;
    if (!enabled && highlighted) SetHighlight(false, false);
}

std::vector<engine::Vector3> AnimalActor::GetPartPositions() const {
    std::vector<engine::Vector3> positions;
    for (const auto& part : parts) {
        const ActorPart* piece = part.get();
        // activeSelf looks at the part's own switch, so parts under an inactive parent are still
        // listed.
        if (piece == nullptr || !piece->get_gameObject()->get_activeSelf()) continue;
        positions.push_back(piece->get_transform()->get_position());
    }
    return positions;
}

// True for a collider on the actor's own object, a mesh collider, one with the ignored tag, or the
// trigger. The typeid test matches MeshCollider exactly, not classes derived from it. The collider
// must not be null.
bool AnimalActor::IsCollectableCollider(const engine::Collider* collider) const {
    return collider->get_gameObject() == get_gameObject() || typeid(*collider) == typeid(engine::MeshCollider) ||
           collider->CompareTag(kIgnoredColliderTag) || collider == triggerCollider.get();
}

// Null for an object that is not a collider, and for null itself.
engine::Collider* AnimalActor::AsCollider(engine::Object* object) { return dynamic_cast<engine::Collider*>(object); }

void AnimalActor::ReleaseOverlay() {
    if (hitLabel.get() != nullptr) engine::Object::Destroy(hitLabel.get());
    if (PropSpawner* spawner = get_PropSpawner()) spawner->ClearItems();
}

}  // namespace game
