#include "profile/TimedRefillMeter.h"

#include <algorithm>

#include "gamedata/GameDatabase.h"
#include "gamedata/RefillMeterSettings.h"
#include "services/DeviceInfo.h"

namespace game {
namespace {

constexpr const char* kValueKey = "value";
constexpr const char* kStartKey = "start";

bool IsUnknown(const DateTime& date) { return date.get_Ticks() == 0; }

}  // namespace

const RefillMeterSettings* TimedRefillMeter::LoadedSettings() {
    return GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_RefillMeterSettings() : nullptr;
}

void TimedRefillMeter::Add(std::int32_t amount, bool advanceTimer) { Add(amount, advanceTimer, LoadedSettings()); }

void TimedRefillMeter::Add(std::int32_t amount, bool advanceTimer, const RefillMeterSettings* settings) {
    const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
    value = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::max(maximum, 0)));
    if (advanceTimer && !IsUnknown(start) && settings != nullptr)
        start = start.AddSeconds(static_cast<double>(settings->GetRefillInterval()));
}

void TimedRefillMeter::Refill() { Refill(LoadedSettings()); }

void TimedRefillMeter::Refill(const RefillMeterSettings* settings) {
    if (!DeviceInfo::get_HasTrustedTime()) return;
    const DateTime now = DeviceInfo::get_TrustedNow();
    if (IsUnknown(start)) start = now;
    if (value >= maximum) {
        start = now;
        return;
    }
    if (settings == nullptr) return;
    const std::int32_t interval = settings->GetRefillInterval();
    const std::int32_t amount = settings->get_RefillAmount();
    if (interval <= 0 || amount <= 0) return;
    const TimeSpan step = TimeSpan::FromSeconds(interval);
    // Each pass adds at least 1, so the loop ends within `maximum` passes.
    while (value < maximum && now - start >= step) {
        Add(amount, false, settings);
        start = start + step;
    }
    if (value >= maximum) start = now;
}

TimeSpan TimedRefillMeter::GetTimeUntilFull() const { return GetTimeUntilFull(LoadedSettings()); }

TimeSpan TimedRefillMeter::GetTimeUntilFull(const RefillMeterSettings* settings) const {
    if (value >= maximum || settings == nullptr) return {};
    const std::int32_t interval = settings->GetRefillInterval();
    const std::int32_t amount = settings->get_RefillAmount();
    if (interval <= 0 || amount <= 0) return {};
    const std::int64_t steps = (static_cast<std::int64_t>(maximum) - value + amount - 1) / amount;
    const TimeSpan total = TimeSpan::FromSeconds(steps * interval);
    if (IsUnknown(start) || !DeviceInfo::get_HasTrustedTime()) return total;
    const TimeSpan left = total - (DeviceInfo::get_TrustedNow() - start);
    return left.ticks > 0 ? left : TimeSpan{};
}

void TimedRefillMeter::Serialize() {
    SerializeInt(kValueKey, value, 0);
    SerializeDateTime(kStartKey, start, DateTime::MinValue(), false);
    SerializableObject::Serialize();
}

float TimedRefillMeter::GetFillFraction() const {
    if (maximum <= 0) return 0.0f;
    const float fraction = static_cast<float>(value) / static_cast<float>(maximum);
    return fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction);
}

bool TimedRefillMeter::Spend(std::int32_t amount, const std::string&) {
    if (amount < 0 || value < amount) return false;
    value -= amount;
    return true;
}

}  // namespace game
