#pragma once

#include "actors/PointsPopup.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/VromiText.h"

namespace game {

// The overhead marker of an actor, on its label object: the kill labels the
// hits fill (the money a kill earned, the zone of the killing hit) and the
// pop-up each streak hit clones. Its other duties come with the marker's own
// screens; until then it records the reward pop-up and the hiding it is asked for.
class ActorMarker : public engine::MonoBehaviour {
public:
    engine::Ref<VromiText> rewardLabel;
    engine::Ref<VromiText> zoneLabel;
    engine::Ref<PointsPopup> pointsPopupPrefab;

    void ShowRewardPopup(int count) { lastRewardPopup = count; }
    void HideAttached() { attachedHidden = true; }
    [[nodiscard]] int get_LastRewardPopup() const { return lastRewardPopup; }
    [[nodiscard]] bool get_AttachedHidden() const { return attachedHidden; }

private:
    static const bool registered;
    int lastRewardPopup = 0;
    bool attachedHidden = false;
};

}  // namespace game
