#pragma once

#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

// The root of a bullet-camera prefab: a camera that renders nothing, moved by
// the prefab's animation clips, which play one after another sampled on real
// time, so the path keeps its speed while the game runs slowed. A clip with a
// progress threshold above the flight progress holds its last pose until the
// flight gets there. Registered "BulletCameraShot", fields: timeScale (the game
// speed during the flight), progressThresholds (one per clip, 0 = none).
class BulletCameraShot : public engine::MonoBehaviour {
public:
    void Awake() override;

    void Play();
    void NextClip();
    void SetProgress(float value) { progress = value; }
    void SampleCurrentClip();

    [[nodiscard]] float get_TimeScale() const { return timeScale; }
    void set_TimeScale(float value) { timeScale = value; }
    [[nodiscard]] const std::vector<float>& get_ProgressThresholds() const { return progressThresholds; }
    void set_ProgressThresholds(std::vector<float> value) { progressThresholds = std::move(value); }
    [[nodiscard]] engine::Camera* get_Camera() const { return camera.get(); }
    [[nodiscard]] const std::vector<std::string>& get_ClipNames() const { return clipNames; }
    [[nodiscard]] int get_ClipIndex() const { return clipIndex; }
    [[nodiscard]] float get_Progress() const { return progress; }

private:
    static const bool registered;

    float timeScale = 1.0f;
    std::vector<float> progressThresholds;
    engine::Ref<engine::Camera> camera;
    std::vector<std::string> clipNames;
    engine::Ref<engine::Animation> animation;
    float clipStartTime = 0.0f;
    int clipIndex = 0;
    float progress = 0.0f;
};

}  // namespace game
