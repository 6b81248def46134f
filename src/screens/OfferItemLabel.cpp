/*
 * Shows a store item's count, name and asset. Start takes the id from the post-mission offer
 * rules, SetItemId looks it up in the game database and SetItem fills the widgets; a missing
 * database or unknown item leaves them unchanged.
 */
#include "screens/OfferItemLabel.h"

#include "app/PostMissionOfferRules.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "vromi/VromiText.h"

namespace game {

const bool OfferItemLabel::registered = [] {
    engine::TypeRegistry::Register<OfferItemLabel, engine::MonoBehaviour>("OfferItemLabel")
        .Field("image", &OfferItemLabel::image)
        .Field("countText", &OfferItemLabel::countText)
        .Field("nameText", &OfferItemLabel::nameText);
    return true;
}();

void OfferItemLabel::Start() { SetItemId(PostMissionOfferRules::get_CurrentItemId()); }

void OfferItemLabel::SetItemId(const std::string& id) {
    if (!GameDatabase::get_Exists()) return;
    if (StoreItemDefinition* item = GameDatabase::get_Instance().GetStoreItem(id, false)) SetItem(item);
}

void OfferItemLabel::SetItem(StoreItemDefinition* item) {
    if (item == nullptr) return;
    // The image is the request's parent: the loaded asset is shown under it.
    (void)item->RequestAsset({}, image.get());
    const std::int32_t count = item->get_Count();
    // A count below 1 clears the text instead of printing it: 3 gives "3", 0 gives an empty label.
    if (VromiText* text = countText.get()) text->set_Text(count >= 1 ? std::to_string(count) : std::string());
    if (VromiText* text = nameText.get()) text->set_Text(item->GetDisplayName());
}

}  // namespace game
