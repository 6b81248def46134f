#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/RuntimeAnimatorController.h"
#include "engine/Vector3.h"

namespace engine {

// What a layer plays: a state with its time. normalizedTime grows past 1 as a
// looping state repeats (its whole part counts the loops) and as a finished
// state holds its last pose.
struct AnimatorStateInfo {
    int fullPathHash = 0;
    int shortNameHash = 0;
    int tagHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    [[nodiscard]] int get_fullPathHash() const { return fullPathHash; }
    [[nodiscard]] int get_shortNameHash() const { return shortNameHash; }
    [[nodiscard]] int get_nameHash() const { return fullPathHash; }
    [[nodiscard]] int get_tagHash() const { return tagHash; }
    [[nodiscard]] float get_normalizedTime() const { return normalizedTime; }
    [[nodiscard]] float get_length() const { return length; }
    [[nodiscard]] float get_speed() const { return speed; }
    [[nodiscard]] bool get_loop() const { return loop; }
    [[nodiscard]] bool IsName(std::string_view name) const;
    [[nodiscard]] bool IsTag(std::string_view tag) const;
};

// Runs a controller's state graph on its game object (one layer, layer 0).
//
// Each frame, after the coroutines and before LateUpdate, every enabled animator
// on an active object advances by the frame's scaled delta times its speed and
// the state's speed: the current state's time moves on, its events between the
// old and the new time call their methods by name on the object (in time
// order, every loop), then the transitions are tested (the current state's in
// order, then the any-state ones; the first that passes is taken and consumes
// the triggers its conditions read). A transition with an exit time passes
// only in the frame the state's normalized time reaches it (for a looping state
// and an exit time below 1, in every loop). While a transition runs, the next
// state plays from its start and no other transition is tested; after its
// duration the next state becomes the current one.
//
// Root motion: the frame's movement of the playing states (their velocity and
// yaw rate, scaled by their parameters, blended over a transition) is
// deltaPosition (world space, turned by the object's rotation) and
// deltaRotation. When a component of the object has an "OnAnimatorMove" method
// (registered with its class), that message is sent and the animator moves
// nothing; otherwise, with applyRootMotion, the animator moves and turns its own
// transform.
//
// Unknown parameter hashes log a warning (once per operation and hash until the
// controller is set again, so a caller that asks every frame does not flood
// the log) and read as 0/false. Registered
// "engine.Animator" with fields "controller", "speed" and "applyRootMotion".
class Animator final : public Behaviour {
public:
    Animator();
    ~Animator() override;

