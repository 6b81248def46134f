/*
 * Presents the contents of a store item and opens them on request. Show splits the bundle into its
 * first weapon, drawn as a model by the root camera, and the remaining entries, which go to the
 * layout made for their count. ShowPreview then turns on fitting and loads the model of the weapon
 * chosen before, and Update keeps spinning the model and fitting the camera to the frame. The root
 * camera is borrowed: ShowWeaponModel saves its field of view and depth, and RestoreCamera gives
 * them back before a shown weapon is opened or when the panel is disabled.
 */
#include "screens/ItemShowcasePanel.h"

#include <algorithm>
#include <optional>
#include <span>

#include "app/AppRoot.h"
#include "core/CompositeFormat.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GoalDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "screens/BundleItemLayout.h"
#include "screens/ItemLinkRouter.h"
#include "screens/flow/StoreItemPreview.h"
#include "store/UiActionOptions.h"
#include "store/UiHelpers.h"
#include "store/WeaponNamePanel.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace game {

const bool ItemShowcasePanel::registered = [] {
    engine::TypeRegistry::Register<ItemShowcasePanel, engine::MonoBehaviour>("ItemShowcasePanel")
        .Field("layouts", &ItemShowcasePanel::layouts)
        .Field("openButton", &ItemShowcasePanel::openButton)
        .Field("successObject", &ItemShowcasePanel::successObject)
        .Field("failureObject", &ItemShowcasePanel::failureObject)
        .Field("descriptionText", &ItemShowcasePanel::descriptionText)
        .Field("itemObject", &ItemShowcasePanel::itemObject)
        .Field("noItemObject", &ItemShowcasePanel::noItemObject)
        .Field("weaponPreview", &ItemShowcasePanel::weaponPreview)
        .Field("weaponName", &ItemShowcasePanel::weaponName)
        .Field("spinRate", &ItemShowcasePanel::spinRate)
        .Field("frameLeft", &ItemShowcasePanel::frameLeft)
        .Field("frameRight", &ItemShowcasePanel::frameRight)
        .Field("frameBottom", &ItemShowcasePanel::frameBottom)
        .Field("frameTop", &ItemShowcasePanel::frameTop)
        .Field("extraCamera", &ItemShowcasePanel::extraCamera)
        .Field("layerObjects", &ItemShowcasePanel::layerObjects);
    return true;
}();

namespace {

constexpr const char* kOpenShownItemAction = "OpenShownItem";
constexpr const char* kOpenItemByIdAction = "OpenItemById";
constexpr const char* kSelectBundleEntryAction = "SelectBundleEntry";
constexpr std::int32_t kKindWeapon = 1;
constexpr std::int32_t kKindGoal = 5;

engine::Camera* RootCamera() {
    const AppRoot* root = AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
    return root != nullptr ? root->get_Camera() : nullptr;
}

// Compares the object's own active flag, not its state in the hierarchy, and skips the SetActive
// call when nothing would change.
void SetActiveIfChanged(engine::GameObject* object, bool active) {
    if (object != nullptr && object->get_activeSelf() != active) object->SetActive(active);
}

std::string FormatOne(const std::string& pattern, const std::string& value) {
    // A text without the placeholder is returned as it is and never reaches the formatter. "Won:
    // {0}" with "Bow" gives "Won: Bow".
    if (pattern.find(ItemShowcasePanel::SingleValueFormat) == std::string::npos) return pattern;
    const FormatArg args[] = {value};
    return CompositeFormat::Format(pattern, args);
}

}  // namespace

