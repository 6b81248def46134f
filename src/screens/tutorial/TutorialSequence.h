#pragma once

#include <string>
#include <vector>

#include "core/TrackedMonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class Component;
}

namespace game {

class TutorialStep;

// A run of tutorial steps on the children of its object, shown one at a time.
// It starts only when the profile lets hints show, its required flags are set,
// its excluded flags are not and every IUiCondition on its own object is met;
// a scene's TutorialSequenceManager may arbitrate between competing sequences.
// Completion is recorded under the progress key (the profile keeps only the
// completed mark, so an interrupted sequence starts over next time).
//
// States: waiting (index -2, object active while pending), running (shown,
// index >= 0), finished (index -1, not shown, object inactive).
class TutorialSequence : public TrackedMonoBehaviour<TutorialSequence> {
public:
    static constexpr int kNeverStarted = -2;
    static constexpr int kFinished = -1;

    // settings
    std::string progressKey;
    // While this flag is not set a completed sequence runs again from its first step.
    std::string replayKey;
    std::vector<std::string> requiredFlags;
    std::vector<std::string> excludedFlags;
    // Retry the start every frame until it begins (the manager clears it).
    bool pending = false;
    std::vector<engine::Ref<TutorialStep>> steps;

    // state
    [[nodiscard]] bool get_IsShown() const { return isShown; }
    [[nodiscard]] bool get_IsWaiting() const { return pending && !isShown && currentIndex == kNeverStarted; }
    // The shown step's index; -2 never started, -1 finished.
    [[nodiscard]] int get_CurrentIndex() const { return currentIndex; }

    // The progress key of every sequence begun since the profile last recorded a
    // mission result (empty keys included).
    [[nodiscard]] static std::vector<std::string>& get_ShownKeys() { return shownKeys; }
    static void ClearShownKeys() { shownKeys.clear(); }
    // Whether any live sequence shows a step.
    [[nodiscard]] static bool IsAnyShown();

    // flow
    [[nodiscard]] bool CanStart();
    // Asks the manager (when there is one) or begins; a blocked start ends the
    // sequence when `hideWhenBlocked`.
    void TryStart(bool hideWhenBlocked);
    void Begin();
    // The shown step was passed: report it, hide it and show the next valid one.
    void Advance();
    // Begins when `begin`; clears the pending wish in every case.
    void Resolve(bool begin);
    void End();

    // messages
    void Awake() override { Register(); }
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override { Unregister(); }

private:
    static const bool registered;
    static inline std::vector<std::string> shownKeys;

    [[nodiscard]] int FirstValid(int from) const;
    [[nodiscard]] TutorialStep* StepAt(int index) const;
    void ShowStep(int index);
    static void HideStep(TutorialStep* step);
    void SaveProgress();

    int currentIndex = kNeverStarted;
    bool isShown = false;
    // An ending step was shown: the sequence is recorded as completed while it
    // goes on to the steps after it.
    bool completed = false;
    bool conditionsCollected = false;
    std::vector<engine::Ref<engine::Component>> conditions;
};

}  // namespace game
