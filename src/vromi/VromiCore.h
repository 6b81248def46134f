#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "vromi/VromiMaterialRecord.h"

namespace engine {
class Shader;
class Texture;
}  // namespace engine

namespace game {

class VromiCamera;
class VromiScreen;

// The static services under every widget: how the reference layout maps onto
// the real screen, the built-in shaders of the display modes, shared material
// instances (reference counted, so widgets that look alike share one), where
// the pointer is this frame (with a global input block), and the framework's
// shared settings. Main thread only.
class VromiCore {
public:
    // Pointer phases of GetPointer.
    enum PointerPhase { PointerNone = 0, PointerPressed = 1, PointerHeld = 2, PointerReleased = 3 };

    // settings
    // The engine layer of widgets whose own layer is -1 (the engine's built-in UI layer unless set).
    // The framework settings' default layer.
    [[nodiscard]] static int get_DefaultUiLayer();
    static void set_DefaultUiLayer(int value);

    // screen metrics, from the scene's VromiScreen (found on first use; read again
    // only after that component is destroyed)
    // The screen component, looked for when the stored one is gone; null without one.
    [[nodiscard]] static VromiScreen* get_ScreenSettings();
    // Half the extra reference units that the real screen's aspect adds along the
    // unmatched axis; (0, 0) until a screen component was applied.
    [[nodiscard]] static engine::Vector2 get_EdgeOffset();
    // Real size over reference size along the matched axis, in both components; (1, 1) before.
    [[nodiscard]] static engine::Vector2 get_ScreenScale() { return screenScale; }
    [[nodiscard]] static float get_ScreenAspect() { return screenAspect; }
    [[nodiscard]] static float get_ReferenceAspect() { return referenceAspect; }
    static void set_ScreenAspect(float value) { screenAspect = value; }
    static void set_ReferenceAspect(float value) { referenceAspect = value; }
    // Applies the first screen component of the loaded scenes, when there is one.
    static void FindScreenSettings();
    static void ApplyScreenSettings(VromiScreen& screen);
    // The UI camera of the scene, looked for when the stored one is gone; null without one.
    [[nodiscard]] static VromiCamera* get_Camera();

    // built-in shaders by display mode (null when the shader is missing)
    [[nodiscard]] static engine::Shader* GetShaderMode1();
    [[nodiscard]] static engine::Shader* GetShaderMode2();
    [[nodiscard]] static engine::Shader* GetShaderMode3();
    [[nodiscard]] static engine::Shader* GetShaderMode4();
    [[nodiscard]] static engine::Shader* GetShaderMode5();
    [[nodiscard]] static engine::Shader* GetShaderMode6();
    [[nodiscard]] static engine::Shader* GetShaderMode7();
    [[nodiscard]] static engine::Shader* GetShaderMode8();
    [[nodiscard]] static engine::Shader* GetShaderMode9();
    [[nodiscard]] static engine::Shader* GetShaderMode10();
    [[nodiscard]] static engine::Shader* GetShaderMode11();
    [[nodiscard]] static engine::Shader* GetShaderMode12();
    // For single-channel alpha textures (font pages) in any non-zero mode.
    [[nodiscard]] static engine::Shader* GetShaderAlphaOnly();

    // shared materials
    // A record whose material has the shader, the texture (null: untextured), the
    // render queue (-1: the shader's own) and, when the shader has a colour, the
    // colour; one more holder. Null for a null shader.
    static std::shared_ptr<VromiMaterialRecord> AcquireMaterial(engine::Texture* texture, engine::Shader* shader,
                                                                int renderQueue, const engine::Color& color);
    // One holder less; the last one destroys the material. Releasing more often than
    // acquiring only makes the count negative.
    static void ReleaseMaterial(const std::shared_ptr<VromiMaterialRecord>& record);
    // The records kept for a texture (null: untextured); empty when none.
    [[nodiscard]] static std::vector<std::shared_ptr<VromiMaterialRecord>> GetMaterials(const engine::Texture* texture);

    // pointer: touch `index`, else the mouse's primary button. True while the pointer
    // is down or released this frame; otherwise the last position read and phase none.
    static bool GetPointer(int index, engine::Vector2& position, int& phase);
    static bool GetPointer(engine::Vector2& position, int& phase) { return GetPointer(0, position, phase); }
    static bool GetPointer(engine::Vector2& position);
    // Blocks GetPointer for `seconds` of real time (not scaled by the time scale).
    static void BlockInput(float seconds);
    [[nodiscard]] static bool get_IsInputBlocked();

    // text variables of the framework settings' key/value tables
    // What GetTextVariable gives for an empty name, a missing default table or variable.
    static constexpr const char* kMissingVariable = "<missing>";
    // The variable's value in the settings' default table.
    [[nodiscard]] static std::string GetTextVariable(const std::string& name);
    // Sets (adds or replaces) the variable in every loaded table, then saves them all.
    // An empty name is ignored.
    static void SetTextVariable(const std::string& name, const std::string& value);

    // Back to the process's start state (tests, a new engine).
    static void Reset();

    VromiCore() = delete;

private:
    using RecordList = std::vector<std::shared_ptr<VromiMaterialRecord>>;
    enum BuiltIn {
        AlphaOnly,
        Mode3,
        ModeA,
        ModeB,
        ModeC,
        ModeD,
        ModeE,
        ModeF,
        ModeG,
        ModeH,
        ModeI,
        ModeJ,
        ModeK,
        BuiltInCount
    };

    // The shader of built-in material `own`, after remaking all of them while `looked` is null.
    static engine::Shader* BuiltInShader(BuiltIn own, BuiltIn looked);
    static void MakeBuiltInMaterials();
    static RecordList* ListFor(const engine::Texture* texture, bool create);

    static inline std::array<std::unique_ptr<engine::Material>, BuiltInCount> builtIn;
    // By the texture's instance id.
    static inline std::unordered_map<int, RecordList> materialsByTexture;
    static inline RecordList untexturedMaterials;
    static inline engine::Vector2 screenScale{1.0f, 1.0f};
    static inline engine::Vector2 edgeOffset{0.0f, 0.0f};
    static inline bool screenSettingsApplied = false;
    static inline engine::Vector2 lastPointerPosition{0.0f, 0.0f};
    static inline engine::Ref<VromiScreen> screenSettings;
    static inline engine::Ref<VromiCamera> uiCamera;
    static inline float inputBlockedUntil = 0.0f;
    static inline float screenAspect = 0.0f;
    static inline float referenceAspect = 0.0f;
};

}  // namespace game
