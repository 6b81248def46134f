#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/AnimationState.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {

// Legacy animation: named states over clips, played or cross-faded, advanced
// every frame by the scaled frame time times each state's speed. A state that
// plays once stops (is disabled) at its end; a looping or clamp-forever state
// plays on. As a state's time passes the time of one of its clip's events (in
// every cycle of a loop; an event at time 0 also as the state starts there), the event's method is sent by name to the object's
// components (no receiver needed), with the event and the state that fired it. Registered "engine.Animation", fields:
// clips (asset references, added as states named by the clips on Awake) and
// playAutomatically (true: Start plays the first of them).
class Animation : public MonoBehaviour {
public:
    Animation();
    ~Animation() override;

    // clips
    // Adds (or replaces) the state `name` over the clip; a null clip is ignored.
    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name);
    void RemoveClip(std::string_view name);
    [[nodiscard]] int GetClipCount() const { return static_cast<int>(states.size()); }
    // The state of that name, or null.
    [[nodiscard]] AnimationState* GetState(std::string_view name) const;
    // The state at `index` in the order the states were added; null outside the range.
    [[nodiscard]] AnimationState* GetStateAt(int index) const {
        return index >= 0 && index < GetClipCount() ? states[static_cast<std::size_t>(index)].get() : nullptr;
    }

    // playing
    // Starts the state at time 0 with full weight and stops every other state;
    // false (nothing changes) without such a state.
    bool Play(std::string_view name);
    // Starts the state at time 0 and blends it in over `fadeLength` seconds while
    // every other playing state blends out (and stops once out); 0 is Play.
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    [[nodiscard]] bool IsPlaying(std::string_view name) const;
    [[nodiscard]] bool get_isPlaying() const;
    // Applies the states as they are now (nothing to draw: a no-op kept for callers).
    void Sample() {}
    // Advances every playing state by `deltaTime` seconds (what Update does each frame).
    void Advance(float deltaTime);

    // settings
    // 0 always animate, 1 based on renderers (treated as 0: nothing is culled).
    [[nodiscard]] int get_cullingType() const { return cullingType; }
    void set_cullingType(int value) { cullingType = value; }
    // The wrap mode of states whose clip leaves it at Default.
    [[nodiscard]] WrapMode get_wrapMode() const { return wrapMode; }
    void set_wrapMode(WrapMode value) { wrapMode = value; }

    [[nodiscard]] bool get_playAutomatically() const { return playAutomatically; }
    void set_playAutomatically(bool value) { playAutomatically = value; }

    // The serialized clip assets (the states play copies of them).
    [[nodiscard]] const std::vector<Ref<AnimationClip>>& get_clips() const { return clips; }

    // Adds a state for each serialized clip not yet added (Awake does it; a
    // sibling that awakes first may call it).
    void AddSerializedClips();

    void Awake() override;
    void Start() override;
    void Update() override;
    // The states read as gone from here on, though their memory goes at the end of the frame.
    void OnDestroy() override;

private:
    static const bool registered;

    [[nodiscard]] WrapMode EffectiveWrap(const AnimationState& state) const;
    void FireEvents(AnimationState& state, float from, float to);

    std::vector<Ref<AnimationClip>> clips;
    bool playAutomatically = true;
    std::vector<std::unique_ptr<AnimationState>> states;
    int cullingType = 0;
    WrapMode wrapMode = WrapMode::Default;
};

}  // namespace engine
