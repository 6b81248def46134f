#include "storage/ItemTimer.h"

#include <algorithm>

#include "profile/PlayerProfile.h"
#include "services/DeviceInfo.h"

namespace game {
namespace {

constexpr const char* kStateKey = "state";
constexpr const char* kItemKey = "item";
constexpr const char* kDurationKey = "duration";
constexpr const char* kStartKey = "start";
constexpr const char* kRemainingKey = "remaining";
constexpr const char* kFinishedByCallKey = "byCall";

// The zero date stands for a time not yet known, whatever its kind.
bool IsUnknown(const DateTime& date) { return date.get_Ticks() == 0; }

}  // namespace

bool ItemTimerBase::Start(float minutes) {
    if (state != ItemTimerState::Idle) return false;
    state = ItemTimerState::Running;
    duration = remaining = minutes;
    start = DeviceInfo::get_TrustedNow();
    return true;
}

bool ItemTimerBase::Finish() {
    if (state != ItemTimerState::Running) return false;
    const TimeSpan left = TimeSpan::FromMinutes(remaining);
    state = ItemTimerState::Finished;
    remaining = 0.0f;
    finishedByCall = true;
    NotifyCallback(left);
    return true;
}

bool ItemTimerBase::Skip(TimeSpan amount) {
    if (state != ItemTimerState::Running) return false;
    if (static_cast<double>(remaining) < amount.get_TotalMinutes()) return Finish();
    skipCountdown.emplace(TimeSpan{-amount.ticks}, kSkipDelaySeconds, kSkipSpreadSeconds);
    NotifyCallback(amount);
    return state == ItemTimerState::Finished;
}

void ItemTimerBase::Update() {
    if (IsUnknown(start) && DeviceInfo::get_HasTrustedTime()) {
        start = DeviceInfo::get_TrustedNow();
        MarkProfileDirty();
    }
    if (state != ItemTimerState::Running) return;
    if (skipCountdown) {
        duration += static_cast<float>(skipCountdown->Tick().get_TotalMinutes());
        if (skipCountdown->get_IsDone()) {
            skipCountdown.reset();
            MarkProfileDirty();
        }
    }
    RecomputeRemaining();
    if (remaining == 0.0f) state = ItemTimerState::Finished;
}

void ItemTimerBase::RecomputeRemaining() {
    const DateTime now = DeviceInfo::get_TrustedNow();
    if (IsUnknown(start) || IsUnknown(now)) {
        remaining = duration;
        return;
    }
    if (start > now) start = now;
    const double elapsed = (now - start).get_TotalMinutes();
    remaining = static_cast<float>(std::max(0.0, static_cast<double>(duration) - elapsed));
}

void ItemTimerBase::Serialize() {
    SerializeEnum(kStateKey, state, ItemTimerState::Idle);
    SerializeItem(kItemKey);
    SerializeFloat(kDurationKey, duration, 0.0f);
    SerializeDateTime(kStartKey, start, DateTime::MinValue(), false);
    SerializeFloat(kRemainingKey, remaining, 0.0f);
    SerializeBool(kFinishedByCallKey, finishedByCall, false);
    SerializableObject::Serialize();
}

void ItemTimerBase::MarkProfileDirty() {
    if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->set_IsDirty(true);
}

}  // namespace game
