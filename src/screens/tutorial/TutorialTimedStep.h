#pragma once

#include <vector>

#include "engine/Ref.h"
#include "screens/tutorial/TutorialStep.h"

namespace engine {
class GameObject;
}

namespace game {

// A step that hides its objects for `duration` seconds of the game clock and
// then passes. Only the objects active at the show are hidden and brought
// back; the others are dropped from the list for good.
class TutorialTimedStep : public TutorialStep {
public:
    float duration = 1.0f;
    std::vector<engine::Ref<engine::GameObject>> objects;

    // Seconds since the show; negative while not counting.
    [[nodiscard]] float get_Elapsed() const { return elapsed; }

    void Update() override;
    void Show() override;
    void Hide() override;

private:
    static const bool registered;
    float elapsed = -1.0f;
};

// A step that passes after `frameCount` updates: with the default of 1 on its
// second update.
class TutorialFrameStep : public TutorialStep {
public:
    int frameCount = 1;

    [[nodiscard]] int get_Counter() const { return counter; }

    void Update() override;
    void Show() override;
    void Hide() override;

private:
    static const bool registered;
    int counter = -1;
};

}  // namespace game
