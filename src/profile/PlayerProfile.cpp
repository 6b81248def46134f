/*
 * Holds the player's saved state and the rules for changing it: owned and equipped weapons,
 * wallet, flags, progress, play time and store records. Load reads the save text through
 * Serialize, which also converts older formats, and then visits the profile, where Setup fills a
 * new one or repairs a read one. Mutators change a field and in many cases set the dirty mark;
 * Update, run each frame, turns that mark into a call of Save outside missions. Several lists in
 * the save belong to other classes, so a load changes their static state too. Debug options sit
 * beside the profile and can override what some getters answer.
 */
#include "profile/PlayerProfile.h"
#include "profile/SeenGoalRegistry.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <exception>
#include <limits>

#include "analytics/AnalyticsEventSender.h"
#include "analytics/AnalyticsReporter.h"
#include "app/AppRoot.h"
#include "app/MenuLayoutManager.h"
#include "core/Singleton.h"
#include "debug/DebugOption.h"
#include "debug/DebugOptionBool.h"
#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "gamedata/ConsumableData.h"
#include "gamedata/ContentDefinition.h"
#include "gamedata/ExperimentManager.h"
#include "gamedata/FeatureDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionLocation.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/GoalDefinition.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/PlacementListingRecord.h"
#include "gamedata/PlayerLevelDefinition.h"
#include "gamedata/RefillMeterSettings.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponModuleSlot.h"
#include "gamedata/WeaponRecord.h"
#include "missions/PlayerActionRules.h"
#include "profile/PurchaseManager.h"
#include "screens/GameFlowScreen.h"
#include "screens/ListModel.h"
#include "screens/tutorial/AdviceConditions.h"
#include "services/ContentPlacementManager.h"
#include "services/DeviceInfo.h"
#include "services/PlayerActionRouter.h"
#include "services/StoreController.h"
#include "storage/EncryptedSaveStore.h"
#include "weapons/WeaponData.h"
#include "weapons/WeaponSlotHelper.h"

