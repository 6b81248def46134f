#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <cstdint>

#include "storage/DateTime.h"
#include "storage/SerializableObject.h"

namespace game {

class DebugOption;
class RefillMeterSettings;

// The player's energy-like meter, saved with the profile: a mission's start
// spends from it and it refills by itself on the trusted clock, one refill
// amount per whole interval since its refill time, up to its capacity. The
// tuning (capacity, amount, interval in seconds) comes from the game data's
// refill meter settings. Two in-memory extras serve the screens: a frozen
// displayed amount while gains are animated, and a one-off credit for an id
// that lowers the next spend for that id.
class TimedRefillMeter : public Ser::SerializableObject {
public:
    static constexpr std::int32_t kDefaultMaximum = 10;

    explicit TimedRefillMeter(std::int32_t maximum = kDefaultMaximum) : maximum(maximum) {}

    // The set-up pass after a load: the capacity from the settings; a new
    // meter starts full with its refill time at the trusted now. Without
    // settings the capacity stays (and Refill reports them missing).
    void Setup(bool isNew);
    void Setup(bool isNew, const RefillMeterSettings* settings);
    void OnVisit(bool isNew) override { Setup(isNew); }

    // state
    [[nodiscard]] std::int32_t get_Value() const { return current; }
    [[nodiscard]] std::int32_t get_Maximum() const { return maximum; }
    void set_Maximum(std::int32_t value) { maximum = value; }
    // DateTime::MinValue() while the refill timer has not started.
    [[nodiscard]] DateTime get_RefillTime() const { return refillTime; }
    // The frozen amount while the display is frozen, else the current one.
    [[nodiscard]] std::int32_t get_DisplayedAmount() const { return displayed >= 0 ? displayed : current; }
    [[nodiscard]] std::int32_t get_MissingAmount() const { return maximum - get_DisplayedAmount(); }
    // The displayed amount over the capacity; 1 for a capacity of 0.
    [[nodiscard]] float GetFillFraction() const;
    [[nodiscard]] bool HasAtLeast(std::int32_t amount) const { return current >= amount; }
    [[nodiscard]] std::int32_t get_CreditAmount() const { return creditAmount; }
    [[nodiscard]] const std::string& get_CreditId() const { return creditId; }

    // filling; the overloads without settings use the loaded game data's
    // record (none before the load)
    // Adds `amount` (capped at the capacity, no lower bound); with
    // `advanceTimer` and a started timer the refill time moves on one interval.
    void Add(std::int32_t amount, bool advanceTimer);
    void Add(std::int32_t amount, bool advanceTimer, const RefillMeterSettings* settings);
    // With trusted time: starts an unstarted timer at now, then adds one refill
    // per whole interval passed, each moving the refill time on by an
    // interval, until the meter is full. Settings without a positive interval
    // and amount refill nothing (logged once).
    void Refill();
    void Refill(const RefillMeterSettings* settings);

    // spending: a mission's start pays its cost from the meter. The credit
    // counts when `id` equals its id (no id never matches); an amount left
    // below 1 succeeds without spending. Spending from a full meter starts the
    // refill clock at now. False, with nothing changed, when short.
    bool TrySpend(std::int32_t amount, std::optional<std::string_view> id = std::nullopt);

    // Debug buttons, on the application root's profile's meter: fill it, add
    // one (each moving a started refill time on), spend one.
    static constexpr const char* kDebugFillButton = "Meter: fill";
    static constexpr const char* kDebugAddButton = "Meter: add one";
    static constexpr const char* kDebugSpendButton = "Meter: spend one";
    static void RegisterDebugButtons();
    // A debug value that, when 0 or more, becomes the meter's amount at every
    // set-up (truncated); -1, its default, leaves the amount alone.
    static constexpr const char* kDebugAmountOption = "Meter: amount at set-up";
    [[nodiscard]] static DebugOption& DebugAmountOption();
    void DebugFill() { Add(get_Maximum(), true); }
    void DebugAddOne() { Add(1, true); }
    void DebugSpendOne() { (void)TrySpend(1); }
    void SetCredit(std::int32_t amount, std::optional<std::string_view> id);
    void ClearCredit();

    // the display freeze: gains made while frozen are shown on release
    void FreezeDisplay() { displayed = current; }
    // Puts the gains made since the freeze back through Add; nothing unfrozen.
    void ReleaseDisplay(bool advanceTimer);
    [[nodiscard]] bool get_IsDisplayFrozen() const { return displayed >= 0; }

    // time left; without trusted time or with an unstarted timer each answers
    // from a whole fresh interval
    // Interval minus elapsed, in whole minutes (negative while full and time runs on).
    [[nodiscard]] std::int32_t GetMinutesUntilNextRefill() const;
    [[nodiscard]] std::int32_t GetMinutesUntilNextRefill(const RefillMeterSettings* settings) const;
    // The same in whole seconds, kept within 32 bits.
    [[nodiscard]] std::int32_t GetSecondsUntilNextRefill() const;
    [[nodiscard]] std::int32_t GetSecondsUntilNextRefill(const RefillMeterSettings* settings) const;
    // The refills still missing (missing amount over the refill amount,
    // rounded up) times the interval, less the time since the refill time;
    // never negative, zero when full or never refilling. One interval per
    // missing unit would overstate the wait whenever a refill adds more than
    // one, and a late tick would show a negative time.
    [[nodiscard]] TimeSpan GetTimeUntilFull() const;
    [[nodiscard]] TimeSpan GetTimeUntilFull(const RefillMeterSettings* settings) const;

    void Serialize() override;

private:
    [[nodiscard]] static const RefillMeterSettings* LoadedSettings();
    // The interval and amount when both are positive; else logs once and null.
    [[nodiscard]] const RefillMeterSettings* UsableSettings(const RefillMeterSettings* settings) const;
    // Trusted now minus the refill time; none without trusted time or with an unstarted timer.
    [[nodiscard]] std::optional<TimeSpan> Elapsed() const;
    [[nodiscard]] TimeSpan IntervalSpan(const RefillMeterSettings* settings) const;

    std::int32_t creditAmount = 0;
    std::string creditId;
    std::int32_t current = 0;
    DateTime refillTime = DateTime::MinValue();
    std::int32_t displayed = -1;
    std::int32_t maximum;
    mutable bool unusableLogged = false;
};

}  // namespace game
