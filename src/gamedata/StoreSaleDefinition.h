#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/RewardRecord.h"
#include "core/MulticastEvent.h"
#include "core/OrderedMap.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"
#include "storage/DateTime.h"

namespace game {

class CountdownText;
class GameDatabase;
class SaleDisplayRecord;
class SaleOfferDefinition;

// One time-limited sale of one store item: a sale price that replaces the
// item's base price while the sale runs. A dated sale (DurationMinutes 0 or
// less) runs between Start and End on the caller's trusted clock; a timed sale
// runs DurationMinutes of play time from the moment it first opens for the
// player (the timer lives in the profile under Key, so it survives restarts).
// Records of the sales table, or made at run time by a sale offer with Init.
// Prepare must run once before use. Main thread only.
class StoreSaleDefinition : public engine::ScriptableObject {
public:
    static constexpr int kDisplayRecordCount = 5;
    static constexpr int kCostSlotCount = 3;
    static constexpr int kEligibleRangeCount = 6;

    // content strings
    static constexpr const char* kTimedLabelKey = "sale.label.timed";
    static constexpr const char* kDatedLabelKey = "sale.label.dated";
    static constexpr const char* kStartFailurePrefix = "Sale start date cannot be read; the sale stays closed: ";
    static constexpr const char* kEndFailurePrefix = "Sale end date cannot be read; the sale has no end: ";
    static constexpr const char* kPrepareFailurePrefix = "Sale cannot be prepared: ";
    static constexpr const char* kFailureSeparator = " - ";
    static constexpr const char* kNotASaleMessage = "Object must be a StoreSaleDefinition to compare with one";
    // analytics parameter names
    static constexpr const char* kParamKey = "sale_key";
    static constexpr const char* kParamLabel = "sale_label";
    static constexpr const char* kParamDuration = "sale_duration";
    static constexpr const char* kParamRemaining = "sale_remaining";
    static constexpr const char* kParamStart = "sale_start";
    static constexpr const char* kParamEnd = "sale_end";
    static constexpr const char* kParamTags = "sale_tags";
    static constexpr const char* kParamCostDisplays = "sale_cost_displays";
    // Places of the tag and cost-display texts: "{0}|{1}|{2}|{3}|{4}" and "{0}|{1}|{2}".
    static constexpr char kPlaceSeparator = '|';

    using TimeEvent = MulticastEvent<StoreSaleDefinition*, const DateTime&>;
    using SaleEvent = MulticastEvent<StoreSaleDefinition*>;
    using DisplayRecords = std::array<engine::Ref<SaleDisplayRecord>, kDisplayRecordCount>;
    using CostDisplayRecords = std::array<engine::Ref<SaleDisplayRecord>, kCostSlotCount>;

    StoreSaleDefinition() = default;
    // A registered sale leaves the sale-offer manager first (without events).
    ~StoreSaleDefinition() override;

    // events
    [[nodiscard]] TimeEvent& get_OnStarted() { return onStarted; }
    [[nodiscard]] TimeEvent& get_OnEnded() { return onEnded; }
    // Raised on every update while active, when TickWhileActive is set.
    [[nodiscard]] TimeEvent& get_OnTick() { return onTick; }
    [[nodiscard]] SaleEvent& get_OnRegistered() { return onRegistered; }
    [[nodiscard]] SaleEvent& get_OnUnregistered() { return onUnregistered; }

