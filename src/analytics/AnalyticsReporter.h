#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analytics/AnalyticsParams.h"
#include "analytics/IAnalyticsSink.h"
#include "gamedata/ProductDefinition.h"
#include "storage/TimeSpan.h"

namespace engine {
class GameObject;
class Object;
}

namespace game {

class FeatureDefinition;
class MissionDefinition;
class StoreItemDefinition;

// Where the player is when a currency is spent.
enum class ScreenContext : std::int32_t { Weapon = 0, Menu = 1, Advice = 2 };
enum class MissionEventPhase : std::int32_t { MissionEntered = 0, MissionFailed = 1, MissionSucceeded = 2 };
enum class RewardTier : std::int32_t { RewardSmall = 0, RewardMedium = 1, RewardLarge = 2 };

// Turns gameplay facts into analytics events: each event builds its ordered
// text parameters (common, player, then its own; empty values dropped) and
// goes through the event sender. Guarded events do nothing without the
// application root. Main thread.
class AnalyticsReporter {
public:
    using Params = std::vector<AnalyticsPair>;

    // fixed texts of the reporter's events
    static constexpr const char* KeyCatalogueTime = "catalogue_time";
    static constexpr const char* NoCatalogueText = "no_catalogue";
    static constexpr const char* KeyPlayer = "payer";
    static constexpr const char* KeyRefill = "refill_percent";
    static constexpr const char* KeyExperiments = "experiments";
    static constexpr const char* FlagTextX = "no";
    static constexpr const char* FlagTextY = "yes";
    static constexpr const char* KeyPurchaseContext = "purchase_context";
    static constexpr const char* KeyItemKind = "item_kind";
    static constexpr const char* KeyError = "error";
    static constexpr const char* KeyRecord = "record";
    static constexpr const char* KeyCode = "code";
    static constexpr const char* KeyFirstReason = "first_reason";
    static constexpr const char* KeySecondReason = "second_reason";
    static constexpr const char* KeyAmount = "amount";
    static constexpr const char* KeyScreen = "screen_text";
    static constexpr const char* KeyScreenContext = "screen_context";
    static constexpr const char* KeyAdvice = "advice";
    static constexpr const char* KeyExtra = "extra";
    static constexpr const char* KeyNumber = "number";
    static constexpr const char* KeyNoteText = "note_text";
    static constexpr const char* KeyGoal = "goal_id";
    static constexpr const char* KeyGoalNumber = "goal_number";
    static constexpr const char* KeyScheduledEvent = "scheduled_event_id";
    static constexpr const char* KeySeconds = "seconds";
    // The store's product prefix, stripped as the product's content grant strips it.
    static constexpr const char* StoreProductPrefix = ProductDefinition::kProductIdPrefix;
    static constexpr const char* ProductAction = "product_action";
    static constexpr const char* PurchaseStarted = "purchase_started";
    static constexpr const char* PurchaseFailed = "purchase_failed";
    static constexpr const char* PurchaseCancelled = "purchase_cancelled";
    static constexpr const char* PurchaseDelivered = "purchase_delivered";
    static constexpr const char* SpentSuffix = "_spent";
    static constexpr const char* EarnedSuffix = "_earned";
    static constexpr const char* ItemSubtype = "item";
    static constexpr const char* ItemTextA = "module";
    static constexpr const char* ScreenSubtype = "screen";
    static constexpr const char* RewardSubtype = "reward";
    static constexpr const char* GoalSubtype = "goal";
    static constexpr const char* SaveSubtype = "save";
    static constexpr const char* MigrationText = "save_migrated";
    static constexpr const char* AcceptText = "accept";
    static constexpr const char* DeclineText = "decline";
    static constexpr const char* ScheduledEventSubtype = "scheduled_event";
    static constexpr const char* ScheduledContentSubtype = "scheduled_content";
    static constexpr const char* AdSubtype = "ad";
    static constexpr const char* ScreenText1 = "advice_screen";
    static constexpr const char* ScreenText2 = "weapon_screen";
    static constexpr const char* ScreenText3 = "menu_screen";
    static constexpr const char* KillTotalText = "kill_total";
    static constexpr const char* StreakText = "win_streak";
    static constexpr const char* ScheduledEventProgressSubtype = "scheduled_event_progress";
    static constexpr const char* KeyEventStage = "event_stage";
    static constexpr const char* KeyEventRecord = "event_record";
    static constexpr const char* KeyWeaponOnSale = "weapon_on_sale";
    static constexpr const char* GameCenterSignInText = "game_center_sign_in";
    static constexpr const char* ServicesSubtype = "services";
    // player parameters
    static constexpr const char* KeyHighestMission = "highest_mission";
    static constexpr const char* KeyPlayerLevel = "player_level";
    static constexpr const char* KeyFirstWeapon = "first_weapon";
    static constexpr const char* KeyFirstWeaponParts = "first_weapon_parts";
    static constexpr const char* KeySecondWeapon = "second_weapon";
    static constexpr const char* KeySecondWeaponParts = "second_weapon_parts";
    static constexpr const char* PartsListOpen = "[";
    // one entry per module slot, its installed option (-1: none)
    static constexpr const char* PartsListItemFormat = "{0};";
    static constexpr const char* PartsListClose = "]";
    static constexpr int kModuleSlots = 18;
    // mission parameters
    static constexpr const char* KeyLocationNumber = "location_number";
    static constexpr const char* KeyMissionRecordValue = "mission_record_value";
    static constexpr const char* KeyMissionFlag = "mission_flag";
    static constexpr const char* KeyMissionGroup = "mission_group";
    static constexpr const char* KeySessionFlag = "session_continued";
    // mission result parameters
    static constexpr const char* KeyFocusUsed = "focus_used";
    static constexpr const char* KeyFiredDuringFocus = "fired_during_focus";
    static constexpr const char* KeyUnflaggedShots = "unflagged_shots";
    static constexpr const char* KeyClass3Shots = "class3_shots";
    static constexpr const char* KeyClass2Shots = "class2_shots";
    static constexpr const char* KeyNonTargetAims = "non_target_aims";
    static constexpr const char* KeyTargetAims = "target_aims";
    static constexpr const char* KeyFirstShotLabel = "first_shot_at";
    static constexpr const char* KeyAbility16Uses = "ability16_uses";
    static constexpr const char* KeyAbility64Uses = "ability64_uses";
    static constexpr const char* KeyAbility32Uses = "ability32_uses";
    static constexpr const char* KeyWeaponSwitches = "weapon_switches";
    static constexpr const char* KeyGunStateEntries = "gun_state_entries";
    // feature and content events
    static constexpr const char* FeatureOpenedSubtype = "feature_opened";
    static constexpr const char* FeatureClaimedSubtype = "feature_claimed";
    static constexpr const char* KeyFeatureValue = "feature_value";
    static constexpr const char* KeyFeatureText = "feature_text";
    static constexpr const char* KeyElapsedMinutes = "elapsed_minutes";
    static constexpr const char* KeyOverdue = "overdue";
    static constexpr const char* FeatureKindTexts[5] = {"feature_coins", "refill", "feature_location",
                                                        "feature_mission", "feature_timer"};
    static constexpr const char* PopupSubtype = "popup";
    static constexpr const char* PopupText = "event_popup";
    static constexpr const char* KeyContent = "content_id";
    static constexpr const char* KeyContentFlag = "content_flag";
    static constexpr const char* ScheduledEventActionSubtype = "scheduled_event_action";
    static constexpr const char* KeyActionDetail = "action_detail";
    // mission event
    static constexpr const char* KeyRecordFloat = "record_float";
    static constexpr const char* KeyRecordFirst = "record_first";
    static constexpr const char* KeyRecordSecond = "record_second";
    static constexpr const char* KeyRecordKind = "record_kind";
    static constexpr const char* KeyFinished = "finished_clean";
    static constexpr const char* KeyCounted = "counted";
    static constexpr const char* KeySession = "session";
    static constexpr const char* KeyMissionNumber = "mission_number";
    static constexpr const char* SessionTextP = "session_ended";
    static constexpr const char* SessionTextQ = "session_running";
    // The location kind whose missions report the game state's record at entry,
    // and the record kind a missing record reports.
    static constexpr std::int32_t kRecordLocationKind = 6;
    static constexpr std::int32_t kMissingRecordKind = 3;

