#include "core/ProcessSequenceRunner.h"

#include "engine/Application.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool ProcessSequenceRunner::registered = [] {
    engine::TypeRegistry::Register<ProcessSequenceRunner, engine::MonoBehaviour>("ProcessSequenceRunner")
        .Field("run", &ProcessSequenceRunner::run)
        .Field("targets", &ProcessSequenceRunner::targets)
        .Field("group", &ProcessSequenceRunner::group)
        .Field("repeat", &ProcessSequenceRunner::repeat);
    return true;
}();

ProcessSequenceRunner::ProcessSequenceRunner() : sequencer(std::make_unique<VromiProcessSequencer>()) {}

ProcessSequenceRunner::~ProcessSequenceRunner() = default;

void ProcessSequenceRunner::Awake() {
    if (!engine::Application::get_isEditor()) Destroy(this);
}

void ProcessSequenceRunner::Update() {
    // Removed in the player; this keeps the frame before the removal idle too.
    if (!engine::Application::get_isEditor()) return;
    if (!run) {
        if (running) {
            running = false;
            sequencer->StopAll();
        }
        return;
    }
    if (running) return;
    running = true;
    // Clearing also drops the previous run's subscription, so the handler is subscribed once.
    sequencer->Clear();
    (void)sequencer->add_Finished([this](int phase) { OnSequenceFinished(phase); });
    for (const engine::Ref<engine::GameObject>& target : targets) sequencer->AddProcessesFrom(target.get());
    // A run with nothing to wait for is finished at once; no Finished would come.
    if (!sequencer->Run(group, {}, false)) OnSequenceFinished(group);
}

void ProcessSequenceRunner::OnSequenceFinished(int) {
    running = false;
    if (!repeat) run = false;
}

}  // namespace game