namespace game {

namespace {

// The profile that get_Instance returns. This pointer does not own it: SetInstance just stores the
// address, and the destructor sets it back to null when the profile going away is the current one,
// so get_Instance does not hand out a destroyed profile.
PlayerProfile* current = nullptr;

// Keys of the saved form, in the order of Serialize.
namespace key {
// The key strings are part of the save format. Renaming one makes the field of existing saves go
// unread, so the player falls back to that field's default; the constant's name on the left can
// change freely.
constexpr const char* kCreated = "created";
constexpr const char* kOwnedWeapons = "ownedWeapons";
constexpr const char* kSeenWeapons = "seenWeapons";
constexpr const char* kWallet = "wallet";
constexpr const char* kLegacyConsumables = "legacyConsumables";
constexpr const char* kLegacyCurrencyA = "legacyCurrencyA";
constexpr const char* kLegacyCurrencyB = "legacyCurrencyB";
constexpr const char* kLegacyCurrencyC = "legacyCurrencyC";
constexpr const char* kLegacyCurrencyD = "legacyCurrencyD";
constexpr const char* kLegacyEquipFirst = "legacyEquipFirst";
constexpr const char* kLegacyEquipSecond = "legacyEquipSecond";
constexpr const char* kEquipped = "equipped";
constexpr const char* kCompletedMissions = "completedMissions";
constexpr const char* kMarkedIds = "markedIds";
constexpr const char* kRecordedNames = "recordedNames";
constexpr const char* kRefillMeter = "Energy";
constexpr const char* kLevelProgress = "levelProgress";
constexpr const char* kUiStateFlag = "uiStateFlag";
constexpr const char* kMissionTotalA = "missionTotalA";
constexpr const char* kMissionsEnded = "missionsEnded";
constexpr const char* kMissionTotalB = "missionTotalB";
constexpr const char* kMissionTotalC = "missionTotalC";
constexpr const char* kPlayTime = "playTime";
constexpr const char* kPlayedOneHour = "playedOneHour";
constexpr const char* kPlayedHalfHour = "playedHalfHour";
constexpr const char* kPlayedQuarterHour = "playedQuarterHour";
constexpr const char* kStatCounter = "statCounter";
constexpr const char* kPairRecord = "pairRecord";
constexpr const char* kListRecord = "listRecord";
constexpr const char* kScreenFlagA = "screenFlagA";
constexpr const char* kStartupFlag = "startupFlag";
constexpr const char* kStoreCollection = "storeCollection";
constexpr const char* kServiceRecords = "serviceRecords";
constexpr const char* kNotificationsEnabled = "notificationsEnabled";
constexpr const char* kHighestMissionId = "highestMissionId";
constexpr const char* kHighestMissionNumber = "highestMissionNumber";
constexpr const char* kLastMissionNumber = "lastMissionNumber";
constexpr const char* kMissionSetupValue = "missionSetupValue";
constexpr const char* kReportFlagA = "reportFlagA";
constexpr const char* kFiredDuringFocus = "firedDuringFocus";
constexpr const char* kReportFlagB = "reportFlagB";
constexpr const char* kMissionSetupValue2 = "missionSetupValue2";
constexpr const char* kIsPayer = "isPayer";
constexpr const char* kLegacySpentB = "legacySpentB";
constexpr const char* kRealMoneySpent = "realMoneySpent";
constexpr const char* kLargestSpend = "largestSpend";
constexpr const char* kLastSpendTime = "lastSpendTime";
constexpr const char* kActivatedSaleOffers = "activatedSaleOffers";
constexpr const char* kTriggeredDefinitions = "triggeredDefinitions";
constexpr const char* kSelectedLayouts = "selectedLayouts";
constexpr const char* kMissionTime = "missionTime";
constexpr const char* kShotsFirstSlot = "shotsFirstSlot";
constexpr const char* kShotsOtherSlots = "shotsOtherSlots";
constexpr const char* kHitsFirstSlot = "hitsFirstSlot";
constexpr const char* kHitsOtherSlots = "hitsOtherSlots";
constexpr const char* kLegacyConsumableSpent = "legacyConsumableSpent";
constexpr const char* kMissionSetupValue3 = "missionSetupValue3";
constexpr const char* kLocationKind1Seen = "locationKind1Seen";
constexpr const char* kHintsEnabled = "hintsEnabled";
constexpr const char* kScreenFlagB = "screenFlagB";
constexpr const char* kHintOverride = "hintOverride";
constexpr const char* kReportTag = "reportTag";
constexpr const char* kScreenFlagC = "screenFlagC";
constexpr const char* kResultCounterA = "resultCounterA";
constexpr const char* kResultCounterB = "resultCounterB";
constexpr const char* kTrackedCounters = "trackedCounters";
constexpr const char* kTrackedCounterSeen = "trackedCounterSeen";
constexpr const char* kTrackedValues = "trackedValues";
constexpr const char* kTrackedValueSeen = "trackedValueSeen";
constexpr const char* kGoalProgress = "goalProgress";
constexpr const char* kGoalTierClaims = "goalTierClaims";
constexpr const char* kGoalBadgeCount = "goalBadgeCount";
constexpr const char* kFlags = "flags";
constexpr const char* kBoolFlags = "boolFlags";
constexpr const char* kCompletedGoals = "completedGoals";
constexpr const char* kLastMissionId = "lastMissionId";
constexpr const char* kSetupCount = "setupCount";
constexpr const char* kIdListCache = "idListCache";
constexpr const char* kValueCache = "valueCache";
constexpr const char* kValueCacheStamp = "valueCacheStamp";
constexpr const char* kStoreItemCounts = "storeItemCounts";
constexpr const char* kOfferCounter = "offerCounter";
constexpr const char* kGoalsScreenIds = "goalsScreenIds";
constexpr const char* kFinishedOffers = "finishedOffers";
constexpr const char* kUiHelperRecord = "uiHelperRecord";
constexpr const char* kPromptFlagA = "promptFlagA";
constexpr const char* kPromptFlagB = "promptFlagB";
constexpr const char* kLegacyDate = "legacyDate";
constexpr const char* kGameStateRecordA = "gameStateRecordA";
constexpr const char* kGameStateRecordB = "gameStateRecordB";
constexpr const char* kActorValues = "actorValues";
constexpr const char* kDatedEntries = "datedEntries";
constexpr const char* kGrantClaims = "grantClaims";
constexpr const char* kTutorialReported = "tutorialReported";
constexpr const char* kTutorialSwitch = "tutorialSwitch";
// Read but no longer written. Serialize still needs the key, because MoveLegacyDeliveries can
// carry over just what was read under it.
constexpr const char* kWeaponDeliveries = "weaponDeliveries";
constexpr const char* kWeaponTimers = "weaponTimers";
constexpr const char* kCountedCompletions = "countedCompletions";
constexpr const char* kLocationKind6Seen = "locationKind6Seen";
constexpr const char* kConditionFlagB = "conditionFlagB";
constexpr const char* kConditionFlagC = "conditionFlagC";
constexpr const char* kPlayTimeStampsA = "playTimeStampsA";
constexpr const char* kPlayTimeStampsB = "playTimeStampsB";
constexpr const char* kPendingPlacements = "pendingPlacements";
constexpr const char* kResaveNotice = "resaveNotice";
constexpr const char* kPromptFlagD = "promptFlagD";
constexpr const char* kFeatureCounts = "featureCounts";
constexpr const char* kStoredTime = "storedTime";
constexpr const char* kRandomBucket = "randomBucket";
constexpr const char* kCountsById2 = "countsById2";
constexpr const char* kPendingGrants = "pendingGrants";
constexpr const char* kScheduledEvents = "scheduledEvents";
constexpr const char* kKeyedRecords = "keyedRecords";
constexpr const char* kScheduledValue = "scheduledValue";
constexpr const char* kScheduledValueAck = "scheduledValueAck";
constexpr const char* kScheduledId = "scheduledId";
constexpr const char* kScreenValue = "screenValue";
constexpr const char* kAdOpportunities = "adOpportunities";
constexpr const char* kLastInterstitialTime = "lastInterstitialTime";
constexpr const char* kBestResult = "bestResult";
constexpr const char* kScreenText = "screenText";
constexpr const char* kLocationProgress = "locationProgress";
constexpr const char* kUnlockedOptions = "unlockedOptions";
constexpr const char* kBestPerId = "bestPerId";
constexpr const char* kSeenSaleLocations = "tutorial.seenSaleLocations";
constexpr const char* kAdviceCounter = "tutorial.adviceCounter";
constexpr const char* kSubmittedScores = "submittedScores";
constexpr const char* kConfirmedScores = "confirmedScores";
}  // namespace key

// Switches the store code reads, kept in the saved second flag store.
constexpr const char* kProgressSwitchFlag = "switch.progress";

// Reason codes handed to wallet.Add, once as the reason and once as the detail: amounts converted
// from older saves, the starting amounts of a new profile, and level rewards.
constexpr int kEarnReasonLegacy = 5;
constexpr int kEarnReasonStart = 12;
constexpr int kEarnReasonLevel = 8;
// Play seconds a failed save waits before the update tries again.
constexpr float kSaveRetrySeconds = 5.0f;

// Needs the game data, a record for the id and a definition on that record that is not blocked
// from equipping; if one of these is lacking the answer is false. Setup uses it to empty slots
// whose weapon can no longer be carried.
bool WeaponUsable(std::string_view weaponId) {
    if (!GameDatabase::get_Exists()) return false;
    const WeaponRecord* record = GameDatabase::get_Instance().GetWeapon(weaponId);
    const WeaponDefinition* definition = record == nullptr ? nullptr : record->get_Definition();
    return definition != nullptr && !definition->get_IsEquipBlocked();
}

// Linear search by equality. The saved lists are plain vectors without an index, so the methods
// that keep a list free of duplicates search it before they add.
template <class T>
bool ListContains(const std::vector<T>& items, const T& value) {
    return std::find(items.begin(), items.end(), value) != items.end();
}

// Path of the copy kept of a save that does not read. The suffix goes on the real path, so an
// empty path is first replaced by the store's default one; otherwise the copy would be named by
// the suffix alone. For example "slot1" gives "slot1.unreadable-profile".
std::string CountedCopyKey(const std::string& path) {
    const std::string base = path.empty() ? EncryptedSaveStore::GetDefaultPath() : path;
    return base + ".unreadable-profile";
}

}  // namespace

// ---------------------------------------------------------------------------
// debug options

struct PlayerProfile::DebugOptions {
    // Has no callback: GetIdFlag asks for its value at each call, so switching it changes what is
    // read and leaves the stored flags alone.
    DebugOptionBool lockLocations{"Profile: lock locations", false, nullptr, false, {}, std::string("all but the first")};
    // Empties both flag stores and one screen flag. The callback asks for the current profile when
    // it runs, as the others here do, so it acts on whichever profile is current then and does
    // nothing when there is none.
    DebugOptionBool clearFlags{"Profile: clear flags", false,
                               [](bool, DebugOptionBool&) {
                                   if (PlayerProfile* p = PlayerProfile::get_Instance()) {
                                       p->flags.get_Items().clear();
                                       p->boolFlags.get_Items().clear();
                                       p->screenFlagC = false;
                                   }
                               },
                               true};
    // Tied to hintsEnabled in both directions with the value inverted: switching this on turns
    // hints off, while set_HintsEnabled and Serialize set this option from the hints. GetFlagValue
    // reads the option, not hintsEnabled, so the two must be kept in step.
    DebugOptionBool allFlagsSet{"Profile: every flag set", false,
                                [](bool value, DebugOptionBool&) {
                                    if (PlayerProfile* p = PlayerProfile::get_Instance()) {
                                        p->hintsEnabled = !value;
                                        p->dirty = true;
                                    }
                                },
                                true, {}, std::string("hints off")};
    DebugOptionBool raiseCounterA{"Profile: raise result counter A", false,
                                  [](bool, DebugOptionBool&) {
                                      if (PlayerProfile* p = PlayerProfile::get_Instance()) {
                                          ++p->resultCounterA;
                                          p->dirty = true;
                                      }
                                  },
                                  true};
    DebugOptionBool raiseCounterB{"Profile: raise result counter B", false,
                                  [](bool, DebugOptionBool&) {
                                      if (PlayerProfile* p = PlayerProfile::get_Instance()) {
                                          ++p->resultCounterB;
                                          p->dirty = true;
                                      }
                                  },
                                  true};
    // This pair forces the answer of PassesBucketTest. The failing option is asked first there, so
    // with both on the test fails.
    DebugOptionBool bucketPass{"Profile: bucket test passes", false};
    DebugOptionBool bucketFail{"Profile: bucket test fails", false};
    DebugOptionBool grantAllWeapons{"Profile: grant all weapons", false, [](bool, DebugOptionBool&) {
        PlayerProfile* p = PlayerProfile::get_Instance();
        if (p == nullptr || !GameDatabase::get_Exists()) return;
        // The id list may be null, hence the check inside the if. The result of AddWeapon is
        // dropped on purpose, as it does not matter here which of the weapons were owned before.
        if (const auto& ids = GameDatabase::get_Instance().get_WeaponIds())
            for (const std::string& id : *ids) (void)p->ownedWeapons.AddWeapon(id);
    }};
    // Guards the next option: the save is deleted just when this one is on too, and the attempt
    // switches both off again, so each deletion has to be armed anew.
    DebugOptionBool armDelete{"Profile: arm save deletion", false, nullptr, true};
    DebugOptionBool deleteSave{"Profile: delete save and stop saving", false,
                               [](bool, DebugOptionBool& option) {
                                   DebugOptions& options = PlayerProfile::Options();
                                   PlayerProfile* p = PlayerProfile::get_Instance();
                                   if (options.armDelete.get_BoolValue() && p != nullptr) {
                                       EncryptedSaveStore::Delete(p->savePath);
                                       // Saving must stop together with the deletion. The profile
                                       // in memory is still complete, and the next Update with a
                                       // dirty mark would otherwise write the deleted save back.
                                       p->saveEnabled = false;
                                   }
                                   // Both switches go off whether or not anything was deleted, so
                                   // a press without arming leaves no half-set state behind.
                                   option.SetValue(false, false);
                                   options.armDelete.SetValue(false, false);
                               },
                               true};
    // Goes through RecordRealMoneySpend as a real purchase does, so the totals, the payer mark,
    // the spend time and the dispatched rule all follow. The value is in cents: the 1000 given
    // here stands for 10.00.
    DebugOption fakeSpend{"Profile: record a real-money spend (cents)",
                          [](float value, DebugOption&) {
                              if (PlayerProfile* p = PlayerProfile::get_Instance())
                                  p->RecordRealMoneySpend(static_cast<std::int64_t>(value));
                          },
                          false, 1000.0f, 0.0f, 3600.0f};
    // The option counts in minutes and the profile in seconds, hence the factor: 2 adds 120
    // seconds. Milestones passed this way are marked by the next Update, not here.
    DebugOption addPlayTime{"Profile: add play minutes",
                            [](float value, DebugOption&) {
                                if (PlayerProfile* p = PlayerProfile::get_Instance())
                                    p->set_PlayTimeSeconds(p->playTimeSeconds + value * 60.0f);
                            },
                            false, 1.0f, 0.0f, 250.0f};
    // Works as a button: the callback switches the option back off after clearing the list, so it
    // can be pressed again.
    DebugOptionBool clearTriggered{"Profile: clear triggered definitions", false,
                                   [](bool, DebugOptionBool& option) {
                                       if (PlayerProfile* p = PlayerProfile::get_Instance()) {
                                           p->triggeredDefinitionIds.get_Items().clear();
                                           p->dirty = true;
                                       }
                                       option.SetValue(false, false);
                                   },
                                   false};
    DebugOptionBool clearLayouts{"Profile: clear selected layouts", false,
                                 [](bool, DebugOptionBool& option) {
                                     if (PlayerProfile* p = PlayerProfile::get_Instance()) {
                                         p->selectedLayoutIds.get_Items().clear();
                                         p->dirty = true;
                                         // The menu layout may not exist yet. When it does, it has
                                         // to be told, since clearing the ids in the profile does
                                         // not by itself make it choose its layouts again.
                                         if (MenuLayoutManager* layout = MenuLayoutManager::get_Instance())
                                             layout->SetDirty();
                                     }
                                     option.SetValue(false, false);
                                 },
                                 false};
    // While on, the tutorial completion counts as reported, so its report is not made.
    DebugOptionBool tutorialReported{"Profile: tutorial completion counts as reported", false};
    // While on, the progress switch reads as set.
    DebugOptionBool progressFlag{"Profile: progress switch on", false};
};

// One set of options for all profiles, built at the first call. The constructor makes that call,
// so the options exist from the first profile on, and being a function-local static they do not
// depend on the order in which other static objects are built.
PlayerProfile::DebugOptions& PlayerProfile::Options() {
    static DebugOptions options;
    return options;
}

// The saved mark or the debug option is enough. The option does not write to the saved field, so
// switching it off brings back the stored answer.
bool PlayerProfile::get_TutorialReported() const {
    return tutorialReported || Options().tutorialReported.get_BoolValue();
}

DebugOptionBool& PlayerProfile::get_TutorialReportedOption() { return Options().tutorialReported; }

DebugOptionBool& PlayerProfile::get_ProgressFlagOption() { return Options().progressFlag; }

// Maps a number from 1 to 14 to its option and gives null for any other. The two options with
// accessors of their own above have no number. The returned pointer refers to the static set and
// stays valid while the program runs.
DebugOption* PlayerProfile::GetDebugOption(int number) {
    DebugOptions& o = Options();
    switch (number) {
        case 1: return &o.lockLocations;
        case 2: return &o.clearFlags;
        case 3: return &o.allFlagsSet;
        case 4: return &o.raiseCounterA;
        case 5: return &o.raiseCounterB;
        case 6: return &o.bucketPass;
        case 7: return &o.bucketFail;
        case 8: return &o.grantAllWeapons;
        case 9: return &o.armDelete;
        case 10: return &o.deleteSave;
        case 11: return &o.fakeSpend;
        case 12: return &o.addPlayTime;
        case 13: return &o.clearTriggered;
        case 14: return &o.clearLayouts;
        default: return nullptr;
    }
}

// ---------------------------------------------------------------------------
// instance and lifetime

PlayerProfile::PlayerProfile() { (void)Options(); }

// Clears the shared pointer just when it points here. A profile replaced earlier through
// SetInstance can thus be destroyed later without taking its successor away.
PlayerProfile::~PlayerProfile() {
    if (current == this) current = nullptr;
}

PlayerProfile* PlayerProfile::get_Instance() { return current; }

void PlayerProfile::SetInstance(PlayerProfile* profile) { current = profile; }

// Reads the save text, lets Serialize fill the fields, then visits the profile as new or as known.
// No save and an unreadable save both end in a new profile, but only the first may be written:
// after a failed read saving stays off for the run, so the old file is not replaced.
void PlayerProfile::Load(const std::string& saveKey) {
    // An empty key keeps the path set before. An empty path is meaningful as well: CountedCopyKey
    // takes it for the store's default one.
    if (!saveKey.empty()) savePath = EncryptedSaveStore::GetPathForKey(saveKey);
    const std::string text = EncryptedSaveStore::Load(savePath);
    try {
        ReadText(text);
    } catch (const std::exception& error) {
        // The record is unchanged (a new profile); the unread save must survive.
        const std::string aside = CountedCopyKey(savePath);
        // TryWrite returns the error text, so an empty string means the copy was written. The log
        // names the copy in that case alone.
        const std::string failed = engine::AtomicFile::TryWrite(aside, text);
        engine::Debug::LogError("PlayerProfile: the save does not read (" + std::string(error.what()) +
                                "); it is kept" + (failed.empty() ? " in " + aside : "") +
                                " and this run does not save.");
        saveEnabled = false;
    }
    // The order matters. During the visit of a new profile isCreated is still false, so the Save
    // inside Setup is refused by IsSaveHeldBack and no half-built profile reaches the disk. Once
    // the mark is set, the dirty flag below gets the finished profile written by a later Update.
    Visit(!isCreated);
    isCreated = true;
    if (text.empty()) {
        // Serialize uses false as the default for the hints, so a profile without a save has to be
        // given them here.
        hintsEnabled = true;
        // The every-flag switch follows the hints at once, not only at the next
        // pass of the serializer: flags asked before the first save stay unset.
        Options().allFlagsSet.SetValue(false, false);
        dirty = true;
    }
}

// Part one runs for a new profile and needs the game data: start weapons, equipment, starting
// wallet and sales. Part two runs at every load and brings the state in line with the present game
// data: unusable weapons leave their slots, a missing random bucket is drawn, a pending rewrite is
// noted and experiments are applied.
void PlayerProfile::Setup(bool isNew) {
    if (isNew) boolFlags.Set(kNewProfileFlag, true);
    if (isNew && GameDatabase::get_Exists()) {
        const GameDatabase& database = GameDatabase::get_Instance();
        std::string first;
        std::string second;
        if (const RefillMeterSettings* settings = database.get_RefillMeterSettings()) {
            first = settings->get_StartWeaponId1();
            second = settings->get_StartWeaponId2();
        }
        // Weapons have to be owned before they can be equipped, because EquipWeapon looks up the
        // index in the owned list and fails when there is none. So this loop comes before the two
        // equip calls.
        if (const auto& ids = database.get_WeaponIds()) {
            for (const std::string& id : *ids) {
                const WeaponRecord* record = database.GetWeapon(id);
                const WeaponDefinition* definition = record == nullptr ? nullptr : record->get_Definition();
                if (definition == nullptr) continue;
                // A new player gets the two start weapons whatever their unlock mode, and in
                // addition each weapon with unlock mode 2 that is not blocked from equipping.
                if (id == first || id == second || (definition->get_UnlockMode() == 2 && !definition->get_IsEquipBlocked()))
                    (void)ownedWeapons.AddWeapon(id);
            }
        }
        (void)EquipWeapon(first);
        if (!second.empty()) (void)EquipWeapon(second);
        // Each item definition carries the amount a new player starts with. It is booked in the
        // wallet under the start reason, which keeps it apart from converted amounts and level
        // rewards.
        for (ItemDefinition* item : database.GetAllItems())
            if (item != nullptr)
                wallet.Add(item->GetId(), item->get_ProfileValue(), kEarnReasonStart, kEarnReasonStart, nullptr);
        promptFlagA = false;
        promptFlagB = false;
        RefreshSaleOffers();
    }
    // Slots hold indices into the owned list. A weapon that is no longer usable loses its slot,
    // which becomes -1, but stays owned. The loop is bounded by the list as well as by the slot
    // count, as the list can be shorter.
    std::vector<std::int32_t>& slots = equippedSlots.get_Items();
    for (int slot = 0; slot < kWeaponSlots && slot < static_cast<int>(slots.size()); ++slot) {
        const std::string id = GetEquippedWeaponId(slot);
        if (!id.empty() && !WeaponUsable(id)) slots[static_cast<std::size_t>(slot)] = -1;
    }
    // Zero stands for a bucket not drawn yet, and the lower bound of 1 keeps a drawn one from
    // being taken for that. The draw is saved at once, so that the player stays in the same bucket
    // on the next start; for a new profile this Save is refused and the dirty mark set in Load
    // does the work.
    if (randomBucket == 0) {
        randomBucket = engine::Random::Range(1, 100);
        (void)Save();
    }
    // The distance to the next timed save is counted from here. Left at its old value, a long
    // saved play time would make the first Update believe that a save was overdue.
    playTimeAtLastSave = playTimeSeconds;
    if (!isNew) isNewSession = false;
    // The store asks for the save to be written again. The request is turned into the notice and a
    // dirty mark, then cleared in the store so that the next load does not raise it a second time.
    if (EncryptedSaveStore::get_NeedsResave()) {
        resaveNotice = true;
        dirty = true;
        EncryptedSaveStore::SetNeedsResave(false);
    }
    // The experiments: a new player's variants are drawn, every player's stored ones applied.
    if (ExperimentManager* experiments = ExperimentManager::get_Current();
        experiments != nullptr && GameDatabase::get_Exists() && PersistentActorValues::get_Instance() != nullptr)
        experiments->Refresh(isNew);
}

// True when nothing may be written: before the profile is complete, with saving switched off, or
// during the hold that MarkSaveHold starts. The hold needs trusted time and a hold time other than
// 0 ticks; without trusted time it does not apply, so a missing clock cannot block saving for
// good.
bool PlayerProfile::IsSaveHeldBack() const {
    if (!isCreated || !saveEnabled) return true;
    return DeviceInfo::get_HasTrustedTime() && saveHoldTime.get_Ticks() != 0 &&
           (DeviceInfo::get_TrustedNow() - saveHoldTime).ticks < TimeSpan::FromSeconds(kSaveHoldSeconds).ticks;
}

// Writes the whole profile and reports whether the store took it. The dirty mark is left alone
// here; Update clears it after a success, so a direct call by itself does not stop the next timed
// write.
bool PlayerProfile::Save() {
    if (IsSaveHeldBack()) return false;
    // A save asked for during the set-up pass (the bucket draw of a load) must
    // write the whole profile: the pass's skip state would empty every field.
    const bool visiting = get_Skip();
    set_Skip(false);
    std::string text;
    try {
        text = WriteText(false);
    } catch (const std::exception& error) {
        // The skip state goes back to what it was on this path as well as after a success. A
        // set-up pass that called Save continues afterwards and relies on it.
        set_Skip(visiting);
        engine::Debug::LogError(std::string("PlayerProfile: the profile could not be written: ") + error.what());
        return false;
    }
    set_Skip(visiting);
    return EncryptedSaveStore::Save(savePath, text);
}

// Without an application root the mode counts as the menu, in which saving is allowed.
void PlayerProfile::Update() {
    const int mode = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_Mode() : AppRoot::kModeMenu;
    Update(engine::Time::get_deltaTime(), mode);
}

// Meter, clock and milestones move on in every mode, the writing does not. A dirty mark set during
// a mission stays and is handled by the first Update after the mode changes, so no file is written
// in the middle of play.
void PlayerProfile::Update(float deltaSeconds, int applicationMode) {
    if (!isCreated) return;
    refillMeter.Refill();
    playTimeSeconds += deltaSeconds;
    // Play time grows each frame without marking the profile, which would otherwise cause a write
    // per frame. Once more than kResaveSeconds have gathered since the last save, the mark is set
    // for the time alone.
    if (playTimeSeconds - playTimeAtLastSave > kResaveSeconds) dirty = true;
    (void)CheckPlayTimeMilestones();
    if (!dirty || applicationMode == AppRoot::kModeMission) return;
    // Saving switched off never writes: the mark is cleared. After a failed
    // write or a save held back by the hold the mark stays and the next try
    // waits a little, so the change is written once the hold has passed (or on
    // pause and quit) instead of being lost if the game ends before another.
    if (playTimeSeconds < nextSaveAttempt) return;
    // With saving switched off the left side is true and Save is not called, so the mark is
    // cleared without a write. Otherwise the result of Save decides.
    if (!saveEnabled || Save()) {
        playTimeAtLastSave = playTimeSeconds;
        dirty = false;
        nextSaveAttempt = 0.0f;
    } else {
        // The wait is measured on the play clock: a write that fails at 100 seconds is tried again
        // from 105 on. The dirty mark stays set meanwhile.
        nextSaveAttempt = playTimeSeconds + kSaveRetrySeconds;
    }
}

// Each mark is set once and stays. The tests do not depend on each other, so a jump from 0 to 4000
// seconds, as the debug option can cause, sets all three in one call. The limits themselves do not
// count: exactly 900 seconds is not yet a quarter hour.
float PlayerProfile::CheckPlayTimeMilestones() {
    if (!playedOneHour && playTimeSeconds > 3600.0f) {
        playedOneHour = true;
        dirty = true;
    }
    if (!playedHalfHour && playTimeSeconds > 1800.0f) {
        playedHalfHour = true;
        dirty = true;
    }
    if (!playedQuarterHour && playTimeSeconds > 900.0f) {
        playedQuarterHour = true;
        dirty = true;
    }
    return playTimeSeconds;
}

// Starts the hold that IsSaveHeldBack checks, or starts it afresh when one is running. Without
// trusted time nothing changes, because the hold could not be measured.
void PlayerProfile::MarkSaveHold() {
    if (DeviceInfo::get_HasTrustedTime()) saveHoldTime = DeviceInfo::get_TrustedNow();
}

// The bucket is drawn once per profile, so the same threshold gives the same answer for that
// player. With a bucket of 40, thresholds up to 40 pass and 41 fails; a higher threshold therefore
// lets fewer players through. The debug options are asked first.
bool PlayerProfile::PassesBucketTest(std::int32_t threshold) const {
    DebugOptions& options = Options();
    if (options.bucketFail.get_BoolValue()) return false;
    if (options.bucketPass.get_BoolValue()) return true;
    return threshold <= randomBucket;
}

// ---------------------------------------------------------------------------
// saved form

namespace {

// The saved key of an item timer's item (the countdown's other fields keep their keys).
constexpr const char* kTimerItemKey = "item";

// The countdown of an earlier version's gun delivery, as saved, now delivering `record`.
std::unique_ptr<ItemTimer<WeaponDataRecord>> MovedCountdown(WeaponDeliveryTimer& old,
                                                            std::unique_ptr<WeaponDataRecord> record) {
    // Works on the saved text instead of on the fields, so that start, duration and whatever else
    // the countdown stores carry over unchanged. Just the item's value is replaced, by the new
    // record's text in parentheses, the form of a nested object: "item=(old),x=1" becomes
    // "item=(new),x=1".
    std::string text;
    for (const auto& entry : Ser::SerializableObject::ParseEntries(old.WriteText(false))) {
        const std::string value = entry.key == kTimerItemKey ? "(" + record->WriteText(false) + ")" : entry.value;
        text += (text.empty() ? "" : ",") + entry.key + "=" + value;
    }
    auto timer = std::make_unique<ItemTimer<WeaponDataRecord>>();
    timer->ReadText(text);
    return timer;
}

// Moves the gun deliveries saved under the retired key into the weapon
// countdowns, running on where they were: running ones to the running list,
// finished unclaimed ones to the finished list; claimed ones and one the
// weapon's own countdown already delivers are dropped. Empties the old list;
// true when it held anything.
bool MoveLegacyDeliveries(Ser::SerializableList<WeaponDeliveryTimer>& deliveries,
                          ItemTimerData<WeaponDataRecord>& timers) {
    // Works on the list in place. Clearing it at the end keeps a second pass from finding the same
    // deliveries again, and as the old key is no longer written, the next save has them under the
    // new one alone.
    auto& legacy = deliveries.get_Items();
    if (legacy.empty()) return false;
    const GameDatabase* database = GameDatabase::FindInstance();
    for (const auto& old : legacy) {
        // A delivery that was not started has no time to carry over, a claimed one has already
        // been paid out, and one without an item has nothing to deliver.
        if (old == nullptr || !old->get_IsStarted() || old->get_IsClaimed() || old->get_Item() == nullptr) continue;
        const std::string weaponId = old->get_Item()->get_WeaponId();
        if (weaponId.empty()) {
            engine::Debug::LogError("PlayerProfile: a saved gun delivery names no weapon; it is dropped");
            continue;
        }
        // Asked for each entry against the lists as they are now, including those moved earlier in
        // this loop. Of two old deliveries for the same weapon the first found is kept.
        if (WeaponData::FindTimerIn(timers, weaponId, weaponId) != nullptr) continue;
        // Unresolved now (no game data), the record keeps the id and resolves on the next read.
        const WeaponDefinition* definition = database != nullptr ? database->GetWeaponDefinition(weaponId) : nullptr;
        auto timer = MovedCountdown(*old, std::make_unique<WeaponDataRecord>(weaponId, definition));
        // The moved countdown says itself whether it has run out, as it was read from the old
        // one's times. Whoever waited long enough before the update finds it in the finished list.
        auto& list = timer->get_IsFinished() ? timers.get_Finished() : timers.get_Running();
        list.get_Items().push_back(std::move(timer));
    }
    legacy.clear();
    return true;
}

}  // namespace

// One list of fields serves reading, writing and validating; the base class state decides what
// each call does. A new field needs a key of its own and a default that fits saves which do not
// have it. Work that depends on several fields waits until all calls are done, since the version
// that steers the conversion is itself read late.
void PlayerProfile::Serialize() {
    // True for a real read alone. A validating pass goes over the same fields but must not replace
    // the purchase counts of the store or run conversions that add to the wallet.
    const bool storing = get_IsReading() && !get_IsValidating();
    // These two hold the equipment of the older format and live just for this call. On writing
    // they keep -1, the default, because the equipment is now in the slot list; on reading they
    // are passed on to ConvertAfterRead.
    std::int32_t legacyFirst = -1;
    std::int32_t legacySecond = -1;
    // Set before the fields are written, so that the save carries the current version and the next
    // read skips the conversions already done.
    if (get_IsWriting()) formatVersion = kFormatVersion;

    SerializeBool(key::kCreated, isCreated, false);                       // 1
    SerializeObject(key::kOwnedWeapons, &ownedWeapons);                   // 2
    SerializeObject(key::kSeenWeapons, &seenWeaponIds);                   // 3
    SerializeObject(key::kWallet, &wallet);                               // 4
    SerializeObject(key::kLegacyConsumables, &legacyConsumableCounts);    // 5
    SerializeObject(key::kLegacyCurrencyA, &legacyCurrencyA);             // 6
    SerializeObject(key::kLegacyCurrencyB, &legacyCurrencyB);             // 7
    SerializeObject(key::kLegacyCurrencyC, &legacyCurrencyC);             // 8
    SerializeObject(key::kLegacyCurrencyD, &legacyCurrencyD);             // 9
    SerializeInt(key::kLegacyEquipFirst, legacyFirst, -1);                // 10
    SerializeInt(key::kLegacyEquipSecond, legacySecond, -1);              // 11
    SerializeObject(key::kEquipped, &equippedSlots);                      // 12
    SerializeObject(key::kCompletedMissions, &completedMissionIds);       // 13
    SerializeObject(key::kMarkedIds, &markedIds);                         // 14
    SerializeObject(key::kRecordedNames, &recordedNames);                 // 15
    SerializeObject(key::kRefillMeter, &refillMeter);                     // 16
    SerializeObject(key::kLevelProgress, &levelProgress);                 // 17
    SerializeBool(key::kUiStateFlag, uiStateFlag, false);                 // 18
    SerializeInt(key::kMissionTotalA, missionTotalA, 0);                  // 19
    SerializeInt(key::kMissionsEnded, missionsEnded, 0);                  // 20
    SerializeInt(key::kMissionTotalB, missionTotalB, 0);                  // 21
    SerializeInt(key::kMissionTotalC, missionTotalC, 0);                  // 22
    SerializeFloat(key::kPlayTime, playTimeSeconds, 0.0f);                // 23
    SerializeBool(key::kPlayedOneHour, playedOneHour, false);             // 24
    SerializeBool(key::kPlayedHalfHour, playedHalfHour, false);           // 25
    SerializeBool(key::kPlayedQuarterHour, playedQuarterHour, false);     // 26
    SerializeObject(key::kStatCounter, &statCounter);                     // 27
    SerializeObject(key::kPairRecord, &pairRecord);                       // 28
    SerializeObject(key::kListRecord, &listRecord);                       // 29
    SerializeBool(key::kScreenFlagA, screenFlagA, false);                 // 30
    SerializeBool(key::kStartupFlag, startupFlag, false);                 // 31
    // The list belongs to StoreController and is saved with the profile, so reading a save
    // replaces the controller's record of granted transactions.
    SerializeObject(key::kStoreCollection, &StoreController::get_GrantedTransactions());  // 32
    SerializeObject(key::kServiceRecords, &serviceRecordMap);             // 33
    SerializeBool(key::kNotificationsEnabled, notificationsEnabled, false);  // 34
    SerializeString(key::kHighestMissionId, highestMissionId, "");        // 35
    SerializeInt(key::kHighestMissionNumber, highestMissionNumber, 0);    // 36
    SerializeInt(key::kLastMissionNumber, lastMissionNumber, 0);          // 37
    SerializeInt(key::kMissionSetupValue, missionSetupValue, 0);          // 38
    SerializeBool(key::kReportFlagA, reportFlagA, false);                 // 39
    SerializeBool(key::kFiredDuringFocus, firedDuringFocus, false);       // 40
    SerializeBool(key::kReportFlagB, reportFlagB, false);                 // 41
    SerializeInt(key::kMissionSetupValue2, missionSetupValue2, 0);        // 42
    SerializeInt(key::kIsPayer, isPayer, 0);                              // 43
    SerializeInt(key::kLegacySpentB, legacySpentB, 0);                    // 44
    SerializeInt(key::kRealMoneySpent, realMoneySpentCents, 0);           // 45
    SerializeInt(key::kLargestSpend, largestSpendCents, 0);               // 46
    SerializeDateTime(key::kLastSpendTime, lastSpendTime, DateTime::MinValue(), false);  // 47
    SerializeObject(key::kActivatedSaleOffers, &activatedSaleOfferIds);   // 48
    SerializeObject(key::kTriggeredDefinitions, &triggeredDefinitionIds); // 49
    SerializeObject(key::kSelectedLayouts, &selectedLayoutIds);           // 50
    SerializeFloat(key::kMissionTime, missionTimeSeconds, 0.0f);          // 51
    SerializeInt(key::kShotsFirstSlot, shotsFirstSlot, 0);                // 52
    SerializeInt(key::kShotsOtherSlots, shotsOtherSlots, 0);              // 53
    SerializeInt(key::kHitsFirstSlot, hitsFirstSlot, 0);                  // 54
    SerializeInt(key::kHitsOtherSlots, hitsOtherSlots, 0);                // 55
    SerializeObject(key::kLegacyConsumableSpent, &legacyConsumableSpent); // 56
    SerializeInt(key::kMissionSetupValue3, missionSetupValue3, -1);       // 57
    SerializeBool(key::kLocationKind1Seen, locationKind1Seen, false);     // 58
    SerializeBool(key::kHintsEnabled, hintsEnabled, false);               // 59
    SerializeBool(key::kScreenFlagB, screenFlagB, false);                 // 60
    SerializeBool(key::kHintOverride, hintOverride, false);               // 61
    SerializeString(key::kReportTag, reportTag, "");                      // 62
    // Has to come after the hints field, whose value it takes over. From here on flag reads follow
    // the hints just read, including those made by the conversion below. A validating pass leaves
    // the option as it is.
    if (!get_IsValidating()) Options().allFlagsSet.SetValue(!hintsEnabled, false);
    SerializeBool(key::kScreenFlagC, screenFlagC, false);                 // 63
    SerializeInt(key::kResultCounterA, resultCounterA, -1);               // 64
    SerializeInt(key::kResultCounterB, resultCounterB, 0);                // 65
    SerializeObject(key::kTrackedCounters, &trackedCounters);             // 66
    SerializeObject(key::kTrackedCounterSeen, &trackedCounterSeen);       // 67
    SerializeObject(key::kTrackedValues, &trackedValues);                 // 68
    SerializeObject(key::kTrackedValueSeen, &trackedValueSeen);           // 69
    SerializeObject(key::kGoalProgress, &goalProgress);                   // 70
    SerializeObject(key::kGoalTierClaims, &goalTierClaims);               // 71
    SerializeInt(key::kGoalBadgeCount, goalBadgeCount, 0);                // 72
    SerializeObject(key::kFlags, &flags);                                 // 73
    SerializeObject(key::kBoolFlags, &boolFlags);                         // 74
    SerializeObject(key::kCompletedGoals, &completedGoalIds);             // 75
    SerializeString(key::kLastMissionId, lastMissionId, "");              // 76
    SerializeInt(key::kSetupCount, setupCount, 3);                        // 77
    SerializeObject(key::kIdListCache, &idListCache);                     // 78
    SerializeObject(key::kValueCache, &valueCache);                       // 79
    SerializeInt(key::kValueCacheStamp, valueCacheStamp, 0);              // 80
    // The counts live in a static map of StoreItemDefinition. For writing they are copied into the
    // saved list and sorted by id, so that equal counts give the same text whatever order the map
    // yields.
    if (get_IsWriting()) {
        std::vector<std::pair<std::string, std::int32_t>> counts(StoreItemDefinition::get_PurchaseCounts().begin(),
                                                                 StoreItemDefinition::get_PurchaseCounts().end());
        std::sort(counts.begin(), counts.end());
        storeItemPurchaseCounts.get_Items() = std::move(counts);
    }
    SerializeObject(key::kStoreItemCounts, &storeItemPurchaseCounts);     // 81
    // The way back: the static map is emptied first, so counts of a profile loaded earlier in the
    // same run do not remain next to those of this one.
    if (storing) {
        auto& counts = StoreItemDefinition::get_PurchaseCounts();
        counts.clear();
        for (const auto& [id, count] : storeItemPurchaseCounts.get_Items()) counts[id] = count;
    }
    SerializeObject(key::kOfferCounter, &PurchaseManager::get_OfferCounter());  // 82
    SerializeObject(key::kGoalsScreenIds, &SeenGoalRegistry::get_List());  // 83
    // The sale offers used up: read back (empty for a new profile) so that none shows again.
    SerializeObject(key::kFinishedOffers, &SaleOfferDefinition::get_FinishedOffers());  // 84
    SerializeObject(key::kUiHelperRecord, &uiHelperRecord);               // 85
    SerializeBool(key::kPromptFlagA, promptFlagA, true);                  // 86
    SerializeBool(key::kPromptFlagB, promptFlagB, true);                  // 87
    SerializeDateTime(key::kLegacyDate, legacyDate, DateTime::MinValue(), false);  // 88
    // The game state can attach its own record; until then the profile's spare one takes its
    // place, so the field is read and written in both cases and the values are not dropped. The
    // next line does the same for the second record.
    SerializeObject(key::kGameStateRecordA, gameStateRecordA != nullptr ? gameStateRecordA : &unboundRecordA);  // 89
    SerializeObject(key::kGameStateRecordB, gameStateRecordB != nullptr ? gameStateRecordB : &unboundRecordB);  // 90
    SerializeObject(key::kActorValues, &actorValues);                     // 91
    SerializeObject(key::kDatedEntries, &datedEntries);                   // 92
    SerializeBool(key::kLocationKind6Seen, locationKind6Seen, false);     // 93
    SerializeBool(key::kConditionFlagB, conditionFlagB, false);           // 94
    SerializeBool(key::kConditionFlagC, conditionFlagC, false);           // 95
    SerializeObject(key::kPlayTimeStampsA, &playTimeStampsA);             // 96
    SerializeObject(key::kPlayTimeStampsB, &playTimeStampsB);             // 97
    SerializeObject(key::kPendingPlacements, &pendingPlacements);         // 98
    SerializeBool(key::kResaveNotice, resaveNotice, false);               // 99
    SerializeBool(key::kPromptFlagD, promptFlagD, false);                 // 100
    SerializeObject(key::kFeatureCounts, &featureCounts);                 // 101
    SerializeDateTime(key::kStoredTime, storedTime, DateTime::MinValue(), false);  // 102
    SerializeInt(key::kRandomBucket, randomBucket, 0);                    // 103
    SerializeObject(key::kCountsById2, &countsById2);                     // 104
    SerializeObject(key::kPendingGrants, &pendingGrants);                 // 105
    // The default is -1, which ConvertAfterRead takes as older than every numbered version, so a
    // save without this field goes through all conversion steps.
    SerializeInt(CurrencyWallet::kVersionKey, formatVersion, -1);         // 106
    SerializeObject(key::kScheduledEvents, &scheduledEvents);             // 107
    SerializeObject(key::kKeyedRecords, &keyedRecords);                   // 108
    SerializeInt(key::kScheduledValue, scheduledValue, 0);                // 109
    SerializeInt(key::kScheduledValueAck, scheduledValueAck, 0);          // 110
    SerializeString(key::kScheduledId, scheduledId, "");                  // 111
    SerializeInt(key::kScreenValue, screenValue, -1);                     // 112
    SerializeInt(key::kAdOpportunities, adOpportunities, 0);              // 113
    SerializeDateTime(key::kLastInterstitialTime, lastInterstitialTime, DateTime::MinValue(), false);  // 114
    SerializeFloat(key::kBestResult, bestResult, 0.0f);                   // 115
    SerializeString(key::kScreenText, screenText, "");                    // 116
    SerializeObject(key::kLocationProgress, &locationProgress);           // 117
    SerializeObject(key::kUnlockedOptions, &unlockedOptions);             // 118
    SerializeObject(key::kBestPerId, &bestPerId);                         // 119
    SerializeObject(key::kSeenSaleLocations, &LocationSaleOfferCondition::SeenLocations());
    SerializeInt(key::kAdviceCounter, adviceCounter, 0);
    SerializeObject(key::kGrantClaims, &grantClaims);
    SerializeObject(key::kSubmittedScores, &submittedScores);
    SerializeObject(key::kConfirmedScores, &confirmedScores);
    SerializeBool(key::kTutorialReported, tutorialReported, false);
    SerializeBool(key::kTutorialSwitch, tutorialSwitch, true);
    // Retired key: read so that earlier saves keep their deliveries, never written.
    if (get_IsReading()) SerializeObject(key::kWeaponDeliveries, &weaponDeliveries);
    SerializeObject(key::kWeaponTimers, &weaponTimers);
    SerializeInt(key::kCountedCompletions, countedCompletions, 0);

    // Runs once all fields are in. The padding with empty slots comes after the conversion on
    // purpose: the conversion recognizes an older save by an empty slot list, and padding first
    // would hide that and lose the old equipment. The weapon timers must have been read too, as
    // the old deliveries are compared with them.
    if (storing) {
        if (isCreated) ConvertAfterRead(formatVersion, legacyFirst, legacySecond);
        std::vector<std::int32_t>& slots = equippedSlots.get_Items();
        while (slots.size() < static_cast<std::size_t>(kWeaponSlots)) slots.push_back(-1);
        RebuildEntries();
        ConvertLegacyTierClaims();
        ConvertLegacyEventCounts();
        if (MoveLegacyDeliveries(weaponDeliveries, weaponTimers)) dirty = true;
    }
    // A profile that is not yet created has no earlier missions to check, so the check flag is set
    // at once, and the weapons it owns at this point count as seen.
    if (!get_IsValidating() && !isCreated) {
        SetFlag(kMissionCheckFlag, -1);
        for (const std::string& id : ownedWeapons.GetEnumerable()) seenWeaponIds.get_Items().push_back(id);
    }
    SerializableObject::Serialize();
    WeaponSlotHelper::OnProfileSerialized();
}

// Turns the fixed positions of the older currency fields into the ids now configured: 0 the
// default, 1 the second, 2 the third. An empty result means that no such currency is known, also
// when the game data is not there; callers then leave the amount where it is.
std::string PlayerProfile::CurrencyIdAt(int position) const {
    if (!GameDatabase::get_Exists()) return {};
    const GlobalSettings* settings = GameDatabase::get_Instance().get_GlobalSettings();
    if (settings == nullptr) return {};
    switch (position) {
        case 0: return settings->get_DefaultCurrencyId();
        case 1: return settings->get_SecondCurrencyId();
        case 2: return settings->get_ThirdCurrencyId();
        default: return {};
    }
}

// Steps build on one another: each runs when the save is at or below its version, so a save of
// version 3 goes through the steps for 3, 4 and 5 and skips those for 1 and 2. A negative version
// runs all. Conversions outside the version checks look at the data itself and do nothing once it
// has been moved.
void PlayerProfile::ConvertAfterRead(std::int32_t readVersion, std::int32_t legacyFirst, std::int32_t legacySecond) {
    const bool all = readVersion < 0;
    const GameDatabase* database = GameDatabase::FindInstance();
    // Saves up to version 1 get the third currency's starting amount, the same value that Setup
    // gives a new profile.
    if (all || readVersion <= 1) {
        const std::string third = CurrencyIdAt(2);
        if (database != nullptr && !third.empty())
            if (const ItemDefinition* item = database->GetItem(third))
                wallet.Add(item->GetId(), item->get_ProfileValue(), kEarnReasonLegacy, kEarnReasonLegacy, nullptr);
    }
    if (all || readVersion <= 2) {
        // Flags hold -1 when set and 0 when not, so a value below 0 means set. The follow-up hint
        // is marked as shown for players who did not have the old one.
        if (GetFlagValue(kOldHintFlag) < 0) SetFlag(kFollowUpHintFlag, -1);
        const GlobalSettings* settings = database == nullptr ? nullptr : database->get_GlobalSettings();
        const std::string checkMission = settings == nullptr ? std::string() : settings->get_SpecialMissionId();
        // Exactly one of the two flags is set: done when the special mission is among the
        // completed ids, check in every other case, also when the settings name no such mission.
        if (!checkMission.empty() && ContainsId(checkMission)) {
            SetFlag(kMissionDoneFlag, -1);
        } else {
            SetFlag(kMissionCheckFlag, -1);
        }
        locationKind6Seen = false;
        conditionFlagB = false;
    }
    if (all || readVersion <= 3) {
        for (const std::string& id : ownedWeapons.GetEnumerable()) seenWeaponIds.get_Items().push_back(id);
    }
    if (all || readVersion <= 4) {
        // The offers are opened again when the old date lies less than 24 hours back: 23 hours
        // refresh them, 25 do not. Without a date or without trusted time the step is passed over.
        if (legacyDate != DateTime::MinValue() && DeviceInfo::get_HasTrustedTime() &&
            (DeviceInfo::get_TrustedNow() - legacyDate).get_TotalMinutes() / 60.0 < 24.0)
            RefreshSaleOffers();
    }
    if ((all || readVersion <= 5) && database != nullptr) {
        for (int index = 0; index < ownedWeapons.get_Count(); ++index) {
            const WeaponRecord* record = database->GetWeapon(ownedWeapons.GetIdAt(index));
            if (record == nullptr) continue;
            const std::vector<WeaponModuleSlot*> slots = record->GetEnumerable();
            for (std::size_t i = 0; i < slots.size() && i < static_cast<std::size_t>(OwnedWeapon::kSlotCount); ++i) {
                if (slots[i] == nullptr) continue;
                // The highest option of the module slot, counted from 0: four options give 3, none
                // gives -1. Both unlocked and installed are set to it, so weapons owned in these
                // saves come out fully fitted. Module slots count from 1 in the owned list, hence
                // the i + 1.
                const int last = static_cast<int>(slots[i]->EnumerateOptions().size()) - 1;
                ownedWeapons.SetUnlocked(index, static_cast<int>(i) + 1, last);
                ownedWeapons.SetInstalled(index, static_cast<int>(i) + 1, last);
            }
        }
    }
    // Asked for even without game data, which is why it stands outside the block above. The
    // request is only noted here.
    if (all || readVersion <= 5) locationProgress.set_ResyncRequested(true);
    ConvertLegacyCurrencies();
    // An empty list marks a save from before the slot list. The owned weapons must be read by now,
    // as SetEquipped checks the index against their count. An old value of -1 changes nothing,
    // because the slot already holds it, and if both old values name the same weapon it ends up in
    // the second slot.
    if (equippedSlots.get_Items().empty()) {
        equippedSlots.get_Items().assign(kWeaponSlots, -1);
        (void)SetEquipped(legacyFirst, 0);
        (void)SetEquipped(legacySecond, 1);
    }
    ownedWeapons.Validate();
}

// Moves what older saves kept in fields of their own into the wallet. Each source is set to zero
// or emptied after the move, so the method can run at every load without paying out twice, and the
// dirty mark gets the moved state written.
void PlayerProfile::ConvertLegacyCurrencies() {
    // A legacy amount moves only to a configured currency; otherwise it stays saved.
    const auto move = [this](Ser::MaskedInt& legacy, int position) {
        const std::string id = CurrencyIdAt(position);
        if (legacy.get_Value() < 1 || id.empty()) return;
        wallet.Add(id, legacy.get_Value(), kEarnReasonLegacy, kEarnReasonLegacy, nullptr);
        legacy.set_Value(0);
        dirty = true;
    };
    move(legacyCurrencyA, 0);
    move(legacyCurrencyB, 1);
    move(legacyCurrencyD, 2);
    if (legacySpentB >= 1 && !CurrencyIdAt(1).empty()) {
        // Past spending goes to the wallet's spent total and not to the balance, so the player's
        // money does not change.
        wallet.RecordSpent(CurrencyIdAt(1), legacySpentB);
        legacySpentB = 0;
        dirty = true;
    }
    // Counts keyed by a consumable kind number.
    const auto consumableWallet = [](const std::string& text) -> std::string {
        if (!GameDatabase::get_Exists()) return {};
        std::int32_t kind = 0;
        try {
            // stoi throws for text without a number and for one beyond the int range. Both give an
            // empty id, so one bad key costs its own entry and does not end the whole load.
            kind = std::stoi(text);
        } catch (const std::exception&) {
            return {};
        }
        const ConsumableData* data = GameDatabase::get_Instance().GetConsumable(kind);
        return data == nullptr ? std::string() : data->get_WalletItemId();
    };
    if (!legacyConsumableCounts.get_Items().empty()) {
        for (const auto& [kind, count] : legacyConsumableCounts.get_Items()) {
            const std::string id = consumableWallet(kind);
            // Counts below 1 are passed over, as are kinds without a wallet item.
            if (!id.empty() && count >= 1) wallet.Add(id, count, kEarnReasonLegacy, kEarnReasonLegacy, nullptr);
        }
        legacyConsumableCounts.get_Items().clear();
        dirty = true;
    }
    if (!legacyConsumableSpent.get_Items().empty()) {
        for (const auto& [kind, count] : legacyConsumableSpent.get_Items()) {
            const std::string id = consumableWallet(kind);
            if (!id.empty() && count >= 1) wallet.RecordSpent(id, count);
        }
        legacyConsumableSpent.get_Items().clear();
        dirty = true;
    }
}

// ---------------------------------------------------------------------------
// equipped weapons

int PlayerProfile::SlotForWeaponClass(std::int32_t weaponClass) {
    switch (weaponClass) {
        case 1: return 0;
        case 3: return 1;
        default: return 2;
    }
}

int PlayerProfile::SlotForWeapon(std::string_view weaponId) {
    const WeaponDefinition* definition =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetWeaponDefinition(weaponId) : nullptr;
    // A weapon without a record or definition goes where class 1 goes.
    return SlotForWeaponClass(definition == nullptr ? 1 : definition->get_Class());
}

// Gives a position in the owned list, not an id, and -1 for an empty slot or one outside the list.
// Since slots store positions, a change to the order of the owned list would change what is
// equipped.
int PlayerProfile::GetEquippedIndex(int slot) const {
    const std::vector<std::int32_t>& slots = equippedSlots.get_Items();
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return -1;
    return slots[static_cast<std::size_t>(slot)];
}

std::string PlayerProfile::GetEquippedWeaponId(int slot) const { return ownedWeapons.GetIdAt(GetEquippedIndex(slot)); }

// Null stands for an empty slot, which keeps it apart from a weapon whose list of modules has no
// entries. The vector is a copy, so changing it does not change the weapon.
std::unique_ptr<std::vector<std::int32_t>> PlayerProfile::GetEquippedWeaponEntry(int slot) const {
    const int index = GetEquippedIndex(slot);
    return index == -1 ? nullptr : ownedWeapons.GetInstalledCopy(index);
}

std::vector<std::int32_t> PlayerProfile::GetWeaponEntry(std::string_view weaponId) const {
    return ownedWeapons.GetInstalledCopy(weaponId);
}

int PlayerProfile::GetSlotOfWeapon(std::string_view weaponId) const {
    for (int slot = 0; slot < static_cast<int>(equippedSlots.get_Items().size()); ++slot) {
        const int index = GetEquippedIndex(slot);
        // An empty slot's id is empty too; it does not hold a weapon of the empty id.
        if (index != -1 && ownedWeapons.GetIdAt(index) == weaponId) return slot;
    }
    return -1;
}

// Puts an owned weapon, by position, into a slot and keeps it in one slot at a time. Returns true
// for a real change alone; an index or slot out of range and a weapon already in place give false
// without a refresh or a dirty mark.
bool PlayerProfile::SetEquipped(int index, int slot) {
    if (slot < 0 || slot > 2) return false;
    if (index < -1 || index >= ownedWeapons.get_Count()) return false;
    std::vector<std::int32_t>& slots = equippedSlots.get_Items();
    while (slots.size() < static_cast<std::size_t>(kWeaponSlots)) slots.push_back(-1);
    const auto target = static_cast<std::size_t>(slot);
    if (slots[target] == index) return false;
    const auto other = std::find(slots.begin(), slots.end(), index);
    // If the weapon sits in another slot, the two slots trade contents. With slots 4, 7 and -1,
    // putting 7 into slot 0 gives 7, 4 and -1. Without the trade the same weapon would stand in
    // two slots.
    if (other != slots.end()) *other = slots[target];
    slots[target] = index;
    ListModel::get_Shared().Refresh();
    // The mission bubbles' looks depend on the equipped weapons.
    if (GameFlowScreen::get_Exists()) GameFlowScreen::get_Instance()->RefreshBubbles();
    dirty = true;
    return true;
}

// Returns true the first time a weapon is seen, so a caller can use the result to show something
// once. An empty id is refused.
bool PlayerProfile::MarkWeaponSeen(const std::string& weaponId) {
    std::vector<std::string>& seen = seenWeaponIds.get_Items();
    if (weaponId.empty() || std::find(seen.begin(), seen.end(), weaponId) != seen.end()) return false;
    seen.push_back(weaponId);
    dirty = true;
    return true;
}

// The slot follows from the weapon's class, so the caller cannot choose it. False means not owned
// or already in that slot; the two cannot be told apart here.
bool PlayerProfile::EquipWeapon(std::string_view weaponId) {
    const int index = ownedWeapons.IndexOf(weaponId);
    if (index < 0) return false;
    return SetEquipped(index, SlotForWeapon(weaponId));
}

// The comparison is strict: with n at 3, a minimum of 4 counts and one of 3 does not. Empty slots
// and weapons without a record or definition are passed over.
bool PlayerProfile::HasEquippedWeaponAbove(std::int32_t n) const {
    if (!GameDatabase::get_Exists()) return false;
    for (int slot = 0; slot < static_cast<int>(equippedSlots.get_Items().size()); ++slot) {
        if (GetEquippedIndex(slot) == -1) continue;
        const WeaponRecord* record = GameDatabase::get_Instance().GetWeapon(GetEquippedWeaponId(slot));
        if (record != nullptr && record->get_Definition() != nullptr && record->get_Definition()->get_RangeMin() >= n + 1)
            return true;
    }
    return false;
}

// The order of arguments differs from the setters: the module slot comes first here and the weapon
// first there. Both end in the owned list, where module slots count from 1.
int PlayerProfile::GetInstalledModule(int moduleSlot, std::string_view weaponId) const {
    return ownedWeapons.GetInstalled(weaponId, moduleSlot);
}

void PlayerProfile::SetInstalledModule(std::string_view weaponId, int moduleSlot, int option) {
    ownedWeapons.SetInstalled(weaponId, moduleSlot, option);
}

int PlayerProfile::GetModuleLevel(int moduleSlot, std::string_view weaponId) const {
    return ownedWeapons.GetUnlocked(weaponId, moduleSlot);
}

void PlayerProfile::SetModuleLevel(std::string_view weaponId, int moduleSlot, int option) {
    ownedWeapons.SetUnlocked(weaponId, moduleSlot, option);
}

bool PlayerProfile::HasModuleLevel(std::string_view weaponId, int moduleSlot, int option) const {
    return ownedWeapons.HasUnlocked(ownedWeapons.IndexOf(weaponId), moduleSlot, option);
}

// Keeps the list free of duplicates and within 0 to kMaxUnlockedOption; anything else is ignored
// without a message.
void PlayerProfile::AddUnlockedOption(std::int32_t option) {
    if (option < 0 || option > kMaxUnlockedOption || HasUnlockedOption(option)) return;
    unlockedOptions.get_Items().push_back(option);
    dirty = true;
}

bool PlayerProfile::HasUnlockedOption(std::int32_t option) const { return ListContains(unlockedOptions.get_Items(), option); }

// Reads by position in the order of unlocking, with -1 past either end. As options start at 0, -1
// cannot be a real one.
int PlayerProfile::GetUnlockedOptionAt(int position) const {
    const auto& items = unlockedOptions.get_Items();
    return position < 0 || position >= static_cast<int>(items.size()) ? -1 : items[static_cast<std::size_t>(position)];
}

bool PlayerProfile::RemoveUnlockedOption(std::int32_t option) {
    auto& items = unlockedOptions.get_Items();
    const auto found = std::find(items.begin(), items.end(), option);
    if (found == items.end()) return false;
    items.erase(found);
    return true;
}

// ---------------------------------------------------------------------------
// flags

bool PlayerProfile::RaiseBestResult(float distance) {
    // Written as a negated less-than so that NaN is refused too, since any comparison with it is
    // false. The limit is the largest float below 2 to the power of 31, which keeps the cast
    // within the int range. Whole numbers are compared: 12.9 does not beat a whole best of 12,
    // while 13.0 does.
    if (!(distance < 2147483520.0f) || static_cast<std::int32_t>(distance) <= get_BestResultWhole()) return false;
    bestResult = distance;
    return true;
}

void PlayerProfile::SetFlag(const std::string& flagKey, std::int32_t value) {
    // An empty key is refused: the saved form cannot hold a field without a key.
    if (value != -1 || flagKey.empty()) return;
    flags.Set(flagKey, -1);
    dirty = true;
}

std::int32_t PlayerProfile::GetFlagValue(std::string_view flagKey) const {
    // While hints are off every flag reads as set and is stored as set, so a
    // hint passed over then stays passed once hints come back (the profile is
    // not marked for it).
    if (Options().allFlagsSet.get_BoolValue()) {
        // A read that writes: the flag is stored although the method is const.
        if (!flagKey.empty()) flags.Set(std::string(flagKey), -1);
        return -1;
    }
    for (const auto& [name, value] : flags.get_Items())
        if (name == flagKey) return value;
    // Zero means not set. Callers test for a value below 0 or compare with -1, the stored value of
    // a set flag.
    return 0;
}

void PlayerProfile::SetBoolFlag(const std::string& flagKey) {
    boolFlags.Set(flagKey, true);
    dirty = true;
}

bool PlayerProfile::GetBoolFlag(std::string_view flagKey) const {
    for (const auto& [name, value] : boolFlags.get_Items())
        if (name == flagKey) return value;
    return false;
}

// True also while hints are switched off, because the option follows the hints with the value
// inverted.
bool PlayerProfile::get_HintsForced() const { return hintOverride || Options().allFlagsSet.get_BoolValue(); }

// The option has to change along with the field. GetFlagValue looks at the option, so without this
// line flags would go on reading by the old setting until the next pass of Serialize.
void PlayerProfile::set_HintsEnabled(bool value) {
    hintsEnabled = value;
    Options().allFlagsSet.SetValue(!value, false);
    dirty = true;
}

// ---------------------------------------------------------------------------
// locations, goals, missions

bool PlayerProfile::GetIdFlag(std::string_view locationId) const {
    if (locationId.empty()) return false;
    if (Options().lockLocations.get_BoolValue() && GameDatabase::get_Exists()) {
        // Every known location but the first of group 0 reads as closed.
        const GameDatabase& database = GameDatabase::get_Instance();
        if (const LocationDefinition* location = database.FindLocation(locationId);
            location != nullptr && (location->get_Group() != 0 || location->GetIndexInGroup(database) > 0))
            return false;
    }
    const bool* flag = idFlags.Find(locationId);
    return flag != nullptr && *flag;
}

// Finds the id by group and position and then asks GetIdFlag, so the debug lock applies here as
// well. A position without a location gives false. The next method differs only in using the
// default group lookup.
bool PlayerProfile::GetIdFlagFor(std::int32_t group, std::int32_t index) const {
    if (!GameDatabase::get_Exists()) return false;
    const std::string* locationId = GameDatabase::get_Instance().GetLocationIdInGroup(group, index);
    return locationId != nullptr && GetIdFlag(*locationId);
}

bool PlayerProfile::GetIdFlagForAlt(std::int32_t group, std::int32_t index) const {
    if (!GameDatabase::get_Exists()) return false;
    const std::string* locationId = GameDatabase::get_Instance().GetLocationIdInDefaultGroup(group, index);
    return locationId != nullptr && GetIdFlag(*locationId);
}

// New progress takes the id out of the reported set, so GetUnreportedAchievements lists it again
// with its new total.
std::int32_t PlayerProfile::AddAchievementProgress(const std::string& goalId, std::int32_t amount) {
    const std::int32_t value = AddGoalProgress(goalId, amount);
    reportedAchievements.erase(goalId);
    return value;
}

void PlayerProfile::MarkAchievementReported(const std::string& goalId, std::int32_t value) {
    // The value is the progress that was reported. If the player got further meanwhile, say 5 was
    // sent and the progress is now 7, the goal stays unreported and the 7 goes out with the next
    // report.
    if (goalId.empty() || goalProgress.GetGoalProgress(goalId) > value) return;
    if (reportedAchievements.insert(goalId).second) dirty = true;
}

// A copy of the ids and totals not yet confirmed, so the caller can send them while progress goes
// on. Ids come out in sorted order because of the map.
std::map<std::string, std::int32_t> PlayerProfile::GetUnreportedAchievements() const {
    std::map<std::string, std::int32_t> unreported;
    for (const auto& [id, progress] : goalProgress.get_Items())
        if (!reportedAchievements.contains(id)) unreported.emplace(id, progress);
    return unreported;
}

// Returns the new total, or 0 for an empty id. A goal without progress starts from what
// GetGoalProgress gives for an unknown id. Achievements should come through
// AddAchievementProgress, since this method does not touch the reported set.
std::int32_t PlayerProfile::AddGoalProgress(const std::string& goalId, std::int32_t amount) {
    // The saved map cannot hold the empty key (its reader skips it with an error).
    if (goalId.empty()) return 0;
    const std::int32_t value = goalProgress.GetGoalProgress(goalId) + amount;
    goalProgress.SetGoalProgress(goalId, value);
    dirty = true;
    return value;
}

bool PlayerProfile::HasClaimed(std::string_view grantKey) const {
    for (const auto& [name, claimed] : grantClaims.get_Items())
        if (name == grantKey) return claimed;
    return false;
}

void PlayerProfile::MarkClaimed(const std::string& grantKey) {
    grantClaims.Set(grantKey, true);
    dirty = true;
}

// Null means that there is no entry for the event, which differs from an entry without claims. The
// pointer leads to the entry's own list and not to a copy, so it should not be kept across changes
// to the events.
const std::vector<std::string>* PlayerProfile::GetScheduledEventProgress(std::string_view eventId) const {
    const ScheduledEventEntry* entry = scheduledEvents.GetEntry(std::string(eventId));
    return entry != nullptr ? &entry->get_ClaimedIds() : nullptr;
}

namespace {

// Adds the id to the list under the key (made when missing) unless it is there; whether it was added.
bool AddOnce(Ser::SerializableMap<Ser::SerializableList<std::string>>& lists, const std::string& key,
             const std::string& id) {
    // Find returns a pointer to the stored smart pointer, hence the double access below. After Set
    // the key has to be looked up again, as the first search gave null.
    auto* list = lists.Find(key);
    if (list == nullptr) {
        lists.Set(key, std::make_unique<Ser::SerializableList<std::string>>());
        list = lists.Find(key);
    }
    std::vector<std::string>& ids = (*list)->get_Items();
    if (ListContains(ids, id)) return false;
    ids.push_back(id);
    return true;
}

}  // namespace

void PlayerProfile::AddScheduledEventProgress(const std::string& eventId, const std::string& progressKey) {
    ScheduledEventEntry* entry = scheduledEvents.GetEntry(eventId);
    // Restoring 0 points is used to create the entry, because a claim can come before the player
    // has any points.
    if (entry == nullptr) entry = &scheduledEvents.RestorePoints(eventId, 0);
    if (entry->AddClaimedId(progressKey)) dirty = true;
}

// A mission counts as held by its own id or through its location: the completed list holds ids of
// both kinds, so a completed location covers the missions placed in it.
bool PlayerProfile::HasMissionOrLocation(std::string_view missionId) const {
    // Only a mission the game data knows counts, even when its id is held.
    if (!GameDatabase::get_Exists()) return false;
    const MissionDefinition* mission = GameDatabase::get_Instance().GetMission(missionId);
    if (mission == nullptr) return false;
    if (ContainsId(missionId)) return true;
    const MissionLocation* location = mission->get_Location();
    if (location == nullptr) return false;
    const std::string locationId = location->get_LocationId();
    return !locationId.empty() && ContainsId(locationId);
}

bool PlayerProfile::HasScheduledEventProgress(std::string_view eventId, std::string_view progressKey) const {
    const std::vector<std::string>* keys = GetScheduledEventProgress(eventId);
    return keys != nullptr && std::find(keys->begin(), keys->end(), progressKey) != keys->end();
}

namespace {
// Older saves counted an event's points as a tracked counter of this prefix.
constexpr const char* kEventCountPrefix = "event.";
}

std::int32_t PlayerProfile::GetScheduledEventCount(std::string_view eventId) const {
    const ScheduledEventEntry* entry = scheduledEvents.GetEntry(std::string(eventId));
    return entry != nullptr ? entry->get_Points() : 0;
}

void PlayerProfile::AddScheduledEventCount(const std::string& eventId, std::int32_t amount) {
    if (amount <= 0) return;
    // The sum is made in 64 bits and capped, so points stop at the largest 32-bit value instead of
    // turning negative. RestorePoints sets the total, it does not add: 5 points and an amount of 3
    // lead to a call with 8.
    const std::int64_t total = static_cast<std::int64_t>(GetScheduledEventCount(eventId)) + amount;
    scheduledEvents.RestorePoints(eventId, static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX)));
    dirty = true;
}