    // context state
    static void set_ScreenContext(ScreenContext value) { screenContext = value; }
    [[nodiscard]] static ScreenContext get_ScreenContext() { return screenContext; }
    static void ResetScreenContext() { screenContext = ScreenContext::Menu; }
    // The advice panel stores its entry's key just before it sets context 2.
    static void set_AdviceKey(std::string key) { adviceKey = std::move(key); }
    [[nodiscard]] static const std::string& get_AdviceKey() { return adviceKey; }
    // Where the next store purchase started (3: from a content placement).
    static void set_PurchaseContext(std::int32_t value) { purchaseContext = value; }
    [[nodiscard]] static std::int32_t get_PurchaseContext() { return purchaseContext; }

    // parameter list
    [[nodiscard]] static Params NewParams(bool withCommon, bool withPlayer);
    // Drops a pair whose key or value is empty.
    static Params& AddParam(Params& list, const std::string& key, const std::string& value);
    static Params& AddCommonParams(Params& list);
    static Params& AddPlayerParams(Params& list);
    // The running mission: location number and kind, mission id, the profile's
    // record kind and saved flag, the mission's group, the session's continued flag.
    static Params& AddMissionParams(Params& list);
    // What the player did in the mission (the profile's focus flags, then the
    // mission statistics), for its end.
    static Params& AddMissionResultParams(Params& list);
    static Params& AddItemParams(Params& list, const std::string& currencyId, std::int64_t amount,
                                 const std::string& firstReason, const std::string& secondReasonText,
                                 const std::string& itemId, const StoreItemDefinition* storeItem);
    static Params& AddScreenContextParam(Params& list, ScreenContext value);
    static Params& AddGoalParams(Params& list, const std::string& goalId, std::int32_t number);
    static Params& AddScheduledEventParam(Params& list, const std::string& eventId);

