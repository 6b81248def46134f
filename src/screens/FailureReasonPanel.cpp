/*
 * Picks what to show for a failed mission from the numeric failure reason in its progress. Show
 * first rules out the cases with nothing to explain, then gathers the kill count and the required
 * count from the current mission, and finally switches on the panel together with the toggle for
 * that reason. Texts pass through the toggle to one shared helper that localises and formats them.
 */
#include "screens/FailureReasonPanel.h"

#include <algorithm>
#include <span>

#include "app/AppRoot.h"
#include "core/CompositeFormat.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"

namespace game {

// The toggle is registered as a type of its own because the panel holds its toggles by value, and
// their inner references are fields too.
const bool FailureReasonPanel::registered = [] {
    engine::TypeRegistry::Register<LabelledToggle>("LabelledToggle")
        .Field("root", &LabelledToggle::root)
        .Field("textA", &LabelledToggle::textA)
        .Field("textB", &LabelledToggle::textB);
    engine::TypeRegistry::Register<FailureReasonPanel, engine::MonoBehaviour>("FailureReasonPanel")
        .Field("reasonsThreeToFive", &FailureReasonPanel::reasonsThreeToFive)
        .Field("reasonTwo", &FailureReasonPanel::reasonTwo)
        .Field("reasonEight", &FailureReasonPanel::reasonEight)
        .Field("remainingTargets", &FailureReasonPanel::remainingTargets)
        .Field("killCount", &FailureReasonPanel::killCount);
    return true;
}();

namespace {

// Without arguments the pattern is set as it stands and never reaches the formatter, so any slots
// in it stay visible.
void SetLocalizedText(VromiText* text, const std::string& key, const std::vector<FormatArg>& arguments) {
    if (text == nullptr) return;
    const std::string pattern = UiHelpers::Localize(key);
    if (pattern.empty()) return;
    text->set_Text(arguments.empty() ? pattern
                                     : CompositeFormat::Format(pattern, std::span<const FormatArg>(arguments)));
}

}  // namespace

void LabelledToggle::SetShown(bool shown) {
    if (engine::GameObject* object = root.get()) object->SetActive(shown);
}

void LabelledToggle::SetTextA(const std::string& key, const std::vector<FormatArg>& arguments) {
    SetLocalizedText(textA.get(), key, arguments);
}

void LabelledToggle::SetTextB(const std::string& key, const std::vector<FormatArg>& arguments) {
    SetLocalizedText(textB.get(), key, arguments);
}

void FailureReasonPanel::Show(const MissionProgress* progress) {
    engine::GameObject* self = get_gameObject();
    // Missing progress, a success and reason 0 all hide the whole panel.
    if (progress == nullptr || progress->success || progress->get_FailureReason() == 0) {
        self->SetActive(false);
        return;
    }
    // Each link from the root to the definition may be missing. Both counts then fall back to 0,
    // and the reason is still shown.
    const AppRoot* root = AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
    const MissionSession* session = root != nullptr ? root->get_MissionSession() : nullptr;
    const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    const std::int32_t killed = mission != nullptr ? progress->CountMatchingKills(*mission, nullptr) : 0;
    const std::int32_t required = mission != nullptr ? mission->GetRequiredTargetCount() : 0;
    switch (progress->get_FailureReason()) {
        // Reason 1 has no toggle here and hides the panel, as a success does.
        case 1:
            self->SetActive(false);
            break;
        case 2:
            self->SetActive(true);
            reasonTwo.SetShown(true);
            break;
        case 3:
        case 4:
        case 5:
            self->SetActive(true);
            reasonsThreeToFive.SetShown(true);
            break;
        case 6:
            // Without a root object there is nothing to show, so the panel keeps whatever active
            // state it had.
            if (remainingTargets.root.get() == nullptr) break;
            self->SetActive(true);
            remainingTargets.SetShown(true);
            // With 5 required and 3 killed this shows 2; with 7 killed the difference of -2 is
            // raised to 0. The upper bound is kept at 0 or more because std::clamp needs its low
            // bound not to exceed its high one. The first argument is a float and the second an
            // integer, which matters to a pattern with number formats.
            remainingTargets.SetTextA(
                RemainingTargetsKey,
                {static_cast<float>(std::clamp(required - killed, 0, std::max(required, 0))), required});
            break;
        case 7:
            if (killCount.root.get() == nullptr) break;
            self->SetActive(true);
            killCount.SetShown(true);
            // The kills are not capped here: 7 kills with 5 required are passed as 7 and 5.
            killCount.SetTextA(KillCountKey, {killed, required});
            break;
        case 8:
            self->SetActive(true);
            reasonEight.SetShown(true);
            break;
        // An unlisted reason changes nothing, so the panel stays as it was before the call.
        default:
            break;
    }
}

}  // namespace game
