#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/PersistentMonoSingleton.h"
#include "engine/Coroutine.h"
#include "engine/Ref.h"

namespace game {

class BouncyScrollList;

// Brings items of the location list into view one at a time: while a focus
// runs, input and the overview camera's controls are held, the list scrolls to
// the item and marks it focused for 1.5 s of game-clock time. The list stops
// taking touches while it is held and takes them again when the focus ends, so
// that it is never left frozen.
class ListFocusQueue : public PersistentMonoSingleton<ListFocusQueue> {
public:
    static constexpr float kHoldSeconds = 1.5f;

    // False for an empty name, without the location list or for a name it does
    // not list; else the item is queued (and its focus started when idle).
    bool Enqueue(const std::string& itemName);

    [[nodiscard]] bool get_IsBusy() const { return busy; }
    [[nodiscard]] std::int32_t get_FocusedIndex() const { return focusedIndex; }
    void set_FocusedIndex(std::int32_t value) { focusedIndex = value; }
    [[nodiscard]] const std::vector<std::int32_t>& get_Pending() const { return pending; }

    void Awake() override;

private:
    static const bool registered;
    void StartNext();
    void Finish();
    void RestoreListTouches();
    engine::IEnumerator FocusRoutine();
    engine::IEnumerator HoldRoutine();

    std::vector<std::int32_t> pending;
    std::int32_t currentIndex = -1;
    engine::Ref<BouncyScrollList> list;
    bool busy = false;
    std::int32_t focusedIndex = -1;
};

}  // namespace game
