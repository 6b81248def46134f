/*
 * Turns the outcome and hit records of a mission into rewards, and reports its kills to the player
 * action rules. Overloads without a mission argument look up the running session's current mission
 * and pass it on; without a session they yield 0. The sums read the records without changing them,
 * so they can be repeated, whereas ReportKillActions raises a flag that stops a second report.
 * Some amounts depend on success and others do not, so callers must not assume that a lost mission
 * pays nothing.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/AppRoot.h"
#include "app/ScheduledContent.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/KillBonusDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionRewardSettings.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "missions/PlayerActionRules.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "gamedata/WeaponDefinition.h"

namespace game {

namespace {

const MissionSession* RunningSession() {
    return AppRoot::FindMissionSession();
}

const MissionDefinition* CurrentMission() {
    const MissionSession* session = RunningSession();
    return session != nullptr ? session->get_CurrentDefinition() : nullptr;
}

const MissionRewardSettings* RewardSettings() {
    // Existence is tested before the instance is fetched; callers replace a null result with their
    // own default factors.
    return GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_MissionRewardSettings() : nullptr;
}

}  // namespace

std::uint32_t MissionProgress::ComputeReward() const { return ComputeReward(CurrentMission()); }

std::uint32_t MissionProgress::ComputeReward(const MissionDefinition* mission) const {
    if (mission == nullptr) return 0;
    std::int64_t reward = 0;
    if (mission->get_IsCountedMode()) {
        // Counted mode pays by the counter and ignores success; only the failed flag takes the
        // reward away.
        reward = failed ? 0 : mission->GetCountedReward(counter);
    } else if (success) {
        // MarkFailed clears success, so an abandoned mission reaches neither this branch nor the
        // partial one below, and pays 0.
        reward = mission->get_Reward();
    } else if (!failed && GameDatabase::get_Exists()) {
        const ItemDefinition* currency = GameDatabase::get_Instance().GetItem(mission->GetRewardCurrency());
        // An unknown currency gives a factor of 0, and the clamp keeps a partial reward from
        // exceeding the full one.
        const float factor = currency != nullptr ? std::clamp(currency->get_PartialRewardFraction(), 0.0f, 1.0f) : 0.0f;
        // The fraction is cut off, not rounded: a reward of 99 at a factor of 0.25 is 24.75 and
        // pays 24.
        reward = static_cast<std::int64_t>(std::trunc(static_cast<double>(mission->get_Reward()) * factor));
    }
    // A negative reward becomes 0 here; cast directly, it would wrap to a huge unsigned number.
    return static_cast<std::uint32_t>(std::max<std::int64_t>(reward, 0));
}

std::uint32_t MissionProgress::SumScaledKillPoints() const {
    float low = 0.0f;
    float high = 0.0f;
    for (const TargetHitRecord& record : killRecords) {
        if (!record.killed) continue;
        // A size of exactly kHighTierSize is already in the high tier; a record without a
        // definition goes to the low one.
        const bool highTier = record.definition != nullptr && record.definition->get_SizeValue() >= kHighTierSize;
        (highTier ? high : low) += static_cast<float>(record.lastHit.score);
    }
    const MissionRewardSettings* settings = RewardSettings();
    const float lowFactor = settings != nullptr ? settings->get_SmallTargetFactor() : 1.0f;
    const float highFactor = settings != nullptr ? settings->get_LargeTargetFactor() : 1.0f;
    // Scaling the two totals rather than single kills means the fraction is dropped only once: two
    // low-tier kills of 10 points at a factor of 0.25 give 5, where cutting each would give 4. The
    // floor at 0 comes before the cast because converting a negative float to unsigned is
    // undefined.
    return static_cast<std::uint32_t>(std::max(0.0f, low * lowFactor + high * highFactor));
}

std::int32_t MissionProgress::SumSpawnIndexReward() const {
    const MissionRewardSettings* settings = RewardSettings();
    const std::int32_t perIndex = settings != nullptr ? settings->get_PerCountAmount() : 11;
    std::int32_t sum = 0;
    for (const TargetHitRecord& record : killRecords)
        if (record.killed) sum += record.spawnIndex * perIndex;
    return sum;
}

std::int32_t MissionProgress::SumKillBonus() const {
    const MissionSession* session = RunningSession();
    // Without a session the scene name is empty, which the overload answers with 0.
    return SumKillBonus(CurrentMission(), session != nullptr ? session->get_LocationSceneName() : std::string());
}

std::int32_t MissionProgress::SumKillBonus(const MissionDefinition* mission, const std::string& locationScene) const {
    if (mission == nullptr || mission->get_IsCountedMode() || locationScene.empty()) return 0;
    std::int32_t sum = 0;
    for (const TargetHitRecord& record : killRecords)
        if (record.killed) sum += KillBonusDefinition::GetBonusForLocation(locationScene, record.lastHit.killCode);
    return sum;
}

std::int32_t MissionProgress::SumKillValue() const {
    if (!success) return 0;
    std::int32_t sum = 0;
    for (const TargetHitRecord& record : killRecords)
        if (record.killed && record.definition != nullptr) sum += record.definition->get_KillValue();
    return sum;
}

std::int32_t MissionProgress::GetSuccessReward() const { return GetSuccessReward(CurrentMission()); }

std::int32_t MissionProgress::GetSuccessReward(const MissionDefinition* mission) const {
    return success && mission != nullptr ? mission->get_SuccessReward() : 0;
}

// Wounding hits count too, and no tier factor is applied, so this can differ from
// SumScaledKillPoints.
std::uint32_t MissionProgress::SumHitPoints() const {
    std::uint32_t sum = 0;
    for (const TargetHitRecord& record : killRecords) sum += record.lastHit.score;
    return sum;
}

// The weapon is the one in the slot at the time of the call, not the one stored with the hits. A
// missing shooter, weapon or definition ends in an empty result.
std::optional<ItemAmount> MissionProgress::GetWeaponBonus(std::int32_t slot) const {
    if (!success) return std::nullopt;
    const PlayerShooter* shooter = AppRoot::FindShooter();
    const RangedWeapon* weapon = shooter != nullptr ? shooter->GetWeapon(slot) : nullptr;
    const WeaponDefinition* definition = weapon != nullptr ? weapon->get_Definition() : nullptr;
    return definition != nullptr ? definition->GetMissionPayout() : std::nullopt;
}

std::int32_t MissionProgress::GetPrimaryWeaponBonus() const {
    const std::optional<ItemAmount> bonus = GetWeaponBonus(0);
    return bonus ? bonus->get_Count() : 0;
}

std::int32_t MissionProgress::GetSecondaryWeaponBonus() const {
    const std::optional<ItemAmount> bonus = GetWeaponBonus(1);
    return bonus ? bonus->get_Count() : 0;
}

// Success is not tested here, so the value is the same for a won and a lost mission.
std::int32_t MissionProgress::GetEventBonus() const {
    const ScheduledContentEntry* entry = ScheduledContentManager::FindActiveEntry();
    const MissionSession* session = RunningSession();
    if (entry == nullptr || session == nullptr || !ScheduledMissionValueManager::get_Exists()) return 0;
    return ScheduledMissionValueManager::get_Instance()->GetValue(entry->get_Id(), session->get_CurrentMissionId());
}

void MissionProgress::ReportKillActions(const ActionDispatch& dispatch) {
    // An empty list returns without raising the flag, so a later call can still report once hits
    // exist.
    if (killRecords.empty() || killActionsReported) return;
    std::vector<HitValue> reported;
    for (const TargetHitRecord& record : killRecords) {
        if (!record.killed) continue;
        KillRuleContext kill;
        // Without a definition the victim fields keep the defaults of KillRuleContext, and the
        // kill is still reported.
        if (record.definition != nullptr) {
            kill.victimId = record.definition->get_Id();
            kill.victimKind = record.definition->get_Kind();
            kill.victimIsKind4 = record.definition->get_Kind() == 4;
            kill.victimSecondText = record.definition->get_KillRuleText();
        }
        kill.killType = record.lastHit.killCode;
        kill.weapon = record.lastHit.weapon;
        kill.hitFlag1 = record.lastHit.effectView;
        kill.hitFlag2 = record.lastHit.shooterFlag;
        kill.hitFlag3 = record.lastHit.blastKill;
        // Compares only with kills reported earlier in this loop, so the first is never quick.
        // Kills at 10.00, 10.05 and 10.20 seconds give false, true and false.
        kill.quickSuccession = std::any_of(reported.begin(), reported.end(), [&](const HitValue& other) {
            return std::fabs(other.time - record.lastHit.time) <= kQuickSuccessionSeconds;
        });
        // Added after the comparison, since a kill would otherwise match its own time.
        reported.push_back(record.lastHit);
        if (dispatch) dispatch(kill);
    }
    // Raised even when no dispatch was given or no record was a kill; Reset lowers it again.
    killActionsReported = true;
}

}  // namespace game
