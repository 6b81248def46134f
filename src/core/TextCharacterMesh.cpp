/*
 * Lets effects edit the quads of a displayed text by working on copies of its mesh arrays. Capture
 * fills the copies, Update refreshes them when the text or its mesh has changed and then runs the
 * registered steps, and LateUpdate writes the edited arrays back and draws the optional shadow.
 * Effects register through CharacterMeshStep, which finds the TextCharacterMesh on its owner's
 * object. The per-character methods change only the copies, so an edit shows once LateStep has run
 * with the modified flag set.
 */
#include "core/TextCharacterMesh.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Material.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiText.h"

namespace game {

namespace {

// TextUnits returns a reference, so its empty result needs an object that outlives the call.
const std::u16string kNoText;

}  // namespace

// The registration is a side effect of initialising this constant. The method name given here is
// the one Capture passes to Invoke for its retry.
const bool TextCharacterMesh::registered = [] {
    engine::TypeRegistry::Register<TextCharacterMesh, engine::MonoBehaviour>("TextCharacterMesh")
        .Field("shadowEnabled", &TextCharacterMesh::shadowEnabled)
        .Field("shadowColor", &TextCharacterMesh::shadowColor)
        .Field("shadowOffset", &TextCharacterMesh::shadowOffset)
        .Method("Capture", &TextCharacterMesh::Capture);
    return true;
}();

// --- effects ------------------------------------------------------------------

void CharacterMeshStep::Join(engine::MonoBehaviour& owner) {
    // Looked up afresh on each call; with no mesh component on the object the target stays null
    // and nothing is registered.
    target = owner.GetComponent<TextCharacterMesh>();
    if (TextCharacterMesh* mesh = target.get()) mesh->AddStep(owner, *this);
}

void CharacterMeshStep::Leave(engine::MonoBehaviour& owner) {
    if (TextCharacterMesh* mesh = target.get()) mesh->RemoveStep(owner);
}

// Covers a mesh component that was added after the effect: the first call that finds one joins it.
// Until then the error is logged once, not on every call.
void CharacterMeshStep::RequireTarget(engine::MonoBehaviour& owner) {
    if (target.get() != nullptr) return;
    if (owner.GetComponent<TextCharacterMesh>() != nullptr) {
        Join(owner);
        return;
    }
    if (missingReported) return;
    missingReported = true;
    engine::Debug::LogError(owner.GetTypeName() + " on '" + owner.get_gameObject()->get_name() +
                            "' has no TextCharacterMesh on its object and edits nothing; add one beside the text.");
}

// Only looks the component up; unlike Join it registers no step.
void CharacterEffect::FindTarget() {
    target = GetComponent<TextCharacterMesh>();
}

// Joining twice is harmless because a step is held once, by address. Start relies on this when it
// joins effects that may have registered already. The step pointer is not owned; the owner
// reference beside it tells whether it may still be used.
void TextCharacterMesh::AddStep(engine::MonoBehaviour& owner, CharacterMeshStep& step) {
    if (std::none_of(steps.begin(), steps.end(), [&](const RegisteredStep& held) { return held.step == &step; }))
        steps.push_back({engine::Ref<engine::MonoBehaviour>(&owner), &step});
}

void TextCharacterMesh::RemoveStep(const engine::MonoBehaviour& owner) {
    // Entries whose owner reference reads null are dropped in the same pass, whoever is leaving.
    std::erase_if(steps, [&](const RegisteredStep& held) {
        return held.owner.get() == &owner || held.owner.get() == nullptr;
    });
}

// --- frame steps --------------------------------------------------------------

void TextCharacterMesh::Start() {
    // Effects enabled before this component was there could not join.
    for (engine::MonoBehaviour* behaviour : GetComponents<engine::MonoBehaviour>())
        if (auto* step = dynamic_cast<CharacterMeshStep*>(behaviour); step != nullptr && behaviour->get_enabled())
            step->Join(*behaviour);
    Initialise();
}

void TextCharacterMesh::Update() {
    // Comes before the steps so that they edit the arrays of the text now shown.
    WatchText();
    // Effects may come and go while they run.
    const std::vector<RegisteredStep> running = steps;
    // The owner is tested before the raw step pointer is touched. A step whose owner was disabled
    // earlier in this same pass is skipped, although the copied list still holds it.
    for (const RegisteredStep& entry : running)
        if (const engine::MonoBehaviour* owner = entry.owner.get(); owner != nullptr && owner->get_enabled())
            entry.step->Step(*this);
}

void TextCharacterMesh::LateUpdate() {
    LateStep();
}

void TextCharacterMesh::Initialise() {
    ResetCornerOrder();
    Capture();
}

void TextCharacterMesh::Capture() {
    auto* filter = GetComponent<engine::MeshFilter>();
    // Both early returns leave the earlier arrays and counts as they were; captureCount moves only
    // when a capture succeeds.
    if (filter == nullptr) {
        if (!missingFilterReported)
            engine::Debug::LogError("TextCharacterMesh on '" + get_gameObject()->get_name() +
                                    "' has no MeshFilter beside its text; its characters cannot be edited.");
        missingFilterReported = true;
        return;
    }
    engine::Mesh* shown = filter->get_sharedMesh();
    // The text may not have built its mesh yet, so the capture is tried again after a delay.
    if (shown == nullptr) {
        Invoke("Capture", kCaptureRetrySeconds);
        return;
    }
    mesh = shown;
    vertices = shown->get_vertices();
    uv = shown->get_uv();
    uv2 = shown->get_uv2();
    colors = shown->get_colors();
    triangles = shown->get_triangles();
    // Four vertices make a character and two make a pair: 40 vertices give 10 characters and 20
    // pairs. Integer division drops an incomplete quad.
    vertexCount = static_cast<int>(vertices.size());
    characterCount = vertexCount / 4;
    pairCount = vertexCount / 2;
    // The untouched positions, which LateStep puts back after each write.
    baseVertices = shown->get_vertices();
    captured = true;
    ++captureCount;
}

// The component is looked up on first use and again whenever the held reference reads null.
VromiText* TextCharacterMesh::Text() {
    if (text.get() == nullptr) text = GetComponent<VromiText>();
    return text.get();
}

// Uses only the reference that Text() has stored and does not search itself, so the result is
// empty until Text() has found the component.
const std::u16string& TextCharacterMesh::TextUnits() const {
    const VromiText* widget = text.get();
    return widget != nullptr ? widget->displayUnits : kNoText;
}

void TextCharacterMesh::WatchText() {
    const VromiText* widget = Text();
    if (widget == nullptr) return;
    // The text draws into two meshes by turns: a rebuild for any reason (not
    // only a new text) leaves the captured arrays stale.
    const auto* filter = GetComponent<engine::MeshFilter>();
    // A filter without a mesh does not count as a swap, as there would be nothing to copy.
    const bool meshSwapped = filter != nullptr && filter->get_sharedMesh() != nullptr &&
                             filter->get_sharedMesh() != mesh.get();
    if (widget->get_Text() == cachedText && !meshSwapped) return;
    cachedText = widget->get_Text();
    Capture();
}

// The order matters: the shadow copies the edited vertices, so it is updated before they are
// reset. The reset makes the next frame's offsets start from the captured positions instead of
// adding up. Only positions are reset; colours and texture coordinates keep their edits until the
// next capture.
void TextCharacterMesh::LateStep() {
    if (!modified) return;
    WriteBack();
    modified = false;
    captured = false;
    if (shadowEnabled) UpdateShadow();
    vertices = baseVertices;
}

// Writes to the mesh that was captured, which need not be the one the filter shows by now.
void TextCharacterMesh::WriteBack() {
    engine::Mesh* target = mesh.get();
    if (target == nullptr) return;
    target->set_vertices(vertices);
    target->set_uv(uv);
    target->set_uv2(uv2);
    target->set_colors(colors);
    target->set_triangles(triangles);
}

void TextCharacterMesh::UpdateShadow() {
    // The shadow object is built once and reused, and built again if its reference reads null.
    // Zero rotation and unit scale under this transform keep it aligned with the text.
    if (shadowObject.get() == nullptr) {
        engine::GameObject* shadow = engine::GameObject::Create(kShadowObjectName);
        shadow->set_layer(get_gameObject()->get_layer());
        shadow->get_transform()->SetParent(get_transform());
        shadow->get_transform()->set_localEulerAngles(engine::Vector3::zero);
        shadow->get_transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        shadow->AddComponent<engine::MeshFilter>();
        auto* renderer = shadow->AddComponent<engine::MeshRenderer>();
        if (const auto* own = GetComponent<engine::MeshRenderer>()) renderer->set_sharedMaterial(own->get_sharedMaterial());
        shadowObject = shadow;
    }
    if (shadowMesh.get() == nullptr) shadowMesh = shadowObject->GetComponent<engine::MeshFilter>()->get_mesh();
    // Set on every update, so a changed shadowOffset takes effect at the next write.
    shadowObject->get_transform()->set_position(get_transform()->get_position() + shadowOffset);
    std::vector<engine::Color> shade(static_cast<std::size_t>(vertexCount), shadowColor);
    if (auto* renderer = shadowObject->GetComponent<engine::MeshRenderer>())
        if (engine::Material* material = renderer->get_material()) material->set_color(shadowColor);
    engine::Mesh* copy = shadowMesh.get();
    // Old arrays of another length are cleared first, so the new vertices do not meet triangles
    // that index the old ones.
    if (copy->get_vertexCount() != static_cast<int>(vertices.size())) copy->Clear();
    copy->set_vertices(vertices);
    copy->set_uv(uv);
    copy->set_uv2(uv2);
    copy->set_colors(std::move(shade));
    copy->set_triangles(triangles);
}

// --- per character ------------------------------------------------------------

void TextCharacterMesh::OffsetCharacter(int i, const engine::Vector3& d) {
    EachCorner(i, [&](engine::Vector3& corner) { corner += d; });
}

void TextCharacterMesh::OffsetFirstEdge(int i, const engine::Vector3& d) {
    if (!HasQuad(i)) return;
    vertices[static_cast<std::size_t>(Corner(i, 0))] += d;
    vertices[static_cast<std::size_t>(Corner(i, 1))] += d;
}

void TextCharacterMesh::OffsetSecondEdge(int i, const engine::Vector3& d) {
    if (!HasQuad(i)) return;
    vertices[static_cast<std::size_t>(Corner(i, 2))] += d;
    vertices[static_cast<std::size_t>(Corner(i, 3))] += d;
}

// The midpoint of corners 0 and 3, read from the edited positions: (0, 0) and (4, 6) give (2, 3).
// It is the middle of the quad as long as those two corners are diagonal.
engine::Vector3 TextCharacterMesh::GetCentre(int i) const {
    if (!HasQuad(i)) return engine::Vector3::zero;
    return (vertices[static_cast<std::size_t>(Corner(i, 0))] + vertices[static_cast<std::size_t>(Corner(i, 3))]) *
           0.5f;
}

// The point at y = 0 under the second edge: corners 2 and 3 at x = 10 and 14 give (12, 0, 0). It
// too follows earlier edits, since it reads vertices and not baseVertices.
engine::Vector3 TextCharacterMesh::GetBaseCentre(int i) const {
    if (!HasQuad(i)) return engine::Vector3::zero;
    const float x =
        (vertices[static_cast<std::size_t>(Corner(i, 2))].x + vertices[static_cast<std::size_t>(Corner(i, 3))].x) *
        0.5f;
    return {x, 0.0f, 0.0f};
}

void TextCharacterMesh::MoveCharacterTo(int i, const engine::Vector3& p) {
    OffsetCharacter(i, p - GetBaseCentre(i));
}

// Works per axis: a point at 5 with pivot 3 and scale 2 lands at (5 - 3) * 2 + 3 = 7. A point on
// the pivot stays put.
engine::Vector3 TextCharacterMesh::ScaleAbout(const engine::Vector3& point, const engine::Vector3& pivot,
                                              const engine::Vector3& scale) {
    return engine::Vector3::Scale(point - pivot, scale) + pivot;
}

void TextCharacterMesh::ScaleCharacter(int i, const engine::Vector3& s) {
    // Taken before the loop, because the corners it is computed from change during the loop.
    const engine::Vector3 centre = GetCentre(i);
    EachCorner(i, [&](engine::Vector3& corner) { corner = ScaleAbout(corner, centre, s); });
}

void TextCharacterMesh::ScaleCharacterAbout(int i, const engine::Vector3& s, const engine::Vector3& pivot) {
    EachCorner(i, [&](engine::Vector3& corner) { corner = ScaleAbout(corner, pivot, s); });
}

// Corners are taken relative to the base centre and passed through the frame, so that centre lands
// on the frame's origin and the quad takes on its rotation and scale.
void TextCharacterMesh::PlaceCharacter(int i, const engine::Transform& frame) {
    const engine::Vector3 base = GetBaseCentre(i);
    EachCorner(i, [&](engine::Vector3& corner) { corner = frame.TransformPoint(corner - base); });
}

// Replaces all colours, existing ones included, with transparent black.
void TextCharacterMesh::EnsureColors() {
    colors.assign(static_cast<std::size_t>(vertexCount), engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

void TextCharacterMesh::SetCharacterAlpha(int i, float a) {
    if (vertexCount > static_cast<int>(colors.size())) EnsureColors();
    // The last corner must fit: with 8 colours, character 1 ends at index 7 and passes, while
    // character 2 would need index 11 and is ignored.
    if (i < 0 || 4 * i + 3 >= static_cast<int>(colors.size())) return;
    for (int k = 0; k < 4; ++k) colors[static_cast<std::size_t>(Corner(i, k))].a = a;
}

// Colours two neighbouring corners, so first is 0 or 2. It does not create missing colours;
// SetGradient makes sure of them beforehand.
void TextCharacterMesh::SetEdgeColor(int i, int first, const engine::Color& c) {
    if (i < 0 || 4 * i + 3 >= static_cast<int>(colors.size())) return;
    colors[static_cast<std::size_t>(Corner(i, first))] = c;
    colors[static_cast<std::size_t>(Corner(i, first + 1))] = c;
}

void TextCharacterMesh::SetFirstEdgeColor(int i, const engine::Color& c) {
    SetEdgeColor(i, 0, c);
}

void TextCharacterMesh::SetSecondEdgeColor(int i, const engine::Color& c) {
    SetEdgeColor(i, 2, c);
}

void TextCharacterMesh::SetGradient(const engine::Color& first, const engine::Color& second) {
    if (vertexCount > static_cast<int>(colors.size())) EnsureColors();
    for (int i = 0; i < characterCount; ++i) {
        SetFirstEdgeColor(i, first);
        SetSecondEdgeColor(i, second);
    }
}

// Here j counts vertex pairs, not characters, so it steps the index by 2, and an index outside the
// colours is skipped. With t = 0.25 a channel goes from 0.2 towards 1.0 and ends at 0.4; t is
// clamped, so the blend cannot overshoot.
void TextCharacterMesh::BlendPairColor(int j, const engine::Color& c, float t) {
    const float amount = std::clamp(t, 0.0f, 1.0f);
    for (const int index : {cornerTable[0] + 2 * j, cornerTable[2] + 2 * j}) {
        if (index < 0 || index >= static_cast<int>(colors.size())) continue;
        engine::Color& colour = colors[static_cast<std::size_t>(index)];
        colour = colour + (c - colour) * amount;
    }
}

// The index counts UTF-16 units of the displayed text. Only the plain space matches; tabs, line
// breaks and an index out of range give false.
bool TextCharacterMesh::IsSpace(int index) const {
    const std::u16string& units = TextUnits();
    if (index < 0 || static_cast<int>(units.size()) <= index) return false;
    return units[static_cast<std::size_t>(index)] == u' ';
}

}  // namespace game
