/*
 * Ties a sound to a tutorial step's start or end by its trigger value, playing it directly or
 * handing this player to the sound queue.
 */
#include "screens/tutorial/StepSoundPlayer.h"

#include <cstdint>

#include "app/AppRoot.h"
#include "engine/TypeRegistry.h"
#include "presentation/SoundEventQueue.h"

namespace game {

const bool StepSoundPlayer::registered = [] {
    engine::TypeRegistry::Register<StepSoundPlayer, TSoundThemePlayer>("StepSoundPlayer")
        .Field("queued", &StepSoundPlayer::queued);
    return true;
}();

void StepSoundPlayer::OnStepStarted() {
    // The unsigned cast also rejects negative values: -1 becomes 4294967295.
    if (static_cast<std::uint32_t>(Trigger) <= 2u) PlayNow();
}

void StepSoundPlayer::OnStepEnded() {
    if (Trigger == kTriggerDisable) PlayNow();
}

void StepSoundPlayer::PlayNow() {
    if (!queued) {
        (void)Play();
        return;
    }
    // Without a root or queue, a queued sound is dropped.
    AppRoot* root = AppRoot::get_Instance();
    if (SoundEventQueue* queue = root != nullptr ? root->GetHelperComponent() : nullptr) queue->EnqueuePlayer(this);
}

}  // namespace game
