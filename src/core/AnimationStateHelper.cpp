#include "core/AnimationStateHelper.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool AnimationStateHelper::registered = [] {
    engine::TypeRegistry::Register<AnimationStateHelper, engine::MonoBehaviour>("AnimationStateHelper");
    return true;
}();

engine::Animation* AnimationStateHelper::GetAnimation() const {
    engine::GameObject* object = get_gameObject();
    return object != nullptr ? object->GetComponent<engine::Animation>() : nullptr;
}

engine::AnimationState* AnimationStateHelper::CurrentState() const {
    engine::Animation* animation = GetAnimation();
    return animation != nullptr && !currentClip.empty() ? animation->GetState(currentClip) : nullptr;
}

void AnimationStateHelper::Awake() {
    if (clipBuilder.get() == nullptr)
        if (engine::GameObject* object = get_gameObject())
            clipBuilder = object->GetComponentInChildren<AnimationClipBuilder>(true);
}

void AnimationStateHelper::Play(const std::string& clip, engine::WrapMode wrapMode, float fade) {
    if (clip.empty()) return;
    engine::Animation* animation = GetAnimation();
    engine::AnimationState* state = animation != nullptr ? animation->GetState(clip) : nullptr;
    if (state != nullptr) {
        if (fade > 0.0f)
            animation->CrossFade(clip, fade);
        else
            (void)animation->Play(clip);
        state->set_wrapMode(wrapMode);
        state->set_speed(speedScale);
        state->set_time(0.0f);
    }
    if (animation != nullptr || clipBuilder.get() != nullptr) currentClip = clip;
    if (AnimationClipBuilder* builder = clipBuilder.get()) builder->Play(clip, speedScale, wrapMode);
}

bool AnimationStateHelper::HasClip(std::string_view name) const {
    engine::Animation* animation = GetAnimation();
    return animation != nullptr && animation->GetState(name) != nullptr;
}

bool AnimationStateHelper::get_IsFinished() const {
    const engine::AnimationState* state = CurrentState();
    return state == nullptr || !state->get_enabled() || state->get_normalizedTime() >= 1.0f;
}

void AnimationStateHelper::SetSpeed(float value) {
    engine::AnimationState* state = CurrentState();
    if (state == nullptr) return;
    state->set_speed(value * speedScale);
    if (AnimationClipBuilder* builder = clipBuilder.get()) builder->SetSpeed(value * speedScale);
}

void AnimationStateHelper::SetTime(float seconds) {
    if (engine::AnimationState* state = CurrentState()) state->set_time(seconds);
}

void AnimationStateHelper::SetDuration(float seconds) {
    if (seconds <= 0.0f) return;
    if (engine::AnimationState* state = CurrentState()) state->set_speed(state->get_length() / seconds);
}

float AnimationStateHelper::GetStateLength(std::string_view name) const {
    return GetStateLength(GetAnimation(), name);
}

float AnimationStateHelper::GetStateLength(const engine::Animation* animation, std::string_view name) {
    const engine::AnimationState* state = animation != nullptr ? animation->GetState(name) : nullptr;
    return state != nullptr ? state->get_length() : 0.0f;
}

void AnimationStateHelper::SetCullingType(int value) {
    if (engine::Animation* animation = GetAnimation()) animation->set_cullingType(value);
}

float AnimationStateHelper::get_CurrentSpeed() const {
    const engine::AnimationState* state = CurrentState();
    return state != nullptr ? state->get_speed() : 0.0f;
}

float AnimationStateHelper::get_CurrentNormalizedTime() const {
    const engine::AnimationState* state = CurrentState();
    return state != nullptr ? state->get_normalizedTime() : 0.0f;
}

}  // namespace game
