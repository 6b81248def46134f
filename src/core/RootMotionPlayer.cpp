/*
 * Loads a motion model, plays a clip on it and turns the pose change of its root bone into deltas
 * for the owner. Load runs once and is reached through Play; Play picks the animation state, and
 * Step then samples the clip at the state's time and compares the bone with the pose stored by the
 * step before. The animation state belongs to the model instance, so the instance is checked
 * before the state is used.
 */
#include "core/RootMotionPlayer.h"

#include "content/ContentLoader.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationState.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace game {

RootMotionPlayer::RootMotionPlayer(engine::GameObject* owner_, std::string folder_, std::string prefabName_)
    : owner(owner_), folder(std::move(folder_)), prefabName(std::move(prefabName_)) {}

std::string RootMotionPlayer::get_ModelPath() const {
    // Folder "Models/" with prefab "Hero" gives "Models/Hero_Motion"; "Models" gives the same.
    std::string path = folder;
    if (path.empty() || (path.back() != '/' && path.back() != '\\')) path += '/';
    return path + prefabName + kModelSuffix;
}

bool RootMotionPlayer::Load() {
    if (loaded) return instance.get() != nullptr;
    // Set before the attempt, so a failure is remembered too. Unload leaves it set, and Load then
    // returns false.
    loaded = true;
    engine::GameObject* prefab = ContentLoader::LoadGameObject(get_ModelPath(), ContentLoader::kUndecided);
    if (prefab == nullptr) return false;
    engine::GameObject* made = engine::Object::Instantiate(prefab);
    if (made == nullptr) return false;
    engine::Transform* bone = made->get_transform()->Find(kRootBoneName);
    if (bone == nullptr) {
        engine::Object::Destroy(made);
        return false;
    }
    instance = made;
    rootBone = bone;
    return true;
}

bool RootMotionPlayer::Play(const std::string& clipName) {
    state = nullptr;
    if (!Load()) return false;
    auto* animation = instance->GetComponent<engine::Animation>();
    engine::AnimationState* found = animation != nullptr ? animation->GetState(clipName) : nullptr;
    if (found == nullptr) return false;
    (void)animation->Play(clipName);
    found->set_wrapMode(engine::WrapMode::ClampForever);
    found->set_time(0.0f);
    state = found;
    // The next Step only records the pose; otherwise the jump from the previous clip's pose would
    // count as motion.
    stepCount = 0;
    return true;
}

void RootMotionPlayer::SetSpeed(float speed) {
    // The state lives in the model: nothing once the model is gone.
    if (state != nullptr && instance.get() != nullptr) state->set_speed(speed);
}

std::unique_ptr<RootMotionDelta> RootMotionPlayer::Step() {
    engine::Transform* bone = rootBone.get();
    if (state == nullptr || owner.get() == nullptr || instance.get() == nullptr || bone == nullptr) return nullptr;
    // The model is never drawn: pose it from the clip where the state is now.
    if (const engine::AnimationClip* clip = state->get_clip()) clip->SampleAnimation(instance.get(), state->get_time());
    const engine::Vector3 position = bone->get_localPosition();
    const engine::Quaternion rotation = bone->get_localRotation();
    std::unique_ptr<RootMotionDelta> result;
    if (stepCount >= 1) {
        engine::Vector3 moved = position - previousPosition;
        // Takes the bone's displacement into the bone's current frame, then out through the
        // owner's rotation: 0.5 along the bone's forward becomes 0.5 along the owner's forward.
        moved = engine::Quaternion::Inverse(rotation) * moved;
        moved = owner->get_transform()->get_rotation() * moved;
        const engine::Quaternion turned = engine::Quaternion::Inverse(previousRotation) * rotation;
        if (moved != engine::Vector3::zero || turned != engine::Quaternion::identity) {
            result = std::make_unique<RootMotionDelta>();
            result->position = moved;
            result->rotation = turned;
        }
    }
    // Stored even when no delta is returned, so each delta covers exactly one step.
    previousPosition = position;
    previousRotation = rotation;
    stepCount += 1;
    return result;
}

void RootMotionPlayer::Unload() {
    if (engine::GameObject* made = instance.get()) engine::Object::Destroy(made);
    instance = nullptr;
    rootBone = nullptr;
    state = nullptr;
}

}  // namespace game
