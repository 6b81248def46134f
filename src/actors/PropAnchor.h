#pragma once

#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class ActorAttachmentDefinition;

// A place in a level where the prop of a game-data record stands: placed once,
// at the anchor's position and rotation, under the anchor.
class PropAnchor : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "Animal/PropPoint";
    // Logged when an anchor places its prop: "Prop anchor 'NAME' placed 'RECORD'".
    static constexpr const char* kPlacedLogPrefix = "Prop anchor ";

    std::string recordId;

    // The prop of the record of recordId; null without game data, record or prefab.
    engine::GameObject* Spawn();
    engine::GameObject* SpawnFromRecord(const ActorAttachmentDefinition* record);
    // The instance made earlier, else a new one of the prefab; null without a prefab.
    engine::GameObject* SpawnPrefab(const engine::GameObject* prefab);
    // Every anchor of the loaded scenes places its prop (the mission set-up does it).
    static void SpawnAll();

    [[nodiscard]] engine::GameObject* get_Instance() const { return instance.get(); }

private:
    static const bool registered;
    engine::Ref<engine::GameObject> instance;
};

}  // namespace game
