/*
 * Runs a meter that refills from elapsed trusted time instead of a running timer. Refill turns the
 * whole intervals since the refill time into amounts and moves that time on by the same intervals,
 * so a part interval is kept. TrySpend restarts the clock when it takes from a full meter, and the
 * time queries measure from the same refill time. Overloads without settings pass on the loaded
 * game data's record. Only the amount and the refill time are serialized, so Setup has to supply
 * the capacity after a load.
 */
#include "profile/TimedRefillMeter.h"

#include <algorithm>
#include <limits>

#include "app/AppRoot.h"
#include "core/DebugAssert.h"
#include "debug/DebugOption.h"
#include "debug/DebugOptionButton.h"
#include "debug/DebugOptionGroup.h"
#include "engine/Debug.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/RefillMeterSettings.h"
#include "profile/PlayerProfile.h"
#include "services/DeviceInfo.h"

namespace game {
namespace {

// The amount shares its key text with the profile's key for the meter itself.
constexpr const char* kAmountKey = "Energy";
constexpr const char* kRefillTimeKey = "refillTime";

bool IsUnstarted(const DateTime& date) { return date == DateTime::MinValue(); }

// Limits the value before narrowing, so 3,000,000,000 becomes 2,147,483,647 instead of wrapping to
// a negative number.
std::int32_t ClampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

const RefillMeterSettings* TimedRefillMeter::LoadedSettings() {
    return GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_RefillMeterSettings() : nullptr;
}

// The flag is mutable so that const callers can set it. It is never reset, so each meter logs one
// message at most, whichever cause comes first.
const RefillMeterSettings* TimedRefillMeter::UsableSettings(const RefillMeterSettings* settings) const {
    if (settings != nullptr && settings->GetRefillInterval() > 0 && settings->get_RefillAmount() > 0) return settings;
    if (!unusableLogged) {
        unusableLogged = true;
        engine::Debug::LogError(settings == nullptr
                                    ? "TimedRefillMeter: no refill meter settings; the meter does not refill"
                                    : "TimedRefillMeter: the refill interval or amount is not positive; the meter "
                                      "does not refill");
    }
    return nullptr;
}

// The result is negative when the refill time lies ahead of now, which happens when Add moves it
// on before an interval has passed.
std::optional<TimeSpan> TimedRefillMeter::Elapsed() const {
    if (IsUnstarted(refillTime) || !DeviceInfo::get_HasTrustedTime()) return std::nullopt;
    return DeviceInfo::get_TrustedNow() - refillTime;
}

TimeSpan TimedRefillMeter::IntervalSpan(const RefillMeterSettings* settings) const {
    return TimeSpan::FromSeconds(settings != nullptr ? settings->GetRefillInterval() : 0);
}

void TimedRefillMeter::Setup(bool isNew) { Setup(isNew, LoadedSettings()); }

void TimedRefillMeter::Setup(bool isNew, const RefillMeterSettings* settings) {
    // Without settings (a save read outside the game) the capacity stays; the
    // first refill tick reports the missing settings.
    if (settings != nullptr) maximum = settings->get_LevelRefillAmount();
    if (isNew) {
        current = maximum;
        refillTime = DeviceInfo::get_TrustedNow();
    }
    // Applied last, so it overrides both a loaded amount and a new meter's full one. It is not
    // capped: 25.7 gives 25 even with a capacity of 10.
    if (const float forced = DebugAmountOption().get_Value(); forced >= 0.0f)
        current = static_cast<std::int32_t>(forced);
}

void TimedRefillMeter::Add(std::int32_t amount, bool advanceTimer) { Add(amount, advanceTimer, LoadedSettings()); }

void TimedRefillMeter::Add(std::int32_t amount, bool advanceTimer, const RefillMeterSettings* settings) {
    // The sum is made in 64 bits so that it cannot overflow before the cap applies: 8 plus 5 with
    // a capacity of 10 gives 10.
    current = static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(current) + amount, maximum));
    // The refill time moves on one interval per call, whatever the amount and even when the cap
    // swallowed the gain.
    if (advanceTimer && !IsUnstarted(refillTime)) refillTime = refillTime + IntervalSpan(settings);
    PlayerProfile::MarkCurrentDirty();
}

void TimedRefillMeter::Refill() { Refill(LoadedSettings()); }

// With a 10-minute interval, an amount of 1, 7 of 10 in the meter and a refill time 25 minutes
// ago, two passes give 9 and leave the refill time 5 minutes ago. Those 5 minutes count towards
// the next refill.
void TimedRefillMeter::Refill(const RefillMeterSettings* settings) {
    if (!DeviceInfo::get_HasTrustedTime()) return;
    const DateTime now = DeviceInfo::get_TrustedNow();
    // Starting at now means that no time before the first trusted tick is paid out.
    if (IsUnstarted(refillTime)) {
        refillTime = now;
        PlayerProfile::MarkCurrentDirty();
    }
    // A full meter leaves the refill time behind and does not check the settings, so unusable ones
    // are reported only once a refill is due.
    if (current >= maximum) return;
    const RefillMeterSettings* usable = UsableSettings(settings);
    if (usable == nullptr) return;
    const TimeSpan interval = IntervalSpan(usable);
    // Each pass adds a positive amount and moves the refill time on, so the
    // loop ends once the meter is full or the refill time catches up.
    while (current < maximum && now - refillTime >= interval) Add(usable->get_RefillAmount(), true, usable);
}

