#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "vromi/VromiAgentOrderData.h"
#include "vromi/VromiPersistentDataCache.h"

namespace game {

// What happens after a timeline's last step. Values other than these end like Once.
enum class VromiTimelineLoop : int { Once = 0, Repeat = 1, Forever = 2 };

// One step of a timeline: after its delay it writes its values into the
// persistent data cache, sends its UI actions and sends its agent orders, in
// that order.
struct VromiTimelineStep {
    // Seconds of scaled time before the step runs; 0 or less runs it at once.
    float delay = 0.0f;
    std::vector<VromiPersistentDataCache::PersistentData> persistentData;
    std::vector<std::string> actions;
    std::vector<VromiAgentOrderData> agentOrders;

private:
    static const bool registered;
};

// Plays a fixed sequence of steps on a UI object, once, a number of passes or
// for ever, and reports its end through a callback. The waits are delayed
// invokes of the component's own OnStepTimer, so the timeline advances only
// while the component exists and follows scaled time.
//
// Play does not cancel a step that is still pending: that timer still fires and
// runs whatever step is current then (Stop first for a clean restart).
class VromiTimeline : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "Vromi Agent/Agent Timeline";
    using Callback = std::function<void()>;

    // settings
    std::vector<VromiTimelineStep> steps;
    VromiTimelineLoop loop = VromiTimelineLoop::Once;
    // Passes played in Repeat mode (0 and 1 both play one pass).
    int passes = 0;

    // playing
    // Starts from the first step and runs every step without a delay at once. True
    // while a delayed step is pending; false when the timeline already ended, in
    // which case onComplete has run before Play returns.
    bool Play(Callback onComplete);
    // Drops the pending step and rewinds; onComplete does not run.
    void Stop();
    // The end-of-pass rule alone: rewinds; true for Forever, for Repeat whether
    // another pass is due (counting this one), false otherwise.
    bool NextPass();

    // state
    [[nodiscard]] int get_StepIndex() const { return stepIndex; }
    [[nodiscard]] int get_PassCount() const { return passCount; }
    [[nodiscard]] bool IsWaiting() const { return IsInvoking(kStepTimerMethod); }

    // The delayed step; reached by name through Invoke.
    void OnStepTimer();

    static constexpr const char* kStepTimerMethod = "OnStepTimer";

private:
    static const bool registered;

    // Runs steps until one has to wait (true) or the timeline ends (false).
    bool Advance();
    void ExecuteStep();
    [[nodiscard]] bool HasWait() const;

    Callback onComplete;
    int stepIndex = 0;
    int passCount = 0;
};

}  // namespace game
