/*
 * Drives a level up to 1, holds it there and brings it down to 0, using the engine's frame time.
 * Update moves through the phases in order, and each phase change subtracts the finished phase's
 * length from elapsed.
 */
#include "services/FadeEnvelope.h"

#include <algorithm>

#include "engine/Time.h"

namespace game {

// Fade times are raised to at least 0, but hold keeps its sign because a negative hold never ends.
FadeEnvelope::FadeEnvelope(float fadeIn, float hold, float fadeOut)
    : fadeInTime(std::max(0.0f, fadeIn)), holdTime(hold), fadeOutTime(std::max(0.0f, fadeOut)) {}

void FadeEnvelope::Update() {
    // Each pass either settles the level or moves one phase on, so at most three
    // passes run (fade-in, hold, fade-out).
    while (true) {
        elapsed += engine::Time::get_deltaTime();
        switch (phase) {
            case kFadeIn:
                // A fade-in time of 0 meets this test at once, which keeps the division below from
                // dividing by 0.
                if (elapsed >= fadeInTime) {
                    phase = kHold;
                    elapsed -= fadeInTime;
                    level = 1.0f;
                    continue;
                }
                level = elapsed / fadeInTime;
                return;
            case kHold:
                if (elapsed < holdTime || holdTime < 0.0f) {
                    level = 1.0f;
                    return;
                }
                phase = kFadeOut;
                elapsed -= holdTime;
                level = 1.0f;
                continue;
            case kFadeOut:
            case kDone:
                if (elapsed >= fadeOutTime) {
                    phase = kDone;
                    level = 0.0f;
                } else {
                    // With a fade-out of 2 s, 0.5 s elapsed gives 0.75.
                    level = 1.0f - elapsed / fadeOutTime;
                }
                return;
            default:
                return;
        }
    }
}

}  // namespace game
