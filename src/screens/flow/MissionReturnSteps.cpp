/*
 * Carries the player from a finished mission back to the menu, as static steps that keep no state
 * of their own. BeginReturn freezes the menu and shows the profile's snapshot values, and
 * ReleaseFreeze undoes the freeze. In between, the summary compares the snapshot with the live
 * profile and splits the gain into earned, bought and kill bonus pages. The rate prompt rules work
 * on a counter and an answered flag in the profile, and the placement step picks one follow-up by
 * the mission's outcome.
 */
#include "screens/flow/MissionReturnSteps.h"

#include <sstream>

#include "analytics/InterstitialAdController.h"
#include "app/AppRoot.h"
#include "engine/iPhone.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/PlacementListingRecord.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "missions/MissionStats.h"
#include "profile/PlayerProfile.h"
#include "screens/UiFrame.h"
#include "screens/menus/ScreenQueries.h"
#include "services/ContentPlacementManager.h"
#include "services/NativeUtilities.h"
#include "storage/ConfigKeys.h"
#include "store/UiHelpers.h"

namespace game {

namespace {

// Null without a session; callers also take a result as proof that the session exists.
const MissionProgress* Progress() {
    const MissionSession* session = ScreenQueries::Session();
    return session != nullptr ? session->get_Progress() : nullptr;
}

const GlobalSettings* Settings() {
    return GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
}

void Call(const std::function<void(bool)>& action, bool value) {
    if (action) action(value);
}

// The native rate alert's answer (the tapped button's index).
void OnRateAnswer(std::int32_t index) { MissionReturnSteps::OnRatePromptAnswered(index); }

}  // namespace

// --- the freeze ------------------------------------------------------------------

bool MissionReturnSteps::BeginReturn(const Switches& switches, bool& levelUpPending) {
    UiFrame* frame = UiFrame::get_Instance();
    // Checked before anything is switched, so a false return leaves the menu untouched and the
    // caller can try again later.
    if (frame == nullptr || !frame->get_IsStarted()) return false;
    frame->SetButtonsDisabled(true);
    Call(switches.setInputBlocked, true);
    Call(switches.setMenuCameraEnabled, false);
    frame->SetRefreshSuspended(true);
    PlayerProfile* profile = PlayerProfile::get_Instance();
    // From here on the freeze is in place, so the result is true even when there are no values to
    // show.
    if (profile == nullptr) return true;
    ProgressSnapshot snapshot = profile->get_ProgressSnapshot();
    if (snapshot.balances) {
        // Bought in the mission counts as a gain later: the start values leave it out.
        for (StoreItemDefinition* item : PurchasesOfTheMission()) {
            std::string id;
            std::int64_t count = 0;
            // The id is empty when the item grants nothing, and an id the snapshot does not list
            // is skipped. A snapshot balance of 300 with a grant of 100 is shown as 200; the clamp
            // keeps a larger grant from showing a negative balance.
            GetStoreItemGrant(item, id, count);
            const auto found = snapshot.balances->find(id);
            if (!id.empty() && count >= 1 && found != snapshot.balances->end())
                found->second = std::max<std::int64_t>(0, found->second - count);
        }
        frame->ShowProfileValues(snapshot.experience, snapshot.level, snapshot.balances);
    }
    // Running fly effects give the buttons back at once and leave levelUpPending as the caller set
    // it; the level is compared just when none is active.
    if (frame->IsAnyFlyEffectActive())
        frame->SetButtonsDisabled(false);
    else if (snapshot.level < profile->get_Level())
        levelUpPending = true;
    return true;
}

void MissionReturnSteps::ReleaseFreeze(const Switches& switches) {
    // The switches below run even without a frame, so the input block and the camera are released
    // in any case.
    if (UiFrame* frame = UiFrame::get_Instance()) {
        frame->SetButtonsDisabled(false);
        UiFrame::SetSecondButtonEnabled(true);
        frame->SetRefreshSuspended(false);
    }
    Call(switches.setMenuCameraEnabled, true);
    Call(switches.setInputBlocked, false);
}

void MissionReturnSteps::FinishWithoutSequence(const Switches& switches) { ReleaseFreeze(switches); }

// --- the summary -------------------------------------------------------------------

std::vector<StoreItemDefinition*> MissionReturnSteps::PurchasesOfTheMission() {
    const MissionSession* session = ScreenQueries::Session();
    const MissionStats* stats = session != nullptr ? session->get_Stats() : nullptr;
    return stats != nullptr ? stats->collectedItems : std::vector<StoreItemDefinition*>();
}

// Both outputs are reset first, so a null item or one without usable entries yields an empty id
// and 0. Counts add up over the bundle: two entries of the same item with 50 and 20 give 70.
void MissionReturnSteps::GetStoreItemGrant(StoreItemDefinition* item, std::string& id, std::int64_t& count) {
    id.clear();
    count = 0;
    if (item == nullptr) return;
    for (StoreItemDefinition* entry : item->GetBundleItems()) {
        const ItemDefinition* granted = entry != nullptr ? entry->GetItem() : nullptr;
        if (granted == nullptr || granted->get_Id().empty()) continue;
        id = granted->get_Id();
        count += entry->get_Count();
    }
}

// The gain is the live value minus the snapshot's, less the last reward if it was paid in this id.
// For example, coins going from 500 to 800 with a last reward of 50 give a gain of 250; with a
// kill bonus of 30 and 100 bought, EarnedMode returns 120.
std::int64_t MissionReturnSteps::GetEarnedAmount(const std::string& id, int mode) {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr) return 0;
    const ProgressSnapshot snapshot = profile->get_ProgressSnapshot();
    std::int64_t gained = 0;
    if (id == RewardExperience) {
        gained = profile->get_Experience().get_Experience() - snapshot.experience;
    } else {
        // Without a start balance no gain can be computed, and the result is 0 in every mode, the
        // kill bonus and bought modes included.
        if (!snapshot.balances) return 0;
        const auto found = snapshot.balances->find(id);
        if (found == snapshot.balances->end()) return 0;
        gained = profile->get_Wallet().GetBalance(id) - found->second;
    }
    if (snapshot.lastRewardId == id) gained -= snapshot.lastRewardAmount;
    const MissionProgress* progress = Progress();
    // The kill bonus is paid in the main currency, so for other ids it is 0 and the earned part is
    // not reduced by it.
    const std::int64_t killBonus = id == MainCurrencyId && progress != nullptr ? progress->SumKillBonus() : 0;
    std::int64_t bought = 0;
    for (StoreItemDefinition* item : PurchasesOfTheMission()) {
        std::string itemId;
        std::int64_t count = 0;
        GetStoreItemGrant(item, itemId, count);
        if (itemId == id) bought += count;
    }
    switch (mode) {
        case EarnedMode:
            return gained - killBonus - bought;
        case KillBonusMode:
            return killBonus;
        case BoughtMode:
            return bought;
        // A mode other than the three named ones gets the whole gain, with kill bonus and
        // purchases still in it.
        default:
            return gained;
    }
}

