#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/MulticastEvent.h"
#include "core/TimeSpanCountdown.h"
#include "storage/DateTime.h"
#include "storage/SerializableObject.h"
#include "storage/TimeSpan.h"

namespace game {

enum class ItemTimerState : std::int32_t { Idle = 0, Running = 1, Finished = 2, Claimed = 3 };

// The countdown of a timed item, measured in minutes on the trusted clock, so
// that it runs on while the game is closed. idle -> running (Start) ->
// finished (runs out, Finish, or a skip past the end) -> claimed (Claim); no
// transition leads back, and calls that do not fit the state return false and
// change nothing. While the trusted time is unknown a timer keeps its full
// duration; it counts from the moment the time becomes known. A clock that goes
// back never lengthens a timer: its start moves forward to the new now.
// ItemTimer<T> adds the item; this base holds the countdown.
class ItemTimerBase : public Ser::SerializableObject {
public:
    // The countdown of a skip spreads its span over this long, after this wait.
    static constexpr float kSkipDelaySeconds = 0.5f;
    static constexpr float kSkipSpreadSeconds = 1.0f;

    // views
    [[nodiscard]] ItemTimerState get_State() const { return state; }
    [[nodiscard]] bool get_IsStarted() const { return state != ItemTimerState::Idle; }
    [[nodiscard]] bool get_IsFinished() const { return state == ItemTimerState::Finished; }
    [[nodiscard]] bool get_IsClaimed() const { return state == ItemTimerState::Claimed; }
    [[nodiscard]] bool get_IsSkipping() const { return skipCountdown.has_value(); }
    // Ended by Finish (or a skip larger than the remaining time), not by running out.
    [[nodiscard]] bool get_FinishedByCall() const { return finishedByCall; }
    // As last computed; 0 once finished.
    [[nodiscard]] float get_RemainingMinutes() const { return remaining; }
    // The total running time, shortened by skips.
    [[nodiscard]] float get_DurationMinutes() const { return duration; }
    // DateTime::MinValue() while not known.
    [[nodiscard]] DateTime get_StartTime() const { return start; }

    // actions
    // From idle only: runs for `minutes` from the trusted now.
    bool Start(float minutes);
    // From running only: finishes at once and reports the minutes that were left.
    bool Finish();
    // From running only: takes `amount` off the timer. More than the remaining
    // time finishes it (reporting what was left); otherwise the amount is
    // reported at once and applied over the skip spread, replacing any skip
    // still under way. True when the timer is now finished.
    bool Skip(TimeSpan amount);
    // Once per frame while the timer is managed.
    void Update();
    void RecomputeRemaining();

    void Serialize() override;

protected:
    ItemTimerBase() = default;
    // Called with the span that Finish or Skip reports.
    virtual void NotifyCallback(TimeSpan span) = 0;
    // Saves or loads the item under `key` in the running pass.
    virtual void SerializeItem(const std::string& key) = 0;
    // The item is handed out.
    void MarkClaimed() { state = ItemTimerState::Claimed; }

private:
    static void MarkProfileDirty();

    ItemTimerState state = ItemTimerState::Idle;
    float duration = 0.0f;
    DateTime start = DateTime::MinValue();
    float remaining = 0.0f;
    bool finishedByCall = false;
    std::optional<TimeSpanCountdown> skipCountdown;
};

// A timed item of record type T (a Ser::SerializableObject): the item waits
// inside the timer until the timer has finished, and is claimed exactly once.
template <class T>
class ItemTimer : public ItemTimerBase {
public:
    using Callback = std::function<void(ItemTimer&, TimeSpan)>;

    // A new item made by T's constructor.
    ItemTimer() : item(std::make_unique<T>()) {}
    explicit ItemTimer(std::unique_ptr<T> item_) : item(std::move(item_)) {}

    // Null after claiming.
    [[nodiscard]] T* get_Item() const { return item.get(); }
    // Called with (this timer, span) when Finish or Skip acts; not when it runs out.
    Callback callback;
    // Further handlers of the same calls, after callback, added and removed by their owners.
    using Handlers = MulticastEvent<ItemTimer&, TimeSpan>;
    typename Handlers::HandlerId add_Callback(typename Handlers::Handler handler) { return handlers.Add(std::move(handler)); }
    bool remove_Callback(typename Handlers::HandlerId id) { return handlers.Remove(id); }
    [[nodiscard]] int get_CallbackCount() const { return handlers.Count(); }

    // From finished only: hands out the item and moves to claimed. Otherwise
    // `claimed` is null and the result false.
    bool Claim(std::unique_ptr<T>& claimed) {
        if (!get_IsFinished()) {
            claimed.reset();
            return false;
        }
        claimed = std::move(item);
        MarkClaimed();
        return true;
    }

protected:
    void NotifyCallback(TimeSpan span) override {
        if (callback) callback(*this, span);
        handlers.Invoke(*this, span);
    }

    void SerializeItem(const std::string& key) override {
        // A claimed timer has no item; a stand-in keeps the field in place so
        // that it saves and loads like any other, and is dropped again on load.
        if (item == nullptr && get_IsReading()) item = std::make_unique<T>();
        if (item != nullptr) {
            SerializeObject(key, item.get());
            if (get_IsReading() && !get_IsValidating() && get_IsClaimed()) item.reset();
            return;
        }
        // A claimed timer has no item: text holds it as an empty record; the
        // binary form, which needs a record, and the visit pass take a default one.
        if (get_IsWriting() && get_Mode() == 1) {
            SerializeObject(key, nullptr);
            return;
        }
        T standIn;
        SerializeObject(key, &standIn);
    }

private:
    std::unique_ptr<T> item;
    Handlers handlers;
};

template <class T>
using ItemTimerCallback = typename ItemTimer<T>::Callback;

}  // namespace game