    // set-up
    // Fills the sale as a new one would be, then from the arguments; costs keep
    // their given order before they are sorted. A non-null offer gives the label.
    void Init(std::string key, std::string storeItemId, std::string startText, std::string endText, bool startsOnOpen,
              const std::vector<RewardRecord>& costs, std::int32_t discountPercent,
              const std::array<std::string, kDisplayRecordCount>& tagIdsA,
              const std::array<std::string, kCostSlotCount>& costDisplayIds, SaleOfferDefinition* offer,
              float durationMinutes, float warningMinutes);
    // Turns the stored texts and ids into dates, price records and display
    // records, through the game database when it exists. Unreadable dates are
    // logged and keep the sale closed (start) or unbounded (end); a failure while
    // building costs or display records (a missing database among them) is logged
    // with the key and rethrown.
    virtual void Prepare();
    void Prepare(const GameDatabase* database);
    // Prepares every sale of the loaded sales table against the database (the
    // load runs it before it groups the sales by store item). A sale that fails
    // is logged with its position and key and left out; the others are returned
    // in their order.
    [[nodiscard]] static std::vector<std::shared_ptr<StoreSaleDefinition>> PrepareAll(
        const std::vector<std::shared_ptr<StoreSaleDefinition>>& sales, const GameDatabase* database);
    // A sale that starts only on open starts now: dated sales at once (the next
    // update computes the time left), timed ones start their play-time timer.
    // The store item then recomputes its sale in force. A closed sale stays closed.
    void Open();
    // Ends the sale for good: a dated sale's window can never hold again, a timed
    // sale's profile timer is removed; the time left becomes -1.
    void Close();
    // Registers with (true) or leaves (false) the sale-offer manager; nothing
    // when unchanged or without a manager. Leaving clears the activity seen.
    void SetRegistered(bool value);

    // state
    [[nodiscard]] bool IsTimed() const { return durationMinutes > 0.0f; }
    [[nodiscard]] bool IsOpenEnded() const;
    // Not before Start and before End.
    [[nodiscard]] bool IsWithinDates(const DateTime& now) const { return now < end && !(now < start); }
    // The player meets the spending, mission, exclusion and play-time conditions.
    [[nodiscard]] bool IsEligible() const;
    [[nodiscard]] bool IsRunningNow() const;
    [[nodiscard]] bool IsEndingSoon() const;
    [[nodiscard]] float GetRemainingSeconds() const { return remainingSeconds.value_or(0.0f); }
    [[nodiscard]] const std::optional<float>& get_RemainingSeconds() const { return remainingSeconds; }
    [[nodiscard]] bool HasOffer() const { return get_Offer() != nullptr; }

    // driving
    // Recomputes the time left at the caller's trusted time; false when the sale
    // is not under way (no time known, no profile, not started, closed).
    bool UpdateRemaining(const DateTime& now);
    // Raises OnStarted when the sale becomes active, OnEnded (then leaves the
    // manager) when it stops, and OnTick while active when asked to.
    void Update(const DateTime& now);
    // The time left at now and nothing else: no event is raised and the
    // registration is left alone (the menu layout reads every sale this way).
    void UpdateState(const DateTime& now) { (void)UpdateRemaining(now); }
    // Seconds from now to the sale's next start or end: the time left of a timed
    // sale, else the start or end ahead; 0 when no change lies ahead.
    [[nodiscard]] double GetSecondsToNextChange(const DateTime& now) const;
    // Neither a duration nor dates (start at the minimum, end unset or at the maximum).
    [[nodiscard]] bool IsUndated() const {
        return !IsTimed() && start == DateTime::MinValue() && (end == DateTime::MinValue() || end == DateTime::MaxValue());
    }
    [[nodiscard]] const std::string& get_SaleId() const { return key; }

