#pragma once

#include <memory>
#include <string>

namespace game {

class DebugOption;
class DebugOptionBool;
class DebugOptionGroup;

// Rendering quality by device generation (the engine's iPhone generation
// code): the engine quality settings applied once at boot, the shader level
// of detail, and the yes/no and tier answers other parts ask before they
// switch on costly features. Every answer but the resource tier is the best
// one in the editor. Main thread only.
class DeviceQuality {
public:
    // Pixel lights 1, anisotropic filtering off, the texture limit, vSync and
    // the shader level of detail.
    static void ApplyQualitySettings();
    static void SetPixelLightCount();
    static void SetAnisotropicFiltering();
    static void SetMasterTextureLimit();
    static void SetVSync();
    // The debug override when its page was built, else the table's.
    [[nodiscard]] static int GetShaderLOD();
    static void ApplyShaderLOD();

    // 1 for generation codes 1 to 15 but the iPhone 5 (13), which gets 3; 3
    // for any other code. The running device's, or the given code's.
    [[nodiscard]] static int GetResourceTier();
    [[nodiscard]] static int GetResourceTier(int generationCode);
    // The device class the bundle lists are selected by: the resource tier.
    // The first lookup clears DeviceClassPending.
    [[nodiscard]] static int GetDeviceClass();
    [[nodiscard]] static bool AllowsProjectedShadows();
    [[nodiscard]] static bool AllowsFog();
    [[nodiscard]] static bool IsLegacyDevice();
    [[nodiscard]] static int GetMaxTextureSize();

    // The table answers for a given code, whatever the platform.
    struct Answers {
        int shaderLOD;
        int masterTextureLimit;
        int vSyncCount;
        int resourceTier;
        bool projectedShadows;
        bool fog;
        bool legacyDevice;
        int maxTextureSize;
    };
    [[nodiscard]] static Answers AnswersFor(int generationCode);

    [[nodiscard]] static std::string GetQualityLevelName();
    // Nothing when no quality level has that name.
    static void SetQualityLevelByName(const std::string& name);

    // True from the static set-up until the first device-class lookup.
    [[nodiscard]] static bool get_DeviceClassPending();

    // debug page: the shader level-of-detail override and a way back
    // The button on the default debug page (off, green), made at first use with
    // the class's other statics; it springs back and opens the quality page.
    static constexpr const char* kOpenerOptionName = "Quality settings";
    [[nodiscard]] static DebugOptionBool& get_OpenerOption();
    static void OpenDebugPage();
    static void BuildDebugPage();
    static void CloseDebugPage();
    [[nodiscard]] static DebugOptionGroup* get_DebugPage();
    [[nodiscard]] static DebugOption* get_ShaderLODOption();
    // Drops the page and its options (tests).
    static void ResetDebugPage();

    DeviceQuality() = delete;
};

}  // namespace game