bool TimedRefillMeter::TrySpend(std::int32_t amount, std::optional<std::string_view> id) {
    DebugAssert::Assert(amount >= 0, "TimedRefillMeter: a negative amount was spent");
    // A cost of 5 with a credit of 2 for the same id takes 3 from the meter.
    if (id.has_value() && *id == creditId) amount -= creditAmount;
    if (amount < 1) return true;
    if (current < amount) return false;
    // Must come before the subtraction, while the amount still shows that the meter was full.
    // Without the restart, the time spent full would count as elapsed and be refilled at once.
    if (current == maximum) refillTime = DeviceInfo::get_TrustedNow();
    current -= amount;
    if (current < 0) {
        DebugAssert::Assert(false, "TimedRefillMeter: a spend left the meter below 0");
        current = 0;
    }
    // A spend that takes from the meter ends the credit, even when the credit was for another id.
    ClearCredit();
    PlayerProfile::MarkCurrentDirty();
    return true;
}

// Replaces any earlier credit; a negative amount counts as 0.
void TimedRefillMeter::SetCredit(std::int32_t amount, std::optional<std::string_view> id) {
    creditAmount = std::max(0, amount);
    creditId = id.has_value() ? std::string(*id) : std::string();
}

void TimedRefillMeter::ClearCredit() {
    creditAmount = 0;
    creditId.clear();
}

// Frozen at 4 with 7 now, the amount goes back to 4 and Add brings in the 3, applying the cap, the
// timer and the change mark. Spends made while frozen give a negative gain, which Add accepts.
void TimedRefillMeter::ReleaseDisplay(bool advanceTimer) {
    if (displayed < 0) return;
    const std::int32_t gain = current - displayed;
    current = displayed;
    displayed = -1;
    Add(gain, advanceTimer);
}

std::int32_t TimedRefillMeter::GetMinutesUntilNextRefill() const { return GetMinutesUntilNextRefill(LoadedSettings()); }

std::int32_t TimedRefillMeter::GetMinutesUntilNextRefill(const RefillMeterSettings* settings) const {
    // The whole minutes elapsed come off the interval's minutes: 2.5 minutes into
    // a 10-minute interval leave 8, the minute under way still counting.
    const std::int64_t intervalMinutes = IntervalSpan(settings).ticks / TimeSpan::kTicksPerMinute;
    const std::int64_t elapsedMinutes = Elapsed().value_or(TimeSpan{}).ticks / TimeSpan::kTicksPerMinute;
    return ClampToInt32(intervalMinutes - elapsedMinutes);
}

std::int32_t TimedRefillMeter::GetSecondsUntilNextRefill() const { return GetSecondsUntilNextRefill(LoadedSettings()); }

// With 150 seconds gone from a 600-second interval, the answer is 450. It turns negative once the
// interval is overdue.
std::int32_t TimedRefillMeter::GetSecondsUntilNextRefill(const RefillMeterSettings* settings) const {
    const TimeSpan left = IntervalSpan(settings) - Elapsed().value_or(TimeSpan{});
    return ClampToInt32(left.ticks / TimeSpan::kTicksPerSecond);
}

TimeSpan TimedRefillMeter::GetTimeUntilFull() const { return GetTimeUntilFull(LoadedSettings()); }

// With 3 of 10, an amount of 2 and a 10-minute interval, 7 are missing, which takes 4 refills or
// 40 minutes. With 4 minutes already elapsed, 36 are left.
TimeSpan TimedRefillMeter::GetTimeUntilFull(const RefillMeterSettings* settings) const {
    const std::int64_t missing = static_cast<std::int64_t>(maximum) - current;
    if (missing <= 0 || settings == nullptr) return {};
    const std::int64_t amount = settings->get_RefillAmount();
    // Checked here and not through UsableSettings, so asking for the time logs nothing; it also
    // keeps the division below from dividing by 0.
    if (settings->GetRefillInterval() <= 0 || amount <= 0) return {};
    const std::int64_t refills = (missing + amount - 1) / amount;
    const TimeSpan total{refills * IntervalSpan(settings).ticks};
    const TimeSpan left = total - Elapsed().value_or(TimeSpan{});
    return left.ticks > 0 ? left : TimeSpan{};
}

void TimedRefillMeter::Serialize() {
    SerializeInt(kAmountKey, current, 0);
    SerializeDateTime(kRefillTimeKey, refillTime, DateTime::MinValue(), false);
    SerializableObject::Serialize();
}

// Uses the displayed amount, so a frozen display keeps its fraction while gains come in.
float TimedRefillMeter::GetFillFraction() const {
    if (maximum == 0) return 1.0f;
    return static_cast<float>(get_DisplayedAmount()) / static_cast<float>(maximum);
}

DebugOption& TimedRefillMeter::DebugAmountOption() {
    static DebugOption option(kDebugAmountOption, -1.0f, -1.0f, 9999.9f);
    return option;
}

void TimedRefillMeter::RegisterDebugButtons() {
    (void)DebugAmountOption();
    // Finds the root's meter at each press and does nothing without a root or a profile, so the
    // buttons can be registered before either exists.
    static const auto onRootMeter = [](void (TimedRefillMeter::*action)()) {
        PlayerProfile* profile = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_Profile() : nullptr;
        if (profile != nullptr) (profile->get_RefillMeter().*action)();
    };
    static DebugOptionButton fill(DebugOptionGroup::get_Default(), kDebugFillButton,
                                  [](DebugOptionButton&) { onRootMeter(&TimedRefillMeter::DebugFill); }, std::any{});
    static DebugOptionButton add(DebugOptionGroup::get_Default(), kDebugAddButton,
                                 [](DebugOptionButton&) { onRootMeter(&TimedRefillMeter::DebugAddOne); }, std::any{});
    static DebugOptionButton spend(DebugOptionGroup::get_Default(), kDebugSpendButton,
                                   [](DebugOptionButton&) { onRootMeter(&TimedRefillMeter::DebugSpendOne); },
                                   std::any{});
}

}  // namespace game
