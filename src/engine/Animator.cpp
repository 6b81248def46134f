/*
 * Steps a state machine of one layer for each animator and turns its states into events and root
 * motion. UpdateAll runs Update once per active animator: state times advance, passed events are
 * collected, a transition is finished or chosen, then the events are sent and the motion is
 * delivered or applied. `playing` is the current state and `next` the one being faded to; a
 * negative state index means none, and times are in seconds, not wrapped for loops. Parameter
 * values are kept in the controller's order, and Reset rebuilds them together with the playback
 * state. Event handlers may change or destroy the animator, so Update checks itself again after
 * calling them.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdint>
#include <span>
#include <typeinfo>
#include <unordered_map>

#include "engine/Debug.h"
#include "engine/FindableVersion.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace engine {

namespace {

// Every animator alive, in creation order, for the frame loop.
std::vector<Animator*>& LiveAnimators() {
    // Built on first use, so an animator constructed during static initialization already finds
    // the list.
    static std::vector<Animator*> live;
    return live;
}

using Controller = RuntimeAnimatorController;

// Looked up among the methods a component's type has registered; a component without such a
// registration is no receiver.
constexpr const char* kAnimatorMove = "OnAnimatorMove";

// The OnAnimatorMove receivers among an animator's game object's components,
// as of the component list it was found for: the list is compared, component
// by component and type by type, before the receivers are used again.
struct MoveReceivers {
    struct Receiver {
        Component* component;
        const TypeInfo* type;
        const MethodInfo* method;
    };
    // The type goes with the address because a new component may be allocated where a destroyed
    // one lay.
    std::vector<std::pair<const Component*, const std::type_info*>> components;
    std::vector<Receiver> receivers;
    // The findable version the list was last compared at: no component came or
    // went anywhere since, so it still matches.
    std::uint64_t comparedAt = ~std::uint64_t{0};

    [[nodiscard]] bool Matches(const GameObject& object) const {
        if (components.size() != static_cast<std::size_t>(object.get_componentCount())) return false;
        for (std::size_t i = 0; i < components.size(); ++i) {
            const Component* component = object.GetComponentAtIndex(static_cast<int>(i));
            // The addresses are compared first, and only the component now on the object is
            // dereferenced, never the remembered one.
            if (components[i].first != component || *components[i].second != typeid(*component)) return false;
        }
        return true;
    }
    // Records every component, not just the receivers, so that Matches notices a change anywhere
    // in the list.
    void Find(const GameObject& object) {
        components.clear();
        receivers.clear();
        for (int i = 0; i < object.get_componentCount(); ++i) {
            Component* component = object.GetComponentAtIndex(i);
            components.emplace_back(component, &typeid(*component));
            const TypeInfo* type = TypeRegistry::Find(typeid(*component));
            if (const MethodInfo* method = type != nullptr ? type->FindMethod(kAnimatorMove) : nullptr)
                receivers.push_back({component, type, method});
        }
    }
};

// Keyed by address; the destructor erases the entry, or a later animator at the same address would
// inherit it.
std::unordered_map<const Animator*, MoveReceivers>& MoveReceiverCache() {
    static std::unordered_map<const Animator*, MoveReceivers> cache;
    return cache;
}

}  // namespace

const bool Animator::registered = [] {
    TypeRegistry::Register<Animator, Behaviour>("engine.Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("applyRootMotion", &Animator::applyRootMotion);
    return true;
}();

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = Animator::StringToHash(name);
    return hash == fullPathHash || hash == shortNameHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return Animator::StringToHash(tag) == tagHash; }

Animator::Animator() { LiveAnimators().push_back(this); }

Animator::~Animator() {
    auto& live = LiveAnimators();
    // remove keeps the order of the others, which is the order UpdateAll steps them in.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    MoveReceiverCache().erase(this);
}

// Restarts everything, even when the same controller is set again: parameters return to their
// defaults and a running transition is dropped.
void Animator::set_runtimeAnimatorController(RuntimeAnimatorController* value) {
    controller = value;
    Reset();
}

void Animator::Reset() {
    values.clear();
    // A new version makes the failure remembered in conditionsFailed stale, so Update tests all
    // conditions again.
    ++valuesVersion;
    warnedParameters.clear();
    playing = Playing();
    next = Playing();
    transitionTime = transitionDuration = 0.0f;
    deltaPosition = Vector3::zero;
    deltaRotation = Quaternion::identity;
    const Controller* graph = controller.get();
    // Without a controller there are no values and no playing state, which Update recognizes by
    // the negative index.
    if (graph == nullptr) return;
    // One value per parameter in the controller's order; ConditionHolds uses a condition's
    // parameter index directly on this vector.
    for (const Controller::Parameter& parameter : graph->get_parameters()) {
        ParameterValue value;
        value.hash = parameter.nameHash;
        value.type = parameter.type;
        value.floatValue = parameter.defaultFloat;
        value.intValue = parameter.defaultInt;
        // A trigger starts unset whatever its defaultBool says.
        value.boolValue = parameter.type == AnimatorControllerParameterType::Bool && parameter.defaultBool;
        values.push_back(value);
    }
    playing.state = graph->get_defaultState();
}

// ---- parameters

Animator::ParameterValue* Animator::Find(int hash, const char* operation) {
    // Casting const away is allowed here because this overload is called on a non-const animator.
    return const_cast<ParameterValue*>(std::as_const(*this).Find(hash, operation));
}

// Returns null for an unknown hash and warns once per operation and hash, until Reset clears the
// record. A setter called every frame with a wrong name therefore logs a single line.
const Animator::ParameterValue* Animator::Find(int hash, const char* operation) const {
    for (const ParameterValue& value : values)
        if (value.hash == hash) return &value;
    std::pair<std::string, int> key{operation, hash};
    if (std::find(warnedParameters.begin(), warnedParameters.end(), key) != warnedParameters.end()) return nullptr;
    warnedParameters.push_back(std::move(key));
    Debug::LogWarning(std::string("Animator.") + operation + ": parameter 'Hash " + std::to_string(hash) +
                          "' does not exist.",
                      this);
    return nullptr;
}

namespace {

// Bools and triggers share boolValue, so SetBool also works on a trigger and GetBool reads one.
bool IsFlag(AnimatorControllerParameterType type) {
    return type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
}

}  // namespace

void Animator::SetBool(int hash, bool value) {
    // A parameter of another type is left alone without a warning; only a missing one is reported,
    // by Find.
    if (ParameterValue* parameter = Find(hash, "SetBool"); parameter != nullptr && IsFlag(parameter->type))
        Change(parameter->boolValue, value);
}

bool Animator::GetBool(int hash) const {
    const ParameterValue* parameter = Find(hash, "GetBool");
    return parameter != nullptr && IsFlag(parameter->type) && parameter->boolValue;
}

// The trigger stays set until a transition that tests it is taken, or until it is reset or the
// animator restarts.
void Animator::SetTrigger(int hash) {
    if (ParameterValue* parameter = Find(hash, "SetTrigger"); parameter != nullptr && IsFlag(parameter->type))
        Change(parameter->boolValue, true);
}

void Animator::ResetTrigger(int hash) {
    if (ParameterValue* parameter = Find(hash, "ResetTrigger"); parameter != nullptr && IsFlag(parameter->type))
        Change(parameter->boolValue, false);
}

void Animator::SetFloat(int hash, float value) {
    // No conversion between number types: SetFloat on an Int parameter changes nothing, and
    // GetFloat on one returns 0.
    if (ParameterValue* parameter = Find(hash, "SetFloat");
        parameter != nullptr && parameter->type == AnimatorControllerParameterType::Float)
        Change(parameter->floatValue, value);
}

float Animator::GetFloat(int hash) const {
    const ParameterValue* parameter = Find(hash, "GetFloat");
    return parameter != nullptr && parameter->type == AnimatorControllerParameterType::Float ? parameter->floatValue
                                                                                             : 0.0f;
}

void Animator::SetInteger(int hash, int value) {
    if (ParameterValue* parameter = Find(hash, "SetInteger");
        parameter != nullptr && parameter->type == AnimatorControllerParameterType::Int)
        Change(parameter->intValue, value);
}

int Animator::GetInteger(int hash) const {
    const ParameterValue* parameter = Find(hash, "GetInteger");
    return parameter != nullptr && parameter->type == AnimatorControllerParameterType::Int ? parameter->intValue : 0;
}

// Searches the values itself instead of through Find, so that asking does not log a warning.
bool Animator::HasParameter(int hash) const {
    return std::any_of(values.begin(), values.end(), [hash](const ParameterValue& value) { return value.hash == hash; });
}

// The factor a parameter puts on a state's motion. Hash 0 stands for no parameter and leaves the
// motion as it is, while an unknown hash stops it with 0. A Bool or Trigger switches the motion on
// or off.
float Animator::ParameterScale(int hash) const {
    if (hash == 0) return 1.0f;
    for (const ParameterValue& value : values) {
        if (value.hash != hash) continue;
        if (value.type == AnimatorControllerParameterType::Float) return value.floatValue;
        if (value.type == AnimatorControllerParameterType::Int) return static_cast<float>(value.intValue);
        return value.boolValue ? 1.0f : 0.0f;
    }
    return 0.0f;
}

// ---- playback

bool Animator::CheckLayer(int layer, const char* operation) const {
    // -1 and 0 both mean the one layer there is.
    if (layer == -1 || layer == 0) return true;
    Debug::LogWarning(std::string("Animator.") + operation + ": layer " + std::to_string(layer) + " does not exist.",
                      this);
    return false;
}

bool Animator::HasState(int layer, int stateHash) const {
    const Controller* graph = controller.get();
    return (layer == -1 || layer == 0) && graph != nullptr && graph->FindState(stateHash) >= 0;
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    const Controller* graph = controller.get();
    if (graph == nullptr || !CheckLayer(layer, "Play")) return;
    const int state = graph->FindState(stateHash);
    if (state < 0) {
        Debug::LogWarning("Animator.Play: state 'Hash " + std::to_string(stateHash) + "' could not be found.", this);
        return;
    }
    // A running cross-fade ends here, before the test below, so playing the current state again
    // also cancels a fade away from it.
    next = Playing();
    transitionTime = transitionDuration = 0.0f;
    // An infinite normalizedTime counts as no start time given: the state already playing runs on
    // undisturbed, another one starts at 0. A finite time restarts even the current state.
    if (state == playing.state && std::isinf(normalizedTime)) return;
    const float start = std::isinf(normalizedTime) ? 0.0f : normalizedTime;
    // Normalized time becomes seconds: 0.25 of a 4 second state starts at 1. The state is marked
    // fresh so that an event exactly at its start time still fires.
    playing = Playing{state, start * graph->get_states()[static_cast<std::size_t>(state)].length, true};
}

void Animator::CrossFade(int stateHash, float duration, int layer, float normalizedTime) {
    const Controller* graph = controller.get();
    if (graph == nullptr || playing.state < 0) return;
    const float length = graph->get_states()[static_cast<std::size_t>(playing.state)].length;
    // The duration is a fraction of the playing state's length: 0.25 of a 2 second state fades for
    // 0.5 seconds.
    CrossFadeInFixedTime(stateHash, duration * length, layer, normalizedTime);
}

void Animator::CrossFadeInFixedTime(int stateHash, float seconds, int layer, float normalizedTime) {
    const Controller* graph = controller.get();
    if (graph == nullptr || !CheckLayer(layer, "CrossFade")) return;
    const int state = graph->FindState(stateHash);
    if (state < 0) {
        Debug::LogWarning("Animator.CrossFade: state 'Hash " + std::to_string(stateHash) + "' could not be found.",
                          this);
        return;
    }
    // Unlike Play, a fade to the state already playing is carried out, with a second copy of it in
    // next.
    StartTransition(state, seconds, std::isinf(normalizedTime) ? 0.0f : normalizedTime);
}

// Expects a controller and a valid state index; the callers look the state up first or take it
// from a transition.
void Animator::StartTransition(int state, float seconds, float normalizedTime) {
    const Controller* graph = controller.get();
    const Playing target{state, normalizedTime * graph->get_states()[static_cast<std::size_t>(state)].length, true};
    transitionTime = 0.0f;
    // With no time to fade, or nothing to fade from, the switch is immediate. So whenever next
    // holds a state, transitionDuration is above 0, and Update can divide by it.
    if (seconds <= 0.0f || playing.state < 0) {
        playing = target;
        next = Playing();
        transitionDuration = 0.0f;
        return;
    }
    // Replaces the target of a transition under way; the source stays the playing state and the
    // fade starts over.
    next = target;
    transitionDuration = seconds;
}

// ---- state info

AnimatorStateInfo Animator::Info(const Playing& state) const {
    AnimatorStateInfo info;
    const Controller* graph = controller.get();
    if (graph == nullptr || state.state < 0) return info;
    const Controller::State& data = graph->get_states()[static_cast<std::size_t>(state.state)];
    info.fullPathHash = data.fullPathHash;
    info.shortNameHash = data.nameHash;
    info.tagHash = data.tagHash;
    info.length = data.length;
    info.loop = data.loop;
    info.speed = data.speed;
    // Not wrapped: 5 seconds into a 2 second loop gives 2.5, two full cycles and a half.
    info.normalizedTime = state.time / data.length;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!CheckLayer(layer, "GetCurrentAnimatorStateInfo")) return {};
    return Info(playing);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!CheckLayer(layer, "GetNextAnimatorStateInfo")) return {};
    return Info(next);
}

bool Animator::IsInTransition(int layer) const {
    return (layer == -1 || layer == 0) && controller.get() != nullptr && next.state >= 0;
}

// The average over the last step. A step of no duration gives zero instead of a division by zero.
Vector3 Animator::get_velocity() const { return lastDelta > 0.0f ? deltaPosition / lastDelta : Vector3::zero; }

// ---- the step

float Animator::StateRate(int state) const {
    // Needs a controller and a valid state. A negative product runs the state backwards, and
    // Advance then fires no events.
    return speed * controller.get()->get_states()[static_cast<std::size_t>(state)].speed;
}

// Moves the state's time on and appends the events passed on the way, each with its offset from
// the start of the step, in the state's own time.
void Animator::Advance(Playing& state, float delta, std::vector<FiredEvent>& fired) const {
    const Controller::State& data = controller.get()->get_states()[static_cast<std::size_t>(state.state)];
    const float before = state.time;
    const float after = before + delta;
    if (delta > 0.0f && !data.events.empty()) {
        // Every cycle's copy of each event between the two times; a state that does
        // not loop plays its events once.
        const float length = data.length;
        // A loop of length 2 with an event at 0.5, going from 1.8 to 2.6, covers cycles 0 and 1:
        // the copy at 0.5 is past, the one at 2.5 fires with offset 0.7.
        const int firstCycle = data.loop ? static_cast<int>(std::floor(before / length)) : 0;
        const int lastCycle = data.loop ? static_cast<int>(std::floor(after / length)) : 0;
        for (int cycle = firstCycle; cycle <= lastCycle; ++cycle)
            for (const Controller::Event& event : data.events) {
                const float at = static_cast<float>(cycle) * length + event.time;
                // The step excludes its start and includes its end, so an event on the border
                // between two steps fires once. Only a fresh state counts its start too, as no
                // earlier step has covered it.
                const bool started = state.fresh ? at >= before : at > before;
                if (started && at <= after) fired.push_back({at - before, &event});
            }
    }
    state.time = after;
    // A step of zero leaves the state fresh, so a paused first frame does not lose an event at the
    // start.
    if (delta != 0.0f) state.fresh = false;
}

bool Animator::ConditionHolds(const Controller::Condition& condition) const {
    // The values follow the controller's parameters, so the condition's index
    // finds its value at once; the hash is searched for otherwise.
    const std::size_t index = static_cast<std::size_t>(condition.parameterIndex);
    // The index counts only if the hash at that place agrees, for the condition may have been set
    // up against another parameter list.
    const bool indexed = condition.parameterIndex >= 0 && index < values.size() &&
                         values[index].hash == condition.parameterHash;
    for (std::size_t i = indexed ? index : 0; i < values.size(); ++i) {
        const ParameterValue& value = values[i];
        if (value.hash != condition.parameterHash) continue;
        // Greater and Less compare as floats, so an Int value is converted first.
        const float number = value.type == AnimatorControllerParameterType::Int ? static_cast<float>(value.intValue)
                                                                                : value.floatValue;
        switch (condition.mode) {
            case Controller::ConditionMode::If: return value.boolValue;
            case Controller::ConditionMode::IfNot: return !value.boolValue;
            case Controller::ConditionMode::Greater: return number > condition.threshold;
            case Controller::ConditionMode::Less: return number < condition.threshold;
            // The threshold is cut to an integer: 3.0 matches the value 3.
            case Controller::ConditionMode::Equals: return value.intValue == static_cast<int>(condition.threshold);
            case Controller::ConditionMode::NotEqual: return value.intValue != static_cast<int>(condition.threshold);
        }
    }
    // A condition on a parameter that does not exist fails, whatever its mode, IfNot and NotEqual
    // included.
    return false;
}

// Both times are normalized, and the test asks whether the exit time was crossed in this very
// step, not whether it lies in the past.
bool Animator::Passes(const Controller::Transition& transition, float before, float after, bool fresh) const {
    if (transition.hasExitTime) {
        // Below 1 the exit time comes round in every cycle, from 1 on only once.
        const float exit = transition.exitTime;
        float at = exit;
        if (exit < 1.0f) {
            // The last cycle whose exit point is not after the step's end. Exit 0.75 with a step
            // from 1.6 to 1.8 gives cycle 1 and the point 1.75, which was crossed; in the next
            // step, from 1.8 to 1.9, it is 1.75 again and no longer counts. A negative cycle means
            // the first exit point is still ahead.
            const float cycle = std::floor(after - exit);
            if (cycle < 0.0f) return false;
            at = cycle + exit;
        }
        // The same border rule as for events in Advance.
        const bool reached = fresh ? at >= before : at > before;
        if (!reached || at > after) return false;
    }
    // Without conditions this is true: the exit time alone decides, and with no exit time either,
    // the transition passes at once.
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [this](const Controller::Condition& condition) { return ConditionHolds(condition); });
}

// Uses up the triggers the transition tested, so that one SetTrigger causes one transition. Bools
// and numbers keep their values.
void Animator::Take(const Controller::Transition& transition) {
    for (const Controller::Condition& condition : transition.conditions)
        for (ParameterValue& value : values)
            if (value.hash == condition.parameterHash && value.type == AnimatorControllerParameterType::Trigger)
                Change(value.boolValue, false);
    StartTransition(transition.destination, transition.duration, 0.0f);
}

// Gives the movement and turn of one state over the step just made. Must follow Advance, since
// state.time is read as the time at the end of the step.
void Animator::Motion(const Playing& state, float advanced, Vector3& move, float& yaw) const {
    move = Vector3::zero;
    yaw = 0.0f;
    if (state.state < 0) return;
    const Controller::State& data = controller.get()->get_states()[static_cast<std::size_t>(state.state)];
    // A state that does not loop holds its last pose: no movement past its end.
    float moving = advanced;
    if (!data.loop) {
        const float start = state.time - advanced;
        // Both ends are clamped to the state: length 2, time 2.3 and an advance of 0.5 start at
        // 1.8 and leave 0.2 to move. Once the state has ended, the difference is 0.
        moving = std::clamp(state.time, 0.0f, data.length) - std::clamp(start, 0.0f, data.length);
    }
    move = data.velocity * (ParameterScale(data.velocityParameter) * moving);
    yaw = data.angularSpeed * ParameterScale(data.angularParameter) * moving;
}

// Looks for the method among the registered types of all components, whether or not they are
// enabled.
bool Animator::HasReceiver(const std::string& method) const {
    GameObject* object = get_gameObject();
    if (object == nullptr) return false;
    for (Component* component : object->GetComponents<Component>()) {
        const TypeInfo* type = TypeRegistry::Find(typeid(*component));
        if (type != nullptr && type->FindMethod(method) != nullptr) return true;
    }
    return false;
}

void Animator::Update(float deltaTime) {
    // A controller that has gone away clears the old state once; the later steps then return at
    // once.
    if (controller.get() == nullptr) {
        if (playing.state >= 0) Reset();
        return;
    }
    // Starts the default state, and with it the parameters go back to their defaults.
    if (playing.state < 0) Reset();
    const Controller& graph = *controller.get();
    lastDelta = deltaTime;

    // Times move on.
    const Controller::State& currentData = graph.get_states()[static_cast<std::size_t>(playing.state)];
    // This and wasFresh are taken before Advance overwrites them; the exit time test below needs
    // the state as it was at the start of the step.
    const float beforeNormalized = playing.time / currentData.length;
    const bool wasFresh = playing.fresh;
    const float currentAdvance = deltaTime * StateRate(playing.state);
    std::vector<FiredEvent> fired;
    Advance(playing, currentAdvance, fired);
    Vector3 move;
    float yaw = 0.0f;
    Motion(playing, currentAdvance, move, yaw);

    // While a transition runs, both states advance and no other transition is looked at.
    if (next.state >= 0) {
        const float nextAdvance = deltaTime * StateRate(next.state);
        Advance(next, nextAdvance, fired);
        // The fade runs at the animator's speed, not at that of either state.
        transitionTime += deltaTime * speed;
        Vector3 nextMove;
        float nextYaw = 0.0f;
        Motion(next, nextAdvance, nextMove, nextYaw);
        // 0.05 seconds into a fade of 0.2 the weight is 0.25, and turns of 10 and 30 degrees blend
        // to 15.
        const float weight = std::clamp(transitionTime / transitionDuration, 0.0f, 1.0f);
        move = Vector3::LerpUnclamped(move, nextMove, weight);
        yaw += (nextYaw - yaw) * weight;
        if (transitionTime >= transitionDuration) {
            // The target keeps the time it reached during the fade. Its own transitions are first
            // tested in the next step.
            playing = next;
            next = Playing();
            transitionTime = transitionDuration = 0.0f;
        }
    } else {
        const float afterNormalized = playing.time / currentData.length;
        // Conditions read only the values: unchanged since they all failed in
        // this state, only the transitions with an exit time can pass.
        const bool failedBefore = conditionsFailed.graph == &graph && conditionsFailed.state == playing.state &&
                                  conditionsFailed.values == valuesVersion;
        const auto passes = [&](const Controller::Transition& transition) {
            // Transitions with an exit time are still tested in full, since they may have failed
            // for the time alone and not for their conditions.
            return (transition.hasExitTime || !failedBefore) &&
                   Passes(transition, beforeNormalized, afterNormalized, wasFresh);
        };
        const Controller::Transition* taken = nullptr;
        // The first that passes wins, so the controller's order is the priority.
        for (const Controller::Transition& transition : currentData.transitions)
            if (passes(transition)) {
                taken = &transition;
                break;
            }
        // Tried only after the state's own. One that leads to the playing state is passed over, or
        // it would restart that state in every step while its conditions hold.
        if (taken == nullptr)
            for (const Controller::Transition& transition : graph.get_anyStateTransitions())
                if (transition.destination != playing.state && passes(transition)) {
                    taken = &transition;
                    break;
                }
        // The failure is remembered only when nothing passed, for this controller, state and
        // version of the values; a change in any of the three brings the full test back.
        if (taken != nullptr)
            Take(*taken);
        else
            conditionsFailed = {&graph, playing.state, valuesVersion};
    }

    // Root motion.
    Transform* transform = get_transform();
    // The blended movement is in the object's own axes. It is turned by the rotation from before
    // this step's yaw.
    deltaPosition = transform->get_rotation() * move;
    deltaRotation = Quaternion::Euler(0.0f, yaw, 0.0f);

    // Reads as null once the animator is destroyed, so the checks below do not touch a dead
    // object.
    Ref<Animator> self(this);
    // The playing state's events were collected before those of the next one; sorting by offset
    // mixes them in time order, and equal offsets keep the playing state's first.
    std::stable_sort(fired.begin(), fired.end(),
                     [](const FiredEvent& a, const FiredEvent& b) { return a.at < b.at; });
    for (const FiredEvent& item : fired) {
        // Tested before each event, because the previous handler may have destroyed or disabled
        // the animator. The remaining events and the root motion are then dropped. self has to be
        // tested first, as the second call uses the object.
        if (self == nullptr || !get_isActiveAndEnabled()) return;
        const Controller::Event& event = *item.event;
        // A missing receiver is logged and skipped, and the other events still go out. SendMessage
        // is then told not to require one, as that was settled here.
        if (!HasReceiver(event.functionName)) {
            Debug::LogError("AnimationEvent '" + event.functionName + "' has no receiver!", this);
            continue;
        }
        std::any argument;
        switch (event.argument) {
            case Controller::EventArgument::None: break;
            case Controller::EventArgument::String: argument = event.stringParameter; break;
            case Controller::EventArgument::Float: argument = event.floatParameter; break;
            case Controller::EventArgument::Int: argument = event.intParameter; break;
        }
        get_gameObject()->SendMessage(event.functionName, argument, SendMessageOptions::DontRequireReceiver);
    }
    // The last handler may have ended the animator too.
    if (self == nullptr || !get_isActiveAndEnabled()) return;

    GameObject* object = get_gameObject();
    MoveReceivers& found = MoveReceiverCache()[this];
    // Looked at after the events, whose handlers may have added or removed components. The list is
    // compared only if the version has moved, and searched again only if the comparison fails.
    if (const std::uint64_t version = FindableVersion(); found.comparedAt != version) {
        if (!found.Matches(*object)) found.Find(*object);
        found.comparedAt = version;
    }
    // With receivers present the motion is theirs to apply: the transform is not moved here, even
    // when applyRootMotion is set.
    if (!found.receivers.empty()) {
        // As SendMessage delivers it: to each receiver still there, in component order.
        if (!object->get_activeInHierarchy()) return;
        using Target = std::pair<Ref<Component>, MoveReceivers::Receiver>;
        const auto deliver = [](std::span<const Target> targets) {
            const std::any none;
            for (const auto& [ref, receiver] : targets) {
                Component* component = ref.get();
                // An earlier receiver may have destroyed this one; its Ref then reads as null.
                if (component == nullptr) continue;
                // Caught for each receiver, so one that throws does not keep the call from those
                // after it.
                try {
                    // dynamic_cast to void* gives the address of the whole object of its actual
                    // type, which may differ from that of its Component base.
                    receiver.method->Invoke(dynamic_cast<void*>(component), *receiver.type, &none);
                } catch (const std::exception& exception) {
                    Debug::LogException(exception, component);
                }
            }
        };
        if (found.receivers.size() == 1) {
            // A copy, because the receiver may destroy this animator, and the cache entry behind
            // found goes with it. The single case does without the vector and its allocation.
            const Target target{found.receivers.front().component, found.receivers.front()};
            deliver({&target, 1});
        } else {
            std::vector<Target> targets;
            targets.reserve(found.receivers.size());
            for (const MoveReceivers::Receiver& receiver : found.receivers)
                targets.emplace_back(receiver.component, receiver);
            deliver(targets);
        }
    } else if (applyRootMotion) {
        // Zero movement or turn writes nothing, so a resting animator leaves its transform
        // untouched.
        if (deltaPosition != Vector3::zero) transform->set_position(transform->get_position() + deltaPosition);
        // Multiplied from the right, so the yaw turns about the object's own up axis.
        if (yaw != 0.0f) transform->set_rotation(transform->get_rotation() * deltaRotation);
    }
}

void Animator::UpdateAll() {
    // A copy of the list, since handlers run by Update may create or destroy animators and change
    // it. Those created meanwhile are first stepped at the next call, and destroyed ones read as
    // null.
    std::vector<Ref<Animator>> snapshot;
    snapshot.reserve(LiveAnimators().size());
    for (Animator* animator : LiveAnimators()) snapshot.emplace_back(animator);
    const float delta = Time::get_deltaTime();
    for (const Ref<Animator>& animator : snapshot) {
        Animator* live = animator.get();
        // Checked when its turn comes, as an animator stepped earlier may have disabled this one.
        if (live == nullptr || !live->get_isActiveAndEnabled()) continue;
        // An exception ends the step of this animator only; it is logged and the rest go on.
        try {
            live->Update(delta);
        } catch (const std::exception& exception) {
            Debug::LogException(exception, live);
        }
    }
}

}  // namespace engine
