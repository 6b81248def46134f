/*
 * Plays a prefab's camera clip on a temporary clone and moves the shooter rig onto the clone's
 * anchor: Play hands the anchor to the caller, who passes it to Follow.
 */
#include "actors/CameraAnimation.h"

#include "engine/Animation.h"
#include "engine/AnimationState.h"
#include "weapons/ShooterRig.h"

namespace game {

CameraAnimation::Played CameraAnimation::Play(engine::GameObject* prefab, const engine::Vector3& position,
                                              const engine::Quaternion& rotation) {
    Played played;
    if (prefab == nullptr) return played;
    engine::GameObject* clone = engine::Object::Instantiate(prefab, position, rotation);
    if (clone == nullptr) return played;
    auto* animation = clone->GetComponent<engine::Animation>();
    if (animation != nullptr) animation->AddSerializedClips();
    const engine::AnimationState* clip = animation != nullptr ? animation->GetStateAt(0) : nullptr;
    if (clip != nullptr) {
        animation->Play(clip->get_name());
        played.length = clip->get_length();
    }
    // The delay is the clip's length, so without a clip it is 0 and the returned anchor belongs to
    // a clone already due for destruction.
    engine::Object::Destroy(clone, played.length);
    engine::Transform* transform = clone->get_transform();
    played.anchor = transform->get_childCount() > 0 ? transform->GetChild(0) : nullptr;
    return played;
}

void CameraAnimation::Follow(const engine::Transform* anchor) {
    ShooterRig* rig = ShooterRig::get_Exists() ? ShooterRig::get_Instance() : nullptr;
    if (anchor == nullptr || rig == nullptr) return;
    rig->SetOverridePose(anchor->get_position(), anchor->get_rotation());
    // A blend to 1 over 0 seconds makes the pose set above take hold at once.
    rig->StartBlend(1.0f, 0.0f);
}

}  // namespace game
