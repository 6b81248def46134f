#include "vromi/VromiInputFilter.h"

#include "core/InputTrackingRecord.h"
#include "engine/Exceptions.h"

namespace game {

void VromiInputFilter::Test(const InputTrackingRecord* record, const engine::GameObject* hit, InputResponse& response,
                            const engine::GameObject* owner) const {
    if (disabled != 0) {
        response = InputResponse::Unhandled;
        return;
    }
    const bool ownerAlive = owner != nullptr && owner->IsAlive();
    if (ownerAlive && owner == hit) {
        response = InputResponse::Handled;
        return;
    }
    if (record == nullptr) throw engine::NullReferenceException("The input filter needs the event record");
    if (ownerAlive)
        for (const engine::Ref<engine::GameObject>& tracked : record->get_HandledBy())
            if (tracked.get() == owner) {
                response = InputResponse::Handled;
                return;
            }
    response = InputResponse::Unhandled;
}

}  // namespace game