// The progress is kept as a bare pointer and read again by IsOpenButtonShown, so it must stay
// valid after this call. Null means there is no mission outcome to show.
void ItemShowcasePanel::Show(StoreItemDefinition* item, const MissionProgress* givenProgress) {
    progress = givenProgress;
    SetActiveIfChanged(itemObject.get(), item != nullptr);
    SetActiveIfChanged(noItemObject.get(), item == nullptr);
    // The button starts hidden, since nothing has been selected yet; selecting an entry decides it
    // anew.
    if (engine::Component* button = openButton.get()) SetActiveIfChanged(button->get_gameObject(), false);
    if (layouts.empty() || item == nullptr) return;
    // The member is the panel's own vector, so the removals below don't change the item's bundle.
    entries = item->GetBundleItems();
    // The weapon leaves the list only when there is a preview to draw it; otherwise it stays and
    // is laid out like the other entries. Further weapons in the bundle stay in the list either
    // way.
    if (weaponPreview.get() != nullptr) {
        const auto weapon = std::find_if(entries.begin(), entries.end(), [](StoreItemDefinition* entry) {
            return entry != nullptr && entry->GetWeaponDefinition() != nullptr;
        });
        if (weapon != entries.end()) {
            ShowWeaponModel(*weapon);
            entries.erase(weapon);
        }
    }
    // Dropping null entries here lets ChooseDescription use each entry without a check. It must
    // also come before the layout is picked, because the count decides which one is used.
    std::erase_if(entries, [](const StoreItemDefinition* entry) {
        return entry == nullptr || entry->get_Kind() == 2 || entry->get_Kind() == 0;
    });
    const bool dimmed = progress != nullptr && !progress->success;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        BundleItemLayout* layout = layouts[i].get();
        if (layout == nullptr) break;
        // The layout at index i serves i + 1 entries: three entries use layouts[2]. With no
        // entries, or more than there are layouts, none matches and each one reached is switched
        // off.
        const bool active = i + 1 == entries.size();
        SetActiveIfChanged(layout->get_gameObject(), active);
        if (!active) continue;
        activeLayout = layout;
        // Fill gets a pointer to a copy, so whatever it does to the vector leaves entries intact
        // for the description and later actions.
        std::vector<StoreItemDefinition*> shown = entries;
        layout->Fill(&shown, descriptionText.get() == nullptr, dimmed);
        // A layout with a text of its own takes over the description, so this must happen before
        // ChooseDescription writes to it.
        if (layout->descriptionText.get() != nullptr) descriptionText = layout->descriptionText;
    }
    // Without progress the outcome objects and the description text are left as they are.
    if (progress == nullptr) return;
    SetActiveIfChanged(successObject.get(), progress->success);
    SetActiveIfChanged(failureObject.get(), !progress->success);
    ChooseDescription();
}

// Needs a non-null progress, which Show checks before calling. The first match wins: not earned,
// then a weapon, then a goal, then the general text.
void ItemShowcasePanel::ChooseDescription() {
    VromiText* text = descriptionText.get();
    if (text == nullptr) return;
    if (!progress->success) {
        text->set_Text(UiHelpers::Localize(NotEarnedText));
        return;
    }
    // A weapon shown as the model is no longer in entries. A bundle of one weapon and one goal
    // therefore gets the goal's text when there is a preview, and the weapon's text when there is
    // none.
    for (StoreItemDefinition* entry : entries)
        if (entry->get_Kind() == kKindWeapon && entry->GetWeaponDefinition() != nullptr) {
            text->set_Text(FormatOne(UiHelpers::Localize(WeaponWonPattern), entry->GetWeaponDefinition()->GetDisplayName()));
            return;
        }
    for (StoreItemDefinition* entry : entries)
        if (const GoalDefinition* goal = entry->get_Kind() == kKindGoal ? entry->GetGoal() : nullptr) {
            const std::string pattern = UiHelpers::Localize(GoalWonPattern);
            const MissionSession* session = AppRoot::FindMissionSession();
            const std::string location =
                session != nullptr ? session->GetGoalGroupLocationName(goal->get_GroupId()) : std::string();
            text->set_Text(location.empty() ? pattern : FormatOne(pattern, location));
            return;
        }
    // Just one entry describes itself; any other count, zero included, gets the general text, so
    // front() is never called on an empty list.
    text->set_Text(entries.size() == 1 ? entries.front()->GetDescriptionText() : UiHelpers::Localize(SeveralItemsText));
}

void ItemShowcasePanel::ShowPreview() {
    // Set before UpdateView, which otherwise stops after the spin and leaves the camera unfitted.
    fitting = true;
    UpdateView();
    LoadWeaponPreview();
}

