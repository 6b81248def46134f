/*
 * Runs two independent channels, the object's local scale and its widget's UV rectangle, each from
 * a source keyframe to a target keyframe. A play call zeroes the channel's time, stores the target
 * and steps by zero seconds, so an enabled channel redraws at once; Update then feeds game-clock
 * time into Step. A non-looping channel makes its target its source on arrival, and the toggles
 * and direction calls decide from that source. Looping channels start themselves again from inside
 * their own step.
 */
#include "vromi/VromiTextureTweener.h"

#include <algorithm>
#include <string>

#include "engine/Exceptions.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "services/GameClock.h"
#include "vromi/VromiWidget.h"

namespace game {

namespace {
// Statics of one source file initialise in definition order, so both record types are registered
// before the tweener whose fields hold them.
const bool recordsRegistered = [] {
    engine::TypeRegistry::Register<TweenSettings>("TweenSettings")
        .Field("duration", &TweenSettings::duration)
        .Field("loop", &TweenSettings::loop)
        .Field("loopMode", &TweenSettings::loopMode);
    engine::TypeRegistry::Register<TextureKeyframe>("TextureKeyframe")
        .Field("scale", &TextureKeyframe::scale)
        .Field("uvRect", &TextureKeyframe::uvRect);
    return true;
}();

// The run's share, 0..1; a channel without duration is at its end at once.
float Share(float time, float duration) {
    return duration > 0.0f ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
}

engine::Rect LerpRect(const engine::Rect& a, const engine::Rect& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.width + (b.width - a.width) * t,
            a.height + (b.height - a.height) * t};
}
}  // namespace

const bool VromiTextureTweener::registered = [] {
    (void)recordsRegistered;
    engine::TypeRegistry::Register<VromiTextureTweener, VromiTweenTrigger>("VromiTextureTweener")
        .Field("uvSettings", &VromiTextureTweener::uvSettings)
        .Field("scaleSettings", &VromiTextureTweener::scaleSettings)
        .Field("keyframes", &VromiTextureTweener::keyframes)
        .Field("scaleEnabled", &VromiTextureTweener::scaleEnabled)
        .Field("uvEnabled", &VromiTextureTweener::uvEnabled);
    return true;
}();

void VromiTextureTweener::OnInitialize() { widget = GetComponent<VromiWidget>(); }

void VromiTextureTweener::Update() {
    if (get_Active()) Step(GameClock::get_DeltaTime());
}

// A toggle looks at the source, which stays put during a run: toggling halfway from 0 to 1 starts
// again from 0 towards 1. With a source other than 0 or 1 the toggle does nothing.
void VromiTextureTweener::PlayScale(int target) {
    if (target == 2) {
        if (scaleSource == 1)
            PlayScale(0);
        else if (scaleSource == 0)
            PlayScale(1);
        return;
    }
    scaleTime = 0.0f;
    scaleTarget = target;
    Step(0.0f);
}

void VromiTextureTweener::PlayUV(int target) {
    if (target == 2) {
        if (uvSource == 1)
            PlayUV(0);
        else if (uvSource == 0)
            PlayUV(1);
        return;
    }
    uvTime = 0.0f;
    uvTarget = target;
    Step(0.0f);
}

bool VromiTextureTweener::PlayForward() {
    const bool any = !(scaleSource == 1 && uvSource == 1);
    if (scaleSource == 0) PlayScale(2);
    if (uvSource == 0) PlayUV(2);
    return any;
}

bool VromiTextureTweener::PlayBackward() {
    const bool any = scaleSource == 1 || uvSource == 1;
    if (scaleSource == 1) PlayScale(2);
    if (uvSource == 1) PlayUV(2);
    return any;
}

void VromiTextureTweener::JumpToEnd() {
    const float delta = GameClock::get_DeltaTime();
    uvTime = uvSettings.duration + delta;
    // The source moves to the target first, so even with a zero frame delta, where the time only
    // equals the duration, a non-looping channel blends the target with itself.
    uvSource = uvTarget;
    scaleTime = scaleSettings.duration + delta;
    scaleSource = scaleTarget;
    Step(0.0f);
}

bool VromiTextureTweener::IsAtRest() const {
    // An enabled channel gathers time in each active Update even while source equals target, so
    // this can turn false without a play call.
    return scaleTime == 0.0f && uvTime == 0.0f && !scaleSettings.loop && !uvSettings.loop;
}

void VromiTextureTweener::Step(float dt) {
    if (scaleEnabled) StepScale(dt);
    if (uvEnabled) StepUV(dt);
}

// PlayScale(5) with two keyframes and scale enabled stores 5 before this throws, so later steps
// throw too until a valid target is played.
const TextureKeyframe& VromiTextureTweener::Keyframe(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= keyframes.size())
        throw engine::IndexOutOfRangeException("Texture tweener '" + get_gameObject()->get_name() + "' has no keyframe " +
                                               std::to_string(index));
    return keyframes[static_cast<std::size_t>(index)];
}

void VromiTextureTweener::StepScale(float dt) {
    // A negative duration counts as none, so a looping channel cannot restart itself without end.
    const float duration = std::max(scaleSettings.duration, 0.0f);
    engine::Transform* transform = get_transform();
    scaleTime += dt;
    // Strictly greater: the zero step of a restart with duration 0 finds 0 > 0 false and stops
    // there instead of recursing. Landing exactly on the duration shows the target through the
    // blend below, and the source follows on the next step that brings time.
    if (scaleTime > duration) {
        scaleTime = duration;
        transform->set_localScale(Keyframe(scaleTarget).scale);
        if (!scaleSettings.loop) {
            scaleSource = scaleTarget;
            return;
        }
        switch (scaleSettings.loopMode) {
            case 1:
                // When a run from 0 to 1 ends, the source becomes 1 and the toggle targets 0; the
                // next end reverses it.
                scaleSource = 1 - scaleSource;
                PlayScale(2);
                break;
            case 0: PlayScale(1); break;
            default:
                scaleSource = scaleTarget;
                transform->set_localScale(Keyframe(scaleTarget).scale);
                break;
        }
        return;
    }
    transform->set_localScale(engine::Vector3::Lerp(Keyframe(scaleSource).scale, Keyframe(scaleTarget).scale,
                                                    Share(scaleTime, duration)));
}

void VromiTextureTweener::StepUV(float dt) {
    const float duration = std::max(uvSettings.duration, 0.0f);
    uvTime += dt;
    if (uvTime > duration) {
        ShowUV(Keyframe(uvSource).uvRect);
        if (uvSettings.loop) {
            if (uvSettings.loopMode == 1) {
                uvSource = 1 - uvSource;
                PlayUV(2);
            } else if (uvSettings.loopMode == 0) {
                PlayUV(uvTarget);
            }
            return;
        }
        // No return here: source and target are now the same keyframe, so the blend below shows
        // the target rectangle although uvTime keeps growing.
        uvSource = uvTarget;
    }
    ShowUV(LerpRect(Keyframe(uvSource).uvRect, Keyframe(uvTarget).uvRect, Share(uvTime, duration)));
}

void VromiTextureTweener::ShowUV(const engine::Rect& rect) {
    if (VromiWidget* shown = widget.get()) shown->set_UVRect(rect);
}

}  // namespace game
