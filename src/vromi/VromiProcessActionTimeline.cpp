/*
 * Starts the timeline component on its own object and turns the timeline's end callback into
 * Finish, which releases whoever waits for this process.
 */
#include "vromi/VromiProcessActionTimeline.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiTimeline.h"

namespace game {

const bool VromiProcessActionTimeline::registered = [] {
    engine::TypeRegistry::Register<VromiProcessActionTimeline, VromiSinglePhaseProcess>("VromiProcessActionTimeline")
        .RequireComponent<VromiTimeline>();
    return true;
}();

void VromiProcessActionTimeline::Awake() {
    timeline = get_gameObject()->GetComponent<VromiTimeline>();
    if (timeline == nullptr) timeline = get_gameObject()->AddComponent<VromiTimeline>();
}

bool VromiProcessActionTimeline::Begin(int) {
    if (timeline == nullptr) timeline = get_gameObject()->GetComponent<VromiTimeline>();
    VromiTimeline* target = timeline.get();
    if (target == nullptr) return false;
    // The callback holds a Ref instead of this: if the component is destroyed while the timeline
    // plays, get returns null and Finish is not called.
    engine::Ref<VromiProcessActionTimeline> self(this);
    return target->Play([self] {
        if (VromiProcessActionTimeline* live = self.get()) live->Finish();
    });
}

}  // namespace game
