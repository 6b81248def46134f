/*
 * Copies the results of the current mission session into the objects and labels of an end screen.
 * Fill runs from top to bottom in one pass, and its steps are ordered by what they need: the
 * session first, then the mission for the mode, the progress for the outcome and counts, and both
 * together for the reward. ShowNumber writes one value into a whole list of labels, so a scene can
 * show the same count in several places.
 */
#include "screens/menus/MissionEndCounters.h"

#include <string>

#include "app/AppRoot.h"
#include "core/ResourceUtils.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "screens/CurrencyDisplay.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"

namespace game {

// The lambda runs when this static member is initialised, which registers the type and its fields
// without a call from elsewhere.
const bool MissionEndCounters::registered = [] {
    engine::TypeRegistry::Register<MissionEndCounters, engine::MonoBehaviour>("MissionEndCounters")
        .Field("countedModeObject", &MissionEndCounters::countedModeObject)
        .Field("normalModeObject", &MissionEndCounters::normalModeObject)
        .Field("failureObject", &MissionEndCounters::failureObject)
        .Field("successObject", &MissionEndCounters::successObject)
        .Field("newBestObjects", &MissionEndCounters::newBestObjects)
        .Field("counterTexts", &MissionEndCounters::counterTexts)
        .Field("counterTextsAlt", &MissionEndCounters::counterTextsAlt)
        .Field("recordCountTexts", &MissionEndCounters::recordCountTexts)
        .Field("peakCountTexts", &MissionEndCounters::peakCountTexts)
        .Field("hitKind2Texts", &MissionEndCounters::hitKind2Texts)
        .Field("rewardRows", &MissionEndCounters::rewardRows);
    return true;
}();

namespace {

constexpr const char* kPrefix = "MissionEndCounters: ";

// Every entry of the list shows the number; a null entry is logged once per
// list (the counter's list skips it quietly) and the rest still shown. A
// broken scene reference is logged and skipped rather than thrown: a throw
// would leave the rest of the end screen unfilled.
void ShowNumber(const std::vector<engine::Ref<VromiText>>& texts, std::int64_t value, const char* list, bool quiet,
                const engine::Object* context) {
    // Starting as already reported is what silences a quiet list; otherwise the first null entry
    // sets it and later ones pass unlogged.
    bool reported = quiet;
    for (const auto& ref : texts) {
        VromiText* text = ref.get();
        if (text == nullptr) {
            if (!reported) engine::Debug::LogError(std::string(kPrefix) + list + " holds a missing text", context);
            reported = true;
            continue;
        }
        text->set_Text(std::to_string(value));
    }
}

}  // namespace

// A missing session, mission or progress is logged and the steps that need it
// are skipped, so that what can be shown still is; nothing is thrown.
void MissionEndCounters::Fill() {
    const MissionSession* session = AppRoot::FindMissionSession();
    if (session == nullptr) {
        engine::Debug::LogError(std::string(kPrefix) + "no mission session; nothing is shown", this);
        return;
    }
    const MissionDefinition* mission = session->get_CurrentDefinition();
    const MissionProgress* progress = session->get_Progress();
    if (mission == nullptr) {
        engine::Debug::LogError(std::string(kPrefix) + "no current mission; the mode and the reward are not shown", this);
    } else {
        // Both variants are set from the same flag, so one is switched on and the other off.
        // Without a mission neither is touched and they keep the state they had.
        ResourceUtils::SetActiveSafe(countedModeObject.get(), mission->get_IsCountedMode());
        ResourceUtils::SetActiveSafe(normalModeObject.get(), !mission->get_IsCountedMode());
    }
    if (progress == nullptr) {
        engine::Debug::LogError(std::string(kPrefix) + "no mission progress; only the counter (0) is shown", this);
    } else {
        ResourceUtils::SetActiveSafe(failureObject.get(), !progress->success);
        ResourceUtils::SetActiveSafe(successObject.get(), progress->success);
        // Set at the end of each pass, after the log has tested it: with entries 1 and 3 missing,
        // entry 1 is logged and entry 3 is not.
        bool reported = false;
        for (const auto& ref : newBestObjects) {
            if (engine::GameObject* object = ref.get())
                ResourceUtils::SetActiveSafe(object, progress->newBest);
            else if (!reported)
                engine::Debug::LogError(std::string(kPrefix) + "newBestObjects holds a missing object", this);
            reported = reported || ref.get() == nullptr;
        }
    }
    // The counter has a usable default, so its two lists are filled before the early return below;
    // the remaining counts have none and keep their old text without progress.
    const std::int64_t counter = progress != nullptr ? progress->get_Counter() : 0;
    ShowNumber(counterTexts, counter, "counterTexts", true, this);
    ShowNumber(counterTextsAlt, counter, "counterTextsAlt", false, this);
    if (progress == nullptr) return;
    ShowNumber(recordCountTexts, progress->get_RecordCount(), "recordCountTexts", false, this);
    ShowNumber(peakCountTexts, progress->bestStreak, "peakCountTexts", false, this);
    ShowNumber(hitKind2Texts, progress->CountRecordsOfKillType(2), "hitKind2Texts", false, this);
    // The reward is computed from the progress for a given mission, so this last step needs both;
    // the counts above are already shown by now.
    if (mission == nullptr) return;
    // Currency and amount are worked out once before the loop, so the rows all show the same
    // reward.
    const std::string currency = mission->GetRewardCurrency();
    DisplayAmount reward;
    reward.Amount = progress->ComputeReward(mission);
    bool reported = false;
    for (const auto& ref : rewardRows) {
        CurrencyBasic* row = ref.get();
        if (row == nullptr) {
            if (!reported) engine::Debug::LogError(std::string(kPrefix) + "rewardRows holds a missing row", this);
            reported = true;
            continue;
        }
        // kept on the reward: the wallet changes while the screen shows
        CurrencyDisplayData& data = row->get_Data();
        // Refreshing is suspended before the currency and the amount are written, so the row is
        // already held when it receives them.
        data.set_SuspendRefresh(true);
        data.CurrencyId = currency;
        data.ApplyItem(reward);
    }
}

}  // namespace game