void ItemShowcasePanel::ShowWeaponModel(StoreItemDefinition* item) {
    const WeaponDefinition* weapon = item != nullptr ? item->GetWeaponDefinition() : nullptr;
    if (weapon == nullptr) return;
    shownWeaponItem = item;
    if (WeaponNamePanel* name = weaponName.get()) name->SetWeapon(*weapon);
    if (engine::Camera* camera = RootCamera()) {
        // saved once: a later show must not take the model view's values for the original ones
        if (!cameraSaved) {
            savedFieldOfView = camera->get_fieldOfView();
            savedDepth = camera->get_depth();
            cameraSaved = true;
        }
        // Clearing only depth keeps the picture drawn by cameras of lower depth, and the raised
        // depth makes this camera draw after them, so the model appears on top.
        camera->set_clearFlags(engine::CameraClearFlags::Depth);
        camera->set_depth(ModelCameraDepth);
    }
    UpdateView();
    for (const auto& object : layerObjects) SetLayerRecursive(object.get(), ModelLayer);
}

void ItemShowcasePanel::LoadWeaponPreview() {
    WeaponPreview* preview = weaponPreview.get();
    const WeaponDefinition* weapon = shownWeaponItem != nullptr ? shownWeaponItem->GetWeaponDefinition() : nullptr;
    if (preview == nullptr || weapon == nullptr) return;
    const WeaponRecord* record = GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetWeapon(weapon->get_Id()) : nullptr;
    // OnEnable switched the preview's object off; it comes back on before the weapon is requested.
    preview->get_gameObject()->SetActive(true);
    if (record == nullptr) {
        preview->ShowWeapon(weapon->get_Id());  // no record: the preview fails and shows nothing
        return;
    }
    // the loaded model wears the player's parts for the gun, every slot empty when none are recorded
    const engine::Ref<ItemShowcasePanel> self(this);
    // The callback may run after the panel is gone, so it holds a Ref and tests it instead of
    // capturing this. The record is captured as a bare pointer and must stay valid until the load
    // ends.
    preview->ShowWeapon(record, [self, record](engine::GameObject* loaded) {
        ItemShowcasePanel* panel = self.get();
        if (panel != nullptr) StoreItemPreview::OnWeaponShown(panel->weaponPreview.get(), record, loaded);
    });
}

// Runs on every Update. The model spins regardless of fitting, while the camera is changed only
// when fitting is on and all four frame edges are set.
void ItemShowcasePanel::UpdateView() {
    StoreItemPreview::SpinModel(weaponPreview.get(), spinRate);
    if (!fitting || frameLeft.get() == nullptr || frameRight.get() == nullptr || frameBottom.get() == nullptr ||
        frameTop.get() == nullptr)
        return;
    const AppRoot* root = AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
    const engine::Camera* view = root != nullptr ? root->get_ViewCamera() : nullptr;
    engine::Camera* camera = RootCamera();
    if (view == nullptr || camera == nullptr) return;
    // The frame is measured through the view camera, but the result is applied to the root camera.
    // When no opening is found, the root camera keeps its last rectangle.
    const std::optional<engine::Rect> opening =
        StoreItemPreview::FitOpening(frameLeft.get(), frameRight.get(), frameBottom.get(), frameTop.get(), view);
    if (!opening) return;
    const engine::Rect& rect = *opening;
    camera->set_rect(rect);
    // The angle follows the height of the opening alone; a change in width alters the rectangle
    // but not the field of view.
    camera->set_fieldOfView(UiHelpers::RemapToViewAngle(rect.height));
}

// Field of view and depth return to their saved values, if any were saved. Clear flags and
// rectangle aren't saved and go to fixed values: skybox and the full viewport.
void ItemShowcasePanel::RestoreCamera() {
    if (engine::Camera* camera = RootCamera()) {
        if (cameraSaved) {
            camera->set_fieldOfView(savedFieldOfView);
            camera->set_depth(savedDepth);
        }
        camera->set_clearFlags(engine::CameraClearFlags::Skybox);
        camera->set_rect(engine::Rect(0.0f, 0.0f, 1.0f, 1.0f));
    }
    // Clearing the flag lets the next ShowWeaponModel save the camera's values afresh.
    cameraSaved = false;
    SetCameraEnabled(savedCameraEnabled);
}

void ItemShowcasePanel::SetCameraEnabled(bool on) {
    if (engine::Camera* camera = RootCamera()) camera->set_enabled(on);
    if (engine::Behaviour* extra = extraCamera.get()) extra->set_enabled(on);
}

