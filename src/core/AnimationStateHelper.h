#pragma once

#include <string>
#include <string_view>

#include "core/AnimationClipBuilder.h"
#include "debug/DebugOptionBool.h"
#include "engine/Animation.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/WrapMode.h"

namespace game {

// The weapon states' view of an object's legacy animation ("AnimationStateHelper";
// fields "defaultAnimation", "animation", "clipBuilder"): plays clips by name,
// remembers the state played last and scales every speed by a speed scale (above
// 1 while the game runs in slow motion). Without an Animation there is no current
// state and IsDone is true. When the object or a child carries an
// AnimationClipBuilder, plays, speeds and times are mirrored to it, so that its
// run-time clips (and their events) follow; a model with run-time clips only
// needs no Animation of its own.
class AnimationStateHelper : public engine::MonoBehaviour {
public:
    static constexpr float kDefaultFade = 0.25f;
    static constexpr const char* kTraceOptionName = "Trace weapon animations";

    // messages
    // Takes the Animation of the object (else the first of its children) and the
    // clip builder of the object or its children, each when none is set.
    void Awake() override;
    // Loops the default animation, when one is named.
    void Start() override;

    // playing
    // Cross-fades over `fade` / speed scale seconds (the plain fade when the scale
    // is not positive), or plays at once for a fade of 0 or less; the state gets
    // the wrap mode, time 0 and the speed scale as its speed, and the speed
    // multiplier goes back to 1. A clip the animation lacks leaves no current
    // state but is still recorded as the current name and played by the clip
    // builder. Returns the state, or nullptr.
    engine::AnimationState* Play(const std::string& name, engine::WrapMode wrapMode, float fade);
    engine::AnimationState* Play(const std::string& name) {
        return Play(name, engine::WrapMode::ClampForever, kDefaultFade);
    }
    engine::AnimationState* Play(const std::string& name, engine::WrapMode wrapMode) {
        return Play(name, wrapMode, kDefaultFade);
    }
    // Clamp-forever, no cross-fade.
    engine::AnimationState* PlayImmediate(const std::string& name) {
        return Play(name, engine::WrapMode::ClampForever, 0.0f);
    }

    // queries
    [[nodiscard]] bool HasState(std::string_view name) const;
    // The state's length in seconds; 0 when the animation, the name or the state is missing.
    [[nodiscard]] float GetStateLength(std::string_view name) const;
    [[nodiscard]] static float GetStateLength(const engine::Animation* animation, std::string_view name);
    // Of the current state; 1, 0, 0 and 0 without one.
    [[nodiscard]] float get_Speed() const;
    [[nodiscard]] float get_Time() const;
    [[nodiscard]] float get_NormalizedTime() const;
    [[nodiscard]] float get_Length() const;
    [[nodiscard]] engine::AnimationState* get_CurrentState() const;
    // The name played last; empty before any.
    [[nodiscard]] const std::string& get_CurrentName() const { return currentName; }
    // True without a current state, with a disabled one, or at normalized time 1 or more.
    [[nodiscard]] bool get_IsDone() const;

    // speed and time
    // Only with a current state: its speed = speed scale x multiplier, and the
    // multiplier is kept for later scale changes.
    void SetSpeed(float multiplier);
    // Applies to the playing clip at once.
    void SetSpeedScale(float scale);
    [[nodiscard]] float get_SpeedScale() const { return speedScale; }
    // The current clip lasts `seconds`; nothing for 0 or less.
    void FitToDuration(float seconds);
    // The current state's normalized time, clamped to 0..1 (the clip builder gets it unclamped).
    void SetNormalizedTime(float t);
    void Rewind();
    void SetCullingType(int value);

    // collaborators
    [[nodiscard]] engine::Animation* GetAnimation() const { return ResolveAnimation(); }
    [[nodiscard]] AnimationClipBuilder* get_ClipBuilder() const { return clipBuilder.get(); }
    void set_ClipBuilder(AnimationClipBuilder* value) { clipBuilder = value; }
    [[nodiscard]] const std::string& get_DefaultAnimation() const { return defaultAnimation; }
    void set_DefaultAnimation(std::string value) { defaultAnimation = std::move(value); }

    // diagnostics: off at start, with no visible effect
    [[nodiscard]] static DebugOptionBool& get_TraceOption();

private:
    static const bool registered;

    engine::Ref<AnimationClipBuilder> clipBuilder;
    std::string defaultAnimation;
    // The set animation, else the object's (or a child's) once one is there.
    engine::Animation* ResolveAnimation() const;
    mutable engine::Ref<engine::Animation> animation;
    engine::AnimationState* currentState = nullptr;  // owned by `animation`
    std::string currentName;
    float speedMultiplier = 1.0f;
    float speedScale = 1.0f;
};

}  // namespace game
