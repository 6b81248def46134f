/*
 * Walks a record's targets, resolves each through the layer mask and then the filter, and forwards
 * the input to the first component found.
 */
#include "core/TouchRouterBase.h"

#include "core/InputTarget.h"
#include "core/InputTrackingRecord.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool TouchRouterBase::registered = [] {
    engine::TypeRegistry::Register<TouchRouterBase, engine::MonoBehaviour>("TouchRouterBase")
        .Field("layerMask", &TouchRouterBase::layerMask);
    return true;
}();

engine::Component* TouchRouterBase::Resolve(engine::GameObject* touched) const {
    if (touched == nullptr || !filter) return nullptr;
    const int layer = touched->get_layer();
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined. Layer
    // 5 tests bit value 32.
    if (layer < 0 || layer > 31 || (static_cast<std::uint32_t>(layerMask) & (1u << layer)) == 0) return nullptr;
    return filter(touched);
}

void TouchRouterBase::HandleInput(InputTrackingRecord& record, InputResponse& response) {
    for (const InputTarget& target : record.get_Targets()) {
        engine::Component* found = Resolve(target.gameObject.get());
        if (found == nullptr) continue;
        if (auto* handler = dynamic_cast<IInputHandler*>(found)) handler->HandleInput(record, response);
        // The search ends here even when the component is no input handler, so later targets are
        // not tried.
        return;
    }
}

}  // namespace game
