#pragma once

#include <cstdint>

#include "engine/MonoBehaviour.h"

namespace game {

// The scope's slow-motion ability (guns of class 1): a number of uses, each
// starting the rig's focus for the duration.
class ScopeAbility : public engine::MonoBehaviour {
public:
    static constexpr const char* kEmptyEventName = "ScopeAbilityEmpty";
    // The user-interface sounds of a started use and of an empty try.
    static constexpr const char* kUseSound = "ScopeAbilityUse";
    static constexpr const char* kEmptySound = "ScopeAbilityEmpty";

    void Setup(std::int32_t uses, float duration);
    // Starts the rig's focus when a use is left (or uses are unlimited) and the
    // focus is not running; false otherwise (see the source for the order).
    bool TryUse();

    [[nodiscard]] std::int32_t get_Uses() const { return uses; }
    [[nodiscard]] std::int32_t get_UsesLeft() const { return usesLeft; }
    [[nodiscard]] float get_Duration() const { return duration; }
    [[nodiscard]] bool get_IsUnlimited() const { return unlimited; }
    // Uses when unlimited, else uses left.
    [[nodiscard]] std::int32_t get_DisplayUses() const { return unlimited ? uses : usesLeft; }
    void SetUnlimited() { unlimited = true; }
    void ClearUnlimited() { unlimited = false; }
    // Seconds over which a use's focus fades out after its hold: the global
    // settings' focus fade-out (1 without a game database).
    [[nodiscard]] static float get_FadeOutDuration();
    // Times the empty answer was given (its sound and broadcast).
    [[nodiscard]] int get_EmptyCount() const { return emptyCount; }

private:
    static const bool registered;
    std::int32_t uses = 0;
    std::int32_t usesLeft = 0;
    float duration = 0.0f;
    bool unlimited = false;
    int emptyCount = 0;
};

}  // namespace game