// Moves the points of older saves into the event entries and removes the old counters, so that the
// next load finds nothing to move. Runs at every real read, whatever the version.
void PlayerProfile::ConvertLegacyEventCounts() {
    std::vector<std::pair<std::string, std::int32_t>>& counters = trackedCounters.get_Items();
    const std::string prefix = kEventCountPrefix;
    for (auto it = counters.begin(); it != counters.end();) {
        // Searching backwards from position 0 can match at the start alone, so this tests for the
        // prefix. Names with the prefix further inside are left as ordinary counters.
        if (it->first.rfind(prefix, 0) != 0) {
            ++it;
            continue;
        }
        const std::string eventId = it->first.substr(prefix.size());
        // The larger number wins and the two are not added, as both may count the same points: an
        // old counter of 40 and an entry of 25 give 40, not 65.
        scheduledEvents.RestorePoints(eventId, std::max(GetScheduledEventCount(eventId), it->second));
        it = counters.erase(it);
    }
}

std::int32_t PlayerProfile::GetTrackedCounter(std::string_view key) const {
    for (const auto& [name, count] : trackedCounters.get_Items())
        if (name == key) return count;
    return 0;
}

void PlayerProfile::SetTrackedCounter(const std::string& key, std::int32_t value) {
    trackedCounters.Set(key, value);
    dirty = true;
}

