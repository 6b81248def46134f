#pragma once

#include <memory>

#include "engine/Object.h"
#include "engine/TypeRegistry.h"

namespace engine {

// A data asset: an engine object that lives outside any scene and holds data.
// Whoever keeps the shared pointer owns it; Object::Destroy only marks it
// destroyed (its Refs read null), the memory goes with the last owner.
class ScriptableObject : public Object {
public:
    // A new instance of a registered class derived from ScriptableObject, with the
    // values its constructor gives. Throws InvalidCastException for another class
    // and InvalidOperationException for an abstract one.
    [[nodiscard]] static std::shared_ptr<ScriptableObject> CreateInstance(const TypeInfo& type);
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> CreateInstance() {
        return std::static_pointer_cast<T>(CreateInstance(TypeRegistry::Get<T>()));
    }
};

}  // namespace engine
