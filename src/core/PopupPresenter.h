#pragma once

#include <deque>
#include <functional>
#include <limits>
#include <memory>

#include "core/MonoSingleton.h"
#include "core/MulticastEvent.h"
#include "core/PopupRequest.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace game {

class ContentEntry;
class PopupDefinition;
class VromiTransitionTweener;

// Shows queued popup requests one at a time: loads the popup prefab of the
// request's definition under the popup parent, lets the request fill it, plays
// the show transition, keeps it up for the definition's display time, plays
// the hide transition and destroys it. It looks at its work at most once a
// second of unscaled time and survives level loads; the queue is process-wide
// (for one engine run) and nothing leaves it while the presenter is switched off. A request whose
// definition is unknown, or whose prefab does not load, is dropped.
class PopupPresenter : public MonoSingleton<PopupPresenter> {
public:
    enum State { Idle = 0, Showing = 1, Displayed = 2, Hiding = 3 };
    using Loaded = std::function<void(engine::GameObject*)>;

    // the switch and the queue
    [[nodiscard]] static bool get_Enabled() {
        (void)Queue();
        return enabled;
    }
    static void set_Enabled(bool value) {
        (void)Queue();
        enabled = value;
    }
    static void Enqueue(std::shared_ptr<PopupRequest> request);
    [[nodiscard]] static const std::deque<std::shared_ptr<PopupRequest>>& get_Queue() { return Queue(); }
    // Empties the queue and switches off (tests, a new run).
    static void ResetQueue();

    // messages
    void Awake() override;
    void Start() override;
    void Update() override;

    // state
    [[nodiscard]] int get_State() const { return state; }
    [[nodiscard]] const std::shared_ptr<PopupRequest>& get_Current() const { return current; }
    [[nodiscard]] engine::GameObject* get_PopupInstance() const { return instance.get(); }
    // Destroys the instance and forgets it and the current request.
    void Clear();
    void Tick();
    void OnTransitionFinished(int direction);

    engine::Ref<engine::Transform> popupParent;
    engine::Ref<VromiTransitionTweener> transition;

private:
    static const bool registered;
    static inline bool enabled = false;
    static std::deque<std::shared_ptr<PopupRequest>>& Queue();

    void SetState(int value);
    void LoadPrefab(const std::string& path, const Loaded& completed);
    void OnPopupLoaded(engine::GameObject* popup);
    [[nodiscard]] engine::GameObject* InstantiateLoaded(const std::string& path);
    [[nodiscard]] static double Now();
    [[nodiscard]] static bool IsEntryReady(const ContentEntry& entry);

    int state = Idle;
    std::shared_ptr<PopupRequest> current;
    const PopupDefinition* definition = nullptr;
    engine::Ref<engine::GameObject> instance;
    double hideTime = 0.0;
    double nextTick = -std::numeric_limits<double>::infinity();
    MulticastEvent<int>::Connection transitionFinished;
};

}  // namespace game
