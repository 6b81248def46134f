/*
 * Keeps the scope view's panel in step with the weapon in hand and carries out its actions. The
 * refreshes look up shooter, weapon, scope and charges anew, so a weapon switch shows in the next
 * update without a notification. Starting a focus uses a charge and marks the panel busy until an
 * update finds the rig out of focus. Using the consumable takes one from the stock, activates the
 * aim controller's ability and starts the HUD's scope timer; the late update turns that timer into
 * a meter and, once it has run out, ends the ability.
 */
#include "screens/ScopeViewPanel.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "app/AppRoot.h"
#include "core/PooledListView.h"
#include "core/ResourceUtils.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/ConsumableData.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/PlayerActionRules.h"
#include "presentation/TSoundThemePlayer.h"
#include "profile/PlayerProfile.h"
#include "screens/MissionHudController.h"
#include "store/ConsumableUse.h"
#include "store/UiHelpers.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"
#include "vromi/VromiTransitionTweener.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ScopeAbility.h"
#include "weapons/ShooterRig.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponScope.h"

namespace game {

const bool SpecialViewPanel::registered = [] {
    engine::TypeRegistry::Register<SpecialViewPanel, engine::MonoBehaviour>("SpecialViewPanel")
        .Field("weaponClassMark", &SpecialViewPanel::weaponClassMark)
        .Field("slotList", &SpecialViewPanel::slotList)
        .Field("unlimitedMark", &SpecialViewPanel::unlimitedMark)
        .Field("scopeUsedMark", &SpecialViewPanel::scopeUsedMark)
        .Field("scopeActiveMark", &SpecialViewPanel::scopeActiveMark)
        .Field("scopeReadyMark", &SpecialViewPanel::scopeReadyMark)
        .Field("consumableCountText", &SpecialViewPanel::consumableCountText)
        .Field("specialViewButton", &SpecialViewPanel::specialViewButton)
        .Field("noChargesButton", &SpecialViewPanel::noChargesButton)
        .Field("transitionRoot", &SpecialViewPanel::transitionRoot)
        .Field("progressAnimations", &SpecialViewPanel::progressAnimations)
        .Field("specialViewIndicator", &SpecialViewPanel::specialViewIndicator)
        .Field("transitions", &SpecialViewPanel::transitions)
        .Field("scopeTimerPanel", &SpecialViewPanel::scopeTimerPanel)
        .Field("scopeTimerMeter", &SpecialViewPanel::scopeTimerMeter);
    return true;
}();

namespace {

engine::GameObject* ObjectOf(const engine::Component* component) {
    return component != nullptr ? component->get_gameObject() : nullptr;
}

RangedWeapon* CurrentWeapon() {
    PlayerShooter* shooter = AppRoot::FindShooter();
    return shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
}

AimController* CurrentAim() {
    PlayerShooter* shooter = AppRoot::FindShooter();
    return shooter != nullptr ? shooter->get_AimController() : nullptr;
}

WeaponScope* CurrentScope() {
    RangedWeapon* weapon = CurrentWeapon();
    return weapon != nullptr ? weapon->get_Scope() : nullptr;
}

// A null at any link of the chain from shooter over weapon and scope to ability comes out as null
// here, so callers test a single pointer.
ScopeAbility* CurrentCharges() {
    WeaponScope* scope = CurrentScope();
    return scope != nullptr ? scope->get_Ability() : nullptr;
}

bool IsClassOneWeapon() {
    const RangedWeapon* weapon = CurrentWeapon();
    const WeaponDefinition* definition = weapon != nullptr ? weapon->get_Definition() : nullptr;
    return definition != nullptr && definition->get_Class() == 1;
}

bool RigInSpecialView() {
    const ShooterRig* rig = ShooterRig::get_Instance();
    return rig != nullptr && rig->get_IsFocusActive();
}

bool HasScopeAbility() {
    const AimController* aim = CurrentAim();
    return aim != nullptr && aim->HasAbilities(SpecialViewPanel::ScopeConsumableKind);
}

// Scope actions need a scope that shows the scope view and the aim in its scoped state.
bool CanUseScopeActions() {
    const WeaponScope* scope = CurrentScope();
    const AimController* aim = CurrentAim();
    return scope != nullptr && scope->get_IsKind2() && aim != nullptr && aim->IsScoped();
}

const ConsumableData* ScopeConsumable() {
    return GameDatabase::get_Instance().GetConsumable(SpecialViewPanel::ScopeConsumableKind);
}

}  // namespace

float SpecialViewPanel::SpecialViewProgress(float elapsed, float duration, float extra) {
    const float total = duration + extra;
    // The negated test catches a NaN total as well as zero and negative ones.
    if (!(total > 0.0f)) return 0.0f;
    // With a duration of 3, an extra of 1 and 1 second elapsed, 1 - 1/4 leaves 0.75. After 6
    // seconds the result would be -0.5 and is clamped to 0; a NaN elapsed time also ends as 0.
    const float progress = 1.0f - elapsed / total;
    return std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f;
}

void SpecialViewPanel::Awake() {
    ResourceUtils::SetActiveSafe(ObjectOf(scopeUsedMark.get()), false);
    ResourceUtils::SetActiveSafe(ObjectOf(scopeActiveMark.get()), false);
    ShowConsumableCount();
}

void SpecialViewPanel::Start() {
    ResourceUtils::SetActiveSafe(weaponClassMark.get(), IsClassOneWeapon());
    ResourceUtils::SetActiveSafe(transitionRoot.get(), true);
    PlayTransitions(true, false);
    ResourceUtils::SetActiveSafe(ObjectOf(specialViewIndicator.get()), false);
    const ScopeAbility* charges = CurrentCharges();
    if (PooledListView* list = slotList.get()) {
        // Sized once, from the weapon held at the start. ShowSlots later styles as many slots as
        // the list has, whatever the current weapon's capacity is.
        if (charges != nullptr && charges->get_Uses() >= 1)
            list->set_Count(charges->get_Uses());
        else
            ResourceUtils::SetActiveSafe(list->get_gameObject(), false);
        // the slot items exist from here on: collect the meters of their active style
        progressMeters.clear();
        for (const auto& item : list->GetItems()) {
            const PooledListItem* slot = item.get();
            engine::Transform* style = slot != nullptr ? slot->get_transform()->Find(SlotStyleActive) : nullptr;
            if (style == nullptr) continue;
            for (VromiMeter* meter : style->get_gameObject()->GetComponentsInChildren<VromiMeter>(true))
                progressMeters.emplace_back(meter);
        }
    }
    const ConsumableData* consumable = ScopeConsumable();
    // Only the starting state: ShowScopeTimer shows the panel again as soon as the HUD has a limit
    // above zero.
    if (consumable == nullptr || consumable->get_FloatValue() <= 0.0f)
        ResourceUtils::SetActiveSafe(scopeTimerPanel.get(), false);
}

void SpecialViewPanel::Update() {
    if (!AppRoot::get_Exists() || AppRoot::get_Instance()->get_Mode() != 5) return;
    const bool inSpecialView = RigInSpecialView();
    // The rig, not this panel, decides when a focus ends. Testing the busy flag too makes the hide
    // animation run once per focus instead of in each update outside it.
    if (isSpecialViewBusy && !inSpecialView) {
        isSpecialViewBusy = false;
        PlayTransitions(false, true);
    }
    const bool classOne = IsClassOneWeapon();
    ResourceUtils::SetActiveSafe(weaponClassMark.get(), classOne);
    const ScopeAbility* charges = CurrentCharges();
    // The no-charges button takes the focus button's place only for a class 1 weapon with nothing
    // left, and not while the last focus still runs or the scope ability is active. A missing
    // charge object counts as nothing left.
    const bool noCharges =
        !HasScopeAbility() && classOne && (charges == nullptr || charges->get_DisplayUses() == 0) && !inSpecialView;
    const RangedWeapon* weapon = CurrentWeapon();
    const WeaponController* controller = weapon != nullptr ? weapon->get_Controller() : nullptr;
    // This negates the full list of conditions for pressing, so a single missing piece, such as a
    // null controller, disables both buttons.
    const bool disabled = !(CanUseScopeActions() && classOne && !inSpecialView && controller != nullptr &&
                            controller->get_CurrentState() == 1);
    ResourceUtils::SetDisabledSafe(specialViewButton.get(), disabled);
    ResourceUtils::SetDisabledSafe(noChargesButton.get(), disabled);
    ResourceUtils::SetActiveSafe(ObjectOf(specialViewButton.get()), !noCharges);
    ResourceUtils::SetActiveSafe(ObjectOf(noChargesButton.get()), noCharges);
    const bool unlimited = charges != nullptr && charges->get_IsUnlimited();
    ResourceUtils::SetActiveSafe(unlimitedMark.get(), unlimited);
    // Unlimited charges are shown by the mark alone, so the slots are hidden although ShowSlots
    // still styles them.
    if (PooledListView* list = slotList.get())
        ResourceUtils::SetActiveSafe(list->get_gameObject(), !unlimited && charges != nullptr && charges->get_Uses() > 0);
    ShowSlots();
    ShowSpecialViewProgress();
}

// Not bound to the mode check in Update, so a running timer can expire, and end the ability, in
// another mode too.
void SpecialViewPanel::LateUpdate() { ShowScopeTimer(); }

bool SpecialViewPanel::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    enum Case { UseScopeConsumable, StartSpecialView };
    static const std::unordered_map<std::string, Case> table = {
        {UseScopeConsumableAction, UseScopeConsumable}, {StartSpecialViewAction, StartSpecialView}};
    const auto found = table.find(action);
    if (found == table.end()) return false;
    PlayerShooter* shooter = AppRoot::FindShooter();
    // without a shooter or a gun the actions are handled and do nothing
    if (shooter == nullptr || shooter->get_CurrentWeapon() == nullptr) return true;
    WeaponScope* scope = CurrentScope();
    switch (found->second) {
        case UseScopeConsumable:
            // Skipped while the ability is active or a focus is running, so no second consumable
            // goes on top of the first. The callbacks capture a Ref and test it instead of using a
            // bare this, since the panel may be gone by the time they are called.
            if (!HasScopeAbility() && !isSpecialViewBusy && scope != nullptr) {
                (void)ConsumableUse::get_Instance().UseOrBuy(
                    ScopeConsumableKind, shooter, PlayerProfile::get_Instance(), get_gameObject(),
                    [self = engine::Ref<SpecialViewPanel>(this)](ConsumableData* data, std::int32_t amount, bool failed,
                                                                 engine::GameObject*) {
                        if (SpecialViewPanel* panel = self.get()) panel->OnScopeConsumableUsed(data, amount, failed);
                    },
                    [self = engine::Ref<SpecialViewPanel>(this)](ConsumableData* data, std::int32_t amount, bool failed,
                                                                 engine::GameObject*) {
                        // A use can be dropped when the panel is gone, but a purchase must still
                        // reach the stock, hence the fallback that adds the pack without using
                        // one.
                        if (SpecialViewPanel* panel = self.get())
                            panel->OnScopeConsumableBought(data, amount, failed);
                        else
                            (void)ConsumableUse::AddBoughtPack(data, amount, failed);
                    });
            }
            break;
        case StartSpecialView:
            if (ScopeAbility* charges = scope != nullptr ? scope->get_Ability() : nullptr;
                charges != nullptr && CanUseScopeActions()) {
                // A refused use refreshes the progress but starts no transition and no busy state.
                // After an accepted one, the next update in mode 5 that finds the rig out of focus
                // clears the flag again.
                const bool started = charges->TryUse();
                ShowSpecialViewProgress();
                if (started) {
                    isSpecialViewBusy = true;
                    PlayTransitions(true, true);
                }
            }
            break;
    }
    return true;
}