    // ordering and equality: the order in which a store item prefers its sales.
    // By store item id (culture-like: letters before case), then offer sales,
    // eligible ones, the first cost, less time left, earlier end, later start;
    // ties are broken by key, start, end, discount and costs, so that sales that
    // compare 0 are Equals and hash alike. A null sorts before every sale.
    [[nodiscard]] int CompareTo(const StoreSaleDefinition* other) const;
    // engine::ArgumentException for an object that is not a sale.
    [[nodiscard]] int CompareTo(const engine::Object* other) const;
    [[nodiscard]] bool Equals(const StoreSaleDefinition* other) const { return other != nullptr && CompareTo(other) == 0; }
    [[nodiscard]] bool Equals(const engine::Object* other) const;
    [[nodiscard]] std::int32_t GetHashCode() const;
    [[nodiscard]] static bool op_Equality(const StoreSaleDefinition* a, const StoreSaleDefinition* b);
    [[nodiscard]] static bool op_Inequality(const StoreSaleDefinition* a, const StoreSaleDefinition* b) {
        return !op_Equality(a, b);
    }
    [[nodiscard]] static bool op_LessThan(const StoreSaleDefinition* a, const StoreSaleDefinition* b) {
        return Compare(a, b) < 0;
    }
    [[nodiscard]] static bool op_GreaterThan(const StoreSaleDefinition* a, const StoreSaleDefinition* b) {
        return Compare(a, b) > 0;
    }
    // A total order over sales and null: null first, two nulls equal.
    [[nodiscard]] static int Compare(const StoreSaleDefinition* a, const StoreSaleDefinition* b);
    // Higher remaining count first; nulls last.
    [[nodiscard]] static int CompareByRemainingCount(const StoreSaleDefinition* a, const StoreSaleDefinition* b);

    // presentation
    // Every slot of DisplayRecordsA (kind 0), DisplayRecordsB (1) or the cost
    // display records (2), empty slots as null; nothing for another kind.
    [[nodiscard]] std::vector<SaleDisplayRecord*> GetRecords(int kind) const;
    [[nodiscard]] SaleDisplayRecord* GetRecord(int index, int kind) const;
    [[nodiscard]] const RewardRecord* GetFirstCost() const { return costs.empty() ? nullptr : &costs.front(); }
    // The cost whose id is cost slot 0, 1 or 2's item id; null otherwise.
    [[nodiscard]] const RewardRecord* GetCostFor(int slot) const;
    [[nodiscard]] std::string GetLabelKey() const;
    // A sale with a label key of its own shows the sale label on its buttons.
    [[nodiscard]] bool get_ShowSaleLabel() const { return !labelKey.empty(); }
    void set_LabelKey(std::string value) { labelKey = std::move(value); }
    // The countdown of the time left, made on first use and restarted on each call.
    [[nodiscard]] CountdownText* GetCountdown();
    // The same countdown as a shared handle, for labels that keep it (null
    // before the first GetCountdown).
    [[nodiscard]] const std::shared_ptr<CountdownText>& get_CountdownHandle() const { return countdown; }
    // Key, label, duration and remaining time (timed), dates (dated, when bounded),
    // tags and cost displays, under the kParam names, in that order.
    [[nodiscard]] OrderedMap<std::string, std::string> GetAnalyticsParameters() const;
    [[nodiscard]] std::string ToString() const override;

    // accessors
    [[nodiscard]] const std::string& get_Key() const { return key; }
    void set_Key(std::string value) { key = std::move(value); }
    [[nodiscard]] const std::string& get_StoreItemId() const { return storeItemId; }
    void set_StoreItemId(std::string value) { storeItemId = std::move(value); }
    [[nodiscard]] bool get_IsRegistered() const { return isRegistered; }
    [[nodiscard]] bool get_WasActive() const { return wasActive; }
    [[nodiscard]] bool get_TickWhileActive() const { return tickWhileActive; }
    [[nodiscard]] bool get_StartsOnOpen() const { return startsOnOpen; }
    void set_StartsOnOpen(bool value) { startsOnOpen = value; }
    [[nodiscard]] bool get_CountdownOption() const { return countdownOption; }
    [[nodiscard]] std::int32_t get_DiscountPercent() const { return discountPercent; }
    void set_DiscountPercent(std::int32_t value) { discountPercent = value; }
    [[nodiscard]] std::int32_t get_Remaining() const { return remainingCount; }
    void set_Remaining(std::int32_t value) { remainingCount = value; }
    [[nodiscard]] SaleOfferDefinition* get_Offer() const { return offer.get(); }
    void set_Offer(SaleOfferDefinition* value) { offer = value; }
    [[nodiscard]] const std::string& get_StartText() const { return startText; }
    void set_StartText(std::string value) { startText = std::move(value); }
    [[nodiscard]] const std::string& get_EndText() const { return endText; }
    void set_EndText(std::string value) { endText = std::move(value); }
    [[nodiscard]] float get_DurationMinutes() const { return durationMinutes; }
    void set_DurationMinutes(float value) { durationMinutes = value; }
    [[nodiscard]] float get_WarningMinutes() const { return warningMinutes; }
    void set_WarningMinutes(float value) { warningMinutes = value; }
    // Cost slot 1, 2 or 3: item id, amount and display id.
    void SetCostSlot(int slot, std::string itemId, std::int32_t amount, std::string displayId);
    // Tag 1 to 5 of list A (b false) or B (b true).
    void SetTagId(bool b, int number, std::string id);
    [[nodiscard]] std::array<std::int32_t, kEligibleRangeCount> GetEligibleRange() const;
    void SetEligibleRange(const std::array<std::int32_t, kEligibleRangeCount>& range);
    void SetConditions(std::string requiredMission, std::string excluded, float minPlay);
    [[nodiscard]] const std::vector<RewardRecord>& get_Costs() const { return costs; }
    [[nodiscard]] const DisplayRecords& get_DisplayRecordsA() const { return displayRecordsA; }
    [[nodiscard]] const DisplayRecords& get_DisplayRecordsB() const { return displayRecordsB; }
    [[nodiscard]] DateTime get_Start() const { return start; }
    void set_Start(DateTime value) { start = value; }
    [[nodiscard]] DateTime get_End() const { return end; }
    void set_End(DateTime value) { end = value; }

private:
    static const bool registered;

