#pragma once

#include <memory>
#include <string>

#include "engine/AnimationClip.h"
#include "engine/WrapMode.h"

namespace engine {

class Animation;

// One clip of an Animation under a name: where it is (time), how fast it runs,
// how it wraps, whether it plays and with what weight.
class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    [[nodiscard]] const std::string& get_name() const { return name; }
    [[nodiscard]] AnimationClip* get_clip() const { return clip.get(); }
    [[nodiscard]] const std::shared_ptr<AnimationClip>& get_clipShared() const { return clip; }
    // The clip's length in seconds.
    [[nodiscard]] float get_length() const { return clip != nullptr ? clip->get_length() : 0.0f; }

    // Seconds since the state started; it keeps growing while a looping or
    // clamp-forever state plays.
    [[nodiscard]] float get_time() const { return time; }
    void set_time(float value) { time = value; }
    // time / length (0 for a clip of no length).
    [[nodiscard]] float get_normalizedTime() const;
    void set_normalizedTime(float value) { time = value * get_length(); }
    [[nodiscard]] float get_speed() const { return speed; }
    void set_speed(float value) { speed = value; }
    [[nodiscard]] WrapMode get_wrapMode() const { return wrapMode; }
    void set_wrapMode(WrapMode value) { wrapMode = value; }
    [[nodiscard]] bool get_enabled() const { return enabled; }
    void set_enabled(bool value) { enabled = value; }
    [[nodiscard]] float get_weight() const { return weight; }
    void set_weight(float value) { weight = value; }

    // For a holder that may outlive the state (it goes with its Animation, and
    // when its clip is removed or replaced): it expires with the state, as a
    // destroyed engine object reads as null.
    [[nodiscard]] std::weak_ptr<AnimationState> get_Tracker() const { return tracker; }

private:
    friend class Animation;

    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float time = 0.0f;
    float speed = 1.0f;
    WrapMode wrapMode = WrapMode::Default;
    bool enabled = false;
    float weight = 0.0f;
    // cross-fade: the weight moves toward fadeTarget at fadeRate per second
    float fadeTarget = 0.0f;
    float fadeRate = 0.0f;
    // Owns nothing: it only marks the state's life for get_Tracker.
    std::shared_ptr<AnimationState> tracker;
};

}  // namespace engine
