/*
 * Shows the player's level, waits out a delay, then flies the refill and an optional reward to a
 * target and closes the view. Update starts the flights once; StartFlights sets the pending count
 * and the target offsets that Fly uses, and each landing goes through OnFlightLanded, which counts
 * down and closes at zero. A flight that cannot be spawned takes the same path at once, inside the
 * Fly call.
 */
#include "screens/menus/LevelUpRewardPanel.h"

#include <algorithm>
#include <vector>

#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "profile/PlayerProfile.h"
#include "profile/TimedRefillMeter.h"
#include "screens/GameFlowScreen.h"
#include "screens/UiFrame.h"
#include "screens/flow/MissionReturnSteps.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiText.h"

namespace game {

const bool LevelUpRewardPanel::registered = [] {
    engine::TypeRegistry::Register<LevelUpRewardPanel, engine::MonoBehaviour>("LevelUpRewardPanel")
        .Field("levelText", &LevelUpRewardPanel::levelText)
        .Field("flySource", &LevelUpRewardPanel::flySource)
        .Field("flyTarget", &LevelUpRewardPanel::flyTarget)
        .Field("showDelay", &LevelUpRewardPanel::showDelay);
    return true;
}();

namespace {

// Guards both the text and the flights: without a profile, a database or a record for the level,
// neither runs.
bool HasLevelRecord(const PlayerProfile* profile) {
    return profile != nullptr && GameDatabase::get_Exists() &&
           GameDatabase::get_Instance().GetPlayerLevel(profile->get_Level()) != nullptr;
}

engine::Vector3 PositionOf(const engine::Ref<engine::Transform>& transform) {
    const engine::Transform* at = transform.get();
    return at != nullptr ? at->get_position() : engine::Vector3();
}

}  // namespace

void LevelUpRewardPanel::Start() {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (VromiText* text = levelText.get(); text != nullptr && HasLevelRecord(profile))
        text->set_Text(std::to_string(profile->get_Level()));
}

void LevelUpRewardPanel::Update() {
    if (flightsStarted) return;
    elapsed += engine::Time::get_deltaTime();
    // With the default 0.5 and frames of 0.2 s, elapsed reaches 0.6 on the third frame and the
    // flights start.
    if (elapsed < showDelay) return;
    flightsStarted = true;
    StartFlights();
}

void LevelUpRewardPanel::StartFlights() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (!HasLevelRecord(profile)) return;
    const ProgressSnapshot snapshot = profile->get_ProgressSnapshot();
    const bool withReward = !snapshot.lastRewardId.empty();
    // The full count must stand before the first Fly, which may land inside the call: with 2
    // pending it drops to 1 and the view stays open for the reward.
    pendingFlights = withReward ? 2 : 1;
    offsets = MissionReturnSteps::ComputeSummaryPositions(pendingFlights);
    const TimedRefillMeter& meter = profile->get_RefillMeter();
    // Maximum 5 with 2 displayed flies 3; a display above the maximum is clamped to 0, which Fly
    // lands at once.
    Fly(RefillMeterKey, std::max(0, meter.get_Maximum() - meter.get_DisplayedAmount()), 0);
    if (withReward) Fly(snapshot.lastRewardId, snapshot.lastRewardAmount, 1);
}

void LevelUpRewardPanel::Fly(const std::string& id, std::int64_t amount, std::size_t slot) {
    const engine::Ref<LevelUpRewardPanel> self(this);
    const auto landed = [self, id] {
        if (LevelUpRewardPanel* panel = self.get()) panel->OnFlightLanded(id);
    };
    UiFrame* frame = UiFrame::get_Instance();
    const engine::Vector3 to = PositionOf(flyTarget) + offsets[slot];
    // A false return has to mean that the callback will not come, or the flight would be counted
    // down twice.
    if (frame == nullptr || amount < 1 || !frame->SpawnCurrencyFly(id, amount, true, PositionOf(flySource), to, landed, {}))
        landed();
}

void LevelUpRewardPanel::OnFlightLanded(const std::string& id) {
    --pendingFlights;
    // The level-up froze the meter's display; the landed refill shows it again.
    if (id == RefillMeterKey)
        if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->get_RefillMeter().ReleaseDisplay(false);
    if (pendingFlights > 0) return;
    if (UiFrame* frame = UiFrame::get_Instance()) frame->ClearFlyEffects();
    if (GameFlowScreen* flow = GameFlowScreen::get_Instance())
        flow->OnLevelUpClosed();
    else
        (void)VromiActionDispatch::SendAction(DefaultOverlayOnAction, get_gameObject(), {});
}

}  // namespace game
