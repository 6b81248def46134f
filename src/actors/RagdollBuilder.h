#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/JsonValue.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace engine {
class AnimationClip;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// A per-bone setting the ragdoll build leaves on a bone.
class RagdollBoneSetting : public engine::MonoBehaviour {
public:
    float value = 0.0f;

private:
    static const bool registered;
};

// Holds one animated model (spawned from a prefab, its clips added, one
// played), and turns a model's bones into a ragdoll from a JSON description:
// per bone a disabled collider, a body's mass, a setting, a tag and a joint
// connected to another bone's body.
class RagdollBuilder : public engine::MonoBehaviour {
public:
    static constexpr const char* kDefaultAnimation = "Idle";
    static constexpr const char* kAnimationMarker = "@";

    void Start() override { SpawnModel(); }
    void SpawnModel();
    void DestroyModel();
    // False (with a logged error naming the bone and the member) when a required
    // member is missing or of the wrong type; the bones done before it keep what they got.
    bool BuildRagdoll(engine::Transform* root, const std::string& description);
    [[nodiscard]] static engine::Vector3 ReadVector3(const JsonObject& map, const std::string& key);

    [[nodiscard]] engine::GameObject* get_Model() const { return model.get(); }
    [[nodiscard]] engine::GameObject* get_Attachment() const { return attachment.get(); }
    void set_Attachment(engine::GameObject* value);
    [[nodiscard]] bool get_IsMarked() const { return isMarked; }
    void set_IsMarked(bool value) { isMarked = value; }
    [[nodiscard]] engine::Object* get_LinkA() const { return linkA.get(); }
    void set_LinkA(engine::Object* value) { linkA = value; }
    [[nodiscard]] engine::Object* get_LinkB() const { return linkB.get(); }
    void set_LinkB(engine::Object* value) { linkB = value; }
    // The clip name as played: before the marker, less a two-letter prefix and '_'.
    [[nodiscard]] static std::string PlayedName(const std::string& name);

    engine::Ref<engine::GameObject> modelPrefab;
    // Added to the model's animation under their own names (copies, as the engine's Animation does).
    std::vector<engine::Ref<engine::AnimationClip>> clips;
    std::string animationName = kDefaultAnimation;
    std::string caption;

private:
    static const bool registered;

    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::GameObject> attachment;
    bool isMarked = false;
    engine::Ref<engine::Object> linkA;
    engine::Ref<engine::Object> linkB;
};

}  // namespace game
