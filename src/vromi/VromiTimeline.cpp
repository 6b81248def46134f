#include "vromi/VromiTimeline.h"

#include <algorithm>

#include "engine/TypeRegistry.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

const bool VromiTimelineStep::registered = [] {
    // The cache values are boxed run-time objects: steps that write them are set up in code.
    engine::TypeRegistry::Register<VromiTimelineStep>("VromiTimelineStep")
        .Field("delay", &VromiTimelineStep::delay)
        .Field("persistentData", &VromiTimelineStep::persistentData)
        .Field("actions", &VromiTimelineStep::actions)
        .Field("agentOrders", &VromiTimelineStep::agentOrders);
    return true;
}();

const bool VromiTimeline::registered = [] {
    engine::TypeRegistry::RegisterEnum<VromiTimelineLoop>("VromiTimelineLoop",
                                                          {{"Once", VromiTimelineLoop::Once},
                                                           {"Repeat", VromiTimelineLoop::Repeat},
                                                           {"Forever", VromiTimelineLoop::Forever}});
    engine::TypeRegistry::Register<VromiTimeline, engine::MonoBehaviour>("VromiTimeline")
        .Field("steps", &VromiTimeline::steps)
        .Field("loop", &VromiTimeline::loop)
        .Field("passes", &VromiTimeline::passes)
        .Method(kStepTimerMethod, &VromiTimeline::OnStepTimer);
    return true;
}();

bool VromiTimeline::Play(Callback callback) {
    stepIndex = 0;
    passCount = 0;
    onComplete = std::move(callback);
    const bool running = Advance();
    if (!running && onComplete) onComplete();
    return running;
}

void VromiTimeline::Stop() {
    CancelInvoke(kStepTimerMethod);
    stepIndex = 0;
    passCount = 0;
}

bool VromiTimeline::NextPass() {
    stepIndex = 0;
    if (loop == VromiTimelineLoop::Forever) return true;
    if (loop == VromiTimelineLoop::Repeat) return ++passCount < passes;
    return false;
}

void VromiTimeline::OnStepTimer() {
    ExecuteStep();
    if (!Advance() && onComplete) onComplete();
}

bool VromiTimeline::Advance() {
    for (;;) {
        if (stepIndex < static_cast<int>(steps.size())) {
            const float delay = steps[static_cast<std::size_t>(stepIndex)].delay;
            if (delay > 0.0f) {
                Invoke(kStepTimerMethod, delay);
                return true;
            }
            ExecuteStep();
            continue;
        }
        stepIndex = 0;
        // A Forever timeline that never waits would spin inside the frame: it plays one pass.
        if (loop == VromiTimelineLoop::Forever) {
            if (!HasWait()) return false;
            continue;
        }
        if (loop == VromiTimelineLoop::Repeat && ++passCount < passes) continue;
        return false;
    }
}

void VromiTimeline::ExecuteStep() {
    // A timer left pending by a restart may find the sequence already past its end.
    if (stepIndex < 0 || stepIndex >= static_cast<int>(steps.size())) return;
    // Copied: an action or order may change the steps or replay the timeline.
    const VromiTimelineStep step = steps[static_cast<std::size_t>(stepIndex)];
    if (VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance())
        for (const VromiPersistentDataCache::PersistentData& pair : step.persistentData)
            if (!pair.key.empty()) cache->SetValue(pair.key, pair.value);  // empty: a pair the data could not give
    for (const std::string& action : step.actions) (void)VromiActionDispatch::SendAction(action, get_gameObject(), {});
    for (const VromiAgentOrderData& order : step.agentOrders) order.Send(get_gameObject());
    ++stepIndex;
}

bool VromiTimeline::HasWait() const {
    return std::any_of(steps.begin(), steps.end(), [](const VromiTimelineStep& step) { return step.delay > 0.0f; });
}

}  // namespace game
