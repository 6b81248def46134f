/*
 * Runs the show and hide cycle of a tutorial step and passes both events to listener components on
 * the same object. Awake must have gathered the components before Begin reaches Show, or nobody is
 * notified. Subclasses decide when to move on and call AdvanceOwner, which hands control back to
 * the sequence.
 */
#include "screens/tutorial/TutorialStep.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "screens/tutorial/ITutorialStepCondition.h"
#include "screens/tutorial/ITutorialStepListener.h"
#include "screens/tutorial/TutorialSequence.h"

namespace game {

namespace {
// The interface is cross-cast to Component so the result can be held in Refs; entries that are not
// components are left out.
template <class I>
std::vector<engine::Ref<engine::Component>> Collect(const engine::GameObject& object) {
    std::vector<engine::Ref<engine::Component>> found;
    for (I* entry : object.GetComponents<I>())
        if (auto* component = dynamic_cast<engine::Component*>(entry)) found.emplace_back(component);
    return found;
}
}  // namespace

const bool TutorialStep::registered = [] {
    engine::TypeRegistry::Register<TutorialStep, engine::MonoBehaviour>("TutorialStep")
        .Field("analyticsTag", &TutorialStep::analyticsTag)
        .Field("endsSequence", &TutorialStep::endsSequence)
        .Field("marksDone", &TutorialStep::marksDone)
        .Field("pauseGame", &TutorialStep::pauseGame);
    return true;
}();

// Builds a fresh list on each call, so callbacks run over a copy and not over the stored vector. A
// null Ref casts to null and is skipped.
template <class I>
std::vector<I*> TutorialStep::Live(const std::vector<engine::Ref<engine::Component>>& list) const {
    std::vector<I*> live;
    for (const auto& entry : list)
        if (auto* item = dynamic_cast<I*>(entry.get())) live.push_back(item);
    return live;
}

void TutorialStep::Begin(TutorialSequence* sequence) {
    owner = sequence;
    Show();
}

void TutorialStep::Awake() {
    listeners = Collect<ITutorialStepListener>(*get_gameObject());
    conditions = Collect<ITutorialStepCondition>(*get_gameObject());
}

// The isActive check keeps a step that was already hidden from notifying its listeners a second
// time.
void TutorialStep::OnDisable() {
    if (isActive) Hide();
}

void TutorialStep::Show() {
    isActive = true;
    if (pauseGame) SetPaused(true);
    for (ITutorialStepListener* listener : Live<ITutorialStepListener>(listeners)) listener->OnStepStarted();
}

// The pause is released before listeners hear the end, and isActive drops only after them.
void TutorialStep::Hide() {
    if (pauseGame) SetPaused(false);
    for (ITutorialStepListener* listener : Live<ITutorialStepListener>(listeners)) listener->OnStepEnded();
    isActive = false;
}

bool TutorialStep::AnyConditionMet() const {
    for (ITutorialStepCondition* condition : Live<ITutorialStepCondition>(conditions))
        if (condition->IsMet()) return true;
    return false;
}

void TutorialStep::AdvanceOwner() {
    if (TutorialSequence* sequence = owner.get()) sequence->Advance();
}

}  // namespace game
