#pragma once

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace game {

// On the end prefab: the intro (an object whose legacy animation's first clip
// plays at the player's place, its first child carrying the camera) and the
// object the defeat scene leaves in the world.
class MissionEndSetup : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> introPrefab;
    engine::Ref<engine::GameObject> endPrefab;

private:
    static const bool registered;
};

// The short scene that closes a mission the player lost to an attacking
// animal: the end prefab's objects go into the scene, the weapons go away, the
// mission overlay hides and, with the intro, the camera rides the intro's
// anchor every frame until the sequence is destroyed.
class MissionEndSequence {
public:
    static constexpr const char* kEndPrefabPath = "Missions/MissionEnd";
    static constexpr float kWeaponsAwayDuration = 0.01f;

    MissionEndSequence() = default;
    MissionEndSequence(const MissionEndSequence&) = delete;
    MissionEndSequence& operator=(const MissionEndSequence&) = delete;

    // The intro's length in seconds (0 without an intro).
    float Start(bool withIntro);
    // Removes what the sequence put into the scene.
    void Destroy();
    // Puts the rig's camera on the intro's anchor at once (nothing without an anchor).
    void UpdateCamera();

    [[nodiscard]] MissionEndSetup* get_EndSetup() const { return endSetup.get(); }
    [[nodiscard]] engine::Transform* get_CameraAnchor() const { return cameraAnchor.get(); }
    [[nodiscard]] engine::GameObject* get_EndObject() const { return endObject.get(); }

private:
    engine::Ref<MissionEndSetup> endSetup;
    engine::Ref<engine::Transform> cameraAnchor;
    engine::Ref<engine::GameObject> endObject;
};

}  // namespace game
