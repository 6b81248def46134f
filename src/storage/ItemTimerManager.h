#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Exceptions.h"
#include "engine/MonoBehaviour.h"
#include "storage/ItemTimerData.h"

namespace game {

// Advances the running timers of one kind of timed item every frame, moves
// the finished ones to the finished list and lets screens claim them. The
// timers live in an ItemTimerData record that the player profile owns.
template <class T>
class ItemTimerManager : public engine::MonoBehaviour {
public:
    static constexpr const char* kNotStartedMessage = "A timer in the running list has not been started.";

    // set-up; the record stays the caller's
    void SetData(ItemTimerData<T>* value) { data = value; }
    [[nodiscard]] ItemTimerData<T>* get_Data() const { return data; }

    // queries
    [[nodiscard]] int get_RunningCount() const { return data != nullptr ? Count(data->get_Running()) : 0; }
    [[nodiscard]] int get_FinishedCount() const { return data != nullptr ? Count(data->get_Finished()) : 0; }
    // Null for an index outside the list.
    [[nodiscard]] ItemTimer<T>* GetRunning(int index) const {
        return data != nullptr ? At(data->get_Running(), index) : nullptr;
    }
    [[nodiscard]] ItemTimer<T>* GetFinished(int index) const {
        return data != nullptr ? At(data->get_Finished(), index) : nullptr;
    }

    // actions
    // Starts the timer and takes it into the running list; false for a null
    // timer, one already started, or no data record.
    bool StartTimer(std::unique_ptr<ItemTimer<T>> timer, float minutes) {
        if (timer == nullptr || timer->get_IsStarted() || data == nullptr) return false;
        (void)timer->Start(minutes);
        data->get_Running().get_Items().push_back(std::move(timer));
        return true;
    }
    // Hands every finished timer to `action`, or claims it (dropping the item)
    // when there is none; then empties the finished list.
    void ClaimAll(const std::function<void(ItemTimer<T>&)>& action = {}) {
        if (data == nullptr) return;
        for (const auto& timer : data->get_Finished().get_Items()) {
            if (timer == nullptr) continue;
            if (action) {
                action(*timer);
            } else {
                std::unique_ptr<T> item;
                (void)timer->Claim(item);
            }
        }
        ClearFinished();
    }
    void ClearFinished() {
        if (data != nullptr) data->get_Finished().get_Items().clear();
    }

    // frame
    // A timer of the running list that is not started throws
    // InvalidOperationException; the timers before it have advanced.
    void Update() override {
        if (data == nullptr) return;
        auto& running = data->get_Running().get_Items();
        std::size_t i = 0;
        while (i < running.size()) {
            ItemTimer<T>* timer = running[i].get();
            if (timer == nullptr || !timer->get_IsStarted()) throw engine::InvalidOperationException(kNotStartedMessage);
            timer->Update();
            if (timer->get_IsClaimed() || timer->get_IsFinished()) {
                std::unique_ptr<ItemTimer<T>> done = std::move(running[i]);
                running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
                if (!done->get_IsClaimed()) data->get_Finished().get_Items().push_back(std::move(done));
            } else {
                ++i;
            }
        }
    }

private:
    using List = Ser::SerializableList<ItemTimer<T>>;
    [[nodiscard]] static int Count(const List& list) { return static_cast<int>(list.get_Items().size()); }
    [[nodiscard]] static ItemTimer<T>* At(const List& list, int index) {
        if (index < 0 || index >= Count(list)) return nullptr;
        return list.get_Items()[static_cast<std::size_t>(index)].get();
    }

    ItemTimerData<T>* data = nullptr;
};

}  // namespace game
