/*
 * Places the prop of a game-data record at an anchor in three steps: record id to record, record
 * to prefab, prefab to instance. Each step hands its result to the next, and a null at one of them
 * ends in a null result unless a prop already stands. The last step keeps the instance it made,
 * which is why repeated calls do not stack props.
 */
#include "actors/PropAnchor.h"

#include "content/ContentLoader.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/ActorAttachmentDefinition.h"
#include "gamedata/GameDatabase.h"

namespace game {

const bool PropAnchor::registered = [] {
    engine::TypeRegistry::Register<PropAnchor, engine::MonoBehaviour>("PropAnchor")
        .Field("recordId", &PropAnchor::recordId);
    return true;
}();

engine::GameObject* PropAnchor::Spawn() {
    if (!GameDatabase::get_Exists()) return nullptr;
    return SpawnFromRecord(GameDatabase::get_Instance().GetActorAttachment(recordId));
}

engine::GameObject* PropAnchor::SpawnFromRecord(const ActorAttachmentDefinition* record) {
    // A failed load or an asset of another type becomes null in the cast below, and SpawnPrefab
    // deals with that null.
    if (record == nullptr) return nullptr;
    constexpr int kLoadAtOnce = 1;
    const auto* prefab = dynamic_cast<const engine::GameObject*>(ContentLoader::Load(
        record->get_PrefabPath(), &engine::TypeRegistry::Get<engine::GameObject>(), kLoadAtOnce));
    return SpawnPrefab(prefab);
}

engine::GameObject* PropAnchor::SpawnPrefab(const engine::GameObject* prefab) {
    // This test comes before the prefab test, so an anchor that has its prop returns it even when
    // called with null.
    if (instance.get() != nullptr) return instance.get();
    if (prefab == nullptr) return nullptr;
    engine::Transform* anchor = get_transform();
    auto* clone = dynamic_cast<engine::GameObject*>(
        engine::Object::Instantiate(prefab, anchor->get_position(), anchor->get_rotation()));
    if (clone == nullptr) return nullptr;
    // The clone already has the anchor's world pose, and the true flag keeps that pose while it is
    // parented.
    clone->get_transform()->SetParent(anchor, true);
    instance = clone;
    engine::Debug::Log(std::string(kPlacedLogPrefix) + "'" + get_gameObject()->get_name() + "' placed '" + recordId + "'");
    return clone;
}

void PropAnchor::SpawnAll() {
    // Anchors that already hold a prop return it unchanged, so a second run fills only those still
    // empty.
    for (PropAnchor* anchor : engine::Object::FindObjectsOfType<PropAnchor>()) anchor->Spawn();
}

}  // namespace game
