#include "actors/ActorSpawner.h"

#include <string>

#include "actors/AnimalActor.h"
#include "content/ContentLoader.h"
#include "engine/Debug.h"
#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/RuntimeAnimatorController.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/AnimalModelDefinition.h"
#include "gamedata/GameDatabase.h"

namespace game {

ActorSpawner::ActorSpawner(std::shared_ptr<ActorSpawnInfo> spawnInfo) : info(std::move(spawnInfo)) {
    if (info == nullptr || !Resolve()) return;
    const AnimalModelDefinition& model = *info->get_Model();
    if (ContentLoader::IsEntryReady(model.get_PrefabPath()))
        prefab = dynamic_cast<engine::GameObject*>(
            ContentLoader::Load(model.get_PrefabPath(), engine::TypeRegistry::Find<engine::GameObject>(), 1));
    if (!model.get_ControllerPath().empty())
        controller = dynamic_cast<engine::RuntimeAnimatorController*>(ContentLoader::Load(
            model.get_ControllerPath(), engine::TypeRegistry::Find<engine::RuntimeAnimatorController>(), 1));
    scale = model.get_SpawnScale();
    if (!engine::Application::get_isPlaying()) return;
    labelPrefab = dynamic_cast<engine::GameObject*>(ContentLoader::Load(kLabelPath, nullptr, 1));
    for (engine::Transform* candidate : engine::Object::FindObjectsOfType<engine::Transform>())
        if (candidate->get_gameObject()->get_name().find(kLabelParentWord) != std::string::npos) {
            labelParent = candidate;
            break;
        }
}

bool ActorSpawner::Resolve() {
    if (info->get_Model() != nullptr) return true;
    if (!GameDatabase::get_Exists()) return false;
    GameDatabase& database = GameDatabase::get_Instance();
    if (info->get_Definition() == nullptr) info->set_Definition(database.GetAnimal(info->get_DefinitionId()));
    if (info->get_Definition() == nullptr) return false;
    info->set_Model(database.GetAnimalModel(info->get_Definition()->get_ModelId()));
    return info->get_Model() != nullptr;
}

engine::GameObject* ActorSpawner::BuildInstance() {
    if (prefab.get() == nullptr || info == nullptr || !Resolve()) return nullptr;
    auto* instance = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab.get()));
    if (instance == nullptr) return nullptr;
    if (auto* animator = instance->GetComponent<engine::Animator>(); animator != nullptr && controller.get() != nullptr)
        animator->set_runtimeAnimatorController(controller.get());
    instance->get_transform()->set_localScale(engine::Vector3::one * scale);
    return instance;
}

engine::GameObject* ActorSpawner::MakeLabel(const engine::GameObject& instance) {
    // Without its content the actor goes without a marker; said once per spawner.
    if (labelPrefab.get() == nullptr || labelParent.get() == nullptr) {
        if (!labelErrorLogged)
            engine::Debug::LogError(std::string("Actor spawner: ") +
                       (labelPrefab.get() == nullptr ? std::string("no marker object at '") + kLabelPath + "'"
                                                     : std::string("no marker parent named '") + kLabelParentWord +
                                                           "' in the scene") +
                       "; actors of '" + info->get_DefinitionId() + "' have no marker.");
        labelErrorLogged = true;
        return nullptr;
    }
    auto* label = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(labelPrefab.get()));
    if (label == nullptr) return nullptr;
    std::string instanceName = instance.get_name();
    for (std::size_t at; (at = instanceName.find(kInstanceNameWord)) != std::string::npos;)
        instanceName.erase(at, std::char_traits<char>::length(kInstanceNameWord));
    label->set_name(label->get_name() + " " + instanceName);
    label->get_transform()->SetParent(labelParent.get(), false);
    return label;
}

AnimalActor* ActorSpawner::Spawn() {
    engine::GameObject* instance = BuildInstance();
    if (instance == nullptr) return nullptr;
    if (const std::string& extraPath = info->get_Model()->get_ExtraObjectPath(); !extraPath.empty()) {
        if (auto* extra = dynamic_cast<engine::GameObject*>(ContentLoader::Load(extraPath, nullptr, 1))) {
            if (auto* clone = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(extra)))
                clone->get_transform()->SetParent(instance->get_transform(), true);
        }
    }
    engine::GameObject* label = MakeLabel(*instance);
    auto* actor = instance->AddComponent<AnimalActor>();
    actor->set_SpawnInfo(info);
    actor->ApplyDefinition(info->get_DefinitionId());
    if (const ObjectiveSlot* slot = info->get_Slot()) actor->set_SpawnIndex(slot->get_Index());
    if (label != nullptr) actor->AttachMarker(label);
    return actor;
}

}  // namespace game
