/*
 * Keeps a HUD row of shot slots and an ammunition button in step with the current weapon's
 * magazine. Start sizes the row once and switches the whole panel off for some missions; Update
 * then reads the magazine again and sets slot styles, marks and the button's state. A press
 * reaches HandleAction, which passes the choice between using and buying to ConsumableUse. Its
 * answers run through OnAmmoConsumableBought and OnAmmoConsumableUsed, which activate the
 * shooter's ability, and Update reads that ability back on its next run.
 */
#include "screens/AmmoReservePanel.h"

#include <vector>

#include "app/AppRoot.h"
#include "core/PooledListView.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/ConsumableData.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionSession.h"
#include "missions/PlayerActionRules.h"
#include "profile/PlayerProfile.h"
#include "presentation/TSoundThemePlayer.h"
#include "screens/ScopeViewPanel.h"
#include "screens/ZoomPanel.h"
#include "store/ConsumableUse.h"
#include "vromi/VromiButton.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponMagazine.h"

namespace game {

// The initialiser exists for its side effect: it registers the class and its fields before any
// instance is needed. Each string is the name its field is registered under, so renaming a member
// does not change that name.
const bool AmmoReservePanel::registered = [] {
    engine::TypeRegistry::Register<AmmoReservePanel, engine::MonoBehaviour>("AmmoReservePanel")
        .Field("buyButton", &AmmoReservePanel::buyButton)
        .Field("consumableReadyMark", &AmmoReservePanel::consumableReadyMark)
        .Field("reserveMark", &AmmoReservePanel::reserveMark)
        .Field("shotList", &AmmoReservePanel::shotList)
        .Field("consumableUsedMark", &AmmoReservePanel::consumableUsedMark)
        .Field("consumableActiveMark", &AmmoReservePanel::consumableActiveMark);
    return true;
}();

namespace {

// Null when the shooter, its weapon or the weapon's magazine is missing. Callers look it up afresh
// instead of storing it, so a change of weapon is followed.
const WeaponMagazine* CurrentMagazine() {
    const PlayerShooter* shooter = AppRoot::FindShooter();
    const RangedWeapon* weapon = shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
    return weapon != nullptr ? weapon->get_Magazine() : nullptr;
}

// Skips objects already in the wanted state, so the calls from Update do not set the same state
// every frame. A null object is ignored, which makes the marks optional.
void SetActiveIfChanged(engine::GameObject* object, bool active) {
    if (object != nullptr && object->get_activeSelf() != active) object->SetActive(active);
}

}  // namespace

void AmmoReservePanel::Start() {
    const WeaponMagazine* magazine = CurrentMagazine();
    // The slot count comes from the shots at the start, not those left. Update restyles this fixed
    // number of slots, so spent shots keep their place in the row.
    if (PooledListView* list = shotList.get(); list != nullptr && magazine != nullptr)
        list->set_Count(magazine->get_ShotsAtStart());
    AppRoot* root = AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
    const MissionSession* session = root != nullptr ? root->get_MissionSession() : nullptr;
    const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    // These missions do without the panel. The return leaves the button as it was, since its
    // object is now inactive with the rest.
    if (mission != nullptr && (mission->get_IsCountedMode() || mission->HasKind2Objective())) {
        get_gameObject()->SetActive(false);
        return;
    }
    // With a shot left the button is visible but cannot be used; Update enables it once the
    // magazine reads zero.
    if (magazine != nullptr && magazine->get_ShotsLeft() >= 1 && buyButton.get() != nullptr) {
        SetActiveIfChanged(buyButton->get_gameObject(), true);
        ZoomPanel::SetButtonDisabled(buyButton.get(), true);
    }
}

void AmmoReservePanel::Update() {
    const WeaponMagazine* magazine = CurrentMagazine();
    if (magazine == nullptr) return;
    const std::int32_t left = magazine->get_ShotsLeft();
    if (PooledListView* list = shotList.get()) {
        SetActiveIfChanged(list->get_gameObject(), left >= 1);
        // Slots are spent from the end of the row. With 5 slots and 3 shots left, slots 0 and 1
        // are ready, slot 2 is active and slots 3 and 4 are used. With none left the active index
        // is -1, so every slot is used.
        std::vector<std::string> styles;
        for (int i = 0; i < list->get_Count(); ++i)
            styles.emplace_back(i == left - 1 ? SlotStyleActive : (i < left - 1 ? SlotStyleReady : SlotStyleUsed));
        list->SetItems(styles);
    }
    const PlayerShooter* shooter = AppRoot::FindShooter();
    const AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr;
    const bool active = aim != nullptr && aim->HasAbilities(AmmoKind);
    SetActiveIfChanged(reserveMark.get(), left >= 1 && !active);
    // The button works only at exactly zero shots and while the ability is not active, so a second
    // pack cannot be started on top of a running one.
    ZoomPanel::SetButtonDisabled(buyButton.get(), active || left != 0);
    SetActiveIfChanged(consumableActiveMark.get(), active);
    SetActiveIfChanged(consumableReadyMark.get(), !active);
}

bool AmmoReservePanel::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    if (action != BuyAmmoConsumableAction) return false;
    const VromiButton* button = buyButton.get();
    // A disabled button still claims its action, so the result is true although nothing was
    // started. A panel without a button does not block the action.
    if (button != nullptr && button->get_VisualState() == VromiButton::Disabled) return true;
    // The answers may come after the panel is gone (a buy waits for its prompt):
    // a paid pack still reaches the wallet then.
    (void)ConsumableUse::get_Instance().UseOrBuy(
        AmmoKind, AppRoot::FindShooter(), PlayerProfile::get_Instance(), get_gameObject(),
        [self = engine::Ref<AmmoReservePanel>(this)](ConsumableData* data, std::int32_t amount, bool failed,
                                                    engine::GameObject*) {
            if (AmmoReservePanel* panel = self.get()) panel->OnAmmoConsumableUsed(data, amount, failed);
        },
        [self = engine::Ref<AmmoReservePanel>(this)](ConsumableData* data, std::int32_t amount, bool failed,
                                                    engine::GameObject*) {
            if (AmmoReservePanel* panel = self.get())
                panel->OnAmmoConsumableBought(data, amount, failed);
            else
                (void)ConsumableUse::AddBoughtPack(data, amount, failed);
        });
    return true;
}

