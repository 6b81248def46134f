/*
 * Shows the recommended weapon in two stages. Show, run from Start, writes the name at once and
 * asks the preview for the model; OnLoaded finishes the work when the model arrives, which may be
 * after the view has gone. The stages are joined by a shared cell holding the view's address,
 * which the load callback watches weakly and which is nulled when the view is destroyed.
 */
#include "screens/flow/RecommendedWeaponView.h"

#include <vector>

#include "app/AppRoot.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Material.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "profile/PlayerProfile.h"
#include "screens/GameFlowScreen.h"
#include "screens/WeaponPreview.h"
#include "screens/flow/StoreItemPreview.h"
#include "vromi/VromiText.h"
#include "weapons/GameHelpers.h"

namespace game {

const bool RecommendedWeaponView::registered = [] {
    engine::TypeRegistry::Register<RecommendedWeaponView, engine::MonoBehaviour>("RecommendedWeaponView")
        .Field("preview", &RecommendedWeaponView::preview)
        .Field("loadingObject", &RecommendedWeaponView::loadingObject)
        .Field("nameText", &RecommendedWeaponView::nameText);
    return true;
}();

RecommendedWeaponView::RecommendedWeaponView() : self(std::make_shared<RecommendedWeaponView*>(this)) {}

// OnDestroy clears the same cell; clearing it here as well covers a view deleted without that
// call.
RecommendedWeaponView::~RecommendedWeaponView() { *self = nullptr; }

void RecommendedWeaponView::Show() {
    const StoreItemDefinition* item = GameFlowScreen::GetRecommendedWeaponOffer();
    if (item == nullptr || !GameDatabase::get_Exists()) return;
    const WeaponRecord* record = GameDatabase::get_Instance().GetWeapon(item->get_ContentId());
    if (record == nullptr) return;
    const std::shared_ptr<WeaponDefinition> definition = record->CreateDefinition();
    if (definition == nullptr) return;
    // This must come before the name is read below, so that the name can reflect the installed
    // parts. Without a profile the definition stays as created.
    if (const PlayerProfile* profile = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_Profile() : nullptr)
        GameHelpers::ApplyOwnedParts(
            [profile](int slot, const std::string& weaponId) { return profile->GetInstalledModule(slot, weaponId); },
            definition.get(), 0);
    if (VromiText* text = nameText.get()) text->set_Text(definition->GetDisplayName());
    // The name is already set, so a missing preview costs only the model.
    WeaponPreview* shown = preview.get();
    if (shown == nullptr) return;
    // The callback must not capture this. Once the view object is freed the lock fails, and after
    // OnDestroy alone the cell holds null; OnLoaded gets a null view either way.
    std::weak_ptr<RecommendedWeaponView*> owner = self;
    shown->ShowWeapon(record, [owner, record](engine::GameObject* model) {
        const auto alive = owner.lock();
        OnLoaded(alive != nullptr ? *alive : nullptr, record, model);
    });
}

void RecommendedWeaponView::OnLoaded(RecommendedWeaponView* view, const WeaponRecord* record, engine::GameObject* model) {
    if (view == nullptr) {
        if (model != nullptr) engine::Object::Destroy(model);
        return;
    }
    // A load that brings no model leaves the loading object active and the camera as it was.
    if (model == nullptr || record == nullptr) return;
    if (WeaponPreview* shown = view->preview.get(); shown != nullptr && shown->get_ModelTransform() != nullptr)
        StoreItemPreview::OnWeaponShown(shown, record, model);
    if (engine::GameObject* loading = view->loadingObject.get()) loading->SetActive(false);
    if (AppRoot::get_Exists())
        if (engine::Camera* camera = AppRoot::get_Instance()->get_Camera()) camera->set_enabled(false);
    // Without the highlight shader the parts keep their own shader and only take the colour.
    engine::Shader* shader = engine::Shader::Find(HighlightShaderName);
    if (shader == nullptr) engine::Debug::LogError(MissingShaderMessage);
    // The true argument takes in inactive children, so parts switched on later already carry the
    // highlight.
    for (engine::Renderer* renderer : model->GetComponentsInChildren<engine::Renderer>(true)) {
        engine::Material* material = renderer != nullptr ? renderer->get_material() : nullptr;
        if (material == nullptr) continue;
        if (shader != nullptr) material->set_shader(shader);
        material->set_color(HighlightColour);
    }
}

}  // namespace game
