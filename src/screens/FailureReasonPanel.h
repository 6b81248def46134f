#pragma once

#include <string>
#include <vector>

#include "core/FormatArg.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class MissionProgress;
class VromiText;

// One object to show or hide and two texts filled from localised patterns.
struct LabelledToggle {
    engine::Ref<engine::GameObject> root;
    engine::Ref<VromiText> textA;
    engine::Ref<VromiText> textB;

    void SetShown(bool shown);
    // The localised key, formatted with the arguments when there are any; a key
    // without a text leaves the old text.
    void SetTextA(const std::string& key, const std::vector<FormatArg>& arguments = {});
    void SetTextB(const std::string& key, const std::vector<FormatArg>& arguments = {});
};

// Why the finished mission failed: one sub-panel per failure reason.
class FailureReasonPanel : public engine::MonoBehaviour {
public:
    // remaining (a number), required
    static constexpr const char* RemainingTargetsKey = "failure_remaining_targets";
    // killed, required
    static constexpr const char* KillCountKey = "failure_kill_count";

    LabelledToggle reasonsThreeToFive;
    LabelledToggle reasonTwo;
    LabelledToggle reasonEight;
    LabelledToggle remainingTargets;
    LabelledToggle killCount;

    // Shows the sub-panel of the progress's failure reason; never hides one an
    // earlier call showed.
    void Show(const MissionProgress* progress);

private:
    static const bool registered;
};

}  // namespace game
