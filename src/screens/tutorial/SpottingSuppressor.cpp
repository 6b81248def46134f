/*
 * Switches the static AnimalActor::spottingSuppressed on when a step starts and off at its end or,
 * if time-limited, from Update once the duration has passed. The flag is a single shared bool with
 * no count of holders, so the last write wins.
 */
#include "screens/tutorial/SpottingSuppressor.h"

#include "actors/AnimalActor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool SpottingSuppressor::registered = [] {
    engine::TypeRegistry::Register<SpottingSuppressor, engine::MonoBehaviour>("SpottingSuppressor")
        .Field("timeLimited", &SpottingSuppressor::timeLimited)
        .Field("duration", &SpottingSuppressor::duration)
        .Field("hideHighlights", &SpottingSuppressor::hideHighlights);
    return true;
}();

void SpottingSuppressor::OnStepStarted() {
    active = true;
    startTime = engine::Time::get_realtimeSinceStartup();
    AnimalActor::spottingSuppressed = true;
    if (!hideHighlights) return;
    for (const auto& entry : AnimalActor::get_Instances())
        if (AnimalActor* actor = entry.get()) actor->SetHighlightEnabled(false);
}

void SpottingSuppressor::OnStepEnded() {
    active = false;
    AnimalActor::spottingSuppressed = false;
}

void SpottingSuppressor::Update() {
    // With duration 5 and a start at real time 20, suppression lifts on the first update at 25 or
    // later.
    if (!active || !timeLimited || engine::Time::get_realtimeSinceStartup() - startTime < duration) return;
    active = false;
    AnimalActor::spottingSuppressed = false;
}

}  // namespace game
