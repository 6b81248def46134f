#include "services/ObjectPool.h"

#include "content/AssetBundleLoader.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/SendMessageOptions.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "services/DeviceInfo.h"

namespace game {

namespace {

engine::IEnumerator ReleaseRoutine(std::shared_ptr<ObjectPool*> pool, engine::Ref<engine::GameObject> object,
                                   float seconds) {
    co_yield engine::WaitForSeconds(seconds);
    if (*pool != nullptr) (*pool)->Release(object.get());
}

}  // namespace

ObjectPool& ObjectPool::get_Instance() {
    static ObjectPool* const instance = new ObjectPool();  // lives to the end of the process
    return *instance;
}

engine::GameObject* ObjectPool::Get(std::string_view name, const ComponentTypes& components) {
    if (name.empty()) return nullptr;
    if (engine::GameObject* pooled = TakePooled(name)) {
        pooled->SetActive(true);
        SendReuseMessages(*pooled);
        return pooled;
    }
    engine::GameObject* created = engine::GameObject::Create(std::string(name));
    for (const engine::TypeInfo* type : components)
        if (type != nullptr) created->AddComponent(*type);
    return created;
}

engine::GameObject* ObjectPool::Spawn(const engine::GameObject* prefab, std::optional<engine::Vector3> position,
                                      std::optional<engine::Quaternion> rotation, const ComponentTypes& components) {
    if (prefab == nullptr) return nullptr;
    engine::GameObject* object = TakePooled(prefab->get_name());
    if (object == nullptr) {
        object = engine::Object::Instantiate(prefab);
        if (object == nullptr) return nullptr;
        object->set_name(prefab->get_name());
        AssetBundleLoader::PrepareInstance(object);
        for (const engine::TypeInfo* type : components)
            if (type != nullptr) object->AddComponent(*type);
        object->SetActive(true);
    } else {
        object->SetActive(true);
        SendReuseMessages(*object);
    }
    if (position) object->get_transform()->set_position(*position);
    if (rotation) object->get_transform()->set_rotation(*rotation);
    return object;
}

void ObjectPool::Release(engine::GameObject* object) {
    if (object == nullptr || !object->IsAlive()) return;
    auto& stack = pools[object->get_name()];
    // Stored once only: a second entry would hand the one object out twice (and a
    // full stack would destroy the stored object).
    for (const Entry& entry : stack)
        if (entry.get_Target() == object) return;
    if (maxPerName != -1 && static_cast<int>(stack.size()) >= maxPerName) {
        engine::Object::Destroy(object);
        return;
    }
    object->SetActive(false);
    stack.push_back(Entry(object));
}

engine::Coroutine ObjectPool::ReleaseAfter(engine::GameObject* object, float seconds) {
    DeviceInfo* host = DeviceInfo::get_Instance();
    if (host == nullptr) {
        Release(object);
        return {};
    }
    return host->StartCoroutine(ReleaseRoutine(self, object, seconds));
}

int ObjectPool::GetPooledCount(std::string_view name) const {
    const auto found = pools.find(std::string(name));
    return found != pools.end() ? static_cast<int>(found->second.size()) : 0;
}

engine::GameObject* ObjectPool::TakePooled(std::string_view name) {
    const auto found = pools.find(std::string(name));
    if (found == pools.end()) return nullptr;
    auto& stack = found->second;
    while (!stack.empty()) {
        engine::GameObject* target = stack.back().get_Target();
        stack.pop_back();
        if (target != nullptr) return target;
    }
    return nullptr;
}

void ObjectPool::SendReuseMessages(engine::GameObject& object) {
    engine::Ref<engine::GameObject> alive(&object);
    object.BroadcastMessage(std::string(kReuseMessage), engine::SendMessageOptions::DontRequireReceiver);
    if (alive)
        object.BroadcastMessage(std::string(kAfterReuseMessage), engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace game