    // shared operations
    [[nodiscard]] static std::string ProductIdToItemId(const std::string* productId);
    // The installed option of module slots 1 to 18 of an equipped weapon, as a
    // list text; empty for an unknown weapon or without the profile.
    [[nodiscard]] static std::string GetWeaponPartsText(const std::string& weaponId);
    // The feature's kind as a text (kinds 0 to 4); empty for any other kind.
    [[nodiscard]] static std::string FeatureKindText(const FeatureDefinition& feature);
    // Common and player parameters, then the feature's value, its text (kind 4)
    // and, for kinds 2 and 4, the elapsed minutes and whether they overran the
    // feature's own span.
    [[nodiscard]] static Params NewFeatureParams(const FeatureDefinition& feature, TimeSpan elapsed,
                                                 const std::string& text);
    [[nodiscard]] static std::string LastPathComponent(const std::string& path);
    [[nodiscard]] static std::string ScreenContextText(ScreenContext value);
    [[nodiscard]] static CurrencySpendKind GetCurrencyKind(const std::string* currencyId);
    static void GetCloudBalances(std::int32_t& secondBalance, std::int32_t& rewardBalance, std::int32_t& playSeconds);
    static void GetRevenueDetails(std::string& missionText, std::string& textB, std::string& textC,
                                  std::int64_t& secondBalance, std::int64_t& rewardBalance, std::int32_t& playSeconds);
    // A target that is a weapon part of category 18 adds whether it is on sale.
    static void ReportCurrencySpentToCloud(const std::string& currencyId, std::int32_t amount,
                                           const std::string& itemId, const std::string& kindText,
                                           const engine::Object* target = nullptr);
    static void SetLayerRecursively(engine::GameObject* gameObject, std::int32_t layer);
    // Enumeration texts: the member name, or the decimal digits of a value without one.
    [[nodiscard]] static std::string ScreenContextName(ScreenContext value);
    [[nodiscard]] static std::string PurchaseContextName(std::int32_t value);
    [[nodiscard]] static std::string TransactionReasonName(std::int32_t value);
    [[nodiscard]] static std::string RewardTierName(RewardTier value);
    [[nodiscard]] static std::string MissionPhaseName(MissionEventPhase phase);
    [[nodiscard]] static std::string FailureReasonName(std::int32_t reason);
    [[nodiscard]] static std::string LocationKindName(std::int32_t kind);
    [[nodiscard]] static std::string LocationRecordKindName(std::int32_t kind);