    // A stable 32-bit hash of a name (states, tags and parameters are found by
    // it). A constant expression, so that hash constants are set before any code runs.
    [[nodiscard]] static constexpr int StringToHash(std::string_view name) {
        if (name.empty()) return 0;
        std::uint32_t hash = 2166136261u;  // FNV-1a
        for (const char c : name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return static_cast<int>(hash);
    }

    // controller: setting one starts its default state from time 0 with its
    // parameters at their defaults; null stops everything
    [[nodiscard]] RuntimeAnimatorController* get_runtimeAnimatorController() const { return controller.get(); }
    void set_runtimeAnimatorController(RuntimeAnimatorController* value);
    [[nodiscard]] bool get_isInitialized() const { return playing.state >= 0; }
    [[nodiscard]] int get_layerCount() const { return playing.state >= 0 ? 1 : 0; }

    [[nodiscard]] float get_speed() const { return speed; }
    void set_speed(float value) { speed = value; }
    [[nodiscard]] bool get_applyRootMotion() const { return applyRootMotion; }
    void set_applyRootMotion(bool value) { applyRootMotion = value; }

    // parameters: a trigger reads true through GetBool while it is pending;
    // SetBool(false) or ResetTrigger clears it
    void SetBool(int hash, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    [[nodiscard]] bool GetBool(int hash) const;
    [[nodiscard]] bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetFloat(int hash, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    [[nodiscard]] float GetFloat(int hash) const;
    [[nodiscard]] float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetInteger(int hash, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    [[nodiscard]] int GetInteger(int hash) const;
    [[nodiscard]] int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    void SetTrigger(int hash);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    [[nodiscard]] bool HasParameter(int hash) const;

    // playback. Layer -1 or 0 (the only layer); another layer logs and does
    // nothing. A normalized time of -infinity keeps the time of a state already
    // playing and starts another from 0. Unknown states log a warning.
    static constexpr float kDefaultTime = -std::numeric_limits<float>::infinity();
    void Play(int stateHash, int layer = -1, float normalizedTime = kDefaultTime);
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kDefaultTime) {
        Play(StringToHash(stateName), layer, normalizedTime);
    }
    // Fades from the playing state into another over `duration` times the
    // playing state's length; the next state starts at `normalizedTime` (0 by default).
    void CrossFade(int stateHash, float duration, int layer = -1, float normalizedTime = kDefaultTime);
    void CrossFade(std::string_view stateName, float duration, int layer = -1, float normalizedTime = kDefaultTime) {
        CrossFade(StringToHash(stateName), duration, layer, normalizedTime);
    }
    // The same with the duration in seconds.
    void CrossFadeInFixedTime(int stateHash, float seconds, int layer = -1, float normalizedTime = kDefaultTime);
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1,
                              float normalizedTime = kDefaultTime) {
        CrossFadeInFixedTime(StringToHash(stateName), seconds, layer, normalizedTime);
    }
    [[nodiscard]] bool HasState(int layer, int stateHash) const;

    // layer-0 state
    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state a transition leads to; all zero outside transitions.
    [[nodiscard]] AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    [[nodiscard]] bool IsInTransition(int layer) const;

    // root motion of the last step
    [[nodiscard]] const Vector3& get_deltaPosition() const { return deltaPosition; }
    [[nodiscard]] const Quaternion& get_deltaRotation() const { return deltaRotation; }
    // deltaPosition over the step's time; zero after a step of no time.
    [[nodiscard]] Vector3 get_velocity() const;

    // Advances by `deltaTime` seconds (before speed) as the frame loop does.
    void Update(float deltaTime);
    // The frame loop's step of every live animator by the frame's delta.
    static void UpdateAll();

private:
    static const bool registered;

    struct Playing {
        int state = -1;
        float time = 0.0f;  // seconds into the state
        bool fresh = true;  // not yet advanced: an event at its very start time still fires
    };
    struct FiredEvent {
        float at;
        const RuntimeAnimatorController::Event* event;
    };
    struct ParameterValue {
        int hash = 0;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;
    };

    void Reset();
    [[nodiscard]] bool CheckLayer(int layer, const char* operation) const;
    [[nodiscard]] ParameterValue* Find(int hash, const char* operation);
    [[nodiscard]] const ParameterValue* Find(int hash, const char* operation) const;
    [[nodiscard]] AnimatorStateInfo Info(const Playing& playing) const;
    [[nodiscard]] float StateRate(int state) const;
    [[nodiscard]] float ParameterScale(int hash) const;
    void StartTransition(int state, float seconds, float normalizedTime);
    // Advances `playing` by `delta` seconds of its own time, firing its events.
    void Advance(Playing& state, float delta, std::vector<FiredEvent>& fired) const;
    [[nodiscard]] bool Passes(const RuntimeAnimatorController::Transition& transition, float before, float after,
                              bool fresh) const;
    [[nodiscard]] bool ConditionHolds(const RuntimeAnimatorController::Condition& condition) const;
    void Take(const RuntimeAnimatorController::Transition& transition);
    // Sets a parameter's value, counting a change.
    template <class T>
    void Change(T& slot, T value) {
        const bool changed = !(slot == value);
        slot = value;
        if (changed) ++valuesVersion;
    }
    // The state's local movement and yaw over `advanced` seconds of its time.
    void Motion(const Playing& state, float advanced, Vector3& move, float& yaw) const;
    [[nodiscard]] bool HasReceiver(const std::string& method) const;

    Ref<RuntimeAnimatorController> controller;
    float speed = 1.0f;
    bool applyRootMotion = true;

    std::vector<ParameterValue> values;
    std::uint64_t valuesVersion = 0;  // rises whenever a value changes
    // Where every transition on conditions alone last failed: the controller,
    // the state and the values' version. With all three the same they fail again.
    struct ConditionsFailed {
        const RuntimeAnimatorController* graph = nullptr;
        int state = -1;
        std::uint64_t values = 0;
    } conditionsFailed;
    mutable std::vector<std::pair<std::string, int>> warnedParameters;  // operation and hash
    Playing playing;
    Playing next;       // state -1 outside transitions
    float transitionTime = 0.0f;
    float transitionDuration = 0.0f;
    Vector3 deltaPosition;
    Quaternion deltaRotation = Quaternion::identity;
    float lastDelta = 0.0f;
};

}  // namespace engine
