#pragma once

#include <string_view>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class Animator;
}

namespace game {

// The actor code's only way to its Animator: parameters and state tags by hash.
// Bools switched on through SetBoolOn, and triggers set with remember, are
// kept in a list so that ClearBools switches them all off again (a state calls
// it when it leaves). Every operation needs the animator to be set.
class AnimatorParams {
public:
    explicit AnimatorParams(engine::Animator* animator);

    [[nodiscard]] engine::Animator* get_Animator() const;
    [[nodiscard]] float get_Speed() const;
    void set_Speed(float value);

    // Remembers the hash (duplicates kept) and sets the bool.
    void SetBoolOn(int hash);
    // Forgets the first remembered copy of the hash and clears the bool.
    void SetBoolOff(int hash);
    // Clears every remembered bool or trigger, in the order remembered, and forgets them.
    void ClearBools();
    // Sets the trigger; with remember it is remembered once.
    void SetTrigger(int hash, bool remember);
    void SetBool(int hash, bool value);
    void SetInteger(int hash, int value);
    void SetFloat(int hash, float value);
    [[nodiscard]] bool GetBool(int hash) const;
    [[nodiscard]] float GetFloat(int hash) const;
    [[nodiscard]] float GetIntegerAsFloat(int hash) const;

    // The tag of layer 0's current state is tagHash.
    [[nodiscard]] bool IsInState(int tagHash) const;
    // Layer 0 is in a transition whose next state carries tagHash.
    [[nodiscard]] bool IsEnteringState(int tagHash) const;
    void Play(int hash, float normalizedTime);
    // Plays the named state from the default time.
    void PlayByName(std::string_view name);

    [[nodiscard]] const std::vector<int>& get_RememberedHashes() const { return rememberedHashes; }

private:
    std::vector<int> rememberedHashes;
    engine::Ref<engine::Animator> animator;
};

}  // namespace game