void SpecialViewPanel::OnScopeConsumableBought(ConsumableData* data, std::int32_t amount, bool failed) {
    // the pack fills the stock; this use takes one of it
    if (ConsumableUse::AddBoughtPack(data, amount, failed)) OnScopeConsumableUsed(data, 1, false);
}

void SpecialViewPanel::OnScopeConsumableUsed(ConsumableData* data, std::int32_t amount, bool failed) {
    // The rest depends on the use having been paid from the stock: if it was not, ability, timer,
    // sound and report are left alone.
    if (!ConsumableUse::SpendUse(data, amount, failed)) return;
    // Comes before the refreshes because ShowScopeTimer chooses between the active and the ready
    // mark by this ability.
    if (AimController* aim = CurrentAim()) aim->ActivateAbility(ScopeConsumableKind);
    ShowSlots();
    ShowConsumableCount();
    ShowScopeTimer();
    if (MissionHudController::get_Exists())
        MissionHudController::get_Instance()->StartScopeTimer(data->get_FloatValue());
    if (const PlayerShooter* shooter = AppRoot::FindShooter())
        if (TSoundThemePlayer* player = shooter->get_SoundPlayer())
            (void)player->PlayEvent(SoundScopeConsumableUsed, ContentPath(SoundThemeFolder, SoundThemeHud));
    ResourceUtils::SetActiveSafe(ObjectOf(scopeUsedMark.get()), true);
    (void)ConsumableUsedAction::Report(data->get_Id(), PlayerProfile::get_Instance());
}

