#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace game {

class VromiText;
class TextCharacterMesh;

// A component that edits the characters of a text through the
// TextCharacterMesh of its object. It registers with the mesh while enabled;
// the mesh runs every registered step once a frame, after it has looked at the
// text and before it writes the edits back.
class CharacterMeshStep {
public:
    virtual ~CharacterMeshStep() = default;
    // One frame's edits; set the mesh's modified flag when anything was edited.
    virtual void Step(TextCharacterMesh& target) = 0;
    [[nodiscard]] TextCharacterMesh* get_Target() const { return target.get(); }
    // The mesh of the owner's object becomes the target, and the owner joins it.
    void Join(engine::MonoBehaviour& owner);
    void Leave(engine::MonoBehaviour& owner);
    // Run by the owner each frame: a mesh added after the owner was enabled is
    // joined; without one the owner edits nothing, and says so once.
    void RequireTarget(engine::MonoBehaviour& owner);

protected:
    engine::Ref<TextCharacterMesh> target;

private:
    bool missingReported = false;
};

// The base of the effects that shape or colour characters.
class CharacterEffect : public engine::MonoBehaviour, public CharacterMeshStep {
public:
    // The TextCharacterMesh of this object becomes the target.
    void FindTarget();
    void OnEnable() override { Join(*this); }
    void OnDisable() override { Leave(*this); }
    void Update() override { RequireTarget(*this); }
};

// The mesh of a text (the VromiText and MeshFilter of its object) opened up for
// per-character edits: one quad of four vertices per drawn character (a space
// draws none). Each frame it recaptures the mesh when the text (or the mesh the
// text draws into) changed, runs its effects on working copies, and, when one
// edited anything, writes the copies into the mesh and starts the next frame
// from the unedited geometry; colours keep their edits. It can keep a
// one-colour shadow copy beside the text.
class TextCharacterMesh : public engine::MonoBehaviour {
public:
    static constexpr const char* kShadowObjectName = "CharacterShadow";
    static constexpr float kCaptureRetrySeconds = 0.01f;

    // messages: capture at start; look at the text and run the effects in the
    // frame, write back late in it
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // set-up and frame steps
    void Initialise();
    void ResetCornerOrder() { cornerTable = {0, 1, 3, 2}; }
    // Copies the filter's mesh; without a mesh yet it tries again shortly.
    // Without a MeshFilter there is nothing to copy: that is logged once.
    void Capture();
    void WatchText();
    void LateStep();
    void WriteBack();
    void UpdateShadow();

    // the steps of the effects on this object
    void AddStep(engine::MonoBehaviour& owner, CharacterMeshStep& step);
    void RemoveStep(const engine::MonoBehaviour& owner);

    // per character (quad i); out-of-range quads are skipped
    void OffsetCharacter(int i, const engine::Vector3& d);
    void OffsetFirstEdge(int i, const engine::Vector3& d);
    void OffsetSecondEdge(int i, const engine::Vector3& d);
    [[nodiscard]] engine::Vector3 GetCentre(int i) const;
    [[nodiscard]] engine::Vector3 GetBaseCentre(int i) const;
    void MoveCharacterTo(int i, const engine::Vector3& p);
    [[nodiscard]] static engine::Vector3 ScaleAbout(const engine::Vector3& point, const engine::Vector3& pivot,
                                                    const engine::Vector3& scale);
    void ScaleCharacter(int i, const engine::Vector3& s);
    void ScaleCharacterAbout(int i, const engine::Vector3& s, const engine::Vector3& pivot);
    void PlaceCharacter(int i, const engine::Transform& frame);
    void EnsureColors();
    void SetCharacterAlpha(int i, float a);
    void SetFirstEdgeColor(int i, const engine::Color& c);
    void SetSecondEdgeColor(int i, const engine::Color& c);
    void SetGradient(const engine::Color& first, const engine::Color& second);
    void BlendPairColor(int j, const engine::Color& c, float t);
    // Whether the text's character at the index (a UTF-16 unit of the display
    // text) is a space; false past its end.
    [[nodiscard]] bool IsSpace(int index) const;

    // state
    [[nodiscard]] int get_VertexCount() const { return vertexCount; }
    [[nodiscard]] int get_CharacterCount() const { return characterCount; }
    [[nodiscard]] int get_PairCount() const { return pairCount; }
    [[nodiscard]] const std::vector<engine::Vector3>& get_Vertices() const { return vertices; }
    [[nodiscard]] const std::vector<engine::Vector3>& get_BaseVertices() const { return baseVertices; }
    [[nodiscard]] const std::vector<engine::Color>& get_Colors() const { return colors; }
    [[nodiscard]] engine::Mesh* get_Mesh() const { return mesh.get(); }
    [[nodiscard]] int get_CaptureCount() const { return captureCount; }
    // The corner table's vertex of logical corner k of quad i.
    [[nodiscard]] int Corner(int i, int k) const { return 4 * i + cornerTable[static_cast<std::size_t>(k)]; }

    bool shadowEnabled = false;
    engine::Color shadowColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Vector3 shadowOffset{5.0f, -5.0f, 1.0f};
    engine::Ref<engine::GameObject> shadowObject;
    engine::Ref<engine::Mesh> shadowMesh;
    // set by the effects
    bool modified = false;
    bool captured = true;

private:
    static const bool registered;
    [[nodiscard]] bool HasQuad(int i) const { return i >= 0 && 4 * i + 3 < static_cast<int>(vertices.size()); }
    [[nodiscard]] VromiText* Text();
    [[nodiscard]] const std::u16string& TextUnits() const;
    template <class F>
    void EachCorner(int i, F&& edit) {
        if (!HasQuad(i)) return;
        for (int k = 0; k < 4; ++k) edit(vertices[static_cast<std::size_t>(Corner(i, k))]);
    }
    void SetEdgeColor(int i, int first, const engine::Color& c);

    int vertexCount = 0;
    int characterCount = 0;
    int pairCount = 0;
    int captureCount = 0;
    bool missingFilterReported = false;
    std::vector<engine::Vector3> baseVertices;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv;
    std::vector<engine::Vector2> uv2;
    std::vector<engine::Color> colors;
    std::vector<int> triangles;
    engine::Ref<engine::Mesh> mesh;
    std::array<int, 4> cornerTable{0, 1, 3, 2};
    std::string cachedText;
    engine::Ref<VromiText> text;
    struct RegisteredStep {
        engine::Ref<engine::MonoBehaviour> owner;
        CharacterMeshStep* step = nullptr;
    };
    std::vector<RegisteredStep> steps;
};

}  // namespace game
