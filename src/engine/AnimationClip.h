#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/WrapMode.h"

namespace engine {

// A call by name that a clip makes when its time passes `time`: the method
// `functionName` of the animated object's components gets `floatParameter`.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    float floatParameter = 0.0f;
};

// A legacy animation clip: its length, its default wrap mode and its events.
// No curves are kept: nothing is drawn, so sampling a clip only moves its time.
// Registered "engine.AnimationClip".
class AnimationClip : public Object {
public:
    [[nodiscard]] static std::shared_ptr<AnimationClip> Create(std::string name, float length,
                                                               WrapMode wrapMode = WrapMode::Default);

    // Seconds, never negative.
    [[nodiscard]] float get_length() const { return length; }
    void set_length(float value) { length = value > 0.0f ? value : 0.0f; }
    [[nodiscard]] WrapMode get_wrapMode() const { return wrapMode; }
    void set_wrapMode(WrapMode value) { wrapMode = value; }

    // Kept in time order (equal times in the order added).
    void AddEvent(AnimationEvent event);
    [[nodiscard]] const std::vector<AnimationEvent>& get_events() const { return events; }

private:
    static const bool registered;
    float length = 0.0f;
    WrapMode wrapMode = WrapMode::Default;
    std::vector<AnimationEvent> events;
};

}  // namespace engine
