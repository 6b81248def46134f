/*
 * Resolves a gun model's mount points once, in Fill, and then answers lookups by mount index.
 * MountIndexOfSlot translates a module slot number into such an index, and GetObject and HasObject
 * take the result. Fill must run first, because both lookups read only the two arrays it writes.
 */
#include "weapons/WeaponSlotObjects.h"

#include "content/ContentLoader.h"
#include "core/DebugAssert.h"
#include "engine/TypeRegistry.h"
#include "core/TransformUtils.h"

namespace game {

// The position of a name is its mount index, so reordering the list would break MountIndexOfSlot
// and the uses of 8 and 13 in Fill.
const std::array<std::string, WeaponSlotObjects::kMountCount> WeaponSlotObjects::kNames = {
    "Mount_Scope",  "Mount_Muzzle", "Mount_Magazine", "Mount_Grip",  "Mount_Rail",
    "Mount_Sling",  "Mount_Stock",  "Mount_Barrel",   "Mount_Body",  "Mount_Preview",
    "Mount_Effect", "Mount_Effect", "Mount_Projectile", "Mount_Generated"};

void WeaponSlotObjects::Fill(engine::GameObject* object) {
    DebugAssert::Assert(object != nullptr, "Weapon mounts need a model object");
    if (object == nullptr) return;
    engine::Transform* root = object->get_transform();
    for (int i = 0; i < kMountCount; ++i) {
        engine::Transform* mount = TransformUtils::FindDescendant(engine::Ref<engine::Transform>(root), kNames[i]);
        found[i] = mount != nullptr;
        // A missing mount falls back to the root so that parts still have a parent; found is what
        // tells the two cases apart.
        mounts[i] = mount != nullptr ? mount : root;
    }
    if (found[13] || mounts[8].get() == nullptr) return;
    // Without its own generated-part mount the model gets the default one beside mount 8.
    const auto* prefab = dynamic_cast<engine::GameObject*>(
        ContentLoader::Load(kDefaultMountPrefab, &engine::TypeRegistry::Get<engine::GameObject>(), 0));
    if (prefab == nullptr) return;
    auto* copy = engine::Object::Instantiate(prefab);
    if (copy == nullptr) return;
    engine::Transform* transform = copy->get_transform();
    // The placement is read before SetParent: read afterwards, position and rotation would include
    // the new parent's own, and assigning them as local values would apply that twice.
    const engine::Vector3 position = transform->get_position();
    const engine::Quaternion rotation = transform->get_rotation();
    transform->SetParent(mounts[8]->get_parent(), false);
    transform->set_localPosition(position);
    transform->set_localRotation(rotation);
    mounts[13] = transform;
    found[13] = true;
}

engine::Transform* WeaponSlotObjects::GetObject(int index) const {
    DebugAssert::Assert(index >= 0 && index < kMountCount, "Weapon mount index out of range");
    if (index < 0 || index >= kMountCount) return nullptr;
    return mounts[static_cast<std::size_t>(index)].get();
}

bool WeaponSlotObjects::HasObject(int index) const {
    // Index 14, the kNoMount answer, is out of range and gives false here, whereas GetObject
    // asserts on it, so ask this first for a slot that may have no mount.
    return index >= 0 && index < kMountCount && found[static_cast<std::size_t>(index)];
}

int WeaponSlotObjects::MountIndexOfSlot(int slot) {
    switch (slot) {
        case 2: return 1;
        case 4: return 0;
        case 7: return 2;
        case 9: return 7;
        case 10: return 6;
        case 11: return 12;
        case 12: return 4;
        case 13: return 3;
        case 14: return 5;
        case 17: return 13;
        default: return kNoMount;
    }
}

}  // namespace game
