/*
 * Runs the overlay marker of one actor. Attach binds the owner, builds the icon row and starts
 * loading the template for the attached object; Update then refreshes the highlight, target cue,
 * timed indicator and hint list while the owner lives. Other calls change the marker on events
 * such as being spotted or a kill. Markers share one OffscreenIndicatorSet: Attach adds the
 * anchor, SetSpotted switches the whole set on or off, and OnDestroy takes the anchor out again.
 * Optional objects and singletons are tested before use, so a sparse marker simply does less.
 */
#include "actors/ActorMarker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/ActorRecords.h"
#include "actors/AnimalActor.h"
#include "actors/OffscreenIndicatorSet.h"
#include "app/AppRoot.h"
#include "content/AssetReference.h"
#include "content/ContentLoader.h"
#include "engine/Camera.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionRewardSettings.h"
#include "gamedata/MissionTargetEntry.h"
#include "missions/MissionSession.h"
#include "screens/CurrencyDisplay.h"
#include "vromi/VromiProcessBase.h"
#include "weapons/AimTargetDetector.h"

namespace game {

namespace {

constexpr float kAttachedDepth = 25.0f;
// Added to the marker's world position before the pop-up is parented, so it is not affected by the
// marker's own rotation or scale.
const engine::Vector3 kRewardOffset(0.0f, 100.0f, -25.0f);

// Null without a session; callers then go on as if the mission set no conditions and had no
// objectives.
const MissionDefinition* CurrentMission() {
    const MissionSession* session = AppRoot::FindMissionSession();
    return session != nullptr ? session->get_CurrentDefinition() : nullptr;
}

void SetActive(engine::GameObject* object, bool on) { ActorMarker::SetObjectActive(object, on); }

}  // namespace

// Null is accepted so that callers can pass optional references unchecked, and comparing with the
// object's own flag keeps the per-frame calls from Update from setting the same state again.
void ActorMarker::SetObjectActive(engine::GameObject* object, bool on) {
    if (object != nullptr && object->get_activeSelf() != on) object->SetActive(on);
}

// --- MarkerToggle --------------------------------------------------------------

const bool MarkerToggle::registered = [] {
    // The lambda runs once during static initialization; the bool it returns only gives the
    // initializer something to store.
    engine::TypeRegistry::Register<MarkerToggle, engine::MonoBehaviour>("MarkerToggle")
        .Field("objectA", &MarkerToggle::objectA)
        .Field("objectB", &MarkerToggle::objectB);
    return true;
}();

void MarkerToggle::ShowA() {
    SetActive(objectA.get(), true);
    SetActive(objectB.get(), false);
}

void MarkerToggle::ShowB() {
    // Leaving before A is touched keeps A on screen when there is no B, instead of showing
    // nothing.
    if (objectB.get() == nullptr) return;
    SetActive(objectA.get(), false);
    SetActive(objectB.get(), true);
}

// --- MarkerHintTimer -----------------------------------------------------------

const bool MarkerHintTimer::registered = [] {
    engine::TypeRegistry::Register<MarkerHintTimer, engine::MonoBehaviour>("MarkerHintTimer")
        .Field("seconds", &MarkerHintTimer::seconds);
    return true;
}();

void MarkerHintTimer::Update() {
    // The public field is itself the countdown, so whoever adds the component sets the duration by
    // writing it. With 1.5 and frames of 0.5 seconds the object goes on the third Update.
    seconds -= engine::Time::get_deltaTime();
    if (seconds <= 0.0f) engine::Object::Destroy(get_gameObject());
}

// --- ActorMarker ---------------------------------------------------------------

const bool ActorMarker::typeRegistered = [] {
    // The static flag here is typeRegistered; `registered` in this class is the per-marker flag
    // that tells OnDestroy to remove the anchor.
    engine::TypeRegistry::Register<ActorMarker, engine::MonoBehaviour>("ActorMarker")
        .Field("baseIcon", &ActorMarker::baseIcon)
        .Field("iconRow", &ActorMarker::iconRow)
        .Field("iconPrefab", &ActorMarker::iconPrefab)
        .Field("iconSpacing", &ActorMarker::iconSpacing)
        .Field("screenAnchor", &ActorMarker::screenAnchor)
        .Field("edgeIndicator", &ActorMarker::edgeIndicator)
        .Field("aimHighlight", &ActorMarker::aimHighlight)
        .Field("aimMeter", &ActorMarker::aimMeter)
        .Field("smallRewardPrefab", &ActorMarker::smallRewardPrefab)
        .Field("largeRewardPrefab", &ActorMarker::largeRewardPrefab)
        .Field("targetCue", &ActorMarker::targetCue)
        .Field("spottedObject", &ActorMarker::spottedObject)
        .Field("attachedPrefab", &ActorMarker::attachedPrefab)
        .Field("timedIndicator", &ActorMarker::timedIndicator)
        .Field("clearedObject", &ActorMarker::clearedObject)
        .Field("badge", &ActorMarker::badge)
        .Field("healthBar", &ActorMarker::healthBar)
        .Field("healthMeter", &ActorMarker::healthMeter)
        .Field("healthTrailMeter", &ActorMarker::healthTrailMeter)
        .Field("killIndicator", &ActorMarker::killIndicator)
        .Field("rewardLabel", &ActorMarker::rewardLabel)
        .Field("zoneLabel", &ActorMarker::zoneLabel)
        .Field("pointsPopupPrefab", &ActorMarker::pointsPopupPrefab);
    return true;
}();

// The tracked reference decides whether the owner still exists, and the typed pointer saves a
// cast. Read attachedActor only through here, because it is not cleared when the actor is
// destroyed.
AnimalActor* ActorMarker::get_Actor() const { return actor.get() != nullptr ? attachedActor : nullptr; }

// Meant to run once per marker: icons from an earlier call are not removed.
void ActorMarker::Attach(AnimalActor* owner, int iconCount) {
    const AnimalDefinition* definition = owner != nullptr ? owner->get_Definition() : nullptr;
    // An actor without a definition counts as not being kind 3, so its marker is registered too.
    if (definition == nullptr || !definition->get_IsKind3()) {
        OffscreenIndicatorSet::get_Instance().Add(screenAnchor.get(), edgeIndicator.get());
        registered = true;
    }
    actor = owner;
    attachedActor = owner;
    if (cueToggle.get() == nullptr && edgeIndicator.get() != nullptr)
        cueToggle = edgeIndicator->GetComponentInChildren<MarkerToggle>(true);
    if (iconPrefab.get() != nullptr && iconCount >= 1) {
        for (int i = 0; i < iconCount; ++i) {
            auto* icon = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(iconPrefab.get()));
            if (icon == nullptr) break;
            engine::Transform* transform = icon->get_transform();
            transform->SetParent(iconRow.get(), false);
            transform->set_localRotation(engine::Quaternion::identity);
            transform->set_localScale(engine::Vector3::one);
            // Centres the row on its parent: three icons at spacing 20 start at (1 - 3) * 20 / 2 =
            // -20 and land at -20, 0 and 20; two land at -10 and 10.
            const float x =
                static_cast<float>(1 - iconCount) * iconSpacing / 2.0f + static_cast<float>(i) * iconSpacing;
            transform->set_localPosition({x, 0.0f, 0.0f});
            icon->SetActive(true);  // the template may be kept hidden
        }
    }
    if (edgeIndicator.get() != nullptr && definition != nullptr && owner != nullptr) {
        if (AssetReference* reference = definition->GetAssetReference(owner->get_SpawnIndex())) {
            // The loaded object is the template the attached object is cloned from.
            const engine::Ref<ActorMarker> self(this);
            // The load may finish after the marker is gone, so the callback holds a tracked
            // reference and tests it before touching any member.
            reference->LoadAsync(
                [self](engine::GameObject* instance, const std::any&) {
                    if (instance == nullptr) return;
                    if (self.get() == nullptr) {
                        // With no marker left to keep it, the loaded object has to be destroyed
                        // here or it would stay behind.
                        engine::Object::Destroy(instance);
                        return;
                    }
                    // The template stays hidden; ShowAttached activates the clone it makes.
                    instance->SetActive(false);
                    self->attachedPrefab = instance;
                },
                edgeIndicator->get_gameObject());
        }
    }
}

