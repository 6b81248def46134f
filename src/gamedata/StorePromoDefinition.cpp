/*
 * Makes a store promotion known to the type registry, turns its keys into label texts through
 * UiHelpers::Localize on each call, and finds the promoted store item when first asked for it. The
 * item comes from the game database by storeItemId and is held in storeItem, which is not a
 * registered field and so starts out empty.
 */
#include "gamedata/StorePromoDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "store/UiHelpers.h"

namespace game {

const bool StorePromoDefinition::registered = [] {
    using C = StorePromoDefinition;
    using Category1 = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<C, engine::ScriptableObject>("StorePromoDefinition")
        .Field("id", &C::id).With<Category1>()
        .Field("storeItemId", &C::storeItemId).With<Category1>()
        .Field("titleKey", &C::titleKey).With<Category1>()
        .Field("subtitleKey", &C::subtitleKey).With<Category1>()
        .Field("bodyKey", &C::bodyKey).With<Category1>()
        .Field("buttonKey", &C::buttonKey).With<Category1>();
    return true;
}();

StoreItemDefinition* StorePromoDefinition::GetStoreItem() {
    // get_Exists is tested before get_Instance, so a call made without a database returns null and
    // leaves storeItem open for a later try.
    if (storeItem == nullptr && GameDatabase::get_Exists())
        storeItem = GameDatabase::get_Instance().GetStoreItem(storeItemId, false);
    return storeItem.get();
}

std::string StorePromoDefinition::GetTitle() const { return UiHelpers::Localize(titleKey); }

std::string StorePromoDefinition::GetSubtitle() const { return UiHelpers::Localize(subtitleKey); }

std::string StorePromoDefinition::GetBody() const { return UiHelpers::Localize(bodyKey); }

std::string StorePromoDefinition::GetButton() const { return UiHelpers::Localize(buttonKey); }

std::string StorePromoDefinition::ToString() const {
    return "StorePromo " + id + ": item " + storeItemId + ", title " + titleKey + ", subtitle " + subtitleKey +
           ", body " + bodyKey + ", button " + buttonKey;
}

}  // namespace game
