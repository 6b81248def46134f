#pragma once

#include <memory>
#include <string>

#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace engine {
class AnimationState;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// How far the root bone moved (in the owner's world orientation) and turned
// (in its own frame) since the previous step.
struct RootMotionDelta {
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity;
};

// Plays a clip on a model of its own and reports the motion of the model's
// root bone step by step, so that the owner can move by it. The model is
// "<folder>/<prefab>_Motion" from the content loader with a "Root" child (no
// second separator after a folder ending in '/' or '\\'; an empty folder gives
// "/<prefab>_Motion"); a model that cannot be loaded is not tried again.
class RootMotionPlayer {
public:
    static constexpr const char* kModelSuffix = "_Motion";
    static constexpr const char* kRootBoneName = "Root";

    RootMotionPlayer(engine::GameObject* owner, std::string folder, std::string prefabName);

    // True when the model instance exists.
    bool Load();
    // True when the clip is playing, from its start, held at its end.
    bool Play(const std::string& clipName);
    void SetSpeed(float speed);
    // Nothing on the first step after Play, on a step without motion, or
    // without a playing clip, owner or model.
    [[nodiscard]] std::unique_ptr<RootMotionDelta> Step();
    void Unload();

    [[nodiscard]] std::string get_ModelPath() const;
    [[nodiscard]] engine::GameObject* get_Instance() const { return instance.get(); }

private:
    bool loaded = false;
    engine::Ref<engine::GameObject> owner;
    std::string folder;
    std::string prefabName;
    engine::Ref<engine::GameObject> instance;
    engine::Ref<engine::Transform> rootBone;
    engine::Vector3 previousPosition;
    engine::Quaternion previousRotation = engine::Quaternion::identity;
    int stepCount = 0;
    engine::AnimationState* state = nullptr;
};

}  // namespace game
