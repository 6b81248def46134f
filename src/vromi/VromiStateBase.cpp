/*
 * Holds what the state kinds share: placing spawned content under the state's object, gathering
 * its processes, and reading settings records. A kind's Load passes its new instance to Adopt,
 * which calls ApplyTransform and then fills the sequencer. The settings queries look up the record
 * on each call and keep no copy of it.
 */
#include "vromi/VromiStateBase.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiStateSettings.h"

namespace game {

// The lambda registers the type as a side effect of initialising this static. The language fixes
// no order between statics of different source files, so the derived states may be registered
// before this base.
const bool VromiStateBase::registered = [] {
    engine::TypeRegistry::Register<VromiStateBase, engine::MonoBehaviour>("VromiStateBase")
        .Field("stateName", &VromiStateBase::stateName)
        .Field("closeOnRepeat", &VromiStateBase::closeOnRepeat)
        .Field("alternateName", &VromiStateBase::alternateName)
        .Field("allowInputInTransition", &VromiStateBase::allowInputInTransition)
        .Field("enterActions", &VromiStateBase::enterActions)
        .Field("enteredActions", &VromiStateBase::enteredActions)
        .Field("exitActions", &VromiStateBase::exitActions)
        .Field("transformMode", &VromiStateBase::transformMode)
        .Field("settingsPath", &VromiStateBase::settingsPath)
        .Field("alwaysNew", &VromiStateBase::alwaysNew);
    return true;
}();

const std::string& VromiStateBase::GetObjectName() const { return get_gameObject()->get_name(); }

// Places the instance by the mode in effect; only the position is set after parenting. Take an
// instance without a parent at (1,0,0) and an unrotated, unscaled root parent at (5,0,0): mode 0
// gives the local position (-4,0,0), mode 1 (6,0,0), mode 2 (1,0,0) and mode 3 the origin.
void VromiStateBase::ApplyTransform(engine::GameObject* instance, engine::GameObject* parent) {
    if (instance == nullptr) return;
    int mode = transformMode;
    // A nonzero mode in the state's own record wins over the field. With the field at 2, a record
    // with 3 gives 3 and a record with 0 leaves 2, so a record cannot impose mode 0.
    if (const auto own = LoadSettings(settingsPath); own != nullptr && own->transformMode != 0)
        mode = own->transformMode;
    engine::Transform* child = instance->get_transform();
    engine::Transform* parentTransform = parent != nullptr ? parent->get_transform() : nullptr;
    // Noted before SetParent, which keeps the world pose and so rewrites the local position that
    // modes 1 and 2 need.
    const engine::Vector3 noted = child->get_localPosition();
    switch (mode) {
        case 0: child->SetParent(parentTransform, true); break;
        case 1:
            child->SetParent(parentTransform, true);
            child->set_localPosition(noted +
                                     (parentTransform != nullptr ? parentTransform->get_localPosition() : engine::Vector3::zero));
            break;
        case 2:
            child->SetParent(parentTransform, true);
            child->set_localPosition(noted);
            break;
        case 3:
            child->SetParent(parentTransform, true);
            child->set_localPosition(engine::Vector3::zero);
            break;
        default: break;
    }
}

engine::GameObject* VromiStateBase::Adopt(engine::GameObject* instance) {
    if (instance == nullptr) return nullptr;
    ApplyTransform(instance, get_gameObject());
    sequencer.AddProcessesFrom(instance);
    return instance;
}

std::shared_ptr<VromiStateSettings> VromiStateBase::LoadSettings(const ContentPath& path) {
    return VromiStateSettings::Load(path);
}

// The choice is between whole records: when the state's own one loads, none of its values are
// filled in from the fallback.
std::shared_ptr<VromiStateSettings> VromiStateBase::FindSettings(const ContentPath& fallbackPath) const {
    if (std::shared_ptr<VromiStateSettings> own = LoadSettings(settingsPath)) return own;
    return LoadSettings(fallbackPath);
}

int VromiStateBase::GetPriority(const ContentPath& fallbackPath) const {
    const std::shared_ptr<VromiStateSettings> settings = FindSettings(fallbackPath);
    return settings != nullptr ? VromiStateSettings::ResolveEnum(settings->priority) : 0;
}

void VromiStateBase::GetInputLayer(const ContentPath& fallbackPath, int& layer, int& target) const {
    const std::shared_ptr<VromiStateSettings> settings = FindSettings(fallbackPath);
    layer = settings != nullptr ? VromiStateSettings::ResolveEnum(settings->exclusiveLayer) : 0;
    // A target of 0 makes the machine's per-state input mode remove its input root, so a state
    // without any record takes no root.
    target = settings != nullptr ? settings->inputTarget : 0;
}

}  // namespace game