// The amount here is the one for the pack. The use that follows passes 1, and a purchase that
// AddBoughtPack rejects ends without a use.
void AmmoReservePanel::OnAmmoConsumableBought(ConsumableData* data, std::int32_t amount, bool failed) {
    // the pack fills the stock; this use takes one of it
    if (ConsumableUse::AddBoughtPack(data, amount, failed)) OnAmmoConsumableUsed(data, 1, false);
}

void AmmoReservePanel::OnAmmoConsumableUsed(ConsumableData* data, std::int32_t amount, bool failed) {
    // SpendUse decides whether the use counts. When it returns false, the ability, the mark, the
    // sound and the report are all skipped.
    if (!ConsumableUse::SpendUse(data, amount, failed)) return;
    // The shooter is looked up when the answer arrives, because the one passed to UseOrBuy may
    // have changed while a prompt was open.
    PlayerShooter* shooter = AppRoot::FindShooter();
    if (AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr) aim->ActivateAbility(AmmoKind);
    // The mark is held as a component, so its game object is what gets switched on. Nothing in
    // this class switches it off again.
    if (engine::Component* mark = consumableUsedMark.get()) SetActiveIfChanged(mark->get_gameObject(), true);
    if (TSoundThemePlayer* player = shooter != nullptr ? shooter->get_SoundPlayer() : nullptr)
        (void)player->PlayEvent(SpecialViewPanel::SoundScopeConsumableUsed,
                                ContentPath(SpecialViewPanel::SoundThemeFolder, SpecialViewPanel::SoundThemeHud));
    (void)ConsumableUsedAction::Report(data->get_Id(), PlayerProfile::get_Instance());
}

}  // namespace game
