/*
 * Runs focus requests one at a time. A request becomes an index of the location list, waits in
 * pending and is taken by StartNext, which holds input and starts FocusRoutine. That finds the
 * list and scrolls it, HoldRoutine waits out the hold, and with or without a list the run ends in
 * Finish, which gives input back and starts the next request. The busy flag keeps a second run
 * from starting meanwhile.
 */
#include "screens/ListFocusQueue.h"

#include "core/InputManager.h"
#include "engine/TypeRegistry.h"
#include "presentation/OverviewCamera.h"
#include "screens/BouncyScrollList.h"
#include "screens/ListPager.h"
#include "screens/LocationListScreen.h"
#include "services/GameClock.h"

namespace game {

const bool ListFocusQueue::registered = [] {
    engine::TypeRegistry::Register<ListFocusQueue, engine::MonoBehaviour>("ListFocusQueue");
    return true;
}();

namespace {

// Every touch waits, and the menu camera neither moves nor takes touches
// (switching its input off lets go of the finger it holds).
void SetInputHeld(bool held) {
    if (InputManager::get_Exists()) InputManager::get_Instance()->inputBlocked = held;
    if (OverviewCamera* camera = OverviewCamera::get_Instance()) {
        camera->set_WanderEnabled(!held);
        camera->set_InputEnabled(!held);
    }
}

}  // namespace

void ListFocusQueue::Awake() {
    PersistentMonoSingleton<ListFocusQueue>::Awake();
    focusedIndex = -1;
}

bool ListFocusQueue::Enqueue(const std::string& itemName) {
    if (itemName.empty() || !LocationListScreen::get_Exists()) return false;
    const std::int32_t index = LocationListScreen::get_Instance()->IndexOfDefinition(itemName);
    if (index < 0) return false;
    pending.push_back(index);
    if (busy) return true;
    StartNext();
    return busy;
}

// Needs a non-empty queue, since front() on an empty vector is undefined; both callers see to it.
void ListFocusQueue::StartNext() {
    busy = true;
    SetInputHeld(true);
    currentIndex = pending.front();
    pending.erase(pending.begin());
    StartCoroutine(FocusRoutine());
}

engine::IEnumerator ListFocusQueue::FocusRoutine() {
    for (int frame = 0; frame < 3; ++frame) co_yield nullptr;
    // Dropping the old list first means that without a screen or pager Finish finds no list to
    // restore.
    list = nullptr;
    if (LocationListScreen::get_Exists())
        if (ListPager* pager = LocationListScreen::get_Instance()->get_Pager()) list = pager->get_List();
    if (BouncyScrollList* scrollList = list.get()) {
        scrollList->ScrollToItem(currentIndex);
        // The list must not be dragged away from the item while it is held.
        scrollList->set_Touchable(false);
        co_yield nullptr;
        co_yield nullptr;
        StartCoroutine(HoldRoutine());
    } else {
        Finish();
    }
}

engine::IEnumerator ListFocusQueue::HoldRoutine() {
    focusedIndex = currentIndex;
    float left = kHoldSeconds;
    // Clock steps of 0.5 s would take 1.5 to 1.0, 0.5 and 0, ending the hold after three frames.
    while (left > 0.0f) {
        co_yield nullptr;
        left -= GameClock::get_DeltaTime();
    }
    Finish();
}

void ListFocusQueue::Finish() {
    busy = false;
    SetInputHeld(false);
    // Touches come back before StartNext, because the next FocusRoutine overwrites list and this
    // one could no longer be reached.
    RestoreListTouches();
    if (!pending.empty()) StartNext();
}

void ListFocusQueue::RestoreListTouches() {
    if (BouncyScrollList* scrollList = list.get()) scrollList->set_Touchable(true);
}

}  // namespace game
