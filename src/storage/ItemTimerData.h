#pragma once

#include "storage/ItemTimer.h"
#include "storage/SerializableList.h"

namespace game {

// The saved timers of one kind of timed item: those still running and those
// finished but not yet claimed. Held by the player profile and handed to the
// item timer manager at start-up.
template <class T>
class ItemTimerData : public Ser::SerializableObject {
public:
    static constexpr const char* kRunningKey = "running";
    static constexpr const char* kFinishedKey = "finished";

    [[nodiscard]] Ser::SerializableList<ItemTimer<T>>& get_Running() { return running; }
    [[nodiscard]] Ser::SerializableList<ItemTimer<T>>& get_Finished() { return finished; }

    void Serialize() override {
        SerializeObject(kRunningKey, &running);
        SerializeObject(kFinishedKey, &finished);
        SerializableObject::Serialize();
    }

private:
    Ser::SerializableList<ItemTimer<T>> running;
    Ser::SerializableList<ItemTimer<T>> finished;
};

}  // namespace game
