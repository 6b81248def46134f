/*
 * Draws the slider's track as a strip of coloured quads, one column of vertices per colour key,
 * and turns touches on it into a value, a colour and actions. HandleInput maps the screen position
 * to a value; the loupe and the action data then both evaluate the keys at that value. The value
 * therefore has to be applied before the loupe is placed or an action is sent. The released flag
 * ties the events of one drag together.
 */
#include "vromi/VromiColorSlider.h"

#include <vector>

#include "core/InputEvent.h"
#include "core/InputTrackingRecord.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiCore.h"

namespace game {

const bool VromiColorSlider::registered = [] {
    engine::TypeRegistry::Register<VromiColorSlider, VromiSlider>("VromiColorSlider")
        .Field("keysName", &VromiColorSlider::keysName)
        .RequireComponent<engine::MeshFilter>()
        .RequireComponent<engine::MeshRenderer>();
    return true;
}();

// Rebuilds directly, also outside play mode and also when the name is unchanged, unlike Rebuild.
void VromiColorSlider::set_KeysName(const std::string& value) {
    Init();
    keysName = value;
    RebuildTrack();
}

void VromiColorSlider::Rebuild() {
    // Outside play mode this leaves the mesh and the renderer's shared material as they are.
    if (engine::Application::get_isPlaying()) RebuildTrack();
}

void VromiColorSlider::RebuildTrack() {
    if (keysName.empty()) return;
    keys.SetName(keysName);
    const int n = keys.get_Count();
    // A single key would make s zero and the step below a division by zero. The previous mesh
    // stays, although the key set has already been switched.
    if (n < 2) return;
    const int s = n - 1;
    const engine::Vector2 size = get_Size();
    // Columns are spaced evenly by key index. A width of 300 with 4 keys gives 3 segments and a
    // step of 100, so x runs -150, -50, 50, 150 around the widget's centre.
    const float step = size.x / static_cast<float>(s);
    std::vector<engine::Vector3> vertices(2 * n);
    std::vector<engine::Vector2> uvs(2 * n, engine::Vector2::zero);
    std::vector<engine::Color> colors(2 * n);
    std::vector<int> triangles;
    triangles.reserve(6 * s);
    for (int i = 0; i < n; ++i) {
        const float x = step * static_cast<float>(i) - size.x / 2.0f;
        // Even indices are the bottom edge and odd ones the top. Both vertices of a column take
        // the same key colour, so the gradient runs along x only.
        vertices[2 * i] = {x, -size.y / 2.0f, 0.0f};
        vertices[2 * i + 1] = {x, size.y / 2.0f, 0.0f};
        colors[2 * i] = colors[2 * i + 1] = keys.GetKey(i);
        // Two triangles join each column to the next, so the last key adds none. With three keys,
        // i = 0 gives 0,1,2 and 1,2,3, and i = 1 gives 2,3,4 and 3,4,5.
        if (i < s) triangles.insert(triangles.end(), {2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 1, 2 * i + 2, 2 * i + 3});
    }
    SetMesh(std::move(vertices), std::move(uvs), std::move(triangles), std::move(colors));
    auto* renderer = GetComponent<engine::Renderer>();
    if (renderer == nullptr) return;
    engine::Shader* shader = VromiCore::GetShaderMode6();
    // The shader is changed on the shared material itself, so whatever else draws with that
    // material changes too.
    if (engine::Material* shared = renderer->get_sharedMaterial()) {
        shared->set_shader(shader);
    } else {
        // The renderer gets only a raw pointer, so the member has to keep the material alive.
        // Later rebuilds find it on the renderer and take the branch above.
        trackMaterial = std::make_unique<engine::Material>(shader);
        renderer->set_sharedMaterial(trackMaterial.get());
    }
}

std::optional<engine::Color> VromiColorSlider::SelectKeyColor(int key) {
    if (key < 0 || key >= keys.get_Count()) return std::nullopt;
    const std::optional<float> position = keys.GetPosition(key);
    if (!position) return std::nullopt;
    // An unknown key has returned by now with the value untouched. The colour is read after the
    // move, so it is the one at the key's position.
    ApplyValue(*position);
    return GetCurrentColor();
}

void VromiColorSlider::Awake() {
    VromiSlider::Awake();
    if (engine::GameObject* loupe = knob.get()) {
        ShowLoupe(false);
        // PlaceLoupe writes a local x from the track offset, which only fits when the loupe is a
        // child of the slider.
        loupe->get_transform()->SetParent(get_transform());
        knobHidden = true;
    }
}

// Switches renderers and lights only; the loupe object keeps its activation.
void VromiColorSlider::ShowLoupe(bool on) {
    engine::GameObject* loupe = knob.get();
    if (loupe == nullptr) return;
    if (auto* own = loupe->GetComponent<engine::Renderer>()) own->set_enabled(on);
    for (engine::Renderer* renderer : loupe->GetComponentsInChildren<engine::Renderer>()) renderer->set_enabled(on);
    for (engine::Light* light : loupe->GetComponentsInChildren<engine::Light>()) light->set_enabled(on);
}

void VromiColorSlider::PlaceLoupe() {
    engine::GameObject* loupe = knob.get();
    if (loupe == nullptr) return;
    ShowLoupe(true);
    engine::Transform* transform = loupe->get_transform();
    engine::Vector3 local = transform->get_localPosition();
    // Only x follows the value, so the loupe keeps its own y and z offset from the track.
    local.x = GetTrackOffset();
    transform->set_localPosition(local);
    if (auto* renderer = loupe->GetComponent<engine::Renderer>()) {
        if (engine::Material* material = renderer->get_material()) material->SetColor(kLoupeColorProperty, GetCurrentColor());
    }
}

void VromiColorSlider::SendColorAction(const std::string& action) {
    (void)VromiActionDispatch::SendAction(action, get_gameObject(), std::any(GetCurrentColor()));
}

void VromiColorSlider::OnValueChanged() { SendColorAction(valueChangedAction); }

void VromiColorSlider::HandleInput(InputTrackingRecord& record, InputResponse& response) {
    // A slider that can't be touched answers without reading the event, so value, loupe and
    // actions stay as they are.
    if (!IsTouchable()) {
        response = IsShowing() ? InputResponse::Blocked : InputResponse::Progressed;
        return;
    }
    const InputEvent& event = record.get_Event();
    const engine::Vector2 at = event.get_Position();
    switch (event.get_Kind()) {
        case InputEventKind::Down:
            released = false;
            ApplyValue(ValueFromScreenPosition(at.x, at.y));
            PlaceLoupe();
            SendColorAction(pressAction);
            break;
        case InputEventKind::Moved:
            // After Up or Release, moves are ignored until the next Down clears the flag.
            if (released) break;
            ApplyValue(ValueFromScreenPosition(at.x, at.y));
            PlaceLoupe();
            // The message goes out before the action, on moves and on Up; a press sends its action
            // alone.
            VromiMessageArgument::SendMessage(get_MessageTarget(), messageName, &messageArgument);
            SendColorAction(valueChangedAction);
            break;
        case InputEventKind::Up:
            released = true;
            ApplyValue(ValueFromScreenPosition(at.x, at.y));
            // Only Up commits a value, after applying the final position.
            committedValue = get_Value();
            ShowLoupe(false);
            VromiMessageArgument::SendMessage(get_MessageTarget(), messageName, &messageArgument);
            SendColorAction(releaseAction);
            break;
        // Ends the drag without a message or action; the value stays where the last event put it
        // and committedValue is unchanged.
        case InputEventKind::Release:
            released = true;
            ShowLoupe(false);
            break;
        default:
            break;
    }
    // Reached for every event kind, including ignored moves and kinds without a case.
    response = InputResponse::Handled;
}

}  // namespace game
