/*
 * Moves objects and tints widgets between two states of a transition record. Play picks the record
 * and direction, shows the start and arms the delay; Update then feeds Step, which counts the
 * remaining time down, blends the pose and applies it at once. The step only stores the colour,
 * which reaches the widgets in LateUpdate, multiplied with or replacing the base colours
 * remembered for each widget. On arrival the state is settled first, then finished is invoked and
 * the UI action sent. JumpToEnd takes the same path with all the remaining time.
 */
#include "vromi/VromiTransitionTweener.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Renderer.h"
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
        .Field("scale", &TransitionState::scale)
        .Field("color", &TransitionState::color);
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
        .Field("colorMode", &VromiTransitionTweener::colorMode)
        .Field("includeChildren", &VromiTransitionTweener::includeChildren)
        .Field("absoluteColor", &VromiTransitionTweener::absoluteColor)
        .Field("space", &VromiTransitionTweener::space)
        .Field("playOnStart", &VromiTransitionTweener::playOnStart)
        .Field("transition1", &VromiTransitionTweener::transition1)
        .Field("transition2", &VromiTransitionTweener::transition2);
    return true;
}();

// A frame delta of zero is replaced by the engine's maximum delta, so a run goes on while the game
// clock stands still.
float VromiTransitionTweener::FrameDelta() {
    const float delta = GameClock::get_DeltaTime();
    return delta != 0.0f ? delta : engine::Time::get_maximumDeltaTime();
}

bool VromiTransitionTweener::Play(int direction, bool invert) {
    if (direction == 2) {
        // During a run currentState is the state it started from, so a toggle halfway from 0 to 1
        // asks for 1 again.
        if (currentState == 0)
            direction = 1;
        else if (currentState == 1)
            direction = 0;
        else
            return false;
    }
    Reaction reaction = GetReaction(direction);
    if (invert) reaction.forward = !reaction.forward;
    // No movement for this direction: only the state is recorded, and false tells the caller there
    // is nothing to wait for.
    if (reaction.kind == 0) {
        currentState = direction;
        return false;
    }
    // Points at the member record itself, so SetTransition during a run changes that run. Step
    // indexes the states unchecked and relies on the two entries required here.
    current = GetTransition(reaction.kind);
    if (current == nullptr || current->states.size() < 2) {
        current = nullptr;
        return false;
    }
    kind = reaction.kind;
    targetState = reaction.forward ? 1 : 0;
    currentState = 1 - targetState;
    // Without a duration the run gets one frame's time, so the zero step below shows the start
    // instead of finishing inside Play.
    remaining = current->duration > 0.0f ? current->duration : FrameDelta();
    // Must come before startTime is set: Step returns while a delay is pending, and the old pose
    // would stay visible until it ran out.
    Step(false, 0.0f);
    // The delay follows real time, while the run follows the game clock: a delay of 0.5 set at
    // 10.0 holds steps back until 10.5.
    startTime = current->delay > 0.0f ? engine::Time::get_realtimeSinceStartup() + current->delay : 0.0f;
    return true;
}

// Forced past the delay, the step subtracts exactly what remains, so arrival, finished and the
// action happen inside this call; the colour still waits for LateUpdate.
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
    // Most tweeners sit idle between transitions: the step would only find that out.
    if (get_Active() && IsRunning()) Step(false, FrameDelta());
}

void VromiTransitionTweener::LateUpdate() {
    if (!pendingColor) return;
    const engine::Color color = *pendingColor;
    pendingColor.reset();
    if (colorMode != 0) ApplyColours(color);
}

void VromiTransitionTweener::OnDisable() {
    // Reports the state the run started from, since its target was not reached; the run's own
    // fields stay as they are.
    if (!get_IsIdle()) finished.Invoke(currentState);
    VromiComponent::OnDisable();
}

void VromiTransitionTweener::Step(bool forced, float dt) {
    if (!forced && engine::Time::get_realtimeSinceStartup() < startTime) return;
    if (!IsRunning()) return;
    remaining -= dt;
    // Rebuilt on each step, so widgets added under the targets during a run are tinted too.
    if (colorMode != 0) RefreshTintTargets();
    const TransitionState& from = current->states[static_cast<std::size_t>(currentState)];
    if (remaining <= 0.0f) {
        remaining = 0.0f;
        // Copied and settled before the callbacks: a finished listener may call Play, which
        // overwrites targetState and currentState, and the action below must still name this
        // arrival.
        const int reached = targetState;
        targetState = 3;
        currentState = reached;
        const TransitionState& to = current->states[static_cast<std::size_t>(reached)];
        ApplyPose(to.position, to.rotation, to.scale);
        pendingColor = to.color;
        finished.Invoke(reached);
        if (reached == 0 || reached == 1)
            (void)VromiActionDispatch::SendAction(reached == 1 ? actionAtState1 : actionAtState0, get_gameObject(), {});
        return;
    }
    const TransitionState& to = current->states[static_cast<std::size_t>(targetState)];
    const float duration = current->duration;
    const float t = duration > 0.0f ? (duration - remaining) / duration : 0.0f;
    // The curve runs at the key count's speed: a two-key curve is through in the
    // first half of the run and then holds its end value.
    const float v = current->curve.Evaluate(t * static_cast<float>(current->curve.get_length()));
    // Unclamped, so a curve value beyond 1 overshoots: 1.2 between x 0 and x 10 gives 12.
    ApplyPose(engine::Vector3::LerpUnclamped(from.position, to.position, v),
              engine::Quaternion::SlerpUnclamped(from.rotation, to.rotation, v),
              engine::Vector3::LerpUnclamped(from.scale, to.scale, v));
    pendingColor = engine::Color::LerpUnclamped(from.color, to.color, v);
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
    // Only an empty list means the tweener's own transform; a list holding nothing but dead
    // references moves nothing.
    if (targets.empty()) {
        apply(get_transform());
        return;
    }
    for (const engine::Ref<engine::GameObject>& target : targets)
        if (engine::GameObject* object = target.get()) apply(object->get_transform());
}

