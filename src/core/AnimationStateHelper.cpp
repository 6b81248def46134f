/*
 * Plays clips by name on a legacy Animation and keeps an optional clip builder in step with it.
 * Play records the state and name, and the queries and speed changes then go through
 * get_CurrentState, which checks that record against the Animation before use. The speed set on a
 * state is the product of two stored factors: a scale that outlasts each play and a multiplier
 * that belongs to the current one. The Animation is looked up on demand because the builder may
 * add it late.
 */
#include "core/AnimationStateHelper.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool AnimationStateHelper::registered = [] {
    engine::TypeRegistry::Register<AnimationStateHelper, engine::MonoBehaviour>("AnimationStateHelper")
        .Field("clipBuilder", &AnimationStateHelper::clipBuilder)
        .Field("defaultAnimation", &AnimationStateHelper::defaultAnimation)
        .Field("animation", &AnimationStateHelper::animation);
    (void)get_TraceOption();
    return true;
}();

// Created on the first call, which the registration above makes during static initialization;
// being a function-local static, it is ready whichever source file asks first.
DebugOptionBool& AnimationStateHelper::get_TraceOption() {
    static DebugOptionBool option(kTraceOptionName, false);
    return option;
}

void AnimationStateHelper::Awake() {
    engine::GameObject* object = get_gameObject();
    if (object == nullptr) return;
    (void)ResolveAnimation();
    if (clipBuilder.get() == nullptr) clipBuilder = object->GetComponentInChildren<AnimationClipBuilder>(true);
}

// A successful search is stored in the mutable reference, so later calls return at once. A failed
// one is not stored, so the next call searches again and can pick up an Animation added in the
// meantime.
engine::Animation* AnimationStateHelper::ResolveAnimation() const {
    if (engine::Animation* set = animation.get()) return set;
    // A clip builder adds the object's Animation when it first builds its clips, after Awake.
    engine::GameObject* object = get_gameObject();
    if (object == nullptr) return nullptr;
    engine::Animation* found = object->GetComponent<engine::Animation>();
    if (found == nullptr) found = object->GetComponentInChildren<engine::Animation>(true);
    if (found != nullptr) animation = found;
    return found;
}

void AnimationStateHelper::Start() {
    if (!defaultAnimation.empty()) (void)Play(defaultAnimation, engine::WrapMode::Loop, kDefaultFade);
}

engine::AnimationState* AnimationStateHelper::Play(const std::string& name, engine::WrapMode wrapMode, float fade) {
    engine::Animation* target = ResolveAnimation();
    AnimationClipBuilder* builder = clipBuilder.get();
    // Without an Animation the play still goes to the clip builder: the shipped weapon models carry
    // run-time clips only, and the builder adds their Animation at its first play. Stopping here
    // at a missing Animation would never build those clips, so the weapons would lose their fire
    // clips' timing and the shot sounds those clips' events play.
    if ((target == nullptr && builder == nullptr) || name.empty()) return nullptr;
    engine::AnimationState* state = target != nullptr ? target->GetState(name) : nullptr;
    // The speed the builder gets when the Animation has no such state: the kept multiplier still
    // counts. With scale 2 and multiplier 1.5 the builder plays at 3, but at 2 when a state is
    // found, because the multiplier is then reset.
    float speed = speedMultiplier * speedScale;
    if (state != nullptr) {
        // The fade shrinks with the speed-up of the clip: 0.25 seconds at scale 2 becomes 0.125.
        // The check for a positive scale also avoids a division by zero.
        if (fade > 0.0f)
            target->CrossFade(name, speedScale > 0.0f ? fade / speedScale : fade);
        else
            (void)target->Play(name);
        state->set_wrapMode(wrapMode);
        speedMultiplier = 1.0f;
        state->set_speed(speedScale);
        state->set_time(0.0f);
        speed = speedScale;
    }
    // Overwritten even with null, so the queries do not go on reporting the previous clip after a
    // name the Animation lacks.
    currentState = state;
    currentName = name;
    if (builder != nullptr) builder->Play(name, speed, wrapMode);
    return state;
}

