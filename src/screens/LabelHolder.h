#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/MonoSingleton.h"
#include "engine/Color.h"
#include "engine/Ref.h"

namespace game {

class DebugOptionBool;
class FpsCounter;
class VromiText;

// The HUD's debug overlay: under its debug switches the frame rate coloured
// by thresholds, the resident memory, the native profiler's two counters and
// a free label; and a message line shown for a while. Texts are rewritten only
// when the shown values change.
class LabelHolder : public MonoSingleton<LabelHolder> {
public:
    // options and texts
    static constexpr const char* ShowMemoryOption = "Show memory";
    static constexpr const char* ShowFrameRateOption = "Show frame rate";
    static constexpr const char* PerformanceOptionGroup = "Performance";
    static constexpr const char* ShowLabelOption = "Show debug label";
    static constexpr const char* LabelOptionGroup = "Labels";
    static constexpr const char* FrameRateFormat = "{0} fps";
    static constexpr const char* MemoryFormat = "{0} MB";
    static constexpr const char* FirstCounterFormat = "A {0}";
    static constexpr const char* SecondCounterFormat = "B {0}";
    static constexpr engine::Color kFastColour{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr engine::Color kFairColour{1.0f, 0.92f, 0.016f, 1.0f};
    static constexpr engine::Color kMidColour{1.0f, 1.0f, 0.5f, 1.0f};
    static constexpr engine::Color kSlowColour{1.0f, 0.0f, 0.0f, 1.0f};

    // widgets (each optional)
    engine::Ref<VromiText> frameRateText;
    engine::Ref<VromiText> memoryText;
    engine::Ref<VromiText> firstCounterText;
    engine::Ref<VromiText> secondCounterText;
    engine::Ref<VromiText> freeLabel;
    engine::Ref<VromiText> messageText;
    // Open to other code: shown once while the time left is positive.
    std::string message;
    float messageTimeLeft = 0.0f;

    LabelHolder();
    ~LabelHolder() override;

    [[nodiscard]] static DebugOptionBool& get_MemoryOption();
    [[nodiscard]] static DebugOptionBool& get_FrameRateOption();
    [[nodiscard]] static DebugOptionBool& get_LabelOption();

    void SetLabelText(const std::string& text);
    [[nodiscard]] std::string GetLabelText() const;
    void DestroySelf();

    void Update() override;
    // The frame-rate part of the update for a measured rate.
    void ShowFrameRate(std::int32_t framesPerSecond);
    // The memory part of the update for a reading in megabytes.
    void ShowMemory(float megabytes);
    [[nodiscard]] static engine::Color ColourForRate(std::int32_t framesPerSecond);
    [[nodiscard]] bool get_MessageShown() const { return messageShown; }

private:
    static const bool registered;
    void ShowCounters();
    void UpdateMessage();

    std::unique_ptr<FpsCounter> meter;
    bool labelShown = false;
    bool messageShown = false;
    bool profilerStarted = false;
    std::int32_t lastFrameRate = -1;
    float lastMemory = -1.0f;
};

}  // namespace game
