#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "vromi/VromiMeter.h"

namespace game {

enum class VromiRadialColorMode : int { WidgetColor = 0, GradientToValue = 1, GradientFull = 2, ValueBlend = 3 };

// A meter drawn as a ring segment in the unit circle of the object: a band from
// innerRadius to 1 whose arc grows with the value up to `sweep` degrees, with a
// textured cap at each end. Along U the texture holds the left cap, the body and
// the right cap; along V the band from inner (0) to outer (1) edge. Every setter
// rebuilds, changed or not. Without a texture the previous mesh stays.
class VromiRadialMeter : public VromiMeter {
public:
    static constexpr const char* kMenuPath = "Vromi/Radial Meter";
    struct MeshData {
        std::vector<engine::Vector3> vertices;
        std::vector<engine::Vector2> uvs;
        std::vector<int> triangles;
        std::vector<engine::Color> colors;
    };

    int extraA = 1;
    int extraB = 1;
    int colorMode = static_cast<int>(VromiRadialColorMode::WidgetColor);
    // 0: mirrored left to right (clockwise on screen); other values counter-clockwise
    int direction = 0;
    bool centered = false;
    int segments = 36;
    float innerRadius = 0.8f;
    // texels of each cap's part of the texture
    int capWidth = 0;
    // a cap's length relative to the band's thickness
    float capSize = 0.0f;
    float sweep = 330.0f;
    float startAngle = 105.0f;
    engine::Color colorA{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color colorB{1.0f, 1.0f, 1.0f, 1.0f};

    // properties: each stores and rebuilds
    void set_ExtraA(int v) { extraA = v; UpdateMesh(); }
    void set_ExtraB(int v) { extraB = v; UpdateMesh(); }
    void set_ColorMode(int v) { colorMode = v; UpdateMesh(); }
    void set_Direction(int v) { direction = v; UpdateMesh(); }
    void set_Centered(bool v) { centered = v; UpdateMesh(); }
    void set_Segments(int v) { segments = v; UpdateMesh(); }
    void set_InnerRadius(float v) { innerRadius = v; UpdateMesh(); }
    void set_CapWidth(int v) { capWidth = v; UpdateMesh(); }
    void set_CapSize(float v) { capSize = v; UpdateMesh(); }
    void set_Sweep(float v) { sweep = v; UpdateMesh(); }
    void set_StartAngle(float v) { startAngle = v; UpdateMesh(); }
    void set_ColorA(const engine::Color& v) { colorA = v; UpdateMesh(); }
    void set_ColorB(const engine::Color& v) { colorB = v; UpdateMesh(); }

    [[nodiscard]] bool HasTexture() const { return get_Texture() != nullptr; }
    // The ring for the current value; false (and nothing filled) without a texture.
    [[nodiscard]] bool ComputeMesh(MeshData& out) const;
    void UpdateMesh() override;

    // Of a full circle less both caps; the last body pair sits exactly at the arc's end.
    [[nodiscard]] float GetCapAngle() const;

protected:
    // Stored unclamped (the colours read the raw value); the geometry clamps it.
    void SetValueCore(float newValue) override;

private:
    static const bool registered;
};

}  // namespace game