void ActorMarker::ResetMarker() {
    SetActive(baseIcon.get(), true);
    SetActive(aimHighlight.get(), false);
    SetActive(timedIndicator.get(), false);
    SetActive(clearedObject.get(), false);
    // The reference is dropped after hiding, so later resets leave that object alone until a new
    // one is assigned.
    clearedObject = nullptr;
}

void ActorMarker::Update() {
    AnimalActor* owner = get_Actor();
    // UpdateTimedIndicator uses the owner without a null test and depends on this return.
    if (owner == nullptr) return;
    AimTargetDetector* detector = AimTargetDetector::get_Exists() ? AimTargetDetector::get_Instance() : nullptr;
    const AnimalActor* aimed = detector != nullptr ? detector->get_AimedActor() : nullptr;
    // This asks the actor whether it is spotted, not the marker's own flag, which SetNotSpotted
    // can change separately.
    SetActive(aimHighlight.get(), aimed == owner && !owner->get_IsSpotted());
    if (detector != nullptr && aimMeter.get() != nullptr)
        aimMeter->set_Value(std::clamp(detector->get_AimedProgress(), 0.0f, 1.0f));
    // Repeated each frame, so a cue switched on while the actor is spotted is hidden again unless
    // SetSpotted was told to keep it.
    if (spotted && !keepCue && cueToggle.get() != nullptr) SetActive(cueToggle->get_gameObject(), false);
    // cueShown is never cleared, so the cue starts at most once per marker. Testing it and the
    // state id first spares the record lookups on other frames.
    if (!cueShown && owner->get_CurrentStateId() == 4) {
        // The mission's target test last: it looks the mission up.
        const SpawnBehaviourDefinition* behaviour = owner->get_BehaviourRecord();
        if (behaviour != nullptr && behaviour->targetCue && owner->get_IsMissionTarget()) {
            cueShown = true;
            if (targetCue.get() != nullptr) targetCue->Begin(0);
            if (cueToggle.get() != nullptr) cueToggle->ShowB();
        }
    }
    UpdateTimedIndicator();
    // An ended hint drops out of the list, one per frame.
    if (const auto ended = std::ranges::find_if(hints, [](const auto& hint) { return hint.get() == nullptr; });
        ended != hints.end())
        hints.erase(ended);
}

