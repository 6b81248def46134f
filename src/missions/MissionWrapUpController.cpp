/*
 * Takes a mission's end from the first start to the stage that means over, either by counting the
 * time down in the frame update or by stepping through the finishing stages.
 */
#include "missions/MissionWrapUpController.h"

#include "app/AppRoot.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "presentation/SoundEventQueue.h"

namespace game {

const bool MissionWrapUpController::registered = [] {
    engine::TypeRegistry::Register<MissionWrapUpController, engine::MonoBehaviour>("MissionWrapUpController");
    return true;
}();

bool MissionWrapUpController::StartWrapUp(float duration, std::int32_t kind) {
    const std::int32_t before = stage;
    if (duration <= 0.0f) {
        stage = kStageOver;
    } else {
        // The time is taken from idle only: a later start of kind 1 can move stage 1 to 5, but the
        // time left stays as it was.
        if (stage == kStageIdle) timers = {duration, duration, duration};
        if (kind == 1 && stage <= 4)
            stage = kStageCountdown;
        else if (kind == 0 && stage == kStageIdle)
            stage = kStageRunning;
    }
    // Repeated end checks start it again and again: the sound plays once.
    if (stage == before || soundQueued) return false;
    // Set even when no queue is found below, so a later start answers false although it may still
    // change the stage.
    soundQueued = true;
    if (AppRoot* root = AppRoot::get_Instance())
        if (SoundEventQueue* queue = root->GetHelperComponent()) queue->Enqueue(kWrapUpSoundName, true, std::string(), 0.0f);
    return true;
}

void MissionWrapUpController::Update() {
    // The finishing sequence takes a frame a step.
    if (stage >= kStageFinishing && stage < kStageOver) {
        ++stage;
        return;
    }
    if (stage != kStageRunning && stage != kStageCountdown) return;
    timers[0] -= engine::Time::get_deltaTime();
    if (timers[0] <= 0.0f) stage = kStageOver;
}

}  // namespace game
