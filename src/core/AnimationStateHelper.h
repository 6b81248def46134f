#pragma once

#include <string>
#include <string_view>

#include "core/AnimationClipBuilder.h"
#include "engine/Animation.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/WrapMode.h"

namespace game {

// The weapon states' view of an object's legacy animation: plays clips by
// name, remembers the clip played last and scales every speed by a speed
// scale (below 1 in slow motion). Without an Animation on the object (it is
// looked up, never added) every operation does nothing and IsFinished is true.
// When the object or a child carries an AnimationClipBuilder, plays and speeds
// are mirrored to it, so that its run-time clips (and their events) follow.
class AnimationStateHelper : public engine::MonoBehaviour {
public:
    // Takes the clip builder of the object or its children when none is set.
    void Awake() override;

    // Plays `clip` at once (fade 0) or cross-fades to it over `fade` seconds,
    // with the wrap mode, time 0 and the speed scale as its speed. A clip the
    // animation lacks leaves no current state; the clip builder plays it all the same.
    void Play(const std::string& clip, engine::WrapMode wrapMode, float fade);
    // Play with clamp-forever.
    void CrossFade(const std::string& clip, float fade) { Play(clip, engine::WrapMode::ClampForever, fade); }
    // Play with clamp-forever and fade 0.25.
    void PlayOnce(const std::string& clip) { Play(clip, engine::WrapMode::ClampForever, 0.25f); }
    [[nodiscard]] bool HasClip(std::string_view name) const;
    // The clip played last; empty before any.
    [[nodiscard]] const std::string& get_CurrentClip() const { return currentClip; }
    // True without a current state, with a disabled one, or at normalized time 1 or more.
    [[nodiscard]] bool get_IsFinished() const;
    // The current state's speed = value × speed scale.
    void SetSpeed(float value);
    // The current state's time in seconds.
    void SetTime(float seconds);
    // Speed = the current clip's length / seconds; nothing for seconds <= 0.
    void SetDuration(float seconds);
    // The state's length in seconds; 0 when missing.
    [[nodiscard]] float GetStateLength(std::string_view name) const;
    [[nodiscard]] static float GetStateLength(const engine::Animation* animation, std::string_view name);
    void SetCullingType(int value);
    [[nodiscard]] float get_SpeedScale() const { return speedScale; }
    void SetSpeedScale(float value) { speedScale = value; }
    // The current state's speed and normalized time (0 without one).
    [[nodiscard]] float get_CurrentSpeed() const;
    [[nodiscard]] float get_CurrentNormalizedTime() const;

    [[nodiscard]] engine::Animation* GetAnimation() const;
    [[nodiscard]] AnimationClipBuilder* get_ClipBuilder() const { return clipBuilder.get(); }
    void set_ClipBuilder(AnimationClipBuilder* value) { clipBuilder = value; }

private:
    static const bool registered;
    [[nodiscard]] engine::AnimationState* CurrentState() const;

    engine::Ref<AnimationClipBuilder> clipBuilder;
    std::string currentClip;
    float speedScale = 1.0f;
};

}  // namespace game
