#pragma once

#include <string>

#include <cstdint>

#include "storage/DateTime.h"
#include "storage/SerializableObject.h"

namespace game {

class RefillMeterSettings;

// A meter of the player's that fills by itself on the trusted clock: every
// whole refill interval since its start time adds the refill amount, up to
// its maximum. The interval and amount come from the game data's refill meter
// settings. Saved with the profile (value and start time).
class TimedRefillMeter : public Ser::SerializableObject {
public:
    static constexpr std::int32_t kDefaultMaximum = 10;

    explicit TimedRefillMeter(std::int32_t maximum = kDefaultMaximum) : maximum(maximum) {}

    // state
    [[nodiscard]] std::int32_t get_Value() const { return value; }
    [[nodiscard]] std::int32_t get_Maximum() const { return maximum; }
    void set_Maximum(std::int32_t value_) { maximum = value_; }
    // DateTime::MinValue() until the trusted time is first known.
    [[nodiscard]] DateTime get_StartTime() const { return start; }
    // value / maximum within 0..1; 0 for a meter without a positive maximum.
    [[nodiscard]] float GetFillFraction() const;

    // filling; the overloads without settings use the loaded game data's
    // record (none before the load)
    // Adds `amount`, keeping the meter within 0 and its maximum; with
    // `advanceTimer` and a known start time, the start moves on by one interval.
    void Add(std::int32_t amount, bool advanceTimer);
    void Add(std::int32_t amount, bool advanceTimer, const RefillMeterSettings* settings);
    // With the trusted time known: fills a missing start time with now, then
    // adds the refill amount once per whole interval passed, moving the start
    // on by an interval each time, while the meter is below its maximum. A
    // full meter keeps its start at now, so time spent full is not paid out
    // later. Nothing refills while the interval or the amount is not positive.
    void Refill();
    void Refill(const RefillMeterSettings* settings);
    // spending: a mission's start pays its cost from the meter
    [[nodiscard]] bool HasAtLeast(std::int32_t amount) const { return value >= amount; }
    // False, with nothing spent, when the meter holds less than `amount`.
    bool Spend(std::int32_t amount, const std::string& reason);
    // How long until the meter is full at the refill rate, from the trusted
    // now (from the start of a fresh interval while the time is unknown); zero
    // when it is full or never refills.
    [[nodiscard]] TimeSpan GetTimeUntilFull() const;
    [[nodiscard]] TimeSpan GetTimeUntilFull(const RefillMeterSettings* settings) const;

    void Serialize() override;

private:
    [[nodiscard]] static const RefillMeterSettings* LoadedSettings();

    std::int32_t value = 0;
    std::int32_t maximum;
    DateTime start = DateTime::MinValue();
};

}  // namespace game
