/*
 * Spawns a mission's prop at the shooter rig, lines it up through three anchor children, and plays
 * its particle effects at random intervals. Spawn loads the prefab and hands it to SpawnPrefab,
 * which instantiates it, parents it to the session's scene root and calls Align last. Awake
 * gathers the effects that TryPlayEffect later draws from.
 */
#include "missions/MissionSceneProp.h"

#include "app/AppRoot.h"
#include "content/ContentLoader.h"
#include "core/EngineUtils.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "missions/MissionSession.h"
#include "weapons/ShooterRig.h"

namespace game {

// The initialiser runs the registration as a side effect; the bool only gives it a place to run
// during static initialisation.
const bool MissionScenePropSource::registered = [] {
    engine::TypeRegistry::Register<MissionScenePropSource, engine::ScriptableObject>("MissionScenePropSource")
        .Field("align", &MissionScenePropSource::align)
        .Field("prefabPath", &MissionScenePropSource::prefabPath);
    return true;
}();

const bool MissionSceneProp::registered = [] {
    engine::TypeRegistry::Register<MissionSceneProp, engine::MonoBehaviour>("MissionSceneProp")
        .Field("settingA", &MissionSceneProp::settingA)
        .Field("settingB", &MissionSceneProp::settingB)
        .Field("settingC", &MissionSceneProp::settingC);
    return true;
}();

engine::GameObject* MissionSceneProp::GetPrefab(const MissionScenePropSource* source) {
    if (!AppRoot::get_Exists() || source == nullptr || source->get_PrefabPath().empty()) return nullptr;
    return dynamic_cast<engine::GameObject*>(ContentLoader::Load(
        source->get_PrefabPath(), &engine::TypeRegistry::Get<engine::GameObject>(), ContentLoader::kUndecided));
}

MissionSceneProp* MissionSceneProp::Spawn(const MissionScenePropSource* source) {
    engine::GameObject* prefab = GetPrefab(source);
    return prefab != nullptr ? SpawnPrefab(prefab, source) : nullptr;
}

// The rig's pitch is dropped so the prop does not tip with the view: rig angles of (20, 90, 5)
// give the prop (0, 90, 5). Without a rig the prop is placed at the origin, unrotated.
MissionSceneProp* MissionSceneProp::SpawnPrefab(engine::GameObject* prefab, const MissionScenePropSource* source) {
    if (prefab == nullptr) return nullptr;
    engine::Vector3 position = engine::Vector3::zero;
    engine::Vector3 angles = engine::Vector3::zero;
    if (const ShooterRig* rig = ShooterRig::get_Instance()) {
        position = rig->get_transform()->get_position();
        angles = rig->get_transform()->get_eulerAngles();
    }
    auto* instance = dynamic_cast<engine::GameObject*>(
        engine::Object::Instantiate(prefab, position, engine::Quaternion::Euler(0.0f, angles.y, angles.z)));
    if (instance == nullptr) return nullptr;
    if (const MissionSession* session = AppRoot::FindMissionSession())
        if (engine::GameObject* root = session->get_SceneRoot())
            instance->get_transform()->SetParent(root->get_transform(), true);
    auto* prop = instance->GetComponent<MissionSceneProp>();
    if (prop == nullptr) {
        engine::Debug::LogError("Mission scene prop: the prefab '" + prefab->get_name() +
                                "' has no MissionSceneProp; its instance is destroyed.");
        engine::Object::Destroy(instance);
        return nullptr;
    }
    prop->Align(source);
    return prop;
}

// Moves the prop but does not rotate it, so the axes read at the start hold for every step. When
// the source is null or asks for no alignment, isAligned and the depths keep their earlier values;
// a missing anchor sets isAligned to false and moves nothing.
void MissionSceneProp::Align(const MissionScenePropSource* source) {
    if (source == nullptr || !source->get_Align()) return;
    engine::GameObject* self = get_gameObject();
    engine::GameObject* anchors[3] = {EngineUtils::FindChild(self, kAnchor1), EngineUtils::FindChild(self, kAnchor2),
                                      EngineUtils::FindChild(self, kAnchor3)};
    isAligned = anchors[0] != nullptr && anchors[1] != nullptr && anchors[2] != nullptr;
    if (!isAligned) return;
    engine::Transform* prop = get_transform();
    const engine::Vector3 start = prop->get_position();
    const engine::Vector3 forward = prop->get_forward();
    const engine::Vector3 up = prop->get_up();
    const engine::Vector3 right = prop->get_right();
    const auto at = [&anchors](int i) { return anchors[i]->get_transform()->get_position(); };
    // The anchors move with the prop, so d is the front anchor's fixed offset along forward. With
    // d = 0.5 the prop moves 0.34 ahead, which puts the anchor 0.84 ahead of start. The up and
    // right steps work the same way, and being perpendicular they do not disturb an earlier step.
    float d = engine::Vector3::Dot(at(0) - prop->get_position(), forward);
    prop->set_position(prop->get_position() + forward * (kAnchorAhead - d));
    d = engine::Vector3::Dot(at(0) - prop->get_position(), up);
    prop->set_position(prop->get_position() + up * (kAnchorBelow - d));
    const engine::Vector3 middle = (at(1) + at(2)) * 0.5f;
    d = engine::Vector3::Dot(middle - prop->get_position(), right);
    prop->set_position(prop->get_position() + right * (kAnchorRight - d));
    // Depths are measured from start, not from the moved prop, and after all three moves. Note the
    // order: the first depth comes from kAnchor3 and the second from kAnchor2. An anchor 0.9 ahead
    // of start gives 0.2.
    firstAnchorDepth = engine::Vector3::Dot(at(2) - start, forward) - kDepthOffset;
    secondAnchorDepth = engine::Vector3::Dot(at(1) - start, forward) - kDepthOffset;
}

bool MissionSceneProp::TryPlayEffect() {
    const float now = engine::Time::get_time();
    if (now < nextEffectTime) return false;
    // The next time is set before the list is checked, so a call that finds no effect also uses up
    // the interval. At time 10 a draw of 0.6 turns down calls until 10.6.
    nextEffectTime = now + engine::Random::Range(0.2f, 1.0f);
    std::erase_if(effects, [](const auto& effect) { return effect.get() == nullptr; });
    if (effects.empty()) return false;
    effects[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(effects.size())))]->Play();
    return true;
}

void MissionSceneProp::Awake() {
    MonoSingleton::Awake();
    effects.clear();
    for (engine::ParticleSystem* system : GetComponentsInChildren<engine::ParticleSystem>()) {
        // Just the direct parent is tested: a system whose parent object carries a particle system
        // is left out, so it is not drawn on its own.
        const engine::Transform* parent = system->get_transform()->get_parent();
        if (parent == nullptr || parent->get_gameObject()->GetComponent<engine::ParticleSystem>() == nullptr)
            effects.emplace_back(system);
    }
}

}  // namespace game
