#include "gamedata/PooledPrefabDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "content/ContentLoader.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "services/ObjectPool.h"

namespace game {

const bool PooledPrefabDefinition::registered = [] {
    using P = PooledPrefabDefinition;
    engine::TypeRegistry::Register<P, engine::ScriptableObject>("PooledPrefabDefinition")
        .Field("name", &P::name)
        .With<DataMemberCategory1Attribute>()
        .Field("folder", &P::folder)
        .With<DataMemberCategory1Attribute>()
        .Field("displayValue", &P::displayValue)
        .With<DataMemberCategory1Attribute>()
        .Field("displaySwitch", &P::displaySwitch)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

void PooledPrefabDefinition::Refresh() {
    if (folder.empty() || name.empty())
        path = folder + name;
    else
        path = folder.back() == '/' ? folder + name : folder + "/" + name;
    firstNameSwitch = name.find(kFirstNameLiteral) != std::string::npos;
    secondNameSwitch = name.find(kSecondNameLiteral) != std::string::npos;
}

bool PooledPrefabDefinition::RequestInstance(const ReadyCallback& ready, engine::GameObject* parent,
                                             std::any userData) {
    if (prefab.get() == nullptr && path.empty()) return false;
    // Built-in resources are always ready: the load completes at once.
    if (prefab.get() == nullptr) {
        engine::Object* loaded = ContentLoader::Load(path, &engine::TypeRegistry::Get<engine::GameObject>(),
                                                     ContentLoader::kBuiltInResources);
        prefab = dynamic_cast<engine::GameObject*>(loaded);
    }
    engine::GameObject* instance = nullptr;
    if (const engine::GameObject* source = prefab.get()) {
        instance = ObjectPool::get_Instance().Spawn(source);
        if (instance != nullptr && parent != nullptr) {
            engine::Transform* transform = instance->get_transform();
            const engine::Vector3 localPosition = transform->get_localPosition();
            transform->SetParent(parent->get_transform(), false);
            transform->set_localRotation(engine::Quaternion::identity);
            transform->set_localScale(engine::Vector3::one);
            transform->set_localPosition(localPosition);
        }
    }
    if (ready) ready(instance, userData);
    return true;
}

void PooledPrefabDefinition::Despawn(engine::GameObject* instance) {
    if (instance == nullptr) return;
    instance->get_transform()->SetParent(nullptr, true);
    ObjectPool::get_Instance().Release(instance);
}

bool PooledPrefabDefinition::IsAvailable() const {
    if (path.empty()) return false;
    if (ContentLoader::get_LoadingMode() == ContentLoader::kBuiltInResources) return true;
    return ContentLoader::IsEntryReady(path);
}

std::int32_t PooledPrefabDefinition::CompareTo(const PooledPrefabDefinition* other) const {
    if (other == nullptr) return 1;
    const int order = name.compare(other->name);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::int32_t PooledPrefabDefinition::Compare(const PooledPrefabDefinition* a, const PooledPrefabDefinition* b) {
    if (a == nullptr || b == nullptr) return 1;
    return a->CompareTo(b);
}

}  // namespace game
