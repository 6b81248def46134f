#pragma once

#include <vector>

#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "vromi/VromiTweenTrigger.h"

namespace game {

class VromiWidget;

// How one channel of the texture tweener runs.
struct TweenSettings {
    float duration = 1.0f;
    bool loop = false;
    // 0 restart, 1 ping-pong; other values hold at the end.
    int loopMode = 0;
};

// One end of the texture tweener's channels.
struct TextureKeyframe {
    engine::Vector3 scale{1.0f, 1.0f, 1.0f};
    engine::Rect uvRect{0.0f, 0.0f, 0.0f, 0.0f};
};

// Animates its object's local scale and its widget's UV rectangle between two
// keyframes, each channel with its own settings and its own source and target
// keyframe. A non-looping run leaves the channel with its target as its source,
// so the next toggle starts from the keyframe shown. A disabled channel leaves
// its output alone while its indices still follow the plays.
class VromiTextureTweener : public VromiTweenTrigger {
public:
    static constexpr const char* kMenuPath = "Vromi/Texture Tweener";

    TweenSettings uvSettings;
    TweenSettings scaleSettings;
    std::vector<TextureKeyframe> keyframes = std::vector<TextureKeyframe>(2);
    bool scaleEnabled = false;
    bool uvEnabled = false;

    // playing; a target of 2 toggles from the channel's source keyframe
    void PlayScale(int target);
    void PlayUV(int target);
    void ToggleScale() { PlayScale(2); }
    void ToggleUV() { PlayUV(2); }
    // Toggles the channels resting at keyframe 0; false only when both rest at 1.
    bool PlayForward();
    // Toggles the channels resting at keyframe 1; false only when neither does.
    bool PlayBackward();
    bool PlayForward(bool invert) { return invert ? PlayBackward() : PlayForward(); }
    bool PlayBackward(bool invert) { return invert ? PlayForward() : PlayBackward(); }
    // Both channels arrive at their targets now.
    void JumpToEnd();

    // queries
    [[nodiscard]] bool IsScaleAtZero() const { return scaleSource == 0; }
    [[nodiscard]] bool IsUVAtZero() const { return uvSource == 0; }
    // Neither channel has run nor loops.
    [[nodiscard]] bool IsAtRest() const;
    [[nodiscard]] int get_ScaleSource() const { return scaleSource; }
    [[nodiscard]] int get_ScaleTarget() const { return scaleTarget; }
    [[nodiscard]] int get_UVSource() const { return uvSource; }
    [[nodiscard]] int get_UVTarget() const { return uvTarget; }

    // Advances both channels; a keyframe index outside the keyframes throws
    // IndexOutOfRangeException.
    void Step(float dt);

    // messages
    void Awake() override { EnsureInitialized(); }
    void Start() override { EnsureInitialized(); }
    void Update() override;

protected:
    void OnInitialize() override;

private:
    static const bool registered;

    void StepScale(float dt);
    void StepUV(float dt);
    [[nodiscard]] const TextureKeyframe& Keyframe(int index) const;
    void ShowUV(const engine::Rect& rect);

    engine::Ref<VromiWidget> widget;
    float scaleTime = 0.0f;
    int scaleTarget = 0;
    int scaleSource = 0;
    float uvTime = 0.0f;
    int uvTarget = 0;
    int uvSource = 0;
};

}  // namespace game
