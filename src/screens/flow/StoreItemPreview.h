#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Rect.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class GameObject;
class Renderer;
}  // namespace engine

namespace game {

class StoreItemDefinition;
class WeaponPreview;
class WeaponRecord;

// The weapon of a store item as a turning model, drawn by the root camera
// whose viewport is squeezed into the opening of a flat UI frame. Held in the
// scene data of the screen that shows it; that screen runs Update every frame
// while the preview is up and Restore when it is done.
struct StoreItemPreview {
    static constexpr int ModelLayer = 12;
    static constexpr float ModelCameraDepth = 30.0f;
    // Module slots of a weapon; an owned weapon without recorded modules shows them empty.
    static constexpr int ModuleSlotCount = 18;

    engine::Ref<WeaponPreview> preview;
    // Turns per minute.
    float spinSpeed = 2.0f;
    engine::Ref<engine::Renderer> frameLeft;
    engine::Ref<engine::Renderer> frameRight;
    engine::Ref<engine::Renderer> frameBottom;
    engine::Ref<engine::Renderer> frameTop;
    // Moved to the model layer when the preview shows; they stay there after Restore.
    std::vector<engine::Ref<engine::GameObject>> layerObjects;
    float savedCameraDepth = 0.0f;
    bool savedCameraEnabled = false;
    bool fitEnabled = false;
    StoreItemDefinition* storeItem = nullptr;

    [[nodiscard]] bool get_FitEnabled() const { return fitEnabled; }
    void set_FitEnabled(bool value) { fitEnabled = value; }
    void set_StoreItem(StoreItemDefinition* value) { storeItem = value; }

    // Shows the item's weapon: other screens' weapon previews make way (only
    // the first kind of screen found), the root camera draws depth-only on top.
    // Nothing without a preview, an item or the item's weapon; the camera steps
    // are skipped without a root camera.
    void Show();
    // Spins the model and fits the root camera's viewport into the frame's opening.
    void Update();
    // Gives the root camera back (clear flags skybox, full viewport) and shows
    // again exactly the previews Show hid.
    void Restore();
    [[nodiscard]] bool get_IsShown() const { return shown; }

    // A widget object takes the layer on its widget; any other object on itself and its children.
    static void SetLayerRecursive(engine::GameObject* object, int layer);
    // The player's modules of the weapon, or every slot empty when none are recorded.
    [[nodiscard]] static std::vector<std::int32_t> OwnedModulesOrEmpty(const std::string& weaponId);
    // The loaded model shows the player's modules.
    static void OnWeaponShown(WeaponPreview* preview, const WeaponRecord* record, engine::GameObject* loaded);
    // The update's two steps, for screens that carry these fields themselves:
    // the model turns spinSpeed times a minute about the world up axis; the
    // root camera's viewport takes the opening between the four pieces.
    static void SpinModel(WeaponPreview* preview, float spinSpeed);
    static void FitRootCamera(const engine::Renderer* left, const engine::Renderer* right,
                              const engine::Renderer* bottom, const engine::Renderer* top);
    // The viewport rectangle of the opening between the four frame pieces, in
    // the orthographic view camera centred on the world origin; none when a
    // piece or the camera is missing.
    [[nodiscard]] static std::optional<engine::Rect> FitOpening(const engine::Renderer* left, const engine::Renderer* right,
                                                                const engine::Renderer* bottom, const engine::Renderer* top,
                                                                const engine::Camera* view);

    static const bool registered;

private:
    std::vector<engine::Ref<WeaponPreview>> hiddenPreviews;
    bool shown = false;
};

}  // namespace game