std::vector<VromiWidget*> VromiTransitionTweener::GetTintedWidgets() const {
    std::vector<VromiWidget*> widgets;
    for (const engine::Ref<VromiWidget>& widget : tintedWidgets)
        if (VromiWidget* live = widget.get()) widgets.push_back(live);
    return widgets;
}

void VromiTransitionTweener::AddTintTargets(engine::GameObject* object, bool withChildren) {
    if (object == nullptr) return;
    if (!withChildren) {
        AddTintTarget(object->GetComponent<VromiWidget>());
        return;
    }
    for (VromiWidget* widget : object->GetComponentsInChildren<VromiWidget>(true)) AddTintTarget(widget);
}

void VromiTransitionTweener::AddTintTarget(VromiWidget* widget) {
    if (widget == nullptr) return;
    const bool known = std::any_of(tintedWidgets.begin(), tintedWidgets.end(),
                                   [widget](const engine::Ref<VromiWidget>& entry) { return entry.get() == widget; });
    if (!known) tintedWidgets.emplace_back(widget);
    // Keeps the first colours seen, because by now the widget may already show a tinted one.
    baseColours.try_emplace(widget->GetInstanceID(), widget->GetColors());
    // A widget added while the tweener rests in a state takes that state's colour at once, as no
    // step is coming to tint it.
    if (get_IsIdle() && current != nullptr && (currentState == 0 || currentState == 1) &&
        static_cast<std::size_t>(currentState) < current->states.size())
        ApplyColour(widget, current->states[static_cast<std::size_t>(currentState)].color);
}

// Forcing in mid-tint makes the tinted colour the new base: a base alpha of 0.8 shown at 0.4 would
// count as 0.4 from then on.
void VromiTransitionTweener::SnapshotColours(bool force) {
    for (VromiWidget* widget : GetTintedWidgets()) {
        if (force)
            baseColours[widget->GetInstanceID()] = widget->GetColors();
        else
            baseColours.try_emplace(widget->GetInstanceID(), widget->GetColors());
    }
}

void VromiTransitionTweener::RefreshTintTargets() {
    // The list is built anew from the targets, so widgets added through AddTintTargets stay only
    // if the targets cover them; their base colours are kept either way.
    tintedWidgets.clear();
    auto collect = [this](engine::GameObject* object) {
        if (!includeChildren) {
            if (auto* widget = object->GetComponent<VromiWidget>()) tintedWidgets.emplace_back(widget);
            return;
        }
        for (VromiWidget* widget : object->GetComponentsInChildren<VromiWidget>(true)) {
            const bool known =
                std::any_of(tintedWidgets.begin(), tintedWidgets.end(),
                            [widget](const engine::Ref<VromiWidget>& entry) { return entry.get() == widget; });
            if (!known) tintedWidgets.emplace_back(widget);
        }
    };
    if (targets.empty())
        collect(get_gameObject());
    else
        for (const engine::Ref<engine::GameObject>& target : targets)
            if (engine::GameObject* object = target.get()) collect(object);
    SnapshotColours(false);
}

void VromiTransitionTweener::ApplyColours(const engine::Color& color) {
    for (VromiWidget* widget : GetTintedWidgets()) ApplyColour(widget, color);
}

std::vector<engine::Color> VromiTransitionTweener::GetBaseColours(const VromiWidget* widget) const {
    if (widget == nullptr) return {};
    const auto found = baseColours.find(widget->GetInstanceID());
    return found != baseColours.end() ? found->second : std::vector<engine::Color>{};
}

void VromiTransitionTweener::ApplyColour(VromiWidget* widget, const engine::Color& c) {
    if (widget == nullptr || widget->GetComponent<engine::Renderer>() == nullptr) return;
    std::vector<engine::Color> colors = widget->GetColors();
    std::vector<engine::Color>& base = baseColours[widget->GetInstanceID()];
    // Entries the widget gained after it was registered take their present colour as their base.
    for (std::size_t i = base.size(); i < colors.size(); ++i) base.push_back(colors[i]);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Computed from the base, not from the colour shown, so steps do not compound: base alpha
        // 0.8 times 0.5 is 0.4 however often it is applied.
        const engine::Color& o = base[i];
        engine::Color& out = colors[i];
        // Mode 1 writes alpha, 2 the colour parts, 3 both; parts not written keep the widget's
        // present value, not the base.
        switch (colorMode) {
            case 1: out.a = absoluteColor ? c.a : o.a * c.a; break;
            case 2:
                out.r = absoluteColor ? c.r : o.r * c.r;
                out.g = absoluteColor ? c.g : o.g * c.g;
                out.b = absoluteColor ? c.b : o.b * c.b;
                break;
            case 3: out = absoluteColor ? c : engine::Color(o.r * c.r, o.g * c.g, o.b * c.b, o.a * c.a); break;
            default: break;
        }
    }
    widget->SetColors(colors);
}

}  // namespace game
