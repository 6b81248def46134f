/*
 * Switches a target's icon between two objects that are registered as named fields.
 */
#include "actors/TargetIconSwitch.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool TargetIconSwitch::registered = [] {
    engine::TypeRegistry::Register<TargetIconSwitch, engine::MonoBehaviour>("TargetIconSwitch")
        .Field("firstObject", &TargetIconSwitch::firstObject)
        .Field("secondObject", &TargetIconSwitch::secondObject);
    return true;
}();

void TargetIconSwitch::ShowSecondState() {
    engine::GameObject* second = secondObject.get();
    // Tested before the first object is hidden, so the icon never vanishes without a replacement.
    if (second == nullptr) return;
    if (engine::GameObject* first = firstObject.get()) first->SetActive(false);
    second->SetActive(true);
}

}  // namespace game
