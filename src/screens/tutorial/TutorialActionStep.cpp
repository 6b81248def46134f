/*
 * Runs a step that locks parts of the UI and waits to be completed. Show sets the timers, locks
 * and installs the action filter, and Hide undoes the lock and the filter. Completion goes through
 * the completed flag: HandleAction, Complete and the conditions set it, and Update, CheckCompleted
 * or OnDisable clear it and advance the owner. The timers count down in Update.
 */
#include "screens/tutorial/TutorialActionStep.h"

#include <algorithm>

#include "app/AppRoot.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "services/GameClock.h"
#include "services/SceneObjectUtils.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"

namespace game {

namespace {
void SetActiveAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects)
        if (object != nullptr) object->SetActive(active);
}
}  // namespace

const bool TutorialActionStep::registered = [] {
    engine::TypeRegistry::Register<TutorialActionStep, TutorialStep>("TutorialActionStep")
        .Field("hintDelay", &TutorialActionStep::hintDelay)
        .Field("completionActions", &TutorialActionStep::completionActions)
        .Field("consumeActions", &TutorialActionStep::consumeActions)
        .Field("inputLockTime", &TutorialActionStep::inputLockTime)
        .Field("hintObjects", &TutorialActionStep::hintObjects)
        .Field("hiddenObjects", &TutorialActionStep::hiddenObjects)
        .Field("hiddenUntilHintObjects", &TutorialActionStep::hiddenUntilHintObjects)
        .Field("lockedButtons", &TutorialActionStep::lockedButtons)
        .Field("lockedButtonNames", &TutorialActionStep::lockedButtonNames);
    return true;
}();

void TutorialActionStep::Complete() {
    completed = true;
    Update();
}

void TutorialActionStep::CheckCompleted() {
    if (!completed || !get_IsActive()) return;
    // Cleared before the advance, which can hide and deactivate this step: OnDisable would advance
    // a second time if it still found the flag set.
    completed = false;
    AdvanceOwner();
}

bool TutorialActionStep::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    if (inputLockCountdown > 0.0f) return consumeActions;
    for (const std::string& name : completionActions) {
        // Empty names are skipped so that an empty action cannot complete the step.
        if (name.empty() || name != action) continue;
        // Only the flag is set, because advancing here could hide the step and remove its filter
        // while the dispatcher is still calling it.
        completed = true;
        return consumeActions;
    }
    return false;
}

void TutorialActionStep::Update() {
    const float delta = GameClock::get_DeltaTime();
    if (inputLockCountdown > 0.0f) inputLockCountdown = std::max(0.0f, inputLockCountdown - delta);
    if (AnyConditionMet()) completed = true;
    if (completed) {
        completed = false;
        AdvanceOwner();
        return;
    }
    if (hintCountdown > 0.0f) {
        hintCountdown -= delta;
        if (hintCountdown <= 0.0f) {
            // SetLocked tests for exactly 0 to tell that the hint is out, so the overshoot is
            // removed: a delay of 1.0 with steps of 0.3 ends at -0.2 and becomes 0.
            hintCountdown = 0.0f;
            ShowHint(true);
            SetActiveAll(hiddenUntilHintObjects, true);
        }
    }
}

void TutorialActionStep::OnDisable() {
    VromiActionDispatch::RemoveFilter(this);
    // A completion that no update has picked up yet is acted on here instead of being lost.
    if (completed) {
        completed = false;
        AdvanceOwner();
    }
    if (get_IsActive()) Hide();
}

void TutorialActionStep::Show() {
    TutorialStep::Show();
    // Set before SetLocked, which shows the hint at once when this is 0.
    hintCountdown = hintDelay;
    inputLockCountdown = inputLockTime;
    if (completed) return;
    // A condition already met skips the lock and the filter; the next Update advances.
    completed = AnyConditionMet();
    if (completed) return;
    SetLocked(true);
    VromiActionDispatch::AddFilter(this);
}

void TutorialActionStep::Hide() {
    TutorialStep::Hide();
    VromiActionDispatch::RemoveFilter(this);
    // Only a step that locked restores: one completed at its show saved no
    // button states, and restoring those would enable buttons it never disabled.
    if (locked) SetLocked(false);
}

void TutorialActionStep::SetLocked(bool lock) {
    locked = lock;
    if (hintCountdown == 0.0f) ShowHint(lock);
    SetActiveAll(hiddenObjects, !lock);
    SetActiveAll(hiddenUntilHintObjects, !lock);
    if (savedButtonStates.empty()) savedButtonStates.assign(lockedButtons.size(), false);
    for (std::size_t i = 0; i < lockedButtons.size() && i < savedButtonStates.size(); ++i) {
        if (lockedButtons[i] == nullptr) continue;
        // A vector of bool hands out proxies that cannot bind to a bool reference, so the state
        // passes through a local.
        bool saved = savedButtonStates[i];
        LockButton(lockedButtons[i]->GetComponent<VromiButton>(), lock, saved);
        savedButtonStates[i] = saved;
    }
    if (savedNamedButtonStates.empty()) savedNamedButtonStates.assign(lockedButtonNames.size(), false);
    for (std::size_t i = 0; i < lockedButtonNames.size() && i < savedNamedButtonStates.size(); ++i) {
        if (lockedButtonNames[i].empty()) continue;
        VromiButton* button = FindNamedButton(lockedButtonNames[i]);
        if (button == nullptr) continue;
        bool saved = savedNamedButtonStates[i];
        LockButton(button, lock, saved);
        savedNamedButtonStates[i] = saved;
    }
}

// Locking writes saved and unlocking reads it: a button found disabled (saved true) is left
// disabled and inactive, one found enabled becomes enabled and active. Two locks in a row would
// save the disabled state set by the first.
void TutorialActionStep::LockButton(VromiButton* button, bool lock, bool& saved) {
    if (lock) {
        saved = button != nullptr && button->get_Disabled();
        if (button == nullptr) return;
        button->set_Disabled(true);
        button->set_Active(false);
        return;
    }
    if (button == nullptr) return;
    button->set_Disabled(saved);
    button->set_Active(!saved);
}

// Roots are searched in order and the first match wins. SetLocked looks names up anew for lock and
// unlock.
VromiButton* TutorialActionStep::FindNamedButton(const std::string& name) {
    const AppRoot* root = AppRoot::get_Instance();
    if (root == nullptr) return nullptr;
    for (const auto& uiRoot : root->uiRoots) {
        if (uiRoot == nullptr) continue;
        if (auto* button = SceneObjectUtils::FindChildComponent<VromiButton>(*uiRoot, name)) return button;
    }
    return nullptr;
}

void TutorialActionStep::ShowHint(bool visible) {
    SetActiveAll(hintObjects, visible);
    engine::Transform* own = get_transform();
    for (int i = 0; i < own->get_childCount(); ++i) own->GetChild(i)->get_gameObject()->SetActive(visible);
}

}  // namespace game
