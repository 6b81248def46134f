/*
 * Compares the device code from DeviceGeneration with two fields registered by name, and on a
 * match destroys the whole game object, not just this component.
 */
#include "debug/DeviceGate.h"

#include <algorithm>

#include "debug/DeviceGeneration.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool DeviceGate::registered = [] {
    engine::TypeRegistry::Register<DeviceGate, engine::MonoBehaviour>("DeviceGate")
        .Field("MinCode", &DeviceGate::MinCode)
        .Field("ListedCodes", &DeviceGate::ListedCodes);
    return true;
}();

bool DeviceGate::Matches() const {
    const std::int32_t code = DeviceGeneration::get_Code();
    // The comparison is strict: with MinCode 11, code 10 matches, while code 11 does so only if
    // listed.
    return code < MinCode || std::find(ListedCodes.begin(), ListedCodes.end(), code) != ListedCodes.end();
}

void DeviceGate::Start() {
    if (Matches()) engine::Object::Destroy(get_gameObject());
}

}  // namespace game
