/*
 * Walks through the steps one at a time and records progress in the player profile. Start and
 * Update call TryStart, which checks CanStart and then begins directly or hands the request to the
 * manager. Begin picks the first step, each Advance hides the current step and shows the next, and
 * running past the last one leads to End. currentIndex and isShown together say whether the
 * sequence is waiting, running or finished.
 */
#include "screens/tutorial/TutorialSequence.h"

#include <algorithm>

#include "analytics/AnalyticsReporter.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "profile/PlayerProfile.h"
#include "screens/tutorial/IUiCondition.h"
#include "screens/tutorial/TutorialSequenceManager.h"
#include "screens/tutorial/TutorialStep.h"

namespace game {

const bool TutorialSequence::registered = [] {
    engine::TypeRegistry::Register<TutorialSequence, engine::MonoBehaviour>("TutorialSequence")
        .Field("progressKey", &TutorialSequence::progressKey)
        .Field("replayKey", &TutorialSequence::replayKey)
        .Field("requiredFlags", &TutorialSequence::requiredFlags)
        .Field("excludedFlags", &TutorialSequence::excludedFlags)
        .Field("pending", &TutorialSequence::pending)
        .Field("steps", &TutorialSequence::steps);
    return true;
}();

bool TutorialSequence::IsAnyShown() {
    for (const auto& sequence : get_Instances())
        if (sequence != nullptr && sequence->get_IsShown()) return true;
    return false;
}

bool TutorialSequence::CanStart() {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr || !profile->get_HintsEnabled()) return false;
    for (const std::string& key : requiredFlags)
        if (!key.empty() && !profile->IsFlagSet(key)) return false;
    for (const std::string& key : excludedFlags)
        if (!key.empty() && profile->IsFlagSet(key)) return false;
    // Collected on the first call that gets past the flags, and kept; conditions added to the
    // object later are not seen.
    if (!conditionsCollected) {
        conditionsCollected = true;
        for (IUiCondition* condition : get_gameObject()->GetComponents<IUiCondition>())
            if (auto* component = dynamic_cast<engine::Component*>(condition)) conditions.emplace_back(component);
    }
    // A condition component destroyed since it was collected no longer asks anything.
    for (const auto& entry : conditions) {
        auto* condition = dynamic_cast<IUiCondition*>(entry.get());
        // The loop stops at the first unmet condition, so later ones are not evaluated. That
        // matters for conditions whose IsMet remembers what it last saw.
        if (condition != nullptr && !condition->IsMet()) return false;
    }
    return true;
}

void TutorialSequence::TryStart(bool hideWhenBlocked) {
    if (CanStart()) {
        if (TutorialSequenceManager* manager = TutorialSequenceManager::get_Instance())
            manager->Request(this);
        else
            Begin();
    } else if (hideWhenBlocked) {
        End();
    }
}

void TutorialSequence::Begin() {
    shownKeys.push_back(progressKey);
    isShown = true;
    completed = false;
    if (progressKey.empty()) {
        currentIndex = 0;
    } else {
        const PlayerProfile* profile = PlayerProfile::get_Instance();
        const auto flagValue = [profile](const std::string& key) {
            return profile != nullptr ? profile->GetFlagValue(key) : 0;
        };
        // The stored value serves as a start index: -1 means finished, and 0 or an absent profile
        // starts from the first valid step.
        currentIndex = FirstValid(flagValue(progressKey));
        if (currentIndex == kFinished && !replayKey.empty() && FirstValid(flagValue(replayKey)) != kFinished)
            currentIndex = 0;
    }
    ShowStep(currentIndex);
}

int TutorialSequence::FirstValid(int from) const {
    if (from == kFinished) return kFinished;
    // Null entries are skipped: with a null at 0 and steps at 1 and 2, from 0 gives 1 and from 3
    // gives -1.
    for (int i = std::max(from, 0); i < static_cast<int>(steps.size()); ++i)
        if (steps[static_cast<std::size_t>(i)] != nullptr) return i;
    return kFinished;
}

TutorialStep* TutorialSequence::StepAt(int index) const {
    if (index < 0 || index >= static_cast<int>(steps.size())) return nullptr;
    return steps[static_cast<std::size_t>(index)].get();
}

void TutorialSequence::ShowStep(int index) {
    // kFinished is out of range as well, so this is how a sequence with no step left ends.
    if (index < 0 || index >= static_cast<int>(steps.size())) {
        End();
        return;
    }
    TutorialStep* step = StepAt(index);
    if (step == nullptr || !step->get_gameObject()->IsAlive()) return;
    step->get_gameObject()->SetActive(true);
    step->Begin(this);
    if (step->endsSequence) {
        completed = true;
        SaveProgress();
    }
    if (step->marksDone && !progressKey.empty())
        if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->SetFlag(progressKey, kFinished);
}

void TutorialSequence::HideStep(TutorialStep* step) {
    if (step == nullptr) return;
    engine::GameObject* object = step->get_gameObject();
    // The activeSelf test lets End sweep over all steps without hiding one twice.
    if (object == nullptr || !object->IsAlive() || !object->get_activeSelf()) return;
    step->Hide();
    object->SetActive(false);
}

void TutorialSequence::Advance() {
    TutorialStep* step = StepAt(currentIndex);
    if (step != nullptr && !step->analyticsTag.empty()) AnalyticsReporter::LogFunnelStep(&step->analyticsTag);
    HideStep(step);
    // From the shown step on, also past an ending step: its completion stays recorded.
    currentIndex = currentIndex < 0 ? kFinished : FirstValid(currentIndex + 1);
    ShowStep(currentIndex);
    // Saved after ShowStep, because showing an ending step sets completed, and that decides
    // whether -1 or the index is written.
    SaveProgress();
}

void TutorialSequence::SaveProgress() {
    if (progressKey.empty()) return;
    if (PlayerProfile* profile = PlayerProfile::get_Instance())
        profile->SetFlag(progressKey, completed ? kFinished : currentIndex);
}

void TutorialSequence::Resolve(bool begin) {
    if (begin) Begin();
    pending = false;
}

void TutorialSequence::End() {
    // Cleared first, because deactivating the object below can run OnDisable, which calls End
    // again while isShown is true.
    isShown = false;
    for (const auto& step : steps) HideStep(step.get());
    // A pending sequence that never began stays active so that Update can try again.
    if (!(pending && currentIndex == kNeverStarted)) get_gameObject()->SetActive(false);
}

void TutorialSequence::Start() {
    for (const auto& step : steps)
        if (step != nullptr && step->get_gameObject()->get_activeSelf()) step->get_gameObject()->SetActive(false);
    TryStart(true);
}

void TutorialSequence::Update() {
    // While waiting this runs every frame, so the manager's Request can come repeatedly for one
    // sequence.
    if (pending && !isShown && currentIndex == kNeverStarted) TryStart(false);
}

void TutorialSequence::OnDisable() {
    if (isShown) End();
}

}  // namespace game
