/*
 * Registers three scene types with the engine's type registry during static initialisation;
 * ObjectListHolder also registers its objects field, while the other two register no fields.
 */
#include "screens/ListScreenHolders.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool PlainListWidget::registered = [] {
    engine::TypeRegistry::Register<PlainListWidget, VromiWidget>("PlainListWidget");
    return true;
}();

const bool ListScreenAnchor::registered = [] {
    engine::TypeRegistry::Register<ListScreenAnchor, engine::MonoBehaviour>("ListScreenAnchor");
    return true;
}();

const bool ObjectListHolder::registered = [] {
    engine::TypeRegistry::Register<ObjectListHolder, engine::MonoBehaviour>("ObjectListHolder")
        .Field("objects", &ObjectListHolder::objects);
    return true;
}();

}  // namespace game