// The list is created at its first id. Adding an id twice changes nothing and leaves the profile
// unmarked.
void PlayerProfile::AddToIdList(const std::string& listKey, const std::string& id) {
    if (AddOnce(idListCache, listKey, id)) dirty = true;
}

bool PlayerProfile::IdListContains(std::string_view listKey, std::string_view id) const {
    for (const auto& [name, list] : idListCache.get_Items())
        if (name == listKey) return std::find(list->get_Items().begin(), list->get_Items().end(), id) != list->get_Items().end();
    return false;
}

// The offered item is kept as the first id of a reserved list in the id list store, so it needs no
// saved field of its own. A missing list and an empty one both give an empty id.
std::string PlayerProfile::get_OfferItemId() const {
    for (const auto& [name, list] : idListCache.get_Items())
        if (name == kOfferItemList) return list->get_Items().empty() ? std::string() : list->get_Items().front();
    return {};
}

void PlayerProfile::set_OfferItemId(const std::string& value) {
    // A new list replaces the old one as a whole. Adding through AddToIdList would leave the
    // earlier item in front, and the getter would go on returning it.
    auto list = std::make_unique<Ser::SerializableList<std::string>>();
    list->get_Items().push_back(value);
    idListCache.Set(kOfferItemList, std::move(list));
    dirty = true;
}