// Start shows at once, the start of a focus shows with animation, and its end hides with
// animation.
void SpecialViewPanel::PlayTransitions(bool show, bool animate) {
    for (const auto& ref : transitions) {
        VromiTransitionTweener* tweener = ref.get();
        if (tweener == nullptr) continue;
        // direction 0 shows and 1 hides, landed at once; an animated change then
        // runs forward after a show and backward after a hide
        (void)tweener->Play(show ? 0 : 1, false);
        tweener->JumpToEnd();
        if (animate) (void)(show ? tweener->PlayForward() : tweener->PlayBackward());
    }
}

void SpecialViewPanel::ShowSlots() {
    const ScopeAbility* charges = CurrentCharges();
    PooledListView* list = slotList.get();
    if (charges == nullptr || list == nullptr) return;
    const int capacity = charges->get_Uses();
    const int available = charges->get_DisplayUses();
    const bool unlimited = charges->get_IsUnlimited();
    const bool inSpecialView = RigInSpecialView();
    std::vector<std::string> styles;
    for (int i = 0; i < list->get_Count(); ++i) {
        // The order of the tests decides the style. With a capacity of 5, 2 available and the
        // focus on, slots 0 and 1 are ready, slot 2 is active, and 3 and 4 are used; a sixth slot
        // would get SlotStyleNone. Out of focus, slot 2 becomes used. While available equals
        // capacity, no slot can be active.
        if (unlimited && i < capacity)
            styles.emplace_back(SlotStyleUnlimited);
        else if (i == available && inSpecialView && i < capacity)
            styles.emplace_back(SlotStyleActive);
        else if (i < available)
            styles.emplace_back(SlotStyleReady);
        else if (i < capacity)
            styles.emplace_back(SlotStyleUsed);
        else
            styles.emplace_back(SlotStyleNone);
    }
    list->SetItems(styles);
}

