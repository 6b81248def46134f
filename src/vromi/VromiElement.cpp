#include "vromi/VromiElement.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool VromiElementBase::registered = [] {
    engine::TypeRegistry::Register<VromiElementBase, VromiComponent>("VromiElementBase");
    return true;
}();

void VromiElementBase::SetValue(const std::any& record) {
    value = record;
    OnBind();
}

}  // namespace game