// Asks the list of completed ids, which holds missions as well as locations. AddId uses it to keep
// each id in the list once.
bool PlayerProfile::ContainsId(std::string_view id) const {
    return std::find(completedMissionIds.get_Items().begin(), completedMissionIds.get_Items().end(), id) !=
           completedMissionIds.get_Items().end();
}

bool PlayerProfile::ContainsDefinition(const ContentDefinition* definition) const {
    return definition != nullptr && ContainsId(definition->GetId());
}

void PlayerProfile::AddId(const std::string& id) {
    if (id.empty() || ContainsId(id)) return;
    completedMissionIds.get_Items().push_back(id);
    dirty = true;
}

// The pointer stays owned by the map, so the caller may change the entry but must not delete it.
// Null when the mission has none.
MissionProgress::ProfileDatedEntry* PlayerProfile::GetDatedEntry(std::string_view missionId) {
    for (auto& [name, record] : datedEntries.get_Items())
        if (name == missionId) return record.get();
    return nullptr;
}

MissionProgress::ProfileDatedEntry* PlayerProfile::GetOrAddDatedEntry(const std::string& missionId) {
    if (missionId.empty()) return nullptr;
    if (MissionProgress::ProfileDatedEntry* record = GetDatedEntry(missionId)) return record;
    // The map takes over the new entry, so it is looked up again for the return value. The profile
    // is marked just when an entry is made; changes made later through the pointer are not noticed
    // here.
    datedEntries.Set(missionId, std::make_unique<MissionProgress::ProfileDatedEntry>());
    dirty = true;
    return GetDatedEntry(missionId);
}