void SpecialViewPanel::ShowSpecialViewProgress() {
    engine::Component* indicator = specialViewIndicator.get();
    if (indicator == nullptr) return;
    const ShooterRig* rig = ShooterRig::get_Instance();
    const bool inSpecialView = rig != nullptr && rig->get_IsFocusActive();
    ResourceUtils::SetActiveSafe(indicator->get_gameObject(), inSpecialView && rig->get_FocusHoldElapsed() > 0.0f);
    const ScopeAbility* charges = CurrentCharges();
    if (!inSpecialView || charges == nullptr) return;
    // The fade counts toward the total, so the value reaches 0 only when the elapsed hold covers
    // duration and fade together.
    const float progress =
        SpecialViewProgress(rig->get_FocusHoldElapsed(), charges->get_Duration(), rig->get_FocusFadeDuration());
    for (const auto& ref : progressAnimations) {
        engine::Animation* animation = ref.get();
        if (animation == nullptr || animation->GetClipCount() == 0) continue;
        (void)animation->Play(animation->GetStateAt(0)->get_name());
        for (int s = 0; s < animation->GetClipCount(); ++s) {
            engine::AnimationState* state = animation->GetStateAt(s);
            state->set_enabled(true);
            state->set_weight(1.0f);
            // The clips serve as dials rather than playback: speed 0 holds them and the time comes
            // from the progress. At 0.75 a clip of 2 seconds stands at 1.5, and it moves toward
            // its start as the focus runs out. Sample then applies the pose at once.
            state->set_speed(0.0f);
            state->set_time(progress * state->get_length());
        }
        animation->Sample();
    }
    for (const auto& ref : progressMeters)
        if (VromiMeter* meter = ref.get()) meter->set_Value(progress);
}

void SpecialViewPanel::ShowScopeTimer() {
    AimController* aim = CurrentAim();
    if (aim == nullptr) return;
    const bool active = aim->HasAbilities(ScopeConsumableKind);
    ResourceUtils::SetActiveSafe(ObjectOf(scopeActiveMark.get()), active);
    ResourceUtils::SetActiveSafe(scopeReadyMark.get(), !active);
    engine::GameObject* panel = scopeTimerPanel.get();
    VromiMeter* meter = scopeTimerMeter.get();
    // Expiry is decided below from the meter's value, so the ability ends here only if both panel
    // and meter are assigned; the marks above work without them.
    if (panel == nullptr || meter == nullptr) return;
    MissionHudController* hud = MissionHudController::get_Exists() ? MissionHudController::get_Instance() : nullptr;
    // A limit of zero or less means there is no timer to show, and stopping here also keeps it out
    // of the division below.
    if (hud == nullptr || hud->get_ScopeLimit() <= 0.0f) {
        ResourceUtils::SetActiveSafe(panel, false);
        return;
    }
    ResourceUtils::SetActiveSafe(panel, true);
    meter->set_Value(1.0f - hud->get_ScopeElapsed() / hud->get_ScopeLimit());
    // With a limit of 60, 15 seconds elapsed leave 0.75 and 60 leave 0. Timer and ability then end
    // together, as OnScopeConsumableUsed started them together.
    if (meter->get_Value() <= 0.0f) {
        hud->StopScopeTimer();
        aim->DeactivateAbility(ScopeConsumableKind);
    }
}

void SpecialViewPanel::ShowConsumableCount() {
    VromiText* text = consumableCountText.get();
    if (text == nullptr) return;
    const ConsumableData* consumable = ScopeConsumable();
    PlayerProfile* profile = PlayerProfile::get_Instance();
    std::int64_t count = 0;
    // Without a consumable record or a profile the count stays 0. The text is refreshed in Awake
    // and after a use, not in each update.
    if (consumable != nullptr && profile != nullptr) count = profile->get_Wallet().GetBalance(consumable->get_WalletItemId());
    text->set_Text(std::to_string(count));
}

}  // namespace game
