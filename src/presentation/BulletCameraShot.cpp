/*
 * Steps the camera object through its prefab's clips by hand. Awake stops the animation component
 * and lists the clip names in state order, and each SampleCurrentClip call then poses the object
 * from the real-time clock. Progress set before a sample counts in that same call.
 */
#include "presentation/BulletCameraShot.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool BulletCameraShot::registered = [] {
    engine::TypeRegistry::Register<BulletCameraShot, engine::MonoBehaviour>("BulletCameraShot")
        .Field("timeScale", &BulletCameraShot::timeScale)
        .Field("progressThresholds", &BulletCameraShot::progressThresholds);
    return true;
}();

void BulletCameraShot::Awake() {
    camera = GetComponent<engine::Camera>();
    if (engine::Camera* own = camera.get()) {
        own->set_clearFlags(engine::CameraClearFlags::Nothing);
        own->set_cullingMask(0);
    }
    animation = GetComponent<engine::Animation>();
    if (engine::Animation* own = animation.get()) {
        own->AddSerializedClips();
        // Left playing, the component would pose the object itself and compete with the sampled
        // poses.
        own->set_playAutomatically(false);
        own->Stop();
        clipNames.clear();
        for (int i = 0; i < own->GetClipCount(); ++i) clipNames.push_back(own->GetStateAt(i)->get_name());
    }
    clipStartTime = engine::Time::get_realtimeSinceStartup();
}

// Restarts the current clip's clock but keeps clipIndex, so another call does not return to the
// first clip.
void BulletCameraShot::Play() {
    set_enabled(true);
    clipStartTime = engine::Time::get_realtimeSinceStartup();
}

void BulletCameraShot::NextClip() {
    clipStartTime = engine::Time::get_realtimeSinceStartup();
    ++clipIndex;
}

void BulletCameraShot::SampleCurrentClip() {
    const engine::Animation* own = animation.get();
    if (own == nullptr || clipIndex >= static_cast<int>(clipNames.size())) return;
    const float now = engine::Time::get_realtimeSinceStartup();
    float t = now - clipStartTime;
    bool done = false;
    const std::string& name = clipNames[static_cast<std::size_t>(clipIndex)];
    for (int i = 0; i < own->GetClipCount(); ++i) {
        const engine::AnimationState* state = own->GetStateAt(i);
        if (state->get_name() != name) continue;
        // Capping the time keeps a held clip sampled at its end pose.
        t = std::min(t, state->get_length());
        done = t >= state->get_length();
        if (const engine::AnimationClip* clip = state->get_clip()) clip->SampleAnimation(get_gameObject(), t);
    }
    if (!done) return;
    const auto index = static_cast<std::size_t>(clipIndex);
    // With a threshold of 0.5, progress 0.3 holds the clip and 0.5 releases it. A clip without an
    // entry is not held.
    if (index < progressThresholds.size() && progressThresholds[index] > 0.0f && progressThresholds[index] > progress)
        return;
    clipStartTime = now;
    ++clipIndex;
}

}  // namespace game
