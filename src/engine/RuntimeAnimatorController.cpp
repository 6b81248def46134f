/*
 * Turns the JSON text of an animator controller into a state graph whose names are resolved to
 * hashes and indices. Parse does the work in a fixed order: parameters, states, transitions,
 * default state. Conditions look up parameters, and transitions look up states, so each list must
 * be complete before the next stage reads it. The small readers above Parse share one convention:
 * a missing key gives a default, and a value of the wrong kind ends in Fail, which throws
 * FormatException. The half-built controller is held by a unique_ptr, so a failure releases it and
 * the caller gets either a whole graph or an exception.
 */
#include "engine/RuntimeAnimatorController.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/Exceptions.h"
#include "engine/FieldJson.h"
#include "engine/TypeRegistry.h"

namespace engine {

// The lambda runs during static initialization, which puts the type in the registry without an
// explicit call. No fields are registered, since the content comes from Parse.
const bool RuntimeAnimatorController::registered = [] {
    TypeRegistry::Register<RuntimeAnimatorController, Object>("engine.RuntimeAnimatorController");
    return true;
}();

RuntimeAnimatorController::~RuntimeAnimatorController() = default;

namespace {

using Json = nlohmann::json;

// Being noreturn, it can end a function that returns a value, as in ParameterType and Mode, and
// code after a failed check can rely on the check having held.
[[noreturn]] void Fail(const std::string& name, const std::string& what) {
    throw FormatException("animator controller '" + name + "': " + what);
}

// A number beyond a finite float would give a state or transition without end.
float Finite(const Json& value, const std::string& what, const std::string& name) {
    if (!value.is_number()) Fail(name, what + " is not a number");
    const double number = value.get<double>();
    // The range is tested on the double, before the cast, because converting a double beyond
    // float's range is undefined. 1e38 passes, 1e39 fails.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        Fail(name, what + " " + value.dump() + " is out of range");
    return static_cast<float>(number);
}

// The fallback stands in for a missing key only; a key that is present with null or a text fails
// in Finite.
float Number(const Json& object, const char* key, float fallback, const std::string& name) {
    if (!object.contains(key)) return fallback;
    return Finite(object.at(key), std::string("'") + key + "'", name);
}

// A whole number is taken as it is; a fraction is cut toward zero.
int Integer(const Json& object, const char* key, const std::string& name) {
    if (!object.contains(key)) return 0;
    const Json& value = object.at(key);
    // Whole numbers skip the floating-point path, where large values would lose digits; the 0.0 is
    // then never used.
    const double number = value.is_number_integer() ? 0.0 : Finite(value, std::string("'") + key + "'", name);
    // Unsigned is tested first because the library's is_number_integer is true for unsigned values
    // too. Read as int64, 18446744073709551615 would turn into -1 and seem to fit. A fraction is
    // compared before it is cut, so 2147483647.9 fits and becomes 2147483647.
    const bool fits = value.is_number_unsigned()  ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                      : value.is_number_integer() ? value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                        value.get<std::int64_t>() <= std::numeric_limits<int>::max()
                                                  : std::fabs(number) < 2147483648.0;
    if (!fits) Fail(name, std::string("'") + key + "' " + value.dump() + " is out of range");
    return value.is_number_integer() ? static_cast<int>(value.get<std::int64_t>()) : static_cast<int>(number);
}

// A missing key gives an empty text, which callers treat as "not given": they either fail on it or
// keep their default.
std::string Text(const Json& object, const char* key, const std::string& name) {
    if (!object.contains(key)) return {};
    const Json& value = object.at(key);
    if (!value.is_string()) Fail(name, std::string("'") + key + "' is not a text");
    return value.get<std::string>();
}

// Returns a reference into the document, so the document must outlive its use. The empty list is
// static so that the reference for a missing key stays valid as well.
const Json& List(const Json& object, const char* key, const std::string& name) {
    static const Json empty = Json::array();
    if (!object.contains(key)) return empty;
    const Json& value = object.at(key);
    if (!value.is_array()) Fail(name, std::string("'") + key + "' is not a list");
    return value;
}

// The match is exact and case-sensitive. A parameter without "type" arrives here as an empty text
// and fails, so the type is required.
AnimatorControllerParameterType ParameterType(const std::string& text, const std::string& name) {
    if (text == "Float") return AnimatorControllerParameterType::Float;
    if (text == "Int") return AnimatorControllerParameterType::Int;
    if (text == "Bool") return AnimatorControllerParameterType::Bool;
    if (text == "Trigger") return AnimatorControllerParameterType::Trigger;
    Fail(name, "unknown parameter type '" + text + "'");
}

// A condition without "mode" fails here in the same way. Inside the body the alias hides the
// function's own name.
RuntimeAnimatorController::ConditionMode Mode(const std::string& text, const std::string& name) {
    using Mode = RuntimeAnimatorController::ConditionMode;
    if (text == "If") return Mode::If;
    if (text == "IfNot") return Mode::IfNot;
    if (text == "Greater") return Mode::Greater;
    if (text == "Less") return Mode::Less;
    if (text == "Equals") return Mode::Equals;
    if (text == "NotEqual") return Mode::NotEqual;
    Fail(name, "unknown condition mode '" + text + "'");
}

}  // namespace

// A linear search by hash alone. Parse refuses a second state with the same hash, so at most one
// can match.
int RuntimeAnimatorController::FindState(int nameHash) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

// The pointer leads into the parameters vector and holds only while that vector does not grow.
// Parse keeps one only after the last parameter has been added.
const RuntimeAnimatorController::Parameter* RuntimeAnimatorController::FindParameter(int nameHash) const {
    for (const Parameter& parameter : parameters)
        if (parameter.nameHash == nameHash) return &parameter;
    return nullptr;
}

std::unique_ptr<RuntimeAnimatorController> RuntimeAnimatorController::Parse(std::string_view text,
                                                                            std::string objectName,
                                                                            std::string_view source) {
    // This name serves error messages only; the controller itself is named objectName even when a
    // source is given.
    const std::string name = source.empty() ? objectName : std::string(source);
    const Json document = ParseJsonObject(text, "animator controller '" + name + "'");

    auto controller = std::make_unique<RuntimeAnimatorController>();
    controller->set_name(objectName);

    for (const Json& entry : List(document, "parameters", name)) {
        if (!entry.is_object()) Fail(name, "a parameter is not an object");
        Parameter parameter;
        parameter.name = Text(entry, "name", name);
        if (parameter.name.empty()) Fail(name, "a parameter has no name");
        parameter.nameHash = Animator::StringToHash(parameter.name);
        // Checked before the parameter is added, as it would otherwise find itself.
        if (controller->FindParameter(parameter.nameHash) != nullptr)
            Fail(name, "parameter '" + parameter.name + "' is declared twice");
        parameter.type = ParameterType(Text(entry, "type", name), name);
        if (entry.contains("default")) {
            const Json& value = entry.at("default");
            if (value.is_boolean()) parameter.defaultBool = value.get<bool>();
            else if (value.is_number()) {
                // A number fills both defaults whatever the declared type, so it must be in range
                // for both: 2.7 gives a float of 2.7 and an int of 2. A flag sets defaultBool
                // alone.
                parameter.defaultFloat = Number(entry, "default", 0.0f, name);
                parameter.defaultInt = Integer(entry, "default", name);
            } else Fail(name, "parameter '" + parameter.name + "' has a default that is no number or flag");
        }
        controller->parameters.push_back(std::move(parameter));
    }

    const Json& states = List(document, "states", name);
    // With at least one state guaranteed, the initial defaultState of 0 is a valid index.
    if (states.empty()) Fail(name, "there are no states");
    for (const Json& entry : states) {
        if (!entry.is_object()) Fail(name, "a state is not an object");
        State state;
        state.name = Text(entry, "name", name);
        if (state.name.empty()) Fail(name, "a state has no name");
        state.nameHash = Animator::StringToHash(state.name);
        state.fullPathHash = Animator::StringToHash("Base Layer." + state.name);
        if (controller->FindState(state.nameHash) >= 0) Fail(name, "state '" + state.name + "' is declared twice");
        state.tag = Text(entry, "tag", name);
        state.tagHash = Animator::StringToHash(state.tag);
        state.length = Number(entry, "length", 1.0f, name);
        if (!(state.length > 0.0f)) Fail(name, "state '" + state.name + "' has a length that is not positive");
        // Unlike the other keys, a "loop" that is not a boolean reads as false instead of failing.
        state.loop = entry.contains("loop") && entry.at("loop").is_boolean() && entry.at("loop").get<bool>();
        state.speed = Number(entry, "speed", 1.0f, name);
        if (entry.contains("rootMotion")) {
            const Json& motion = entry.at("rootMotion");
            if (!motion.is_object()) Fail(name, "state '" + state.name + "' has a root motion that is not an object");
            const Json& velocity = List(motion, "velocity", name);
            // A missing or empty list leaves the velocity at its default.
            if (!velocity.empty()) {
                if (velocity.size() != 3 || !velocity[0].is_number() || !velocity[1].is_number() ||
                    !velocity[2].is_number())
                    Fail(name, "state '" + state.name + "' has a velocity that is not three numbers");
                state.velocity = Vector3(Finite(velocity[0], "a velocity", name),
                                         Finite(velocity[1], "a velocity", name),
                                         Finite(velocity[2], "a velocity", name));
            }
            const std::string velocityParameter = Text(motion, "velocityParameter", name);
            // The name is hashed without a lookup among the parameters; when it is missing, the
            // hash stays 0, meaning none.
            if (!velocityParameter.empty()) state.velocityParameter = Animator::StringToHash(velocityParameter);
            state.angularSpeed = Number(motion, "angularSpeed", 0.0f, name);
            const std::string angularParameter = Text(motion, "angularParameter", name);
            if (!angularParameter.empty()) state.angularParameter = Animator::StringToHash(angularParameter);
        }
        for (const Json& item : List(entry, "events", name)) {
            if (!item.is_object()) Fail(name, "an event of state '" + state.name + "' is not an object");
            Event event;
            event.time = Number(item, "time", 0.0f, name);
            event.functionName = Text(item, "function", name);
            if (event.functionName.empty()) Fail(name, "an event of state '" + state.name + "' names no function");
            // The first key found decides, in the order string, float, int: with "string": "left"
            // and "int": 3 the event carries "left" and the 3 is not read. With none of them the
            // argument stays None.
            if (item.contains("string")) {
                event.argument = EventArgument::String;
                event.stringParameter = Text(item, "string", name);
            } else if (item.contains("float")) {
                event.argument = EventArgument::Float;
                event.floatParameter = Number(item, "float", 0.0f, name);
            } else if (item.contains("int")) {
                event.argument = EventArgument::Int;
                event.intParameter = Integer(item, "int", name);
            }
            state.events.push_back(std::move(event));
        }
        // Each entry adds exactly one state or throws, so indices here match those of the
        // document's list; the transition pass below depends on that.
        controller->states.push_back(std::move(state));
    }

    // Transitions name their destination, so they are read once every state is known.
    auto readTransitions = [&](const Json& list, std::vector<Transition>& into) {
        for (const Json& item : list) {
            if (!item.is_object()) Fail(name, "a transition is not an object");
            Transition transition;
            const std::string to = Text(item, "to", name);
            transition.destination = controller->FindState(Animator::StringToHash(to));
            if (transition.destination < 0) Fail(name, "a transition leads to unknown state '" + to + "'");
            transition.duration = Number(item, "duration", 0.0f, name);
            if (transition.duration < 0.0f) Fail(name, "a transition to '" + to + "' has a negative duration");
            // The presence of the key decides, so an exit time of 0 differs from having none.
            transition.hasExitTime = item.contains("exitTime");
            transition.exitTime = Number(item, "exitTime", 0.0f, name);
            for (const Json& entry : List(item, "conditions", name)) {
                if (!entry.is_object()) Fail(name, "a condition is not an object");
                Condition condition;
                const std::string parameter = Text(entry, "parameter", name);
                condition.parameterHash = Animator::StringToHash(parameter);
                const Parameter* read = controller->FindParameter(condition.parameterHash);
                if (read == nullptr) Fail(name, "a condition reads unknown parameter '" + parameter + "'");
                // The vector is contiguous and complete by now, so the pointer difference is a
                // lasting index: the third parameter gives 2.
                condition.parameterIndex = static_cast<int>(read - controller->parameters.data());
                condition.mode = Mode(Text(entry, "mode", name), name);
                condition.threshold = Number(entry, "threshold", 0.0f, name);
                transition.conditions.push_back(condition);
            }
            // Something must be able to start the transition. {"to": "Walk"} alone fails, while
            // adding "exitTime": 0 is enough.
            if (!transition.hasExitTime && transition.conditions.empty())
                Fail(name, "a transition to '" + to + "' has neither conditions nor an exit time");
            into.push_back(std::move(transition));
        }
    };
    // Goes through the document's states again and fills the built state of the same index in
    // place. The states vector no longer grows, so the reference handed to the lambda stays valid.
    for (std::size_t i = 0; i < states.size(); ++i)
        readTransitions(List(states[i], "transitions", name), controller->states[i].transitions);
    readTransitions(List(document, "anyStateTransitions", name), controller->anyStateTransitions);

    const std::string defaultName = Text(document, "defaultState", name);
    // Without a name the index stays 0, the first state. With states Idle and Walk,
    // "defaultState": "Walk" gives 1.
    if (!defaultName.empty()) {
        controller->defaultState = controller->FindState(Animator::StringToHash(defaultName));
        if (controller->defaultState < 0) Fail(name, "the default state '" + defaultName + "' does not exist");
    }
    return controller;
}

}  // namespace engine
