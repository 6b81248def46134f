/*
 * Finds the effect container of a copied object, hangs the copy on the actor and returns the
 * container. Install hands this step to AnimalDefinition as a hook.
 */
#include "actors/ActorEffectAttach.h"

#include "core/TransformUtils.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "gamedata/AnimalDefinition.h"
#include "presentation/EffectContainer.h"

namespace game {

engine::Component* ActorEffectAttach::Attach(engine::GameObject& copy, engine::GameObject& actor,
                                             const std::string& pointName, float scale) {
    EffectContainer* effect = copy.GetComponent<EffectContainer>();
    if (effect == nullptr) effect = copy.GetComponentInChildren<EffectContainer>(true);
    // This return comes before any change to the copy's transform.
    if (effect == nullptr) return nullptr;
    engine::Transform* mount = pointName.empty() ? nullptr : TransformUtils::FindDescendant(actor.get_transform(), pointName);
    if (mount == nullptr) mount = actor.get_transform();
    engine::Transform* moved = copy.get_transform();
    moved->SetParent(mount, false);
    moved->set_localPosition(engine::Vector3::zero);
    moved->set_localRotation(engine::Quaternion::identity);
    // Position and rotation were overwritten above, but the copy's own local scale counts: 2 with
    // a factor of 0.5 becomes 1.
    moved->set_localScale(moved->get_localScale() * scale);
    return effect;
}

void ActorEffectAttach::Install() { AnimalDefinition::set_AttachHook(&ActorEffectAttach::Attach); }

}  // namespace game
