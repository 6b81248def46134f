#include "vromi/VromiTransitionTweener.h"

#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "services/GameClock.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

namespace {
const bool recordsRegistered = [] {
    engine::TypeRegistry::Register<TransitionState>("TransitionState")
        .Field("position", &TransitionState::position)
        .Field("rotation", &TransitionState::rotation)
        .Field("scale", &TransitionState::scale);
    engine::TypeRegistry::Register<TransitionRecord>("TransitionRecord")
        .Field("states", &TransitionRecord::states)
        .Field("curve", &TransitionRecord::curve)
        .Field("duration", &TransitionRecord::duration)
        .Field("delay", &TransitionRecord::delay);
    return true;
}();
}  // namespace

const bool VromiTransitionTweener::registered = [] {
    (void)recordsRegistered;
    engine::TypeRegistry::Register<VromiTransitionTweener, VromiTweenTrigger>("VromiTransitionTweener")
        .Field("actionAtState1", &VromiTransitionTweener::actionAtState1)
        .Field("actionAtState0", &VromiTransitionTweener::actionAtState0)
        .Field("targets", &VromiTransitionTweener::targets)
        .Field("applyPosition", &VromiTransitionTweener::applyPosition)
        .Field("applyRotation", &VromiTransitionTweener::applyRotation)
        .Field("applyScale", &VromiTransitionTweener::applyScale)
        .Field("space", &VromiTransitionTweener::space)
        .Field("playOnStart", &VromiTransitionTweener::playOnStart)
        .Field("transition1", &VromiTransitionTweener::transition1)
        .Field("transition2", &VromiTransitionTweener::transition2);
    return true;
}();

float VromiTransitionTweener::FrameDelta() {
    const float delta = GameClock::get_DeltaTime();
    return delta != 0.0f ? delta : engine::Time::get_maximumDeltaTime();
}

bool VromiTransitionTweener::Play(int direction, bool invert) {
    if (direction == 2) {
        if (currentState == 0)
            direction = 1;
        else if (currentState == 1)
            direction = 0;
        else
            return false;
    }
    Reaction reaction = GetReaction(direction);
    if (invert) reaction.forward = !reaction.forward;
    if (reaction.kind == 0) {
        currentState = direction;
        return false;
    }
    current = GetTransition(reaction.kind);
    if (current == nullptr || current->states.size() < 2) {
        current = nullptr;
        return false;
    }
    kind = reaction.kind;
    targetState = reaction.forward ? 1 : 0;
    currentState = 1 - targetState;
    remaining = current->duration > 0.0f ? current->duration : FrameDelta();
    Step(false, 0.0f);
    startTime = current->delay > 0.0f ? engine::Time::get_realtimeSinceStartup() + current->delay : 0.0f;
    return true;
}

void VromiTransitionTweener::JumpToEnd() { Step(true, remaining); }

TransitionRecord* VromiTransitionTweener::GetTransition(int which) {
    if (which == 1) return &transition1;
    if (which == 2) return &transition2;
    return nullptr;
}

void VromiTransitionTweener::SetTransition(int which, const TransitionRecord& record) {
    if (TransitionRecord* slot = GetTransition(which)) *slot = record;
}

void VromiTransitionTweener::Start() {
    EnsureInitialized();
    if (playOnStart && engine::Application::get_isPlaying()) PlayForward();
}

void VromiTransitionTweener::Update() {
    if (get_Active()) Step(false, FrameDelta());
}

void VromiTransitionTweener::OnDisable() {
    if (!get_IsIdle()) finished.Invoke(currentState);
}

void VromiTransitionTweener::Step(bool forced, float dt) {
    if (!forced && engine::Time::get_realtimeSinceStartup() < startTime) return;
    if (current == nullptr || remaining <= 0.0f) return;
    remaining -= dt;
    const TransitionState& from = current->states[static_cast<std::size_t>(currentState)];
    if (remaining <= 0.0f) {
        remaining = 0.0f;
        const int reached = targetState;
        targetState = 3;
        currentState = reached;
        const TransitionState& to = current->states[static_cast<std::size_t>(reached)];
        ApplyPose(to.position, to.rotation, to.scale);
        finished.Invoke(reached);
        if (reached == 0 || reached == 1)
            (void)VromiActionDispatch::SendAction(reached == 1 ? actionAtState1 : actionAtState0, get_gameObject(), {});
        return;
    }
    const TransitionState& to = current->states[static_cast<std::size_t>(targetState)];
    const float duration = current->duration;
    const float t = duration > 0.0f ? (duration - remaining) / duration : 0.0f;
    const float v = current->curve.Evaluate(t) * static_cast<float>(current->curve.get_length());
    ApplyPose(engine::Vector3::LerpUnclamped(from.position, to.position, v),
              engine::Quaternion::SlerpUnclamped(from.rotation, to.rotation, v),
              engine::Vector3::LerpUnclamped(from.scale, to.scale, v));
}

void VromiTransitionTweener::ApplyPose(const engine::Vector3& position, const engine::Quaternion& rotation,
                                       const engine::Vector3& scale) {
    auto apply = [&](engine::Transform* transform) {
        if (space == 1) {
            if (applyPosition) transform->set_position(position);
            if (applyRotation) transform->set_rotation(rotation);
        } else {
            if (applyPosition) transform->set_localPosition(position);
            if (applyRotation) transform->set_localRotation(rotation);
        }
        if (applyScale) transform->set_localScale(scale);
    };
    if (targets.empty()) {
        apply(get_transform());
        return;
    }
    for (const engine::Ref<engine::GameObject>& target : targets)
        if (engine::GameObject* object = target.get()) apply(object->get_transform());
}

}  // namespace game