std::optional<std::vector<LabelCountEntry>> MissionReturnSteps::BuildRewardEntries(int mode) {
    std::vector<LabelCountEntry> entries;
    for (const char* id : {MainCurrencyId, SecondCurrencyId, RewardCurrencyThird, RewardExperience}) {
        const std::int64_t amount = GetEarnedAmount(id, mode);
        // Zero and negative amounts get no entry, so a currency that was spent down does not
        // appear. The position is a placeholder that BuildRewardSummary fills in.
        if (amount >= 1) entries.emplace_back(id, amount, engine::Vector3());
    }
    if (entries.empty()) return std::nullopt;
    return entries;
}

// The pages come in the order earned, bought, kill bonus, which is not the numeric order of the
// modes. Empty pages are dropped, so the result may have fewer than three pages or none.
RewardGroups MissionReturnSteps::BuildRewardSummary() {
    RewardGroups pages;
    for (int mode : {EarnedMode, BoughtMode, KillBonusMode})
        if (auto entries = BuildRewardEntries(mode)) pages.push_back(std::move(*entries));
    int total = 0;
    for (const auto& page : pages) total += static_cast<int>(page.size());
    // One row of positions is shared by all pages. It is computed for the total number of entries,
    // so the running index below stays in range and no two entries get the same place.
    const std::vector<engine::Vector3> positions = ComputeSummaryPositions(total);
    std::size_t next = 0;
    for (auto& page : pages)
        for (LabelCountEntry& entry : page) entry.position = positions[next++];
    return pages;
}