// Keeps two forms in step: the saved grants and the plain entries that GetEntries hands out. An
// empty key is refused before either changes.
void PlayerProfile::AddPendingGrant(const std::string& listKey, std::string detail) {
    if (listKey.empty()) return;
    auto* list = pendingGrants.Find(listKey);
    if (list == nullptr) {
        pendingGrants.Set(listKey, std::make_unique<Ser::SerializableList<PendingGrant>>());
        list = pendingGrants.Find(listKey);
    }
    auto& grants = (*list)->get_Items();
    // The number is the grant's position counted from 1, taken before the grant is added: with two
    // in the list the third gets 3. Below, the size after adding is the same 3. The detail is
    // copied here and moved only afterwards, since it is needed twice.
    grants.push_back(std::make_unique<PendingGrant>(detail, static_cast<std::int32_t>(grants.size()) + 1));
    std::vector<Entry>& entries = entryLists.GetOrAdd(listKey);
    entries.emplace_back(std::move(detail), static_cast<std::int32_t>(grants.size()));
    dirty = true;
}

const std::vector<PlayerProfile::Entry>* PlayerProfile::GetEntries(std::string_view listKey) const {
    return entryLists.Find(listKey);
}

// The entries are not saved themselves, so they are made again from the saved grants after each
// read. Starting from an empty map removes those of the profile read before.
void PlayerProfile::RebuildEntries() {
    entryLists = OrderedMap<std::string, std::vector<Entry>>();
    for (const auto& [name, list] : pendingGrants.get_Items()) {
        std::vector<Entry>& entries = entryLists.GetOrAdd(name);
        for (const auto& grant : list->get_Items()) entries.emplace_back(grant->get_GrantId(), grant->get_Amount());
    }
}

