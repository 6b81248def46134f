#pragma once

#include "core/IInputHandler.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "vromi/VromiComponent.h"

namespace game {

class VromiBoundary;

// The base of the framework's visual components: size, colour, visibility,
// display mode and render queue, the engine layer, a target object, boundary
// registration and the input handler the Vromi input router calls. Mesh
// building belongs to the widget kinds.
class VromiWidget : public VromiComponent, public IInputHandler {
public:
    // boundary settings (read by VromiBoundary)
    engine::Ref<VromiBoundary> boundary;
    bool useBoundary = false;
    // Whether the boundary also moves the widget within its span.
    bool reposition = false;
    // The object that receives the widget's messages.
    engine::Ref<engine::GameObject> targetObject;
    // Whether the widget takes input (IsInteractive).
    bool input = true;

    // size in content units (100 x 100 on construction); a different size is stored and rebuilt
    [[nodiscard]] const engine::Vector2& get_Size() const { return size; }
    void set_Size(const engine::Vector2& value);
    // The size and world position captured by Prepare.
    [[nodiscard]] const engine::Vector2& get_DesignSize() const { return designSize; }
    [[nodiscard]] const engine::Vector3& get_DesignPosition() const { return designPosition; }

    // looks
    [[nodiscard]] virtual engine::Color get_Color() const { return color; }
    virtual void set_Color(const engine::Color& value);
    [[nodiscard]] int get_DisplayMode() const { return displayMode; }
    // A different mode is stored and the widget rebuilt.
    void set_DisplayMode(int value);
    [[nodiscard]] int get_RenderQueue() const { return renderQueue; }
    // -1: no override. A change rebuilds the widget.
    void set_RenderQueue(int value);
    [[nodiscard]] bool get_Visible() const { return visible; }
    // Stores the flag, applies it to the renderer and runs OnShown or OnHidden when it changed.
    void set_Visible(bool value);

    // layer: -1 stands for VromiCore's default UI layer
    [[nodiscard]] int get_Layer() const { return layer; }
    // Stores the value, puts the object on the effective layer and hands that layer to
    // every other widget on the object or below it in the active hierarchy.
    void set_Layer(int value);
    [[nodiscard]] int get_EffectiveLayer() const;

    // queries
    // Active (the logical flag) and taking input.
    [[nodiscard]] bool IsInteractive() const { return get_Active() && input; }
    // Prepare, then whether the object has an enabled renderer.
    [[nodiscard]] bool IsRendererEnabled();
    // What kind of widget answers input: 2 for buttons, sliders and scroll lists, 0 here.
    [[nodiscard]] virtual int GetInputMode() const { return 0; }

    // lifecycle
    // Prepare, then EnsureInitialized; subclasses call it first.
    void Awake() override;
    // Once per widget: the layer, no shadows on the renderer, the design size and
    // position, and the boundary registration.
    void Prepare();
    // Unregisters the widget from its boundary.
    virtual void DestroyGeneratedObjects();

    // input from the router; the base leaves the response as it is
    void HandleInput(InputTrackingRecord& record, InputResponse& response) override;

protected:
    // Run on size, colour and display changes.
    virtual void Rebuild() {}
    virtual void OnShown() {}
    virtual void OnHidden() {}

private:
    static const bool registered;

    engine::Vector2 size{100.0f, 100.0f};
    engine::Vector2 designSize;
    engine::Vector3 designPosition;
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    int displayMode = 0;
    int renderQueue = -1;
    int layer = -1;
    bool visible = true;
    bool prepared = false;
};

}  // namespace game
