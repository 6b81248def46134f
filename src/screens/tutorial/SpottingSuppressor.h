#pragma once

#include "engine/MonoBehaviour.h"
#include "screens/tutorial/ITutorialStepListener.h"

namespace game {

// Keeps actors from being spotted while its step shows, or for `duration`
// real seconds of it when time-limited.
class SpottingSuppressor : public engine::MonoBehaviour, public ITutorialStepListener {
public:
    bool timeLimited = false;
    float duration = 0.0f;
    bool hideHighlights = false;

    [[nodiscard]] bool get_Active() const { return active; }

    void OnStepStarted() override;
    void OnStepEnded() override;
    void Update() override;

private:
    static const bool registered;
    bool active = false;
    float startTime = 0.0f;
};

}  // namespace game
