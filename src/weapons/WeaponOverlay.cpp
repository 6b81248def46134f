/*
 * Shows a gun's screen overlay from a prefab, either as a four-armed crosshair or as a full-view
 * image. SetImage and SetTexture choose the mode and load the view, and the size setters widen or
 * narrow the crosshair within its range. Update then shrinks the size, refreshes visibility and
 * places the arms, so a size change shows on screen at the next Update. The view is a separate
 * object, so hiding it does not stop this component's Update.
 */
#include "weapons/WeaponOverlay.h"

#include "presentation/ViewEffectsManager.h"

#include <algorithm>

#include "core/TransformUtils.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiWidget.h"
#include "weapons/ShooterRig.h"

namespace game {

namespace {
// In the order of kArmNames (left, up, right, down), because Update uses one index for both the
// arm and its direction.
constexpr float kArmDirections[4][2] = {{-1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}};
}  // namespace

const bool WeaponOverlay::registered = [] {
    engine::TypeRegistry::Register<WeaponOverlay, engine::MonoBehaviour>("WeaponOverlay");
    return true;
}();

void WeaponOverlay::SetImage(const std::string& name, float min, float max) {
    textureMode = false;
    minSize = std::max(0.0f, min);
    // Raising max to min keeps the range valid for std::clamp: min -5 and max 3 become 0 and 3,
    // while min 6 and max 3 become 6 and 6.
    maxSize = std::max(minSize, max);
    size = minSize;
    LoadView(name);
    if (view.get() != nullptr)
        for (std::size_t i = 0; i < arms.size(); ++i) arms[i] = FindArm(kArmNames[i]);
    RefreshVisibility();
}

void WeaponOverlay::SetTexture(const std::string& name) {
    textureMode = true;
    size = minSize = maxSize = 0.0f;
    LoadView(name);
    RefreshVisibility();
}

void WeaponOverlay::ClearImage() {
    textureMode = false;
    size = minSize = maxSize = 0.0f;
    DestroyView();
    RefreshVisibility();
}

void WeaponOverlay::SetShown(bool value) {
    if (shown == value) return;
    shown = value;
    RefreshVisibility();
}

void WeaponOverlay::SetSuppressed(bool value) {
    suppressed = value;
    RefreshVisibility();
}

void WeaponOverlay::SetSizeRange(float min, float max) {
    minSize = std::max(0.0f, min);
    maxSize = std::max(minSize, max);
    // Keeps the current spread where the new range allows it, whereas SetImage starts again at the
    // minimum.
    size = std::clamp(size, minSize, maxSize);
}

void WeaponOverlay::SetSize(float value) { size = std::clamp(value, minSize, maxSize); }

void WeaponOverlay::AddSize(float delta) { size = std::clamp(size + delta, minSize, maxSize); }

void WeaponOverlay::SetColor(const engine::Color& value) {
    if (value == colour) return;
    colour = value;
    if (engine::GameObject* object = view.get())
        for (VromiWidget* widget : object->GetComponentsInChildren<VromiWidget>(true)) widget->set_Color(value);
}

VromiWidget* WeaponOverlay::GetArm(int index) const {
    // The arms are held as plain objects because the header just forward-declares VromiWidget; an
    // index outside 0..3 or an arm not found gives null.
    return index >= 0 && index < 4 ? dynamic_cast<VromiWidget*>(arms[static_cast<std::size_t>(index)].get()) : nullptr;
}

void WeaponOverlay::LoadView(const std::string& name) {
    if (name == viewName) return;
    DestroyView();
    if (auto* prefab = engine::Resources::Load<engine::GameObject>(name))
        view = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    // Stored even when no prefab was found, so the same name is not tried again until the view is
    // cleared or another name is asked for.
    viewName = name;
}

void WeaponOverlay::DestroyView() {
    if (engine::GameObject* object = view.get()) engine::Object::Destroy(object);
    view = nullptr;
    viewName.clear();
    arms.fill(nullptr);
}

VromiWidget* WeaponOverlay::FindArm(const char* name) const {
    engine::GameObject* arm = TransformUtils::FindByName(view, name);
    return arm != nullptr ? arm->GetComponent<VromiWidget>() : nullptr;
}

void WeaponOverlay::PlaceArm(VromiWidget* arm, float x, float y) const {
    if (arm == nullptr) return;
    // With size 10 and an arm 8 wide, d is 14: the left arm goes to (-14, 0) and the upper one to
    // (0, 14).
    const float d = size + arm->get_Size().x * 0.5f;
    arm->get_transform()->set_localPosition({d * x, d * y, 0.0f});
}

void WeaponOverlay::RefreshVisibility() {
    bool visible = shown && !suppressed;
    // The kill camera sends no notice here, so its state is polled through the call in Update.
    if (visible)
        if (const ShooterRig* rig = ShooterRig::get_Instance(); rig != nullptr && rig->get_IsKillCameraActive())
            visible = false;
    if (engine::GameObject* object = view.get(); object != nullptr && object->get_activeSelf() != visible)
        object->SetActive(visible);
}

void WeaponOverlay::Update() {
    // At a rate of 100 and a frame of 0.02 s, size 10 drops to 8; the clamp stops it at minSize.
    if (minSize != maxSize && size > minSize)
        size = std::clamp(size - shrinkRate * engine::Time::get_deltaTime(), minSize, maxSize);
    RefreshVisibility();
    if (!shown || view.get() == nullptr) return;
    for (int i = 0; i < 4; ++i) PlaceArm(GetArm(i), kArmDirections[i][0], kArmDirections[i][1]);
}

void WeaponOverlay::OnDestroy() {
    // A full-view image ends the view effect that came with it.
    if (ViewEffectsManager* effects = ViewEffectsManager::get_Instance(); effects != nullptr && textureMode)
        effects->ClearEffect(true);
    DestroyView();
}

}  // namespace game
