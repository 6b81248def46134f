/*
 * Provides two steps that advance their sequence by themselves, one after a time and one after a
 * number of updates. Show starts the counter at zero, Update raises it, and a negative value means
 * stopped. The timed step also keeps chosen objects switched off while it shows.
 */
#include "screens/tutorial/TutorialTimedStep.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "services/GameClock.h"

namespace game {

const bool TutorialTimedStep::registered = [] {
    engine::TypeRegistry::Register<TutorialTimedStep, TutorialStep>("TutorialTimedStep")
        .Field("duration", &TutorialTimedStep::duration)
        .Field("objects", &TutorialTimedStep::objects);
    return true;
}();

const bool TutorialFrameStep::registered = [] {
    engine::TypeRegistry::Register<TutorialFrameStep, TutorialStep>("TutorialFrameStep")
        .Field("frameCount", &TutorialFrameStep::frameCount);
    return true;
}();

void TutorialTimedStep::Update() {
    if (elapsed < 0.0f) return;
    elapsed += GameClock::get_DeltaTime();
    if (elapsed < duration) return;
    // Stopped before advancing, so the step cannot fire twice.
    elapsed = -1.0f;
    AdvanceOwner();
}

void TutorialTimedStep::Show() {
    TutorialStep::Show();
    elapsed = 0.0f;
    // Dropping inactive objects first means Hide switches on only those that Show switched off.
    std::erase_if(objects, [](const engine::Ref<engine::GameObject>& object) {
        return object == nullptr || !object->get_activeSelf();
    });
    for (const auto& object : objects) object->SetActive(false);
}

void TutorialTimedStep::Hide() {
    TutorialStep::Hide();
    for (const auto& object : objects)
        if (object != nullptr) object->SetActive(true);
    elapsed = -1.0f;
}

void TutorialFrameStep::Update() {
    if (counter < 0) return;
    const int previous = counter;
    counter = previous + 1;
    // Compares the count before the increment: a frameCount of 2 advances on the third Update.
    if (previous < frameCount) return;
    counter = -1;
    AdvanceOwner();
}

void TutorialFrameStep::Show() {
    TutorialStep::Show();
    counter = 0;
}

void TutorialFrameStep::Hide() {
    TutorialStep::Hide();
    counter = -1;
}

}  // namespace game
