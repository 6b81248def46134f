#pragma once

#include "engine/Behaviour.h"
#include "engine/Material.h"
#include "engine/Ref.h"

namespace engine {

// Projects its material onto the geometry in front of it, along its
// transform's +z. Headless: nothing is drawn; the projection settings are
// kept as state for the code that places and sizes the projector.
//
// Registered "engine.Projector", fields: nearClipPlane, farClipPlane,
// fieldOfView, aspectRatio, orthographic, orthographicSize, ignoreLayers,
// material (and enabled).
class Projector : public Behaviour {
public:
    Projector() = default;

    // projection
    [[nodiscard]] float get_nearClipPlane() const { return nearClipPlane; }
    void set_nearClipPlane(float value) { nearClipPlane = value; }
    [[nodiscard]] float get_farClipPlane() const { return farClipPlane; }
    void set_farClipPlane(float value) { farClipPlane = value; }
    // Vertical, in degrees, when not orthographic.
    [[nodiscard]] float get_fieldOfView() const { return fieldOfView; }
    void set_fieldOfView(float value) { fieldOfView = value; }
    // Width over height of the projection.
    [[nodiscard]] float get_aspectRatio() const { return aspectRatio; }
    void set_aspectRatio(float value) { aspectRatio = value; }
    [[nodiscard]] bool get_orthographic() const { return orthographic; }
    void set_orthographic(bool value) { orthographic = value; }
    // Half the projection's height in world units, when orthographic.
    [[nodiscard]] float get_orthographicSize() const { return orthographicSize; }
    void set_orthographicSize(float value) { orthographicSize = value; }

    // receivers
    // Bit n set: objects on layer n receive nothing. Default 0 (every layer receives).
    [[nodiscard]] int get_ignoreLayers() const { return ignoreLayers; }
    void set_ignoreLayers(int value) { ignoreLayers = value; }
    // Whether an object on `layer` (0-31) receives the projection.
    [[nodiscard]] bool Receives(int layer) const;

    // Null when none is set or it was destroyed.
    [[nodiscard]] Material* get_material() const { return material.get(); }
    void set_material(Material* value) { material = value; }

private:
    static const bool registered;

    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    float fieldOfView = 60.0f;
    float aspectRatio = 1.0f;
    bool orthographic = false;
    float orthographicSize = 10.0f;
    int ignoreLayers = 0;
    Ref<Material> material;
};

}  // namespace engine
