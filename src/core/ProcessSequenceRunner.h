#pragma once

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/VromiProcessSequencer.h"

namespace game {

// An authoring tool for trying out process sequences in the editor: while
// `run` is on it runs the process components of its targets; a finished run
// switches `run` off, or with `repeat` starts again the next frame. Switching
// `run` off stops the sequence at once. In the player it removes itself when it
// wakes.
class ProcessSequenceRunner : public engine::MonoBehaviour {
public:
    ProcessSequenceRunner();
    ~ProcessSequenceRunner() override;

    // messages
    void Awake() override;
    void Update() override;

    // The sequencer's Finished handler.
    void OnSequenceFinished(int phase);

    [[nodiscard]] bool get_Running() const { return running; }
    [[nodiscard]] VromiProcessSequencer& get_Sequencer() { return *sequencer; }

    bool run = false;
    std::vector<engine::Ref<engine::GameObject>> targets;
    int group = 1;
    bool repeat = false;

private:
    static const bool registered;

    bool running = false;
    std::unique_ptr<VromiProcessSequencer> sequencer;
};

}  // namespace game