    void StartTimer();
    void PrepareCosts(const GameDatabase& database);
    void PrepareDisplayRecords(const GameDatabase& database);
    [[nodiscard]] int CompareTieBreak(const StoreSaleDefinition& other) const;
    [[nodiscard]] std::array<const std::string*, kDisplayRecordCount> TagIds(bool b) const;
    [[nodiscard]] std::array<const std::string*, kCostSlotCount> CostDisplayIds() const;

    // run time
    TimeEvent onStarted;
    TimeEvent onEnded;
    TimeEvent onTick;
    SaleEvent onRegistered;
    SaleEvent onUnregistered;
    std::vector<RewardRecord> costs;
    DisplayRecords displayRecordsA;
    CostDisplayRecords costDisplayRecords;
    DisplayRecords displayRecordsB;
    bool isRegistered = false;
    bool wasActive = false;
    bool tickWhileActive = false;
    std::shared_ptr<CountdownText> countdown;
    std::optional<float> remainingSeconds;
    engine::Ref<SaleOfferDefinition> offer;

    // stored
    std::string key;
    std::string storeItemId;
    std::string startText = DateTime::MinValue().ToString();
    std::string endText = DateTime::MaxValue().ToString();
    bool startsOnOpen = false;
    bool countdownOption = false;
    float durationMinutes = 0.0f;
    float warningMinutes = 0.0f;
    std::string costItemId1;
    std::int32_t costAmount1 = 0;
    std::string costDisplayId1;
    std::string costItemId2;
    std::int32_t costAmount2 = 0;
    std::string costDisplayId2;
    std::string costItemId3;
    std::int32_t costAmount3 = 0;
    std::string costDisplayId3;
    std::int32_t discountPercent = 0;
    std::string tagIdA1, tagIdA2, tagIdA3, tagIdA4, tagIdA5;
    std::string tagIdB1, tagIdB2, tagIdB3, tagIdB4, tagIdB5;
    std::int32_t remainingCount = 0;
    std::string labelKey;
    std::int32_t eligibleRange1 = -1;
    std::int32_t eligibleRange2 = -1;
    std::int32_t eligibleRange3 = -1;
    std::int32_t eligibleRange4 = -1;
    std::int32_t eligibleRange5 = -1;
    std::int32_t eligibleRange6 = -1;
    std::string requiredMissionId;
    std::string excludedId;
    float minPlayMinutes = 0.0f;

    // prepared
    DateTime start = DateTime::MinValue();
    DateTime end = DateTime::MaxValue();
};

}  // namespace game