void ItemShowcasePanel::SetLayerRecursive(engine::GameObject* object, int layer) {
    if (object == nullptr) return;
    // A widget passes the layer on through its own setter, and the walk stops there without
    // visiting its children. Plain objects are set directly and their children followed.
    if (auto* widget = object->GetComponent<VromiWidget>()) {
        widget->set_Layer(layer);
        return;
    }
    object->set_layer(layer);
    engine::Transform* transform = object->get_transform();
    for (int i = 0; i < transform->get_childCount(); ++i) SetLayerRecursive(transform->GetChild(i)->get_gameObject(), layer);
}

// True means the action name was recognised, even if its data was unusable or nothing was opened;
// false leaves unknown actions to others.
bool ItemShowcasePanel::HandleAction(const std::string& action, engine::GameObject*, const std::any& data) {
    if (action == kOpenShownItemAction) {
        StoreItemDefinition* toOpen = nullptr;
        // A weapon shown as the model takes precedence over the entry selected in the layout.
        if (shownWeaponItem != nullptr) {
            // Fitting goes off first, or the next Update would move the restored camera back into
            // the frame. Both steps come before the routing so that the next screen doesn't start
            // with the model view's camera.
            fitting = false;
            RestoreCamera();
            toOpen = shownWeaponItem;
        } else if (BundleItemLayout* layout = activeLayout.get(); layout != nullptr && !entries.empty()) {
            StoreItemDefinition* selected = layout->get_SelectedItem();
            if (selected != nullptr && (selected->GetWeaponDefinition() != nullptr || selected->GetGoal() != nullptr))
                toOpen = selected;
        }
        if (toOpen != nullptr) ItemLinkRouter::OpenItem(toOpen, true, true);
        return true;
    }
    if (action == kOpenItemByIdAction) {
        // The pointer form of any_cast gives null for data of another type instead of throwing, so
        // such an action is ignored.
        const auto* options = std::any_cast<UiActionOptions>(&data);
        if (options != nullptr && options->TargetKey.has_value() && !options->TargetKey->empty() &&
            GameDatabase::get_Exists() && shownWeaponItem != nullptr) {
            if (StoreItemDefinition* item = GameDatabase::get_Instance().GetStoreItem(*options->TargetKey)) {
                fitting = false;
                RestoreCamera();
                ItemLinkRouter::OpenItem(item, true, true);
            }
        }
        return true;
    }
    if (action == kSelectBundleEntryAction) {
        // The data must hold exactly a StoreItemDefinition*. That pointer may itself be null: it
        // is still passed to Select and the button updated, but the description stays.
        StoreItemDefinition* const* item = std::any_cast<StoreItemDefinition*>(&data);
        if (item != nullptr && descriptionText.get() != nullptr && activeLayout.get() != nullptr) {
            activeLayout->Select(*item);
            // Must follow Select, because IsOpenButtonShown reads the layout's selection.
            if (engine::Component* button = openButton.get())
                SetActiveIfChanged(button->get_gameObject(), IsOpenButtonShown());
            if (*item != nullptr) descriptionText->set_Text((*item)->GetDescriptionText());
        }
        return true;
    }
    return false;
}

bool ItemShowcasePanel::IsOpenButtonShown() const {
    const BundleItemLayout* layout = activeLayout.get();
    StoreItemDefinition* selected = layout != nullptr ? layout->get_SelectedItem() : nullptr;
    if (selected == nullptr) return false;
    // A weapon needs neither progress nor the profile flag, so it can be opened even when Show was
    // given no progress.
    if (selected->GetWeaponDefinition() != nullptr) return true;
    if (selected->GetGoal() == nullptr) return false;
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr && profile->IsFlagSet(GoalOpenFlagKey) && progress != nullptr && progress->success;
}

void ItemShowcasePanel::OnEnable() {
    WeaponPreview* preview = weaponPreview.get();
    if (preview == nullptr) return;
    preview->get_gameObject()->SetActive(false);
    // The enabled state is read before the camera is switched on below; in the other order
    // RestoreCamera would always leave it on.
    if (const engine::Camera* camera = RootCamera()) savedCameraEnabled = camera->get_enabled();
    SetCameraEnabled(true);
}

void ItemShowcasePanel::OnDisable() {
    // the root camera never stays at the model view's depth and clearing
    if (fitting || cameraSaved) RestoreCamera();
    fitting = false;
}

}  // namespace game
