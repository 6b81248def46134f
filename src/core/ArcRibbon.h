#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace game {

// A textured strip of quads along a height profile in the object's local XY
// plane, running from the origin along +x. It is revealed or hidden by
// scrolling its texture along the length, turns about local z towards its
// target while it scrolls, and sends its finished action through the UI action
// bus when a reveal completes. The mesh is built once at start; animating only
// changes the texture offset (and the rotation). Outside play mode it writes to
// the shared material. The object needs a MeshFilter and a Renderer with a
// material (a missing one raises NullReferenceException from Start or Update).
class ArcRibbon : public engine::MonoBehaviour {
public:
    static constexpr const char* kDefaultTextureProperty = "_MainTex";

    ArcRibbon();
    ~ArcRibbon() override;

    // messages
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // reveal and hide
    // From the beginning: revealing, offset 0.
    void Reveal();
    // Shown at once (the finished action is not sent for it).
    void ShowComplete();
    // At once back to nothing, not revealing.
    void Hide();

    // The mesh from the current settings (Start runs it once).
    void BuildMesh();

    // settings (fields in declaration order)
    engine::AnimationCurve profile;
    float height = 30.0f;
    int segments = 20;
    float width = 10.0f;
    engine::Color colour{1.0f, 1.0f, 1.0f, 1.0f};
    float textureRepeatLength = 16.0f;
    engine::Ref<engine::GameObject> target;
    float length = 100.0f;
    std::string textureProperty = kDefaultTextureProperty;
    float scrollSpeed = 16.0f;
    bool revealing = false;
    float scrollOffset = 0.0f;
    std::string finishedAction;

    // generated
    [[nodiscard]] engine::Mesh* get_Mesh() const { return mesh.get(); }
    [[nodiscard]] const std::vector<engine::Vector3>& get_Points() const { return points; }
    [[nodiscard]] const std::vector<float>& get_SegmentLengths() const { return segmentLengths; }
    [[nodiscard]] float get_TotalU() const { return totalU; }
    // The point `h` to the side of centre point i (positive on the +y side of a run along +x).
    [[nodiscard]] engine::Vector3 EdgePoint(int i, float h) const;

private:
    static const bool registered;

    void SetTextureOffset(const engine::Vector2& offset);

    engine::Ref<engine::Mesh> mesh;
    std::unique_ptr<engine::Mesh> ownedMesh;
    engine::Ref<engine::Renderer> meshRenderer;
    std::vector<engine::Vector3> points;
    std::vector<float> segmentLengths;
    float totalU = 0.0f;
};

}  // namespace game
