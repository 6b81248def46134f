/*
 * Resolves a stored item id to its definition, localizes two text keys, and reads from the player
 * profile whether an event's progress key has been claimed. The definition is looked up on first
 * use and kept in the object, while texts and claim state are worked out afresh on every call.
 */
#include "gamedata/StoreItemReference.h"

#include "app/DataMemberCategoryAttribute.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "profile/PlayerProfile.h"
#include "store/UiHelpers.h"

namespace game {

// The lambda initializes a static member, so it has class scope and may take pointers to the
// private fields.
const bool StoreItemReference::registered = [] {
    using R = StoreItemReference;
    engine::TypeRegistry::Register<R, engine::ScriptableObject>("StoreItemReference")
        .Field("progressKey", &R::progressKey)
        .With<DataMemberCategory1Attribute>()
        .Field("eventId", &R::eventId)
        .With<DataMemberCategory1Attribute>()
        .Field("value", &R::value)
        .With<DataMemberCategory1Attribute>()
        .Field("storeItemId", &R::storeItemId)
        .With<DataMemberCategory1Attribute>()
        .Field("titleKey", &R::titleKey)
        .With<DataMemberCategory1Attribute>()
        .Field("subtitleKey", &R::subtitleKey)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

StoreItemDefinition* StoreItemReference::GetStoreItem() {
    // A lookup that finds nothing leaves the cache null, so the next call tries again.
    if (storeItem.get() == nullptr && GameDatabase::get_Exists() && !storeItemId.empty())
        storeItem = GameDatabase::get_Instance().GetStoreItem(storeItemId);
    return storeItem.get();
}

std::string StoreItemReference::GetTitle() const { return UiHelpers::Localize(titleKey); }

std::string StoreItemReference::GetSubtitle() const { return UiHelpers::Localize(subtitleKey); }

bool StoreItemReference::IsDone() const {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    // Without a profile the entry stays null, which the return below turns into false.
    const ScheduledEventEntry* entry = profile != nullptr ? profile->get_ScheduledEventProgress().GetEntry(eventId) : nullptr;
    return entry != nullptr && entry->HasClaimed(progressKey);
}

}  // namespace game
