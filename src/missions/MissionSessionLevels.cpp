#include "core/AsciiCase.h"
#include "engine/GameObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/LevelVariantDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionSession.h"

namespace game {

const LevelVariantDefinition* MissionSession::FindLevelVariant(const std::string& name) {
    if (name.empty() || !GameDatabase::get_Exists()) return nullptr;
    // Level variants are location records of their own class.
    return dynamic_cast<const LevelVariantDefinition*>(GameDatabase::get_Instance().GetLocationRecord(name));
}

const LevelVariantDefinition* MissionSession::GetLevelVariantRecord() const { return FindLevelVariant(levelVariantName); }

void MissionSession::ActivateMissionVariant() {
    const MissionDefinition* mission = get_CurrentDefinition();
    if (mission != nullptr && !mission->get_LevelVariantId().empty()) ActivateLevelVariant(mission->get_LevelVariantId());
}

void MissionSession::ActivateLevelVariant(const std::string& name) {
    levelVariantName = name;
    if (name == activeLevelVariantName) return;
    const LevelVariantDefinition* record = GetLevelVariantRecord();
    if (levelRoot) engine::Object::Destroy(levelRoot.get());
    levelRoot = nullptr;
    if (!levelVariantObjectsFound) {
        levelVariantObjects.clear();
        for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag(kLevelVariantTag))
            levelVariantObjects.emplace_back(object);
        levelVariantObjectsFound = true;
    }
    sceneRoot = nullptr;
    for (const engine::Ref<engine::GameObject>& ref : levelVariantObjects) {
        engine::GameObject* object = ref.get();
        if (object == nullptr) continue;
        const bool chosen = record != nullptr && EqualsIgnoringCase(object->get_name(), record->get_ObjectName());
        object->SetActive(chosen);
        if (chosen) sceneRoot = object;
    }
    activeLevelVariantName = name;
}

}  // namespace game
