/*
 * Shows a store item's weapon as a turning model drawn by the root camera inside an on-screen
 * frame. Show hides competing previews, saves the camera's state, starts the model load and raises
 * the camera; Update then turns the model and refits the camera, and the owner has to call it
 * every frame. Restore undoes the camera changes and brings back the hidden previews, so each Show
 * needs a matching Restore. The static helpers keep no state of their own and also serve callers
 * without a StoreItemPreview.
 */
#include "screens/flow/StoreItemPreview.h"

#include "app/AppRoot.h"
#include "engine/Bounds.h"
#include "engine/Camera.h"
#include "engine/CameraClearFlags.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector3.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "profile/PlayerProfile.h"
#include "screens/ItemShowcasePanel.h"
#include "screens/WeaponPreview.h"

namespace game {

const bool StoreItemPreview::registered = [] {
    engine::TypeRegistry::Register<StoreItemPreview>("StoreItemPreview")
        .Field("preview", &StoreItemPreview::preview)
        .Field("spinSpeed", &StoreItemPreview::spinSpeed)
        .Field("frameLeft", &StoreItemPreview::frameLeft)
        .Field("frameRight", &StoreItemPreview::frameRight)
        .Field("frameBottom", &StoreItemPreview::frameBottom)
        .Field("frameTop", &StoreItemPreview::frameTop)
        .Field("layerObjects", &StoreItemPreview::layerObjects)
        .Field("fitEnabled", &StoreItemPreview::fitEnabled);
    return true;
}();

namespace {

engine::Camera* RootCamera() { return AppRoot::get_Exists() ? AppRoot::get_Instance()->get_Camera() : nullptr; }

// The previews of the first kind of screen that exists: the single weapon
// screen's, else the double screen's that are active, else the carrousel's.
// A double screen whose previews are all inactive still ends the search.
std::vector<WeaponPreview*> PreviewsToHide() {
    // The true argument includes inactive previews, so a screen that is switched off still counts
    // as existing.
    const std::vector<WeaponPreview*> all = engine::Object::FindObjectsOfType<WeaponPreview>(true);
    for (WeaponPreview::Holder holder : {WeaponPreview::Holder::SingleWeaponScreen, WeaponPreview::Holder::DoubleWeaponScreen,
                                         WeaponPreview::Holder::Carrousel}) {
        bool exists = false;
        std::vector<WeaponPreview*> found;
        for (WeaponPreview* candidate : all) {
            if (candidate->holder != holder) continue;
            exists = true;
            // Skipped after exists is set, which is how a double screen with nothing active still
            // yields an empty list and not the carrousel's previews.
            if (holder == WeaponPreview::Holder::DoubleWeaponScreen && !candidate->get_gameObject()->get_activeInHierarchy())
                continue;
            found.push_back(candidate);
        }
        if (exists) return found;
    }
    return {};
}

}  // namespace

void StoreItemPreview::Show() {
    WeaponPreview* shownPreview = preview.get();
    const WeaponDefinition* weapon = storeItem != nullptr ? storeItem->GetWeaponDefinition() : nullptr;
    // Nothing has been changed yet, so an item that is not a weapon leaves the other previews and
    // the camera alone.
    if (shownPreview == nullptr || weapon == nullptr) return;
    for (WeaponPreview* other : PreviewsToHide()) {
        if (other == shownPreview) continue;
        other->SetHidden(true);
        // Remembered so that Restore brings back exactly the previews hidden here.
        hiddenPreviews.emplace_back(other);
    }
    engine::Camera* camera = RootCamera();
    // Must be read before the depth is changed below. A second Show without a Restore between them
    // would save ModelCameraDepth as the depth to return to.
    if (camera != nullptr) {
        savedCameraEnabled = camera->get_enabled();
        savedCameraDepth = camera->get_depth();
    }
    shownPreview->get_gameObject()->SetActive(true);
    const WeaponRecord* record = GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetWeapon(weapon->get_Id()) : nullptr;
    // The callback holds a Ref and not the bare pointer, and OnWeaponShown accepts a null target,
    // so the load may outlast the preview.
    engine::Ref<WeaponPreview> target(shownPreview);
    shownPreview->ShowWeapon(record, [target, record](engine::GameObject* loaded) { OnWeaponShown(target.get(), record, loaded); });
    if (camera != nullptr) {
        // Clearing depth alone keeps the picture already drawn by lower cameras, so the model
        // appears over it and not over a skybox.
        camera->set_clearFlags(engine::CameraClearFlags::Depth);
        camera->set_depth(ModelCameraDepth);
    }
    shown = true;
    // Run once now so the camera rect already fits the frame before the owner's next update.
    Update();
    for (const auto& object : layerObjects) SetLayerRecursive(object.get(), ModelLayer);
}

void StoreItemPreview::OnWeaponShown(WeaponPreview* target, const WeaponRecord* record, engine::GameObject* loaded) {
    // A null record, as when the database is missing or does not know the weapon, leaves the model
    // without modules applied.
    if (loaded == nullptr || target == nullptr || record == nullptr) return;
    target->ApplyModules(record, OwnedModulesOrEmpty(record->get_Id()));
}

std::vector<std::int32_t> StoreItemPreview::OwnedModulesOrEmpty(const std::string& weaponId) {
    const PlayerProfile* profile = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_Profile() : nullptr;
    // a copy: the profile's own entry stays as recorded
    std::vector<std::int32_t> modules = profile != nullptr ? profile->GetWeaponEntry(weaponId) : std::vector<std::int32_t>();
    // With no profile or no entry, each of the ModuleSlotCount slots gets -1, so the caller still
    // receives a list of full length. A recorded entry is returned at its own length.
    if (modules.empty()) modules.assign(ModuleSlotCount, -1);
    return modules;
}

void StoreItemPreview::Update() {
    SpinModel(preview.get(), spinSpeed);
    // Refitting on each update lets the opening follow a frame that moves or a screen that changes
    // shape.
    if (fitEnabled) FitRootCamera(frameLeft.get(), frameRight.get(), frameBottom.get(), frameTop.get());
}

void StoreItemPreview::SpinModel(WeaponPreview* shownPreview, float spinSpeed) {
    if (shownPreview == nullptr || !shownPreview->get_HasModel()) return;
    // spinSpeed is in turns per minute. At 10, a frame of 0.02 s turns the model by 0.02 / 60 *
    // 3600 = 1.2 degrees, or 60 degrees a second. The axis runs through the world origin, so a
    // model placed away from it would circle and not turn on the spot.
    if (engine::Transform* model = shownPreview->get_ModelTransform())
        model->RotateAround(engine::Vector3::zero, engine::Vector3::up,
                            engine::Time::get_deltaTime() / 60.0f * (spinSpeed * 360.0f));
}

void StoreItemPreview::FitRootCamera(const engine::Renderer* left, const engine::Renderer* right,
                                     const engine::Renderer* bottom, const engine::Renderer* top) {
    // Two cameras take part: the view camera, which measures the frame, and the root camera, which
    // receives the resulting rect. When any frame part is missing the rect stays as it was.
    engine::Camera* camera = RootCamera();
    const engine::Camera* view = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_ViewCamera() : nullptr;
    if (camera == nullptr) return;
    if (auto rect = FitOpening(left, right, bottom, top, view)) camera->set_rect(*rect);
}

std::optional<engine::Rect> StoreItemPreview::FitOpening(const engine::Renderer* left, const engine::Renderer* right,
                                                         const engine::Renderer* bottom, const engine::Renderer* top,
                                                         const engine::Camera* view) {
    if (left == nullptr || right == nullptr || bottom == nullptr || top == nullptr || view == nullptr) return std::nullopt;
    // The orthographic size is half the view's height, so the view spans -w to w and -h to h,
    // which vx and vy map to 0 to 1. The camera's own position is not subtracted, so the mapping
    // holds for a view centred on the world origin.
    const float h = view->get_orthographicSize();
    const float w = h * view->get_aspect();
    const auto vx = [w](float x) { return (x / w + 1.0f) * 0.5f; };
    const auto vy = [h](float y) { return (y / h + 1.0f) * 0.5f; };
    // The opening lies between the inner edges: the left part's right side, the right part's left
    // side, and likewise vertically. With h = 5 and aspect 1.6, w is 8; inner edges at x = -4 and
    // 4 give 0.25 and 0.75, a width of 0.5. Nothing is clamped.
    const float x0 = vx(left->get_bounds().get_max().x);
    const float x1 = vx(right->get_bounds().get_min().x);
    const float y0 = vy(bottom->get_bounds().get_max().y);
    const float y1 = vy(top->get_bounds().get_min().y);
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

void StoreItemPreview::Restore() {
    if (engine::Camera* camera = RootCamera()) {
        // Depth and enabled state return to the values saved by Show, while the clear flags and
        // the rect go to fixed values: skybox and full screen.
        camera->set_depth(savedCameraDepth);
        camera->set_clearFlags(engine::CameraClearFlags::Skybox);
        camera->set_rect(engine::Rect(0.0f, 0.0f, 1.0f, 1.0f));
        camera->set_enabled(savedCameraEnabled);
    }
    // A preview destroyed in the meantime gives null and is passed over.
    for (const auto& hidden : hiddenPreviews)
        if (WeaponPreview* other = hidden.get()) other->SetHidden(false);
    // Emptied so that a later Restore does not reveal previews that something else has hidden
    // since.
    hiddenPreviews.clear();
    shown = false;
}

void StoreItemPreview::SetLayerRecursive(engine::GameObject* object, int layer) {
    ItemShowcasePanel::SetLayerRecursive(object, layer);
}

}  // namespace game