void ActorMarker::UpdateTimedIndicator() {
    if (timedIndicatorTime <= 0.0f) return;
    engine::GameObject* indicator = timedIndicator.get();
    if (indicator == nullptr) return;
    const AnimalActor* owner = get_Actor();
    // A dead actor may still exist as an object, so death is tested apart from the owner
    // reference.
    if (owner->get_IsDead()) {
        timedIndicatorTime = 0.0f;
        indicator->SetActive(false);
        return;
    }
    // Without a view camera the indicator cannot be off the viewport: it counts down.
    const engine::Camera* view = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_ViewCamera() : nullptr;
    if (view != nullptr) {
        const engine::Vector3 at = view->WorldToViewportPoint(indicator->get_transform()->get_position());
        // Viewport coordinates run from 0 to 1 on both axes. Outside them the countdown pauses, so
        // the indicator's time is spent only while its position is in view: x = 1.2 leaves the
        // time unchanged.
        if (at.x < 0.0f || at.x > 1.0f || at.y < 0.0f || at.y > 1.0f) return;
    }
    timedIndicatorTime -= engine::Time::get_deltaTime();
    if (timedIndicatorTime <= 0.0f) indicator->SetActive(false);
}

void ActorMarker::SetSpotted(bool on, bool keep) {
    if (on) {
        // Must come before spotted is set, since SetBadgeVisible does nothing once it is true. The
        // badge then stays on only when keep is true.
        SetBadgeVisible(true);
        spotted = true;
        if (!keep) SetActive(badge.get(), false);
        keepCue = cueToggle.get() != nullptr && keep;
        // This switches the set shared by all markers, not just this marker's entry.
        if (OffscreenIndicatorSet::get_Exists()) OffscreenIndicatorSet::get_Instance().set_Enabled(false);
    } else {
        spotted = false;
        keepCue = false;
        SetActive(badge.get(), true);
        if (OffscreenIndicatorSet::get_Exists()) OffscreenIndicatorSet::get_Instance().set_Enabled(true);
    }
    SetActive(spottedObject.get(), on);
}