// ---------------------------------------------------------------------------
// play time

void PlayerProfile::set_PlayTimeSeconds(float value) {
    playTimeSeconds = std::max(0.0f, value);
    dirty = true;
}

// Does not mark the profile: the added time counts towards the interval in Update, which sets the
// mark once enough has gathered. Zero and negative amounts are ignored, so the clock cannot run
// backwards through here.
void PlayerProfile::AddPlayTime(float seconds) {
    if (seconds > 0.0f) playTimeSeconds += seconds;
}

bool PlayerProfile::HasPlayTimeStampA(std::string_view stampKey) const {
    if (stampKey.empty()) return false;
    for (const auto& entry : playTimeStampsA.get_Items())
        if (entry.first == stampKey) return true;
    return false;
}

// The first stamp counts; later calls with the same key leave it, so the time since then goes on
// growing. Remove the stamp to start again.
void PlayerProfile::StampPlayTimeA(const std::string& stampKey) {
    if (stampKey.empty() || HasPlayTimeStampA(stampKey)) return;
    playTimeStampsA.Set(stampKey, playTimeSeconds);
}

// A stamp made at 600 seconds reads 150 when the clock stands at 750. A clock set back before the
// stamp gives 0 rather than a negative time. A missing stamp gives 0 as well, so ask
// HasPlayTimeStampA to tell the two apart.
float PlayerProfile::GetPlayTimeSinceStampA(std::string_view stampKey) const {
    for (const auto& [name, started] : playTimeStampsA.get_Items())
        if (name == stampKey) return std::max(0.0f, playTimeSeconds - started);
    return 0.0f;
}

// Like the stamping, the removal waits for the next save.
bool PlayerProfile::RemovePlayTimeStampA(std::string_view stampKey) {
    return playTimeStampsA.Remove(std::string(stampKey));
}

// ---------------------------------------------------------------------------
// store switches

// The flag is the one the global settings name; an empty name names none.
bool PlayerProfile::get_SalesRestricted() const {
    const std::string& flag = GlobalSettings::GetCurrentOrDefaults().get_SaleSuppressFlagName();
    return !flag.empty() && GetBoolFlag(flag);
}

void PlayerProfile::set_SalesRestricted(bool value) {
    const std::string& flag = GlobalSettings::GetCurrentOrDefaults().get_SaleSuppressFlagName();
    // Set is used directly because SetBoolFlag can store true alone, and the restriction must also
    // be lifted.
    if (!flag.empty()) boolFlags.Set(flag, value);
}

bool PlayerProfile::get_ProgressFlag() const {
    // The debug option can switch this on but not off: with the saved flag set, the answer is true
    // either way.
    return GetBoolFlag(kProgressSwitchFlag) || Options().progressFlag.get_BoolValue();
}

void PlayerProfile::SetProgressFlag(bool value) {
    boolFlags.Set(kProgressSwitchFlag, value);
    dirty = true;
}

void PlayerProfile::set_ResaveNotice(bool value) {
    resaveNotice = value;
    dirty = true;
}

void PlayerProfile::set_SlotOfferShown(bool value) {
    // The value is stored in uiStateFlag, so in a save it is found under that key and not under
    // the name of this setter.
    uiStateFlag = value;
    dirty = true;
}

// ---------------------------------------------------------------------------
// real money, reports, rewards

void PlayerProfile::RecordRealMoneySpend(std::int64_t cents) {
    // Only a negative amount is refused; a purchase of 0 cents still makes a payer.
    if (cents < 0) return;
    // Amounts are cut to 32 bits first, and the new total is formed in 64 bits and cut again. A
    // total of 2147483000 plus 1000 thus stops at 2147483647 instead of wrapping to a negative
    // sum.
    const auto amount = static_cast<std::int32_t>(std::min<std::int64_t>(cents, std::numeric_limits<std::int32_t>::max()));
    realMoneySpentCents = static_cast<std::int32_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(realMoneySpentCents) + amount, std::numeric_limits<std::int32_t>::max()));
    largestSpendCents = std::max(largestSpendCents, amount);
    // Without trusted time the earlier date stays, as the device's own clock is not used for it.
    if (DeviceInfo::get_HasTrustedTime()) lastSpendTime = DeviceInfo::get_TrustedNow();
    isPayer = 1;
    // Comes after the totals and the payer mark, so that rules which read the profile see this
    // purchase included. The any holds a plain pointer to the profile, and a receiver has to ask
    // for exactly that type.
    PlayerActionRouter::Dispatch(RealMoneySpentRuleContext(), std::any(this));
    dirty = true;
}

