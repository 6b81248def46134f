#pragma once

#include <cstdint>

#include "core/MonoSingleton.h"

namespace game {

// A scene's one sequence that plays when a mission starts, until the player's
// profile holds the id the game data's global settings name for it. Idle (0)
// until started, then playing (1); done (2) is reserved for the sequence.
class ProfileGatedSequence : public MonoSingleton<ProfileGatedSequence> {
public:
    static constexpr std::int32_t kIdle = 0;
    static constexpr std::int32_t kPlaying = 1;
    static constexpr std::int32_t kDone = 2;

    // True when the profile does not hold the settings' id; false without a profile.
    [[nodiscard]] static bool ShouldStart();
    // Plays from idle or from where it stood.
    void StartSequence();

    // True without a configuration record, else that record's flag.
    [[nodiscard]] bool get_ConfigFlag() const { return !hasConfiguration || configurationFlag; }
    [[nodiscard]] std::int32_t get_State() const { return state; }

    bool hasConfiguration = false;
    bool configurationFlag = false;

private:
    static const bool registered;
    std::int32_t state = kIdle;
};

}  // namespace game
