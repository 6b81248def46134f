/*
 * Registers the base class of data assets with the type registry and creates instances of derived
 * classes from their type information.
 */
#include "engine/ScriptableObject.h"

namespace engine {

namespace {
[[maybe_unused]] const bool registered = [] {
    TypeRegistry::Register<ScriptableObject, Object>("engine.ScriptableObject");
    return true;
}();
}  // namespace

std::shared_ptr<ScriptableObject> ScriptableObject::CreateInstance(const TypeInfo& type) {
    const TypeInfo& root = TypeRegistry::Get<ScriptableObject>();
    // Checked first, as CreateAs is asked for a ScriptableObject.
    if (!type.IsSubclassOf(root)) throw InvalidCastException(type.get_FullName() + " is not a data asset class");
    return std::shared_ptr<ScriptableObject>(type.CreateAs<ScriptableObject>());
}

}  // namespace engine
