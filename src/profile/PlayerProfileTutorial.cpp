/*
 * Sets the tutorial's prompt flag and advice counter and tests whether a required id is met.
 */
#include "profile/PlayerProfile.h"
#include "screens/tutorial/SceneMarkers.h"
#include "store/RequiredIdMarker.h"

namespace game {

void PlayerProfile::set_PromptFlagB(bool value) {
    // The old flag has to be read before it is overwritten: the milestone is marked only on a
    // change from false to true.
    const bool turnedOn = value && !promptFlagB;
    promptFlagB = value;
    dirty = true;
    if (turnedOn) ProfileMilestoneMarker::MarkCurrent();
}

void PlayerProfile::set_AdviceCounter(std::int32_t value) {
    adviceCounter = value;
    dirty = true;
}

bool PlayerProfile::PassesRequiredIdTest() const {
    const RequiredIdMarker* marker = RequiredIdMarker::get_Instance();
    // Without a marker or a required id, or with hints disabled, the test passes.
    if (marker == nullptr || marker->get_Id().empty() || get_HintsDisabled()) return true;
    return ContainsId(marker->get_Id());
}

}  // namespace game
