/*
 * Moves a reward in two stages, told apart by the flying and finished flags. Launch stores the
 * path and callbacks, and Update then moves the flying object along the curves; Finish ends that
 * stage, runs the finish callback, shows the label and prepares the homing. From the next Update
 * on, the effect's own transform steers towards the target until Arrive hides it and runs the
 * arrival callback. With neither flag set, Update leaves the effect where it is.
 */
#include "screens/menus/RewardFlyEffect.h"

#include <algorithm>
#include <array>

#include "core/CompositeFormat.h"
#include "core/FormatArg.h"
#include "engine/Mathf.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "screens/RegionNavigationItem.h"
#include "screens/UiFrame.h"
#include "screens/menus/MissionRewardSequence.h"

namespace game {

const bool RewardFlyEffect::registered = [] {
    engine::TypeRegistry::Register<RewardFlyEffect, engine::MonoBehaviour>("RewardFlyEffect")
        .Field("key", &RewardFlyEffect::key)
        .Field("soundName", &RewardFlyEffect::soundName)
        .Field("launchVelocity", &RewardFlyEffect::launchVelocity)
        .Field("homingSpeed", &RewardFlyEffect::homingSpeed)
        .Field("flyingObject", &RewardFlyEffect::flyingObject)
        .Field("target", &RewardFlyEffect::target)
        .Field("arrivalEffect", &RewardFlyEffect::arrivalEffect)
        .Field("arrivalDistanceSquared", &RewardFlyEffect::arrivalDistanceSquared);
    return true;
}();

namespace {

// Depth is left out, and the result stays squared to be compared with other squared distances: (0,
// 0) and (3, 4) give 25.
float PlanarDistanceSquared(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

bool RewardFlyEffect::Launch(const engine::Vector3& from, const engine::Vector3& to,
                             const engine::AnimationCurve& horizontal, const engine::AnimationCurve& vertical,
                             float seconds, std::int64_t count, const std::string& labelId, bool autoFinishFlight,
                             std::function<void()> onFinish, std::function<void()> onArrival) {
    // Tested before anything is stored, so a refused launch leaves the effect as it was.
    if (count < 1 || !target) return false;
    startPoint = from;
    endPoint = to;
    horizontalCurve = horizontal;
    verticalCurve = vertical;
    flightTime = seconds;
    if (engine::GameObject* flyer = flyingObject.get()) {
        // The flying object starts at its own depth, not that of the given start point, and moves
        // from there to the end point's depth.
        startPoint.z = flyer->get_transform()->get_position().z;
        flyer->get_transform()->set_position(startPoint);
    }
    flying = true;
    autoFinish = autoFinishFlight;
    finishCallback = std::move(onFinish);
    arrivalCallback = std::move(onArrival);
    // The region unlock's reward carries no count worth showing.
    if (labelId == MissionRewardSequence::RewardFixedId) {
        label.clear();
    } else {
        // A count of 50 with the id "gold" reads "+50 gold".
        const std::array<FormatArg, 2> args{FormatArg(count), FormatArg(labelId)};
        label = CompositeFormat::Format(RewardCountLabelFormat, args);
    }
    return true;
}

void RewardFlyEffect::Update() {
    const float deltaTime = engine::Time::get_deltaTime();
    if (flying) {
        FlightStep(deltaTime);
    } else if (finished) {
        HomingStep(deltaTime);
    }
}

void RewardFlyEffect::FlightStep(float deltaTime) {
    // Capped at the flight time so that t never passes 1: 0.59 s plus a frame of 0.02 s gives 0.6
    // of 0.6 s, and the flight ends exactly on t = 1.
    elapsed = std::min(elapsed + deltaTime, flightTime);
    // A flight of no time is over at once: its end point, never a division by 0.
    const float t = flightTime > 0.0f ? elapsed / flightTime : 1.0f;
    // Separate curves for x and y bend the path. From (0, 0) to (100, 100), curve values of 0.5
    // and 0.8 put the object at (50, 80); depth follows t directly.
    if (engine::GameObject* flyer = flyingObject.get())
        flyer->get_transform()->set_position(
            engine::Vector3(engine::Mathf::Lerp(startPoint.x, endPoint.x, horizontalCurve.Evaluate(t)),
                            engine::Mathf::Lerp(startPoint.y, endPoint.y, verticalCurve.Evaluate(t)),
                            engine::Mathf::Lerp(startPoint.z, endPoint.z, t)));
    if (elapsed >= flightTime) {
        flying = false;
        if (autoFinish) Finish();
    }
}

void RewardFlyEffect::Finish() {
    if (finished) return;
    // Finish may come from outside in mid-flight; clearing the flag stops the flight where it is
    // and lets Update go on to the homing.
    flying = false;
    finished = true;
    // The region reward flies on to the region's item, when the sequence found one.
    if (engine::GameObject* goal = target.get(); goal != nullptr && key == MissionRewardSequence::RewardFixedId)
        if (const MissionRewardSequence* sequence = MissionRewardSequence::get_Instance())
            if (const RegionNavigationItem* item = sequence->get_RegionItem())
                goal->get_transform()->set_position(item->get_transform()->get_position());
    if (finishCallback) {
        // Moved to a local and cleared before the call, so the member no longer holds the callback
        // while it runs. The explicit null is needed because a moved-from std::function has an
        // unspecified value.
        std::function<void()> callback = std::move(finishCallback);
        finishCallback = nullptr;
        callback();
    }
    if (UiFrame* frame = UiFrame::get_Instance()) {
        const engine::GameObject* flyer = flyingObject.get();
        const engine::Vector3 at = flyer != nullptr ? flyer->get_transform()->get_position() : get_transform()->get_position();
        (void)frame->ShowFloatingText(label, at + engine::Vector3(0.0f, 0.0f, -100.0f));
    }
    const engine::GameObject* goal = target.get();
    // Measured after the region reward's target has been moved, since HomingStep judges its
    // progress against this distance.
    initialDistanceSquared =
        goal != nullptr ? PlanarDistanceSquared(goal->get_transform()->get_position(), get_transform()->get_position())
                        : 0.0f;
    velocity = launchVelocity;
    // The launch velocity is written for flights to the right; a flight from x 300 to x 100 turns
    // an x velocity of 5 into -5.
    if (endPoint.x < startPoint.x) velocity.x = -velocity.x;
}

void RewardFlyEffect::HomingStep(float deltaTime) {
    homingElapsed += deltaTime;
    const engine::GameObject* goal = target.get();
    // A target that has gone counts as an arrival too, so the arrival callback still runs.
    if (goal == nullptr || homingElapsed >= kMaxHomingSeconds) {
        Arrive();
        return;
    }
    engine::Vector3 d = goal->get_transform()->get_position() - get_transform()->get_position();
    d.z = 0.0f;
    const float s = d.get_sqrMagnitude();
    // Both sides are squared: the default 5632 is a radius of about 75 units.
    if (s < arrivalDistanceSquared) {
        Arrive();
        return;
    }
    // The share of the distance already covered sets how hard the velocity turns to the target.
    // From 200 units away (40000), at 100 units (10000) k is 0.75. The floor of 0.1 keeps it
    // turning at the start, where the share is 0, and when it drifts further off.
    const float k = initialDistanceSquared > 0.0f
                        ? engine::Mathf::Clamp((initialDistanceSquared - s) / initialDistanceSquared, 0.1f, 1.0f)
                        : 1.0f;
    velocity = engine::Vector3::Lerp(velocity, d.get_normalized() * homingSpeed, k);
    get_transform()->set_position(get_transform()->get_position() + velocity);
}

void RewardFlyEffect::Arrive() {
    // Hidden before the callback runs, so a callback that asks the set's AnyActive no longer finds
    // this effect.
    if (get_gameObject()->get_activeSelf()) get_gameObject()->SetActive(false);
    RestartParticles(arrivalEffect.get());
    if (arrivalCallback) {
        std::function<void()> callback = std::move(arrivalCallback);
        arrivalCallback = nullptr;
        callback();
    }
}

void RewardFlyEffect::RestartParticles(engine::GameObject* object) {
    if (object == nullptr) return;
    if (!object->get_activeSelf()) object->SetActive(true);
    for (engine::ParticleSystem* particles : object->GetComponents<engine::ParticleSystem>()) {
        // Stopped first so that particles still playing from an earlier arrival start over.
        particles->Stop(false);
        particles->Play(false);
    }
}

}  // namespace game
