#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Vector3.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

// The state graph an Animator runs: parameters, one layer of states with their
// motions, and the transitions between them. Shipped under Resources as
// <path>.controller.json:
//
//   {"parameters": [{"name": "Walk", "type": "Bool"}, {"name": "Speed", "type": "Float", "default": 1}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "tag": "Rest", "length": 2, "loop": true, "speed": 1,
//                "rootMotion": {"velocity": [0, 0, 1], "velocityParameter": "Speed",
//                               "angularSpeed": 90, "angularParameter": "Turn"},
//                "events": [{"time": 0.5, "function": "OnStep", "string": "left"}],
//                "transitions": [{"to": "Walk", "duration": 0.25, "exitTime": 0.9,
//                                 "conditions": [{"parameter": "Walk", "mode": "If"}]}]}],
//    "anyStateTransitions": [{"to": "Hit", "duration": 0.1, "conditions": [{"parameter": "Hit", "mode": "If"}]}]}
//
// Parameter types: Float, Int, Bool, Trigger. Condition modes: If, IfNot (bool
// and trigger), Greater, Less (float and int, against "threshold"), Equals,
// NotEqual (int). Only "name" and "states" are needed per state list; lengths
// default to 1 second and must be positive. The default state is the first
// one unless named. Root motion is a local velocity (units per second, times
// the named float or int parameter when given) and a yaw rate (degrees per
// second, likewise). Event parameters: "string", "float" or "int".
// Registered "engine.RuntimeAnimatorController".
class RuntimeAnimatorController : public Object {
public:
    struct Parameter {
        std::string name;
        int nameHash = 0;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float defaultFloat = 0.0f;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
    struct Condition {
        ConditionMode mode = ConditionMode::If;
        int parameterHash = 0;
        int parameterIndex = -1;  // of the parameter in the controller's list; -1: found by its hash
        float threshold = 0.0f;
    };
    struct Transition {
        int destination = 0;      // state index
        float duration = 0.0f;    // seconds
        bool hasExitTime = false;
        float exitTime = 0.0f;    // normalized time of the source state
        std::vector<Condition> conditions;
    };
    enum class EventArgument { None, String, Float, Int };
    struct Event {
        float time = 0.0f;  // seconds into the motion
        std::string functionName;
        EventArgument argument = EventArgument::None;
        std::string stringParameter;
        float floatParameter = 0.0f;
        int intParameter = 0;
    };
    struct State {
        std::string name;
        int nameHash = 0;
        int fullPathHash = 0;  // of "Base Layer." and the name
        std::string tag;
        int tagHash = 0;
        float length = 1.0f;
        bool loop = false;
        float speed = 1.0f;
        Vector3 velocity;
        int velocityParameter = 0;  // hash; 0: none
        float angularSpeed = 0.0f;
        int angularParameter = 0;
        std::vector<Event> events;
        std::vector<Transition> transitions;
    };

    RuntimeAnimatorController() = default;
    ~RuntimeAnimatorController() override;

    // A controller from its document; FormatException naming `source` (the
    // file) when given, else `name`, and the fault. Every number is a finite float.
    [[nodiscard]] static std::unique_ptr<RuntimeAnimatorController> Parse(std::string_view text, std::string name,
                                                                          std::string_view source = {});

    [[nodiscard]] const std::vector<Parameter>& get_parameters() const { return parameters; }
    [[nodiscard]] const std::vector<State>& get_states() const { return states; }
    [[nodiscard]] const std::vector<Transition>& get_anyStateTransitions() const { return anyStateTransitions; }
    [[nodiscard]] int get_defaultState() const { return defaultState; }
    // Index of the state of that name hash, or -1.
    [[nodiscard]] int FindState(int nameHash) const;
    [[nodiscard]] const Parameter* FindParameter(int nameHash) const;

private:
    static const bool registered;

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> anyStateTransitions;
    int defaultState = 0;
};

}  // namespace engine
