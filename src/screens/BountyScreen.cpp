/*
 * Supplies one list entry for every non-null tier set in the game database and points the pager at
 * the first one whose current goal is complete while tiers remain. The claim action ends in a
 * pager refresh, and the camera activated in Awake is held until OnDestroy hands it back.
 */
#include "screens/BountyScreen.h"

#include "app/AppRoot.h"
#include "debug/TieredGoals.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/TierSetDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/ListPager.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

const bool BountyScreen::registered = [] {
    engine::TypeRegistry::Register<BountyScreen, engine::MonoBehaviour>("BountyScreen")
        .Field("listPager", &BountyScreen::listPager);
    return true;
}();

void BountyScreen::Awake() {
    MonoSingleton<BountyScreen>::Awake();
    camera = UiHelpers::ActivateAppRootCamera();
}

void BountyScreen::OnDestroy() {
    MonoSingleton<BountyScreen>::OnDestroy();
    UiHelpers::DeactivateAppRootCamera(camera);
    camera = nullptr;
}

bool BountyScreen::HandleAction(const std::string& action, engine::GameObject* /*sender*/, const std::any& /*data*/) {
    if (action != ClaimBountyAction) return false;
    if (listPager != nullptr) listPager->Refresh(std::any());
    return true;
}

void BountyScreen::GetItems(const std::optional<std::string>& /*key*/, int /*first*/, int /*count*/,
                            std::vector<std::any>& items) {
    // The app root's profile is used when there is one; otherwise the profile singleton stands in.
    const PlayerProfile* profile =
        AppRoot::get_Exists() ? AppRoot::get_Instance()->get_Profile() : PlayerProfile::get_Instance();
    std::vector<TierSetDefinition*> records;
    std::optional<int> startIndex;
    if (GameDatabase::get_Exists()) {
        for (TierSetDefinition* record : GameDatabase::get_Instance().GetAllTierSets()) {
            if (record == nullptr) continue;
            // Only the first match sets the index, and it is read before the push, so it counts
            // kept records: a null, an unfinished set and then a matching one give index 1.
            if (!startIndex && TieredGoals::IsCurrentTierGoalComplete(record, profile) &&
                !TieredGoals::AreAllTiersComplete(record, profile))
                startIndex = static_cast<int>(records.size());
            records.push_back(record);
        }
    }
    items.clear();
    if (records.empty()) {
        (void)VromiActionDispatch::SendAction(NoBountiesAction, get_gameObject(), {});
        return;
    }
    for (TierSetDefinition* record : records) items.emplace_back(MakeEntry(record));
    // Without a match the pager keeps the start index it had.
    if (listPager != nullptr && startIndex) listPager->set_StartIndex(*startIndex);
}

}  // namespace game