    // store events
    static void LogProductAction(std::int32_t reason, const std::string& productId, const std::string& text);
    static void LogPurchaseStarted(const std::string& productId, std::int32_t priceCents, std::int32_t kind);
    static void LogPurchaseFailed(const std::string& productId, std::int32_t priceCents, std::int32_t kind,
                                  const std::string& errorText);
    static void LogPurchaseCancelled(const std::string& productId, std::int32_t priceCents, std::int32_t kind);
    static void LogPurchaseCompleted(const std::string& productId, std::int32_t priceCents, std::int32_t kind,
                                     const std::string& recordText, std::int32_t code);
    static void LogPurchaseDelivered(const std::string& productId, std::int32_t priceCents,
                                     const std::string& kindText, const std::string& recordText, std::int32_t code);

    // economy events
    // target: what was bought (a weapon or part reports its own id and, for
    // category 18, whether it is on sale), or null.
    static void LogCurrencySpent(const std::string& currencyId, std::int32_t amount, std::int32_t reasonA,
                                 std::int32_t reasonB, const std::string& itemId,
                                 const engine::Object* target = nullptr);
    static void LogCurrencyEarned(const std::string& currencyId, std::int32_t amount, std::int32_t reason,
                                  std::int32_t detail, const StoreItemDefinition* storeItem);
    // A store item or part the player received; `reason` is the reason's text.
    static void LogItemEvent(const std::string& name, std::int32_t amount, const std::string& reason,
                             const std::string& text, const std::string& extra);
    // The same for a transaction reason code, reported by its name (the carousel's purchase reasons).
    static void LogItemEvent(const std::string& name, std::int32_t amount, std::int32_t reason,
                             const std::string& text, const std::string& extra);
    static void LogItemAction(const std::string& itemId, std::int32_t number, const std::string& note);
    static void LogScreenContext(ScreenContext value);
    // An outside offer's or a video's reward credited to the wallet, by its size tier.
    static void LogRewardCredited(std::int32_t amount);

    // progress events
    // Phase 0 when a mission is entered, 1 when a failed one ends (with its
    // failure reason), 2 when a won one ends after it was counted.
    static void LogMissionEvent(MissionEventPhase phase, const MissionDefinition& mission,
                                std::int32_t failureReason);
    // A completed goal tier: the tier set's id and the tier (TieredGoals::CompleteTier).
    static void LogGoalEvent(const std::string& goalId, std::int32_t number);
    static void LogFunnelStep(const std::string* tag);
    static void LogSaveMigrated();

    // mission-end reports of the application root
    static void ReportKillTotal(std::int32_t total);
    static void ReportStreak(std::int32_t streak);
    // The points a mission added to a dated event; the event must have its
    // progress entry in the profile (its stage is reported).
    static void LogScheduledEventProgress(const std::string& eventId, const std::string& definitionId,
                                          std::int32_t value);

    // content events
    static void LogScheduledEventAnswer(const std::string& eventId, bool accepted);
    static void LogUiAction(const std::string& actionName);
    static void LogAdEvent(const std::string& name, std::int32_t value);
    // A feature's video offered, and its reward claimed with the reported amount.
    static void LogFeatureOpened(const FeatureDefinition& feature, TimeSpan elapsed, const std::string& text);
    static void LogFeatureClaimed(const FeatureDefinition& feature, std::int32_t value, TimeSpan elapsed,
                                  const std::string& text);
    // A scheduled-event popup screen acting on its entry. Kind 0: the menu screen
    // text names it; 1: the popup text; 2: text; any other kind, or a destroyed entry, nothing.
    static void LogScheduledEventPopup(const engine::Object* eventDefinition, std::int32_t kind,
                                       const std::string& text);
    static void LogScheduledContent(const std::string& name, const std::string& contentId, bool flag);
    static void LogScheduledEventAction(const std::string& name, const std::string& text);

    // platform-service events
    // The player signed in to the game centre (sent with the player's parameters).
    static void ReportGameCenterSignIn();

private:
    // The number of the mission most recently set up (the profile's), 0 without a profile.
    [[nodiscard]] static std::int32_t CurrentMissionNumber();
    [[nodiscard]] static std::string PayerText();
    static void LogStoreEvent(const std::string& name, const std::string& st2, std::int32_t value,
                              const std::string& itemId, const std::string& kindText, Params extra);

    static inline ScreenContext screenContext = ScreenContext::Menu;
    static inline std::string adviceKey;
    static inline std::int32_t purchaseContext = 0;
};

}  // namespace game
