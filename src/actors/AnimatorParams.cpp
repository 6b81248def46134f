/*
 * Wraps an animator and remembers which parameters it has switched on, so that they can be cleared
 * together. SetBoolOn and, on request, SetTrigger add hashes to the list; SetBoolOff removes one
 * and ClearBools empties it. The other calls go straight to the animator, which must be present.
 */
#include "actors/AnimatorParams.h"

#include <algorithm>

#include "engine/Animator.h"

namespace game {

AnimatorParams::AnimatorParams(engine::Animator* animator) : animator(animator) {}

engine::Animator* AnimatorParams::get_Animator() const { return animator.get(); }

float AnimatorParams::get_Speed() const { return animator->get_speed(); }

void AnimatorParams::set_Speed(float value) { animator->set_speed(value); }

void AnimatorParams::SetBoolOn(int hash) {
    rememberedHashes.push_back(hash);
    animator->SetBool(hash, true);
}

void AnimatorParams::SetBoolOff(int hash) {
    const auto found = std::find(rememberedHashes.begin(), rememberedHashes.end(), hash);
    if (found != rememberedHashes.end()) rememberedHashes.erase(found);
    animator->SetBool(hash, false);
}

// Writes false to every remembered hash, including those of remembered triggers.
void AnimatorParams::ClearBools() {
    for (const int hash : rememberedHashes) animator->SetBool(hash, false);
    rememberedHashes.clear();
}

// A remembered trigger is listed once, however often it fires.
void AnimatorParams::SetTrigger(int hash, bool remember) {
    animator->SetTrigger(hash);
    if (remember && std::find(rememberedHashes.begin(), rememberedHashes.end(), hash) == rememberedHashes.end())
        rememberedHashes.push_back(hash);
}

// Not remembered, so ClearBools leaves a value set here alone.
void AnimatorParams::SetBool(int hash, bool value) { animator->SetBool(hash, value); }

void AnimatorParams::SetInteger(int hash, int value) { animator->SetInteger(hash, value); }

void AnimatorParams::SetFloat(int hash, float value) { animator->SetFloat(hash, value); }

bool AnimatorParams::GetBool(int hash) const { return animator->GetBool(hash); }

float AnimatorParams::GetFloat(int hash) const { return animator->GetFloat(hash); }

float AnimatorParams::GetIntegerAsFloat(int hash) const { return static_cast<float>(animator->GetInteger(hash)); }

// Looks at layer 0 only. During a transition the current state is still the one being left;
// IsEnteringState looks at the one ahead.
bool AnimatorParams::IsInState(int tagHash) const {
    return animator->GetCurrentAnimatorStateInfo(0).get_tagHash() == tagHash;
}

bool AnimatorParams::IsEnteringState(int tagHash) const {
    return animator->IsInTransition(0) && animator->GetNextAnimatorStateInfo(0).get_tagHash() == tagHash;
}

void AnimatorParams::Play(int hash, float normalizedTime) { animator->Play(hash, 0, normalizedTime); }

void AnimatorParams::PlayByName(std::string_view name) { animator->Play(name); }

}  // namespace game
