#pragma once

#include "engine/Ref.h"
#include "vromi/VromiProcessBase.h"

namespace game {

class VromiTimeline;

// Plays its object's timeline in its configured phase and finishes when the
// timeline ends. A timeline whose steps all run at once ends inside Begin, which
// then reports that nothing must be waited for.
class VromiProcessActionTimeline : public VromiSinglePhaseProcess {
public:
    static constexpr const char* kMenuPath = "Vromi Process/Process Action Timeline";

    bool Begin(int phase) override;

    // A timeline is added to the object when it has none.
    void Awake() override;

private:
    static const bool registered;
    engine::Ref<VromiTimeline> timeline;
};

}  // namespace game
