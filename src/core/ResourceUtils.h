#pragma once

#include <optional>
#include <vector>

#include "engine/Color.h"

namespace engine {
class Component;
class GameObject;
class Object;
}  // namespace engine

namespace game {

class VromiButton;
class VromiMeter;
class VromiSlider;
class VromiText;
class VromiWidget;

// Null-safe setters for game objects and widgets, and the unloading of the
// assets behind an object. Every setter does nothing for a missing target (null
// or destroyed). Main thread only.
class ResourceUtils {
public:
    // The object is neither null nor destroyed.
    [[nodiscard]] static bool Exists(const engine::Object* object);

    static void SetActiveSafe(engine::GameObject* object, bool value);
    // Switches the component's game object.
    static void SetActiveSafe(engine::Component* component, bool value);
    // A null text leaves the widget as it is.
    static void SetTextSafe(VromiText* text, const char* value);
    // Through the widget's own text setter; a null text is passed on (as the empty text).
    static void SetWidgetTextSafe(VromiText* text, const char* value);
    // A null or empty key does nothing.
    static void SetTextKeySafe(VromiText* text, const char* key);
    // Both colours, then the two-colour gradient; nothing unless both are given.
    static void SetTextColorsSafe(VromiText* text, const std::optional<engine::Color>& first,
                                  const std::optional<engine::Color>& second);
    // The text's base colour: its tint.
    static void SetTextBaseColorSafe(VromiText* text, const engine::Color& colour);
    static void SetColorSafe(VromiWidget* widget, const engine::Color& colour);
    static void SetColorSafe(const std::vector<VromiWidget*>* widgets, const engine::Color& colour);
    // The widget's colour becomes (r, g, b) with the alpha it has.
    static void SetColorKeepAlphaSafe(VromiWidget* widget, float r, float g, float b);
    static void SetColorKeepAlphaSafe(const std::vector<VromiWidget*>* widgets, float r, float g, float b);
    static void SetMeterValueSafe(VromiMeter* meter, float value);
    static void SetSliderValueSafe(VromiSlider* slider, float value);
    static void SetDisabledSafe(VromiButton* button, bool value);
    // The button exists and shows its disabled state.
    [[nodiscard]] static bool IsShownDisabled(const VromiButton* button);
    static void DestroySafe(engine::Object* object);

    // unloading (the object itself is kept)
    // The clip of every state of the object's legacy animation, and the clip
    // assets the states were made from.
    static void UnloadAnimationClips(engine::GameObject* object);
    // Each shared material's main texture, then the material; a skinned
    // renderer's mesh; then the mesh filter's mesh.
    static void UnloadRendererAssets(engine::GameObject* object);

    ResourceUtils() = delete;
};

}  // namespace game
