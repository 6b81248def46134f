/*
 * Registers the camera effect record and creates its effect from the prefab at resourcePath. The
 * clone's effect component is returned switched off, leaving the moment of activation to the
 * caller.
 */
#include "gamedata/CameraEffectDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "vromi/VromiActivatable.h"

namespace game {

const bool CameraEffectDefinition::registered = [] {
    using C = CameraEffectDefinition;
    engine::TypeRegistry::Register<C, ContentDefinition>("CameraEffectDefinition")
        .Field("value1", &C::value1).With<DataMemberCategory1Attribute>()
        .Field("value2", &C::value2).With<DataMemberCategory1Attribute>()
        .Field("value3", &C::value3).With<DataMemberCategory1Attribute>()
        .Field("resourcePath", &C::resourcePath).With<DataMemberCategory1Attribute>();
    return true;
}();

VromiActivatable* CameraEffectDefinition::CreateInstance() const {
    // An empty path skips the load and shares the null result of a prefab that was not found;
    // neither case is logged.
    auto* prefab = resourcePath.empty() ? nullptr : engine::Resources::Load<engine::GameObject>(resourcePath);
    if (prefab == nullptr) return nullptr;
    auto* instance = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    if (instance == nullptr) return nullptr;
    auto* effect = instance->GetComponent<VromiActivatable>();
    // Only this failure is logged, with the record's id and path, because the prefab exists but
    // lacks the component. The message is built before the clone is destroyed, so no copy stays
    // behind.
    if (effect == nullptr) {
        engine::Debug::LogError("Camera effect '" + GetId() + "': the prefab '" + resourcePath + "' has no effect");
        engine::Object::Destroy(instance);
        return nullptr;
    }
    effect->set_enabled(false);
    return effect;
}

}  // namespace game