void ActorMarker::SetBadgeVisible(bool visible) {
    // A request made while spotted is dropped, not remembered; leaving the spotted state turns the
    // badge on regardless.
    if (!spotted) SetActive(badge.get(), visible);
}

void ActorMarker::SetBadge(engine::GameObject* object) {
    if (object == nullptr) return;
    if (edgeIndicator.get() != nullptr) {
        engine::Transform* transform = object->get_transform();
        transform->SetParent(edgeIndicator->get_transform(), false);
        transform->set_localPosition(engine::Vector3::zero);
        transform->set_localRotation(engine::Quaternion::identity);
        transform->set_localScale(engine::Vector3::one);
        // Searched again after parenting, because the badge may bring its own MarkerToggle under
        // the edge indicator. Inactive children are included.
        cueToggle = edgeIndicator->GetComponentInChildren<MarkerToggle>(true);
    }
    badge = object;
    // A new badge starts hidden until SetBadgeVisible or SetSpotted shows it.
    object->SetActive(false);
}

void ActorMarker::ShowAttached() {
    attachedHidden = false;
    if (attachedShown) return;
    attachedShown = true;
    if (attachedPrefab.get() == nullptr || edgeIndicator.get() == nullptr) return;
    engine::Transform* parent = edgeIndicator->get_transform();
    auto* instance = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(
        attachedPrefab.get(), parent->get_position() + engine::Vector3(0.0f, 0.0f, kAttachedDepth),
        engine::Quaternion::identity));
    if (instance == nullptr) return;
    // Keeps the world position and the unrotated pose just given, whatever the indicator's own
    // rotation or scale.
    instance->get_transform()->SetParent(parent, true);
    instance->SetActive(true);
    attachedInstance = instance;
}

void ActorMarker::HideAttached() {
    attachedHidden = true;
    if (!attachedShown) return;
    attachedShown = false;
    // Only the clone is destroyed; the template remains, so ShowAttached can make another.
    if (attachedInstance.get() != nullptr) engine::Object::Destroy(attachedInstance.get());
    attachedInstance = nullptr;
}

void ActorMarker::ShowTimedIndicator() {
    const AnimalActor* owner = get_Actor();
    if (timedIndicator.get() == nullptr) return;
    if (owner != nullptr && owner->get_IsDefinitionKind3()) return;
    const MissionDefinition* mission = CurrentMission();
    if (mission != nullptr && mission->HasKind2Objective()) return;
    const GlobalSettings* settings =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    // Calling again while the indicator is on restarts the countdown at the full duration.
    timedIndicatorTime = settings != nullptr ? settings->get_TimedIndicatorDuration() : 0.0f;
    timedIndicator->SetActive(true);
}

