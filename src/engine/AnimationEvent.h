#pragma once

#include <string>

namespace engine {

class AnimationState;

// A call by name that a clip makes when its time passes `time`: the method
// `functionName` of the animated object's components is sent the event. A
// method that takes a number gets `floatParameter` (an integer parameter
// `intParameter`), one that takes a string `stringParameter`, one that takes
// an AnimationEvent the event itself, with the state that fired it.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
    // The playing state that passed the event's time; null until an Animation fires it.
    AnimationState* animationState = nullptr;
};

}  // namespace engine
