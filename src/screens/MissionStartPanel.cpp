/*
 * Offers the missions of the current area in three weapon panels and starts the one the player
 * picks. SetUp chooses a mission per weapon category and may equip a better owned gun for the
 * preview, remembering the replaced one in savedWeaponIds. HandleAction checks the refill meter
 * and passes on to StartMission, which sets missionStarted. That flag decides the loadout's fate:
 * RestoreLoadout, called on destruction, puts the saved guns back only while it is false.
 */
#include "screens/MissionStartPanel.h"

#include <memory>
#include <utility>

#include "app/EventScheduler.h"
#include "app/MenuLayoutManager.h"
#include "core/ResourceUtils.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionLocation.h"
#include "missions/MissionSession.h"
#include "missions/PlayerActionRules.h"
#include "profile/PlayerProfile.h"
#include "screens/ListModel.h"
#include "screens/MissionEndFlow.h"
#include "screens/ScreenContext.h"
#include "screens/WeaponInfoPanel.h"
#include "services/ContentPlacementManager.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "weapons/PlayerShooter.h"
#include "gamedata/WeaponDefinition.h"
#include "weapons/WeaponAdvice.h"

namespace game {

const bool MissionStartPanel::registered = [] {
    engine::TypeRegistry::Register<MissionStartPanel, engine::MonoBehaviour>("MissionStartPanel")
        .Field("firstSlotPanel", &MissionStartPanel::firstSlotPanel)
        .Field("secondSlotPanel", &MissionStartPanel::secondSlotPanel)
        .Field("thirdSlotPanel", &MissionStartPanel::thirdSlotPanel);
    return true;
}();

namespace {

void Deactivate(WeaponInfoPanel* panel) {
    if (panel != nullptr) ResourceUtils::SetActiveSafe(panel->get_gameObject(), false);
}

// The id of the owned gun that row 0 of the model would have the player equip, or empty.
std::string OwnedGunOfFirstRow(const ListModel& model) {
    // The cast gives null both for a missing row and for a row of another advice type, so either
    // case ends in the empty string.
    const auto* owned = dynamic_cast<const OwnedWeaponAdvice*>(model.GetRow(0));
    return owned != nullptr && owned->get_Weapon() != nullptr ? owned->get_Weapon()->get_Id() : std::string();
}

}  // namespace

void MissionStartPanel::SendStartAreaFlow() {
    (void)VromiActionDispatch::SendAction(kStartAreaFlowAction, nullptr, {});
}

void MissionStartPanel::Start() {
    SetUp();
}

void MissionStartPanel::OnDestroy() {
    // Going away without a started mission undoes the preview's gun changes.
    RestoreLoadout();
}

void MissionStartPanel::SetUp() {
    AppRoot* root = ScreenRoot();
    MissionSession* session = root != nullptr ? root->get_MissionSession() : nullptr;
    std::vector<MissionDefinition*> missions;
    if (session != nullptr) {
        // The area may be unknown; the search then runs with an empty sub-scene name.
        const MissionLocation* area = session->GetMissionLocation(session->get_AreaId());
        missions = session->GetKind8LocationMissions(session->get_LocationSceneName(),
                                                     area != nullptr ? area->get_SubSceneName() : std::string());
    }
    // Covers a missing session as well as an area without missions. No gun is changed on this
    // path.
    if (missions.empty()) {
        Deactivate(firstSlotPanel.get());
        Deactivate(secondSlotPanel.get());
        Deactivate(thirdSlotPanel.get());
        return;
    }
    // The second panel takes category 3 and the third category 2. The weapon slot is derived from
    // the category in SetupSlot, not from the panel's position.
    SetupSlot(firstSlotPanel.get(), 1, missions);
    SetupSlot(secondSlotPanel.get(), 3, missions);
    SetupSlot(thirdSlotPanel.get(), 2, missions);
}

void MissionStartPanel::SetupSlot(WeaponInfoPanel* panel, std::int32_t category,
                                  const std::vector<MissionDefinition*>& missions) {
    const int slot = PlayerShooter::SlotForCategory(category);
    const MissionDefinition* chosen = nullptr;
    // The first match in list order wins, and only objective 0 counts. For category 3, missions
    // whose first objectives have categories 1, 3 and 3 yield the second mission.
    for (const MissionDefinition* mission : missions) {
        if (MissionDefinition::GetObjectiveCategory(mission->GetObjectiveCode(0)) == category) {
            chosen = mission;
            break;
        }
    }
    if (chosen == nullptr) {
        Deactivate(panel);
        return;
    }
    // An owned gun that suits the mission better is equipped for the preview;
    // the loadout comes back unless the mission starts.
    ListModel model;
    // A local model, so the shared one that the preview screen reads keeps its source. It ends
    // with this call, which is why only the gun's id is taken from it.
    model.set_Source(chosen);
    if (const std::string gun = OwnedGunOfFirstRow(model); !gun.empty()) {
        // The equipped id must be read before EquipWeapon, as afterwards the profile would report
        // the preview's gun. An empty entry in savedWeaponIds means nothing has been saved for
        // that slot.
        if (PlayerProfile* profile = ScreenProfile()) {
            // the player's own gun, kept once: a second set-up must not save the preview's gun
            if (slot >= 0 && slot < static_cast<int>(savedWeaponIds.size()) &&
                savedWeaponIds[static_cast<std::size_t>(slot)].empty())
                savedWeaponIds[static_cast<std::size_t>(slot)] = profile->GetEquippedWeaponId(slot);
            (void)profile->EquipWeapon(gun);
        }
    }
    if (panel == nullptr) return;
    ResourceUtils::SetActiveSafe(panel->get_gameObject(), true);
    // Comes after the equip, so the panel is filled with the previewed gun already in the slot.
    panel->ShowEquipped(slot, chosen);
}

void MissionStartPanel::RestoreLoadout() {
    // Once a mission has started, the guns equipped for it stay.
    if (missionStarted) return;
    AppRoot* root = ScreenRoot();
    PlayerProfile* profile = root != nullptr ? root->get_Profile() : nullptr;
    if (profile == nullptr) return;
    // The exchange empties each entry as its gun goes back, so a second call does nothing and a
    // later SetUp can save afresh. With no profile the method has already returned and the ids are
    // kept.
    for (std::string& id : savedWeaponIds)
        if (!id.empty()) (void)profile->EquipWeapon(std::exchange(id, std::string()));
}

bool MissionStartPanel::HandleAction(const std::string& action, engine::GameObject*, const std::any& data) {
    if (action != MissionEndFlow::kStartAction) return false;
    const auto* mission = std::any_cast<const MissionDefinition*>(&data);
    // The action is this panel's, so it counts as handled even without a usable mission.
    if (mission == nullptr || *mission == nullptr) return true;
    AppRoot* root = ScreenRoot();
    PlayerProfile* profile = root != nullptr ? root->get_Profile() : nullptr;
    // A missing profile is treated like a meter that is too low. With a cost of 3, a meter at 2
    // leads to the refill placement and the refill action carrying the mission's id, while a meter
    // at 3 goes on to StartMission.
    if (profile == nullptr || !profile->get_RefillMeter().HasAtLeast((*mission)->get_MeterCost())) {
        ContentPlacementManager::RequestPlacement(static_cast<PlacementId>(MissionEndFlow::kRefillPlacement));
        (void)VromiActionDispatch::SendAction(MissionEndFlow::kShowEnergyRefillAction, get_gameObject(),
                                              std::any((*mission)->get_Id()));
        return true;
    }
    StartMission(*mission);
    return true;
}

void MissionStartPanel::StartMission(const MissionDefinition* mission) {
    if (mission == nullptr) return;
    // Shared: an offer shown first runs the row's action when it closes.
    auto model = std::make_shared<ListModel>();
    model->set_Source(mission);
    // Row 0 says the player lacks a suitable gun, so the mission does not start. missionStarted
    // stays false, and the loadout can still be restored.
    if (dynamic_cast<MissingWeaponAdvice*>(model->GetRow(0)) != nullptr) {
        // Captures the shared pointer by value, which keeps the model and its row alive until the
        // offer is done with the callback. The row is looked up again when the callback runs.
        const auto runRow = [model] {
            if (ObjectiveAdvice* row = model->GetRow(0)) row->RunAction();
        };
        // With an offer the row's action waits for it; without one it runs at once.
        if (MissionOfferDefinition* offer = MissionOfferLookup::FindOffer(kStartOfferKind, mission->get_Id()))
            MissionOfferLookup::Select(offer, runRow);
        else
            runRow();
        return;
    }
    PlayerProfile* profile = ScreenProfile();
    // Equipped before the rule context is dispatched, so the profile passed there already has the
    // gun the mission will use. Nothing is saved, since this change is meant to last.
    if (const std::string gun = OwnedGunOfFirstRow(*model); !gun.empty())
        if (profile != nullptr) (void)profile->EquipWeapon(gun);
    MissionRuleContext::DispatchSucceeded(*mission, profile);
    // From here RestoreLoadout does nothing, for all three slots and not just the one used by this
    // mission.
    missionStarted = true;
    // The session gets the mission's id before the broadcast and the start routine, so both run
    // with it in place. The broadcast wraps this panel as an engine::Component pointer, and a
    // receiver must cast to exactly that type.
    if (AppRoot* root = ScreenRoot())
        if (MissionSession* session = root->get_MissionSession()) session->set_CurrentMissionId(mission->get_Id());
    // The level flow hears which screen starts which mission.
    if (EventScheduler::get_Exists())
        EventScheduler::get_Instance()->BroadcastLevelFlowEvent(std::any(static_cast<engine::Component*>(this)),
                                                                std::any(mission));
    StartCoroutine(MissionEndFlow::StartMissionRoutine(true, true));
}

}  // namespace game