void ActorMarker::ShowOffscreenHint() {
    const AnimalActor* owner = get_Actor();
    if (owner == nullptr) return;
    engine::Vector3 p = AnimalActor::WorldToOverlayPointRig(owner->get_Position() + engine::Vector3(0.0f, 1.0f, 0.0f));
    // A point behind the camera projects mirrored through the centre, so both axes are flipped to
    // make the hint point to the correct side.
    if (p.z < 0.0f) {
        p.x = -p.x;
        p.y = -p.y;
    }
    bool show = false;
    if (OffscreenIndicatorSet::IsAimActive()) {
        const float radius = OffscreenIndicatorSet::GetRingRadius();
        // While aiming, the limit is the ring rather than the screen edge; a radius of zero never
        // gives a hint.
        show = radius > 0.0f && p.get_magnitude() > radius;
    } else {
        const engine::Vector3 half = AnimalActor::get_OverlayHalfExtents();
        // Overlay points are measured from the centre: with half extents of 960 by 540, x = 1000
        // is off the screen and x = -900 is not.
        show = p.x < -half.x || p.x > half.x || p.y < -half.y || p.y > half.y;
    }
    if (!show) return;
    if (hintPrefab.get() == nullptr) hintPrefab = ContentLoader::LoadGameObject(kHintPrefabPath, 1);
    if (hintPrefab.get() == nullptr) return;
    auto* hint = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(hintPrefab.get()));
    if (hint == nullptr) return;
    // The angle runs clockwise from the right: a point to the right gives 360, below 90, to the
    // left 180 and above 270 degrees.
    const float degrees = (std::atan2(p.y, -p.x) + engine::Mathf::PI) * 180.0f / engine::Mathf::PI;
    engine::Transform* transform = hint->get_transform();
    // The hint becomes a sibling of the marker, so it does not vanish with it; ClearHints has to
    // remove it when the marker is disabled or destroyed.
    transform->SetParent(get_transform()->get_parent(), false);
    transform->set_localPosition(engine::Vector3::zero);
    transform->Rotate(0.0f, 0.0f, degrees);
    hint->AddComponent<MarkerHintTimer>()->seconds = kHintSeconds;
    if (hints.capacity() < kHintCapacity) hints.reserve(kHintCapacity);
    hints.emplace_back(hint);
}

void ActorMarker::ShowRewardPopup(int amount) {
    const MissionDefinition* mission = CurrentMission();
    float smallest = 999999.0f;
    float largest = -999999.0f;
    if (mission != nullptr && GameDatabase::get_Exists()) {
        for (const MissionTargetEntry* objective : mission->EnumerateObjectives()) {
            if (objective == nullptr) continue;
            const AnimalDefinition* animal = GameDatabase::get_Instance().GetAnimal(objective->get_AnimalId());
            if (animal == nullptr) continue;
            smallest = std::min(smallest, static_cast<float>(animal->get_KillValue()));
            largest = std::max(largest, static_cast<float>(animal->get_KillValue()));
        }
    }
    // Targets worth 100 and 300 give 200: an amount of 250 gets the large pop-up, exactly 200 the
    // small one. With no usable objective the two starting values cancel to 0, so any positive
    // amount gets the large one.
    const float threshold = (smallest + largest) / 2.0f;
    engine::GameObject* prefab =
        static_cast<float>(amount) > threshold ? largeRewardPrefab.get() : smallRewardPrefab.get();
    if (prefab == nullptr) return;
    auto* popup = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(
        prefab, get_transform()->get_position() + kRewardOffset, engine::Quaternion::identity));
    if (popup == nullptr) return;
    popup->get_transform()->SetParent(get_transform(), true);
    lastRewardPopup = popup;
    if (auto* display = popup->GetComponentInChildren<CurrencyBasic>(true)) {
        CurrencyDisplayData& data = display->get_Data();
        // Holds back automatic refreshes while the currency and amount are set, so that the
        // explicit Refresh below shows both together.
        data.set_SuspendRefresh(true);
        const MissionRewardSettings* rewards =
            GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_MissionRewardSettings() : nullptr;
        if (rewards != nullptr) data.CurrencyId = rewards->get_RewardItemId();
        data.Amount = amount;
        data.Refresh();
    }
}

void ActorMarker::ClearHints() {
    for (const auto& hint : hints)
        if (hint.get() != nullptr) engine::Object::Destroy(hint.get());
    hints.clear();
}

void ActorMarker::OnDestroy() {
    // Kind 3 markers never joined the set, so there is nothing to remove for them. The anchor
    // alone identifies the entry.
    if (registered && OffscreenIndicatorSet::get_Exists())
        OffscreenIndicatorSet::get_Instance().Remove(screenAnchor.get());
    ClearHints();
}

}  // namespace game