engine::AnimationState* AnimationStateHelper::get_CurrentState() const {
    // The state belongs to the animation: gone with it, or with its clip.
    const engine::Animation* target = ResolveAnimation();
    // The stored pointer is only compared with a fresh lookup of the name, not dereferenced, so a
    // state that has been destroyed is reported as null instead of being read.
    if (currentState == nullptr || target == nullptr || target->GetState(currentName) != currentState) return nullptr;
    return currentState;
}

bool AnimationStateHelper::HasState(std::string_view name) const {
    const engine::Animation* target = ResolveAnimation();
    return target != nullptr && !name.empty() && target->GetState(name) != nullptr;
}

float AnimationStateHelper::GetStateLength(std::string_view name) const {
    return GetStateLength(ResolveAnimation(), name);
}

float AnimationStateHelper::GetStateLength(const engine::Animation* target, std::string_view name) {
    const engine::AnimationState* state = target != nullptr && !name.empty() ? target->GetState(name) : nullptr;
    return state != nullptr ? state->get_length() : 0.0f;
}

float AnimationStateHelper::get_Speed() const {
    const engine::AnimationState* state = get_CurrentState();
    return state != nullptr ? state->get_speed() : 1.0f;
}

float AnimationStateHelper::get_Time() const {
    const engine::AnimationState* state = get_CurrentState();
    return state != nullptr ? state->get_time() : 0.0f;
}

float AnimationStateHelper::get_NormalizedTime() const {
    const engine::AnimationState* state = get_CurrentState();
    return state != nullptr ? state->get_normalizedTime() : 0.0f;
}

float AnimationStateHelper::get_Length() const {
    const engine::AnimationState* state = get_CurrentState();
    return state != nullptr ? state->get_length() : 0.0f;
}

bool AnimationStateHelper::get_IsDone() const {
    const engine::AnimationState* state = get_CurrentState();
    return state == nullptr || !state->get_enabled() || state->get_normalizedTime() >= 1.0f;
}

// Without a current state nothing changes: the multiplier is not stored and the builder is not
// told.
void AnimationStateHelper::SetSpeed(float multiplier) {
    engine::AnimationState* state = get_CurrentState();
    if (state == nullptr) return;
    speedMultiplier = multiplier;
    state->set_speed(speedScale * multiplier);
    if (AnimationClipBuilder* builder = clipBuilder.get()) builder->SetSpeed(speedScale * multiplier);
}

void AnimationStateHelper::SetSpeedScale(float scale) {
    speedScale = scale;
    // Applies the kept multiplier again under the new scale: multiplier 1.5 with the scale going
    // from 1 to 2 takes the speed from 1.5 to 3. With no current state, only the scale is stored,
    // for the next Play.
    SetSpeed(speedMultiplier);
}

void AnimationStateHelper::FitToDuration(float seconds) {
    const engine::AnimationState* state = get_CurrentState();
    if (seconds <= 0.0f || state == nullptr) return;
    // The result is a multiplier, so the speed scale still comes on top: a 2 second clip fitted to
    // 0.5 seconds gets multiplier 4, and runs at speed 8 under scale 2.
    SetSpeed(state->get_length() / seconds);
}

void AnimationStateHelper::SetNormalizedTime(float t) {
    if (engine::AnimationState* state = get_CurrentState()) state->set_normalizedTime(std::clamp(t, 0.0f, 1.0f));
    // Told even without a current state, unlike in SetSpeed, so a clip that only the builder knows
    // still moves.
    if (AnimationClipBuilder* builder = clipBuilder.get()) builder->SetNormalizedTime(t);
}

void AnimationStateHelper::Rewind() {
    if (engine::AnimationState* state = get_CurrentState()) state->set_time(0.0f);
    if (AnimationClipBuilder* builder = clipBuilder.get()) builder->SetTime(0.0f);
}

void AnimationStateHelper::SetCullingType(int value) {
    if (engine::Animation* target = ResolveAnimation()) target->set_cullingType(value);
}

}  // namespace game
