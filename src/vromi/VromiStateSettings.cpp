/*
 * Registers the settings record and its fields with the type registry, loads records from the
 * content store, and turns enumeration paths into numbers.
 */
#include "vromi/VromiStateSettings.h"

#include "content/ContentEnum.h"
#include "content/ContentFieldAttributes.h"
#include "content/ContentStore.h"
#include "engine/TypeRegistry.h"

namespace game {

// The constant exists for its initialiser, which registers the type during static initialisation.
const bool VromiStateSettings::registered = [] {
    engine::TypeRegistry::Register<VromiStateSettings, engine::ScriptableObject>("VromiStateSettings")
        .Field("priority", &VromiStateSettings::priority)
        .Field("inputTarget", &VromiStateSettings::inputTarget)
        .Field("exclusiveLayer", &VromiStateSettings::exclusiveLayer)
        .Field("transformMode", &VromiStateSettings::transformMode)
        .With<InspectorFieldAttribute>(InspectorFieldAttribute().set_Tooltip(
            "Optionally inherit the transform values from the menu state object we're spawned from."));
    return true;
}();

std::shared_ptr<VromiStateSettings> VromiStateSettings::Load(const ContentPath& path) {
    return ContentStore::TryLoad<VromiStateSettings>(&path);
}

int VromiStateSettings::ResolveEnum(const ContentPath& path) {
    // The null test comes first, so ContentEnum is never asked about a null path; 0 therefore also
    // stands for "not set".
    return path.get_IsNull() ? 0 : ContentEnum::GetIndex(path.ToString());
}

}  // namespace game
