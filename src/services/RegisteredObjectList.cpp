/*
 * Walks the serialized object list once at start and hands each live entry to ObjectRegistry,
 * choosing the type key it is filed under.
 */
#include "services/RegisteredObjectList.h"

#include <typeindex>

#include "content/ContentUtility.h"
#include "engine/Material.h"
#include "engine/TypeRegistry.h"
#include "services/ObjectRegistry.h"

namespace game {

const bool RegisteredObjectList::registered = [] {
    engine::TypeRegistry::Register<RegisteredObjectList, engine::MonoBehaviour>("RegisteredObjectList")
        .Field("objects", &RegisteredObjectList::objects);
    return true;
}();

void RegisteredObjectList::Start() {
    for (const engine::Ref<engine::Object>& entry : objects) {
        engine::Object* object = entry.get();
        if (object == nullptr) continue;
        if (auto* material = dynamic_cast<engine::Material*>(object)) {
            // What gets registered is the pointer RebindMaterial returns, not the list's own
            // entry.
            ObjectRegistry::Register<engine::Material>(ContentUtility::RebindMaterial(material));
            continue;
        }
        // typeid on the dereferenced pointer yields the run-time type, so null has to be ruled out
        // first.
        ObjectRegistry::Register(object, std::type_index(typeid(*object)));
    }
}

}  // namespace game