std::int64_t PlayerProfile::get_RealMoneySpentWhole() const {
    // Whole currency units, rounded down after one cent is added, so that prices ending in 99
    // count as the full unit: 999 cents give 10, 998 give 9. The next method follows the same
    // rule.
    return static_cast<std::int64_t>((static_cast<float>(realMoneySpentCents) + 1.0f) / 100.0f);
}

std::int64_t PlayerProfile::get_LargestSpendWhole() const {
    return static_cast<std::int64_t>((static_cast<float>(largestSpendCents) + 1.0f) / 100.0f);
}

void PlayerProfile::ReportCurrencyEarned(const std::string& currencyId, std::int32_t amount, int reason, int detail,
                                         const StoreItemDefinition* extra) {
    // Amounts below 1 and the reason set aside for unreported bookings end here, before the report
    // counter goes up.
    if (currencyId.empty() || amount < 1 || reason == CurrencyWallet::kUnreportedReason) return;
    ++earningReports;
    AnalyticsReporter::LogCurrencyEarned(currencyId, amount, reason, detail, extra);
    std::string upper = currencyId;
    // The cast to unsigned char is required: toupper is undefined for negative values, which a
    // plain char can have outside ASCII.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    using Sender = AnalyticsEventSender;
    // The currency's name is part of the event name and of the amount's key, so each currency gets
    // an event of its own. Level, last mission and payer mark are read now and describe the player
    // at the time of the booking.
    Singleton<AnalyticsEventSender>::get_Instance().BuildObjectParams(
        upper + kEarnedEventSuffix,
        {Sender::MakeObjectParam(kReportReasonKey, AnalyticsReporter::TransactionReasonName(reason)),
         Sender::MakeObjectParam(upper + kEarnedAmountSuffix, std::abs(amount)),
         Sender::MakeObjectParam(kReportLevelKey, levelProgress.get_Level()), Sender::MakeObjectParam(kReportMissionKey, lastMissionNumber),
         Sender::MakeObjectParam(kReportPayerKey, isPayer)});
}

namespace {

// The purchased item when it is a weapon definition (guns and their parts), else null.
const engine::Object* PurchasedObject(const std::any& item) {
    // any_cast finds a value just when the stored type matches exactly, so each form in which a
    // weapon can arrive is tried in turn. Any other content, and an empty any, leads to null.
    if (const auto* weapon = std::any_cast<WeaponDefinition*>(&item)) return *weapon;
    if (const auto* weapon = std::any_cast<const WeaponDefinition*>(&item)) return *weapon;
    if (const auto* weapon = std::any_cast<std::shared_ptr<WeaponDefinition>>(&item)) return weapon->get();
    return nullptr;
}

}  // namespace

void PlayerProfile::ReportPurchase(const PurchaseInfo* info) {
    // Purchases without a cost and those of kind 5 are not reported. The check on the item after
    // this limits reports to currencies marked as tracked.
    if (info == nullptr || info->get_Cost().get_Count() < 1 || info->get_PurchaseKind() == 5) return;
    const ItemDefinition* item = info->get_Cost().get_Definition();
    if (item == nullptr || !item->get_TrackedCurrency()) return;
    ++purchaseReports;
    AnalyticsReporter::LogCurrencySpent(info->get_Cost().get_Id(), info->get_Cost().get_Count(),
                                        info->get_SourceContext(), info->get_PurchaseKind(), info->get_StoreItemId(),
                                        PurchasedObject(info->get_Item()));
}

// Sends the same two weapons in two forms under one event name. An empty slot is reported as an
// empty id, so both keys are present in either case. The third slot is not part of the report.
void PlayerProfile::ReportEquipped(const char* eventName) {
    ++equipReports;
    const std::string first = GetEquippedWeaponId(0);
    const std::string second = GetEquippedWeaponId(1);
    using Sender = AnalyticsEventSender;
    Sender& sender = Singleton<AnalyticsEventSender>::get_Instance();
    sender.BuildObjectParams(eventName, {Sender::MakeObjectParam(kEquippedFirstSlotKey, first),
                                         Sender::MakeObjectParam(kEquippedSecondSlotKey, second)});
    sender.LogSimpleEvent(eventName,
                          {Sender::MakeParam(kEquippedFirstSlotKey, first), Sender::MakeParam(kEquippedSecondSlotKey, second)});
}

// Refills the meter by the configured amount and books the level's reward item. A level without a
// record gives nothing, not even the refill. The meter settings may be missing, in which case the
// reward is still paid.
void PlayerProfile::GrantLevelReward(std::int32_t level) {
    if (!GameDatabase::get_Exists()) return;
    const GameDatabase& database = GameDatabase::get_Instance();
    const PlayerLevelDefinition* record = database.GetPlayerLevel(level);
    if (record == nullptr) return;
    refillMeter.FreezeDisplay();
    if (const RefillMeterSettings* settings = database.get_RefillMeterSettings())
        refillMeter.Add(settings->get_LevelRefillAmount(), false, settings);
    wallet.Add(record->get_RewardItemId(), record->get_RewardCount(), kEarnReasonLevel, kEarnReasonLevel, nullptr);
    dirty = true;
    // The reward is noted in the snapshot next to the state taken earlier, so a screen can show
    // what was granted together with the change in level.
    progressSnapshot.lastRewardId = record->get_RewardItemId();
    progressSnapshot.lastRewardAmount = record->get_RewardCount();
}

void PlayerProfile::TakeProgressSnapshot() {
    progressSnapshot.counter = get_StatCounter();
    progressSnapshot.level = levelProgress.get_Level();
    progressSnapshot.experience = levelProgress.get_Experience();
    // The balances are copied, so later bookings do not change the snapshot. The shared pointer
    // lets copies of the snapshot use one map instead of copying it again.
    progressSnapshot.balances = std::make_shared<std::unordered_map<std::string, std::int64_t>>(wallet.GetBalancesCopy());
}

// Takes over the four values that TakeProgressSnapshot records and leaves the last reward as it
// is, so a reward granted in between is not overwritten by an older snapshot.
void PlayerProfile::set_ProgressSnapshot(const ProgressSnapshot& value) {
    progressSnapshot.counter = value.counter;
    progressSnapshot.level = value.level;
    progressSnapshot.experience = value.experience;
    progressSnapshot.balances = value.balances;
}

void PlayerProfile::AddMissionTotalC(std::int32_t amount) {
    if (amount < 0) return;
    missionTotalC += amount;
    dirty = true;
}

// Both totals grow by the same amount in one step; they are separate fields and are saved
// separately. Negative amounts are refused, so the totals do not shrink through here.
void PlayerProfile::AddMissionTotalsAB(std::int32_t amount) {
    if (amount < 0) return;
    missionTotalA += amount;
    missionTotalB += amount;
    dirty = true;
}

void PlayerProfile::CountMissionEnded() {
    ++missionsEnded;
    dirty = true;
}

void PlayerProfile::set_StatCounter(std::int32_t value) {
    // The counter stores an unsigned value. The cast keeps the bits, so a negative number comes
    // back unchanged when it is cast back to signed.
    statCounter.set_Value(static_cast<std::uint32_t>(value));
    dirty = true;
}

// Opens each sale for the special offer item that is marked to start on opening. It serves new
// profiles and the conversion of saves with a recent old date.
void PlayerProfile::RefreshSaleOffers() {
    if (!GameDatabase::get_Exists()) return;
    const GameDatabase::Group<StoreSaleDefinition>* sales = nullptr;
    try {
        sales = GameDatabase::get_Instance().GetSalesForStoreItem(StoreItemDefinition::SpecialOfferItemId);
    } catch (const std::exception&) {
        return;  // no sales table loaded: nothing to restart
    }
    if (sales == nullptr) return;
    for (const auto& sale : *sales)
        if (sale != nullptr && sale->get_StartsOnOpen()) sale->Open();
}

void PlayerProfile::ResetConsumableUseCounts() {
    if (!GameDatabase::get_Exists()) return;
    // Consumable kinds are single bits, so the loop doubles the number: 1, 2, 4, 8, 16, 32, 64.
    // Kinds without data are passed over. The totals reset here are those that RecordSpent adds
    // to.
    for (std::int32_t kind = 1; kind <= 64; kind <<= 1) {
        if (const ConsumableData* data = GameDatabase::get_Instance().GetConsumable(kind))
            wallet.ResetTotalSpent(data->get_WalletItemId());
    }
}

// ---------------------------------------------------------------------------
// content placements

void PlayerProfile::AddPendingPlacement(const std::string& name) {
    // Each name waits once. A placement that is requested again before it is consumed does not
    // lead to a second grant.
    if (name.empty() || HasPendingPlacement(name)) return;
    pendingPlacements.get_Items().push_back(name);
    dirty = true;
}

bool PlayerProfile::HasPendingPlacement(std::string_view name) const {
    return ListContains(pendingPlacements.get_Items(), std::string(name));
}

// Leads from the placement's name to its listing, from there to the store item, and grants it. The
// check for a waiting name comes first, so a second call for the same name grants nothing.
void PlayerProfile::ConsumePendingPlacement(const std::string& name) {
    if (name.empty() || !HasPendingPlacement(name)) return;
    if (GameDatabase::get_Exists()) {
        const GameDatabase& database = GameDatabase::get_Instance();
        if (const PlacementListingRecord* listing = database.GetPlacementListing(name)) {
            if (StoreItemDefinition* item = database.GetStoreItem(listing->get_Key())) item->Grant("7");
        }
    }
    // Removed even when no listing or item was found, so a name that has gone from the game data
    // does not wait in every later session.
    RemovePendingPlacement(name);
    dirty = true;
}

void PlayerProfile::RequestPendingPlacements() const {
    // Works on a copy, since a request may lead to a placement being consumed, and that would
    // change the list while it is being walked.
    const std::vector<std::string> names = pendingPlacements.get_Items();
    for (const std::string& name : names) RequestPlacement(name);
}

void PlayerProfile::RequestPlacement(const std::string& name) { ContentPlacementManager::RequestPlacementByName(name); }

void PlayerProfile::RemovePendingPlacement(const std::string& name) {
    auto& items = pendingPlacements.get_Items();
    const auto found = std::find(items.begin(), items.end(), name);
    if (name.empty() || found == items.end()) return;
    items.erase(found);
    dirty = true;
}

// feature uses

std::int32_t PlayerProfile::GetCount(const std::string& key) {
    // A stored number wins over the feature's limit. At the first request the limit is stored as
    // the starting number, so a limit of 3 returns 3 now and the stored number from then on, even
    // if the game data changes later. An unknown feature gives 0 and stores nothing, so it can
    // still get its limit once the data is there.
    if (const std::int32_t* uses = featureCounts.Find(key)) return *uses;
    const FeatureDefinition* feature =
        !key.empty() && GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetFeature(key) : nullptr;
    if (feature == nullptr) return 0;
    featureCounts.Set(key, feature->get_UseLimit());
    return feature->get_UseLimit();
}

// Replaces the number without a check against the feature's limit. From then on GetCount returns
// it and no longer asks the game data.
void PlayerProfile::SetCount(const std::string& key, std::int32_t uses) {
    if (key.empty()) return;
    featureCounts.Set(key, uses);
    dirty = true;
}

void PlayerProfile::set_StoredTime(DateTime date) {
    storedTime = date;
    dirty = true;
}

}  // namespace game