// Builds a centred row with steps of 100, then hands out the places from the middle outwards. For
// a count of 4 the row is -150, -50, 50, 150 and the result is -50, 50, -150, 150; for 3 it is 0,
// -100, 100. A count of 0 gives an empty list.
std::vector<engine::Vector3> MissionReturnSteps::ComputeSummaryPositions(int count) {
    std::vector<float> row;
    const int start = -((count * 100 - 100) / 2);
    for (int i = 0; i < count; ++i) row.push_back(static_cast<float>(start) + 100.0f * static_cast<float>(i));
    std::vector<engine::Vector3> result;
    while (!row.empty()) {
        // Rounds down, so with an even number of places left the left one of the middle pair goes
        // first.
        const std::size_t index = (row.size() - 1) / 2;
        result.emplace_back(row[index], 0.0f, 0.0f);
        row.erase(row.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return result;
}

// --- the rate prompt -------------------------------------------------------------------

bool MissionReturnSteps::HasRatePromptTrigger() {
    const GlobalSettings* settings = Settings();
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (settings == nullptr || profile == nullptr) return false;
    // The setting is a comma-separated list of ids, and owning one of them is enough. Pieces are
    // not trimmed, so a space after a comma becomes part of the id.
    std::stringstream ids(settings->get_RatePromptTriggers());
    for (std::string id; std::getline(ids, id, ',');)
        if (!id.empty() && profile->ContainsId(id)) return true;
    return false;
}

bool MissionReturnSteps::ShouldShowRatePrompt() {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr || profile->get_RatePromptAnswered()) return false;
    const engine::iPhoneGeneration generation = engine::iPhone::get_generation();
    if (generation == engine::iPhoneGeneration::iPodTouch4Gen || generation == engine::iPhoneGeneration::iPadMini1Gen)
        return false;
    if (!HasRatePromptTrigger()) return false;
    // A counter of -1 skips the threshold, so the prompt can show before any return has been
    // counted.
    if (profile->get_RateCounter() == -1) return true;
    const GlobalSettings* settings = Settings();
    return settings != nullptr && profile->get_RateCounter() >= settings->get_RatePromptThreshold();
}

void MissionReturnSteps::ShowRatePrompt() {
    // A missing config value becomes an empty address; the alert is shown all the same.
    const std::string address = ConfigKeys::GetValue(RateAppUrlKey).value_or(std::string());
    NativeUtilities::ShowRateMeAlert(UiHelpers::Localize(RatePromptTitle), UiHelpers::Localize(RatePromptMessage),
                                     UiHelpers::Localize(RatePromptRateLabel), UiHelpers::Localize(RatePromptLaterLabel),
                                     UiHelpers::Localize(RatePromptNeverLabel), address, &OnRateAnswer);
}

void MissionReturnSteps::OnRatePromptAnswered(std::int32_t buttonIndex) {
    // Other buttons leave the answered flag alone, so the prompt can come back once the counter
    // reaches the threshold again.
    if (buttonIndex != 1 && buttonIndex != 2) return;
    if (!AppRoot::get_Exists()) return;
    if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->set_RatePromptAnswered(true);
}

// Raises the counter that ShouldShowRatePrompt compares. With a threshold of 3, a shown prompt
// sets it to 0 and the third counted return after that makes the prompt due again. Nothing is
// counted once the player has answered or while no trigger id is owned.
void MissionReturnSteps::CountRatePrompt(bool ratePromptShown) {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr || profile->get_RatePromptAnswered()) return;
    if (ratePromptShown)
        profile->set_RateCounter(0);
    else if (HasRatePromptTrigger())
        profile->set_RateCounter(profile->get_RateCounter() + 1);
}

// --- placements ----------------------------------------------------------------------------

void MissionReturnSteps::RequestPostMissionPlacement() {
    const MissionProgress* progress = Progress();
    if (progress == nullptr) return;
    // Needs no null check: Progress() reads the same session and has just returned a result.
    const MissionSession* session = ScreenQueries::Session();
    const MissionDefinition* mission = session->get_CurrentDefinition();
    const bool kind1 = mission != nullptr && mission->GetLocationKind() == 1;
    if (progress->success) {
        // A listing that names the mission takes the profile's pending placements.
        if (mission != nullptr && GameDatabase::get_Exists() &&
            GameDatabase::get_Instance().FindPlacementListing(mission->get_Id()) != nullptr) {
            if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->RequestPendingPlacements();
            // Returns even without a profile, so a listed mission gets neither an interstitial nor
            // a numbered placement.
            return;
        }
        if (InterstitialAdController::ShouldShowInterstitial())
            InterstitialAdController::ShowInterstitial();
        else
            ContentPlacementManager::RequestPlacement(static_cast<PlacementId>(kind1 ? 31 : 18));
        return;
    }
    // After a failed mission the interstitial comes first and replaces both placements below.
    if (InterstitialAdController::ShouldShowInterstitial()) {
        InterstitialAdController::ShowInterstitial();
        return;
    }
    const LocationDefinition* location = session->GetCurrentLocationDefinition();
    // A mission without a location is treated as index 0, which is then used for the weapon check
    // and as the placement number.
    const std::int32_t index = location != nullptr ? location->GetIndexInGroup() : 0;
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile != nullptr && !profile->HasWeaponForLocationTier(index))
        ContentPlacementManager::RequestNumberedPlacement(index);
    else
        ContentPlacementManager::RequestPlacement(static_cast<PlacementId>(kind1 ? 32 : 19));
}

}  // namespace game
