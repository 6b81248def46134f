#pragma once

#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class CurrencyBasic;
class VromiText;

// Fills an end-of-mission screen once, when it starts, from the mission that
// has just ended: the counted-mode and outcome variants, the new-best marks,
// the counts and the mission reward. A missing mission, definition or
// progress, or a null list entry, is logged and its step skipped.
class MissionEndCounters : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> countedModeObject;
    engine::Ref<engine::GameObject> normalModeObject;
    engine::Ref<engine::GameObject> failureObject;
    engine::Ref<engine::GameObject> successObject;
    std::vector<engine::Ref<engine::GameObject>> newBestObjects;
    std::vector<engine::Ref<VromiText>> counterTexts;
    std::vector<engine::Ref<VromiText>> counterTextsAlt;
    std::vector<engine::Ref<VromiText>> recordCountTexts;
    std::vector<engine::Ref<VromiText>> peakCountTexts;
    std::vector<engine::Ref<VromiText>> hitKind2Texts;
    std::vector<engine::Ref<CurrencyBasic>> rewardRows;

    void Start() override { Fill(); }
    void Fill();

private:
    static const bool registered;
};

}  // namespace game
