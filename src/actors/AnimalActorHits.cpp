// AnimalActor: the evaluation of a shot's ray hits and the application of the
// evaluated records, the blast kill and the queries over the hit list.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "actors/ActorHitRecord.h"
#include "actors/ActorMarker.h"
#include "actors/ActorPart.h"
#include "actors/ActorPathPlanner.h"
#include "actors/ActorRecords.h"
#include "actors/ActorState.h"
#include "actors/AnimalActor.h"
#include "actors/ExplosiveActor.h"
#include "actors/HitZoneNames.h"
#include "actors/ShotContext.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "content/ContentLoader.h"
#include "core/CompositeFormat.h"
#include "core/FormatArg.h"
#include "debug/DebugOptionBool.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Quaternion.h"
#include "engine/Random.h"
#include "engine/RaycastHit.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/AnimalModelDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/KillBonusDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionRewardSettings.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSceneProp.h"
#include "missions/MissionSession.h"
#include "presentation/ViewEffectsManager.h"
#include "missions/TargetActivationDirector.h"
#include "presentation/ImpactEffects.h"
#include "presentation/ItemFoundPopup.h"
#include "profile/PlayerProfile.h"
#include "store/UiHelpers.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShotRaycaster.h"

namespace game {

namespace {

// Carries a shot from ray hits to its effect on an actor. EvaluateRayHit reduces the zones hit to
// at most one record in the ShotContext, and EvaluateShot then has PredictHit fill in the outcome
// while the actor's own health stays unchanged. TakeHit later applies that stored outcome, so a
// record must be predicted before it is applied. KillByBlast skips the prediction, but ends in Die
// as well. Both ways append to the actor's hit list, which the last-hit and best-bonus queries
// read.
constexpr std::int32_t kAnyKill = MissionProgress::kAnyKillType;
// Highest zone code that gets a label; UpdateKillLabels leaves the label alone for codes outside 0
// to 12.
constexpr std::int32_t kLastZoneCode = 12;
// KillByBlast prefers this state and falls back to the next one when the actor lacks it.
constexpr int kDeathSlot = 5;
constexpr int kFlierKilledSlot = 11;
constexpr const char* kLootGrantReason = "25";
constexpr const char* kDefaultLootTable = "loot_default";
constexpr const char* kDefaultDecalKey = "Ground";
constexpr const char* kAltDeathDecalPath = "Effects/DeathDecal";
constexpr const char* kZoneLabelKey = "ui_kill_zone";
constexpr const char* kZonePairFormat = "{0} {1}";
constexpr const char* kZoneDetailSuffix = ".detail";
// In degrees: a flatter shot is tilted to this pitch before the decal ray is cast.
constexpr float kDecalMinimumPitch = 20.0f;
constexpr float kDecalReach = 10.0f;
constexpr float kDecalLift = 0.1f;
constexpr float kDecalNormalShare = 0.01f;
// Selects layers 16 and 20, so the decal ray passes through colliders on other layers.
constexpr int kDecalMask = (1 << 16) | (1 << 20);

MissionProgress* Progress() {
    MissionSession* session = AppRoot::FindMissionSession();
    return session != nullptr ? session->get_Progress() : nullptr;
}

const MissionDefinition* CurrentMission() {
    const MissionSession* session = AppRoot::FindMissionSession();
    if (session == nullptr || !GameDatabase::get_Exists()) return nullptr;
    return GameDatabase::get_Instance().GetMission(session->get_CurrentMissionId());
}

// Null when there is no shooter, no current weapon or no definition; callers must test for it.
const WeaponDefinition* CurrentWeaponDefinition() {
    const PlayerShooter* shooter = AppRoot::FindShooter();
    const RangedWeapon* weapon = shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
    return weapon != nullptr ? weapon->get_Definition() : nullptr;
}

// The kill bonus of a zone at the session's location. A negative bonus of the
// data counts as none rather than wrapping to a huge unsigned amount.
std::uint32_t KillBonusForCurrentMission(std::int32_t code) {
    const std::int32_t bonus = KillBonusDefinition::GetBonusForCurrentMission(code);
    return bonus > 0 ? static_cast<std::uint32_t>(bonus) : 0u;
}

// The text with the arguments, or the first argument when the text is no valid format.
std::string FormatOrFirst(const std::string& format, std::span<const FormatArg> args, const std::string& first) {
    try {
        return CompositeFormat::Format(format, args);
    } catch (const engine::FormatException&) {
        return first;
    }
}

bool IsKind7To10(const AnimalDefinition* definition) { return definition != nullptr && definition->get_IsKind7To10(); }

}  // namespace

// --- evaluation ---

void AnimalActor::EvaluateRayHit(const Weapon::ShotTarget& rayHit, const WeaponDefinition* weapon, ShotContext& shot,
                                 float baseDamage) {
    // Walks the zones in ray order and keeps two results apart: the highest damage found, and the
    // zone that names the kill. They can come from different zones.
    const MissionProgress* progress = Progress();
    const MissionDefinition* mission = CurrentMission();
    HitValue value;
    value.killCode = HitValue::kNoZone;
    value.weapon = weapon;
    value.time = engine::Time::get_time();
    // Taken now, before the shot is applied, so GetBestBonusHit can later pass over hits on a body
    // that was already dead.
    value.actorWasDead = dead;
    const ViewEffectsManager* effects = ViewEffectsManager::get_Instance();
    value.effectView = effects != nullptr && effects->get_EffectMode() == ViewEffectsManager::kThermal;
    if (const PlayerShooter* shooter = AppRoot::FindShooter()) value.shooterFlag = shooter->get_LastShotInFocus();
    value.missionSucceeded = progress != nullptr && progress->success;
    const std::int32_t killType = mission != nullptr ? mission->get_KillType() : kAnyKill;

    const ZoneRecord* chosen = nullptr;
    // Once a zone fits the mission's kill type this stays true, and zones that do not fit can no
    // longer replace the choice.
    bool matched = false;
    for (const ShotHitRecord& zone : rayHit.hitRecords) {
        std::int32_t code = HitZoneNames::ZoneCodeOf(zone.get_ZoneName());
        // An unknown zone name ends the walk rather than being skipped, so the zones behind it are
        // ignored too.
        if (code == HitZoneNames::kNoZone) break;
        const ZoneRecord* record = &ActorRecords::GetZoneRecord(code);
        // Folds a detailed zone into its parent, and takes the parent's damage and score values
        // with it. The thermal view and zones marked as fixed keep the detailed code.
        if (record->normalise && !value.effectView && !zone.get_FixedZone()) {
            const std::int32_t parent = HitZoneNames::NormaliseZone(code);
            if (parent != code) {
                record = &ActorRecords::GetZoneRecord(parent);
                code = parent;
            }
        }
        float d = 0.0f;
        bool better = false;
        if (rayHit.fixedDamage) {
            d = baseDamage;
            // With fixed damage each zone deals the same amount, so after the first one just the
            // head can still count as better.
            better = code == static_cast<std::int32_t>(HitZone::Head);
        } else {
            d = record->damageMultiplier * baseDamage;
        }
        // A strict comparison, so on equal damage the zone met first stays chosen.
        if (d > value.damage) {
            value.damage = d;
            better = true;
        }
        // Caps a range target's damage at 1. The next zone is compared with this capped value.
        if (IsKind7To10(definition)) value.damage = std::min(value.damage, 1.0f);
        const bool accepted = MissionProgress::MatchesKillType(code, killType);
        // A fitting zone beats a non-fitting one even at lower damage. With base 10, an unaccepted
        // zone at multiplier 3 followed by an accepted one at 1 gives the second zone's code but
        // keeps damage 30.
        if (accepted && (better || !matched)) {
            value.killCode = code;
            chosen = record;
            matched = true;
        } else if (!matched && better) {
            value.killCode = code;
            chosen = record;
        }
    }
    // No known zone, or none that fitted or dealt damage, means the shot leaves no record for this
    // actor.
    if (chosen == nullptr) return;

    auto record = std::make_shared<ActorHitRecord>(this);
    record->info = value;
    record->rayHit = rayHit;
    record->killsOutright = rayHit.killsOutright;
    record->grantsLoot = rayHit.linked;
    record->weaponRangeMin = weapon != nullptr ? weapon->get_RangeMin() : 0;
    record->zoneScoreBonus = chosen->scoreBonus;
    record->zoneHits = rayHit.hitRecords;
    // A range target's hit scores streak points with the director that gives the pop-ups their turns.
    const TargetActivationDirector* director = TargetActivationDirector::get_Instance();
    // Asked while the target is still alive; a dead or invulnerable one scores 0.
    record->streakPoints = director != nullptr && IsKind7To10(definition) && !dead && !isInvulnerable
                               ? director->GetStreakBonus(value.killCode)
                               : 0;
    shot.hits.push_back(std::move(record));
}

void AnimalActor::EvaluateShot(AnimalActor& actor, ShotContext& shot) {
    auto& hits = shot.hits;
    // A range target keeps a single record per shot, the one with the most streak points; on a tie
    // the earlier record stays. Records of other actors are passed over.
    if (IsKind7To10(actor.definition)) {
        std::shared_ptr<ActorHitRecord> kept;
        std::size_t i = 0;
        while (i < hits.size()) {
            const std::shared_ptr<ActorHitRecord> r = hits[i];
            if (r->actor != &actor) {
                ++i;
            } else if (kept == nullptr) {
                kept = r;
                ++i;
            } else if (kept->streakPoints >= r->streakPoints) {
                hits.erase(hits.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                // The kept record lies before i, so erasing it shifts the rest down and i already
                // names the next one. Points 2, 5, 3 drop the 2 here, then the 3 above, and leave
                // the 5.
                hits.erase(std::find(hits.begin(), hits.end(), kept));
                kept = r;
            }
        }
    }
    // Walks a copy, so a change to the shot's list during prediction cannot upset the loop.
    const std::vector<std::shared_ptr<ActorHitRecord>> records = hits;
    for (const auto& record : records)
        if (record->actor == &actor) actor.PredictHit(shot, *record);
}

void AnimalActor::PredictHit(ShotContext& shot, ActorHitRecord& record) {
    // Several records of one shot build on each other through this map. With health 10 and two
    // hits of 6, the first leaves 4 and the second kills, dealing 4.
    const auto entry = shot.healthAfterShot.find(this);
    const float before = entry != shot.healthAfterShot.end() ? entry->second : health;
    if (entry == shot.healthAfterShot.end()) shot.healthAfterShot[this] = health;
    float h = before;
    bool killed = false;
    // An actor already dead, or brought to zero by an earlier record of this shot, is not killed a
    // second time.
    if (!dead && h > 0.0f) {
        float d = record.killsOutright || DebugOneShotKill().get_BoolValue() ? health : record.info.damage;
        // Comes after the outright-kill choice, so invulnerability also overrides that and the
        // one-shot debug option.
        if (definition != nullptr && isInvulnerable) d = 0.0f;
        h = std::max(h - d, 0.0f);
        // The exact comparison works because the line above clamps at 0.
        if (h == 0.0f) {
            const std::uint32_t base = definition != nullptr ? definition->get_KillScore() : 0u;
            const float bonus = record.zoneScoreBonus * static_cast<float>(base);
            // The bonus loses its fraction and a negative one is ignored: base 15 with a zone
            // bonus of 0.5 gives 15 + 7 = 22.
            record.info.score = base + (bonus > 0.0f ? static_cast<std::uint32_t>(bonus) : 0u);
            killed = true;
        }
    }
    // Asked after the score is set, because the record's info is what the session judges.
    const bool final = WouldCompleteMission(record.info);
    if (killed) {
        if (ViewEffectsManager* effects = ViewEffectsManager::get_Instance()) effects->AttachProxy(this, false);
        // The actor's own part list: an actor without a hit receiver may still carry parts.
        const WeaponDefinition* weapon = CurrentWeaponDefinition();
        // With such a weapon, one part that has a count is enough to grant loot, even if the ray
        // hit was not linked.
        if (weapon != nullptr && weapon->get_PartLevel() >= 1) {
            for (const auto& part : parts)
                if (part.get() != nullptr && part->get_HasCount()) record.grantsLoot = true;
        }
        MissionProgress* progress = Progress();
        // An actor can be both hit by the ray and reached by a blast; the set makes sure it is
        // counted once per shot.
        if (!shot.killedActors.contains(this)) {
            if (get_IsKindTarget()) ++shot.killCount;
            if (get_IsMissionTarget()) ++shot.targetKillCount;
            shot.killedActors.insert(this);
        }
        // Finds the shared pointer that owns this record, so the context can keep it alive instead
        // of holding a bare reference.
        for (const auto& hit : shot.hits)
            if (hit.get() == &record) shot.lastKillingHit = hit;
        SetShotKillKindOnce(0);
        // Stored in the mission's progress and read again below, where it stops the shot from
        // being marked as completing the mission.
        if (definition != nullptr && definition->get_IsKind3() && progress != nullptr) progress->forbiddenKill = true;
        // A hit that will blow the actor up also kills what the blast reaches.
        if (ExplosiveActor* blast = get_Explosive();
            blast != nullptr && (kindComponent.get() == nullptr || definition == nullptr ||
                                 definition->get_PropSpawnerId().empty() || record.rayHit.markerSnap)) {
            // Skipped for an actor with a kind component and a prop spawner id, unless the hit was
            // a marker snap. ApplyHit uses the opposite test to remove the explosive, so the two
            // conditions must change together.
            const std::vector<std::shared_ptr<BlastHit>> targets = blast->GetBlastTargets();
            blast->AddPendingHit(&targets);
            for (const auto& target : targets) {
                AnimalActor* other = target->actor.get();
                if (other == nullptr) continue;
                if (other->get_IsDefinitionKind3() && progress != nullptr) progress->forbiddenKill = true;
                if (!shot.killedActors.contains(other)) {
                    if (other->get_IsKindTarget()) ++shot.killCount;
                    if (other->get_IsMissionTarget()) ++shot.targetKillCount;
                    shot.killedActors.insert(other);
                }
                // The blast's victims get kind 1, while the actor struck by the shot itself got 0
                // above.
                other->SetShotKillKindOnce(1);
            }
        }
        if (final) {
            // ApplyHit later passes this on to Die as the announce flag.
            record.completesMission = true;
            if (EventScheduler* scheduler = EventScheduler::get_Instance()) scheduler->BroadcastShotHitRecorded(&record);
        }
        const bool forbidden = progress != nullptr && progress->forbiddenKill;
        const MissionSession* session = AppRoot::FindMissionSession();
        const MissionDefinition* mission = CurrentMission();
        const ActorPathPlanner* planner = ActorPathPlanner::get_Instance();
        const bool plannerEntries = planner != nullptr && planner->get_HasEntries();
        const bool noneEscaped = session == nullptr || session->get_EscapedTargets() == 0;
        // The shot can complete the mission when no forbidden kill was made, the actor is not kind
        // 4 and the mission is not in counted mode. Escaped targets rule it out unless the planner
        // has entries.
        if (!forbidden && !shot.completesMission && (plannerEntries || noneEscaped) && get_IsNotKind4() &&
            (mission == nullptr || !mission->get_IsCountedMode())) {
            if (plannerEntries) {
                const std::int32_t required = mission != nullptr ? mission->GetRequiredTargetCount() : 0;
                const std::int32_t killedSoFar = session != nullptr ? session->get_TargetsKilled() : 0;
                // Adds the kills of this shot to those already booked: with 3 required, 2 earlier
                // kills and 1 now are enough.
                shot.completesMission = killedSoFar + shot.targetKillCount >= required;
            } else {
                // Without planner entries this one shot must take as many kind targets as are
                // still alive, for example 2 of 2.
                shot.completesMission = shot.killCount >= MissionSession::CountLiveKindTargets();
            }
        }
    }
    record.healthAfter = h;
    record.killed = killed;
    // The health really lost, not the nominal damage: a hit of 6 on 4 remaining health records 4.
    record.damageDealt = before - h;
    shot.healthAfterShot[this] = h;
}

// Without a session nothing can be completed. The question is put with a temporary hit record, so
// it can be asked before the actor is marked dead.
bool AnimalActor::WouldCompleteMission(const HitValue& value) const {
    const MissionSession* session = AppRoot::FindMissionSession();
    if (session == nullptr) return false;
    return session->WouldCompleteMission(TargetHitRecord(GetInstanceID(), definition, spawnIndex, value, true));
}

// --- taking hits ---

void AnimalActor::TakeHit(const std::shared_ptr<ActorHitRecord>& record) {
    // A null record is ignored here, so ApplyHit may use its argument unchecked.
    if (record != nullptr) ApplyHit(record);
}

void AnimalActor::ApplyHit(const std::shared_ptr<ActorHitRecord>& record) {
    // Takes over the predicted value instead of subtracting damage again. Records of one shot must
    // therefore be applied in the order they were predicted.
    health = record->healthAfter;
    // Health and the hit list must be up to date before UpdateKillLabels, which tests the health
    // and searches the list for the best bonus.
    hits.push_back(record->info);
    if (EventScheduler* scheduler = EventScheduler::get_Instance()) scheduler->BroadcastActorHit(this, record.get());
    UpdateKillLabels(*record);
    if (!record->killed) {
        SendEvent(kHitEvent, {std::any(record)});
        // Range hits are registered on this path and at the end of the killing path, so each
        // applied hit reaches the director once.
        RegisterRangeHit(*record);
        return;
    }
    if (record->grantsLoot) {
        const MissionSession* session = AppRoot::FindMissionSession();
        const std::string missionId = session != nullptr ? session->get_CurrentMissionId() : std::string();
        const std::string itemId = GetLootItemId(missionId);
        // Without a notice one opens, with its empty look when the pick gave no item.
        // Every grant is noted among the finds, also while a notice already shows:
        // otherwise the mission's collected items would miss a granted item.
        if (ItemFoundPopup::get_Exists())
            ItemFoundPopup::NoteFind(itemId);
        else
            ItemFoundPopup::Show(itemId);
        // An empty id, from a pick that gave no item, skips the database and grants nothing.
        StoreItemDefinition* item = !itemId.empty() && GameDatabase::get_Exists()
                                        ? GameDatabase::get_Instance().GetStoreItem(itemId, false)
                                        : nullptr;
        if (item != nullptr) {
            item->Grant(kLootGrantReason);
            // Noted after the pick, because GetLootItemId asks the profile for this mark. Noting
            // it earlier would send this very pick to the ordinary table.
            if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->NoteLootFromMission(missionId);
        }
        if (get_IsKindBelow3()) {
            CollapseAimChild();
            SpawnAimPointEffect();
            if (MissionSceneProp* prop = MissionSceneProp::get_Instance()) prop->TryPlayEffect();
        }
    }
    // PredictHit set off no blast in this case, so the explosive is removed before Die broadcasts
    // the kill.
    if (kindComponent.get() != nullptr && explosive.get() != nullptr && definition != nullptr &&
        !definition->get_PropSpawnerId().empty() && !record->rayHit.markerSnap) {
        engine::Object::Destroy(explosive.get());
        explosive = nullptr;
    }
    // Runs before the killed event, so its receivers find the actor marked dead.
    Die(record->completesMission, record.get());
    SpawnDeathDecal(*record);
    SendEvent(kKilledEvent, {std::any(record)});
    RegisterRangeHit(*record);
}

void AnimalActor::RegisterRangeHit(const ActorHitRecord& record) {
    if (!IsKind7To10(definition)) return;
    // A hit worth 0 points is registered as well; the director decides what it means.
    if (TargetActivationDirector* director = TargetActivationDirector::get_Instance())
        director->RegisterHit(this, record.streakPoints);
}

void AnimalActor::UpdateKillLabels(const ActorHitRecord& record) {
    ActorMarker* marker = get_Marker();
    if (marker == nullptr) return;
    const bool rangeTarget = IsKind7To10(definition);
    // Range targets show their points on any scoring hit, killing or not, and take no part in the
    // zone and reward labels below.
    if (rangeTarget && record.streakPoints >= 1 && marker->pointsPopupPrefab.get() != nullptr) {
        auto* clone = engine::Object::Instantiate(marker->pointsPopupPrefab.get());
        if (clone != nullptr)
            clone->Show(record.streakPoints, record.info.killCode);
        else
            engine::Debug::LogError("The points pop-up of " + get_gameObject()->get_name() + " did not clone");
    }
    if (!record.killed || rangeTarget) return;

    const std::int32_t code = record.info.killCode;
    if (VromiText* label = marker->zoneLabel.get(); label != nullptr && code >= 0 && code <= kLastZoneCode) {
        const ZoneRecord& zone = ActorRecords::GetZoneRecord(code);
        // Touches the object only when its active state has to change.
        if (label->get_gameObject()->get_activeSelf() != zone.showLabel) label->get_gameObject()->SetActive(zone.showLabel);
        if (zone.showLabel) {
            const std::string name = HitZoneNames::NameOf(code);
            const std::string shown = UiHelpers::Localize(name);
            std::string text;
            // These three codes show two words, the second found under the zone name with the
            // detail suffix. The other codes put the zone name into a localized phrase.
            if (code == 2 || code == 11 || code == 12) {
                const FormatArg args[] = {shown, UiHelpers::Localize(name + kZoneDetailSuffix)};
                text = FormatOrFirst(kZonePairFormat, args, shown);
            } else {
                const FormatArg args[] = {shown};
                text = FormatOrFirst(UiHelpers::Localize(kZoneLabelKey), args, shown);
            }
            label->set_Text(std::move(text));
        }
    }

    VromiText* reward = marker->rewardLabel.get();
    if (reward == nullptr) return;
    bool show = false;
    if (!rangeTarget && health <= 0.0f) {
        const MissionRewardSettings* settings =
            GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_MissionRewardSettings() : nullptr;
        // Looks at the actor's whole hit list, not just the killing hit, so an earlier hit in a
        // better zone still pays its bonus.
        const HitValue best = GetBestBonusHit();
        const std::int64_t bonus = KillBonusForCurrentMission(best.killCode);
        // Widened before multiplying, so a large amount times the spawn index cannot overflow 32
        // bits. An amount of 50 at index 3 gives 150, and index 0 gives nothing.
        const std::int64_t perRank = static_cast<std::int64_t>(settings != nullptr ? settings->get_PerCountAmount() : 0) *
                                     spawnIndex;
        const std::int64_t earned = bonus + record.info.score;
        const std::string rewardId = settings != nullptr ? settings->get_RewardItemId() : std::string();
        const std::string secondId = settings != nullptr ? settings->get_SecondItemId() : std::string();
        std::string text;
        // When both amounts are paid in the same item they are shown as one sum, for example 150 +
        // 200 = 350. Otherwise each non-zero amount is formatted with its own item and the texts
        // are joined.
        if (rewardId == secondId) {
            const std::int64_t total = perRank + earned;
            if (total != 0) {
                text = UiHelpers::FormatAmount(total, rewardId);
                show = true;
            }
        } else {
            if (earned != 0) {
                text = UiHelpers::FormatAmount(earned, rewardId);
                show = true;
            }
            if (perRank != 0) {
                text += UiHelpers::FormatAmount(perRank, secondId);
                show = true;
            }
        }
        reward->set_Text(std::move(text));
    }
    engine::GameObject* rewardObject = reward->get_gameObject();
    // With nothing earned the label is hidden, even if it was visible before.
    if (rewardObject->get_activeSelf() != show) rewardObject->SetActive(show);
}

std::string AnimalActor::GetLootItemId(const std::string& missionId) const {
    if (definition == nullptr) return {};
    std::string table;
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    // The first-loot table applies until the profile has loot noted for this mission. Without a
    // profile it counts as not yet taken.
    const bool lootTaken = profile != nullptr && profile->HasLootFromMission(missionId);
    if (!lootTaken && !definition->get_FirstLootTableId().empty()) table = definition->get_FirstLootTableId();
    // Falls back from the first-loot table to the definition's ordinary one, and then to the
    // default, so a table name is always passed on.
    if (table.empty()) table = !definition->get_LootTableId().empty() ? definition->get_LootTableId() : kDefaultLootTable;
    const LootEntry* entry = LootTable::Pick(table);
    return entry != nullptr ? entry->storeItemId : std::string();
}

void AnimalActor::SpawnDeathDecal(const ActorHitRecord& record) {
    if (deathDecalSpawned) return;
    // Set before the checks below, so an attempt that ends without a decal is not repeated.
    deathDecalSpawned = true;
    if (record.zoneHits.empty()) return;
    const std::string key = model != nullptr ? model->get_DecalKey() : std::string(kDefaultDecalKey);
    engine::GameObject* prefab = ImpactEffects::GetDecalPrefab(key);
    // Tested before the debug choice, so a key without a prefab gives no decal in the alternate
    // mode either.
    if (prefab == nullptr) return;
    const bool alternate = DebugAltDeathDecal().get_BoolValue();
    if (alternate) {
        prefab = dynamic_cast<engine::GameObject*>(ContentLoader::Load(
            kAltDeathDecalPath, &engine::TypeRegistry::Get<engine::GameObject>(), ContentLoader::kBuiltInResources));
        if (prefab == nullptr) return;
    }
    const ShotHitRecord& first = record.zoneHits.front();
    engine::Vector3 angles = engine::Quaternion::LookRotation(first.get_ShotRay().get_direction()).get_eulerAngles();
    // A pitch of 5 degrees becomes 20, while 35 stays, so a nearly level shot still slopes enough
    // to meet the ground within reach.
    angles.x = std::max(angles.x, kDecalMinimumPitch);
    const engine::Vector3 dir = engine::Quaternion::Euler(angles) * engine::Vector3::forward;
    engine::RaycastHit hit;
    // Starts at the point of the first zone hit and follows the tilted direction; no surface
    // within 10 units means no decal.
    if (!engine::Physics::Raycast(first.get_Point(), dir, hit, kDecalReach, kDecalMask)) return;
    engine::GameObject* decal = nullptr;
    if (!alternate) {
        // Lifted a little along the surface normal, so the decal does not lie in the same plane as
        // the ground and flicker.
        decal = engine::Object::Instantiate(prefab, hit.get_point() + hit.get_normal() * kDecalLift,
                                            engine::Quaternion::LookRotation(hit.get_normal()));
        if (decal != nullptr) decal->get_transform()->set_localScale(engine::Vector3::one);
    } else {
        // Leans almost wholly back along the ray, with a hundredth of the normal mixed in. As a
        // unit vector it also places the decal one unit off the surface, facing back toward it.
        const engine::Vector3 n = (-dir + hit.get_normal() * kDecalNormalShare).get_normalized();
        const auto roll = static_cast<float>(engine::Random::Range(0, 360));  // whole degrees 0 to 359
        const engine::Quaternion rotation = engine::Quaternion::LookRotation(-n) * engine::Quaternion::Euler(0.0f, 0.0f, roll);
        decal = engine::Object::Instantiate(prefab, hit.get_point() + n, rotation);
    }
    if (decal == nullptr) return;
    // Handed to the session's list of spawned objects, since the decal is not parented to the
    // actor.
    if (MissionSession* session = AppRoot::FindMissionSession()) session->get_SpawnedObjects().emplace_back(decal);
}

void AnimalActor::KillByBlast(std::shared_ptr<BlastHit> blast) {
    // An actor that is already dead ignores further blasts, so overlapping explosions cannot run
    // the death routine twice.
    if (dead) return;
    // Must be read before the move below, which leaves the parameter empty. A null blast counts as
    // not coming from a blast.
    const bool fromBlast = blast != nullptr && blast->fromBlast;
    killingBlast = std::move(blast);
    health = 0.0f;
    killedByBlast = true;
    HitValue value;
    // A blast strikes no zone, so no zone code is recorded for the kill.
    value.killCode = HitValue::kNoZone;
    value.time = engine::Time::get_time();
    value.actorWasDead = dead;
    value.blastKill = fromBlast;
    hits.push_back(value);
    // Asked before Die, which needs the answer as its announce flag.
    const bool final = WouldCompleteMission(value);
    if (EventScheduler* scheduler = EventScheduler::get_Instance()) scheduler->BroadcastActorHit(this, nullptr);
    // The missing hit record makes Die treat this as a wrong kill when the mission asks for a
    // certain kill type and the actor is a target.
    Die(final, nullptr);
    // An actor with neither state keeps its current one, though it is dead by now.
    if (HasState(kDeathSlot))
        ChangeState(kDeathSlot, {});
    else if (HasState(kFlierKilledSlot))
        ChangeState(kFlierKilledSlot, {});
}

HitValue AnimalActor::GetLastHit(bool skipDead) const {
    // Goes from newest to oldest. When no hit qualifies, the result is a default HitValue, not an
    // error.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        if (!skipDead || !it->actorWasDead) return *it;
    return {};
}

HitValue AnimalActor::GetBestBonusHit() const {
    if (hits.empty()) return {};
    // The newest hit is the fallback when no hit on the living actor earns a bonus, and it may
    // itself be a hit on the dead body.
    HitValue best = hits.back();
    std::uint32_t bestBonus = 0;
    for (const HitValue& hit : hits) {
        if (hit.actorWasDead) continue;
        const std::uint32_t bonus = KillBonusForCurrentMission(hit.killCode);
        // A strict comparison, so the earliest of equal bonuses wins: with 0, 50, 20, 50 the
        // second hit is returned.
        if (bonus > bestBonus) {
            best = hit;
            bestBonus = bonus;
        }
    }
    return best;
}

}  // namespace game
