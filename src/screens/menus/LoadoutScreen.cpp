/*
 * Runs the weapon loadout menu, in which one of two slots is shown at a time. Awake takes over the
 * camera, Start draws the remembered slot through SelectSlot and collects the tweeners for the
 * module view, and OnDestroy gives the camera back. HandleAction turns named actions into slot
 * changes, the module view, the weapon carousel or the store. SelectSlot sets CurrentSlot and
 * redraws what depends on it; weapon models report through a callback that may come later.
 * ToggleModuleView works on the preview of CurrentSlot, so slot actions are ignored while that
 * view is open.
 */
#include "screens/menus/LoadoutScreen.h"

#include <algorithm>
#include <unordered_map>

#include "analytics/AnalyticsReporter.h"
#include "app/AppRoot.h"
#include "core/ResourceUtils.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "profile/PlayerProfile.h"
#include "screens/GameFlowScreen.h"
#include "screens/ItemLinkRouter.h"
#include "screens/ItemShowcasePanel.h"
#include "screens/ObjectiveReadinessDrawer.h"
#include "store/CarrouselScreen.h"
#include "store/UiHelpers.h"
#include "store/WeaponNamePanel.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiButtonContainerStateTracker.h"
#include "vromi/VromiButtonReactions.h"
#include "vromi/VromiElement.h"
#include "vromi/VromiSound.h"
#include "vromi/VromiText.h"
#include "vromi/VromiTransitionTweener.h"

namespace game {

// Static, so a screen opened again starts on the slot last selected; Start must then force
// SelectSlot, as the slot already equals CurrentSlot.
std::int32_t LoadoutScreen::CurrentSlot = 0;

// Scene references and the sound name are registered here; moduleTweeners and hiddenButtons are
// left out, as Start and ToggleModuleView fill them at run time.
const bool LoadoutScreen::registered = [] {
    engine::TypeRegistry::Register<LoadoutScreen, engine::MonoBehaviour>("LoadoutScreen")
        .Field("slotMarker", &LoadoutScreen::slotMarker)
        .Field("primaryPreview", &LoadoutScreen::primaryPreview)
        .Field("secondaryPreview", &LoadoutScreen::secondaryPreview)
        .Field("weaponElement", &LoadoutScreen::weaponElement)
        .Field("secondaryOnlyObject", &LoadoutScreen::secondaryOnlyObject)
        .Field("primaryOnlyObject", &LoadoutScreen::primaryOnlyObject)
        .Field("weaponNameText", &LoadoutScreen::weaponNameText)
        .Field("slotTitleText", &LoadoutScreen::slotTitleText)
        .Field("weaponNamePanel", &LoadoutScreen::weaponNamePanel)
        .Field("goalBadge", &LoadoutScreen::goalBadge)
        .Field("goalBadgeText", &LoadoutScreen::goalBadgeText)
        .Field("primarySlotElement", &LoadoutScreen::primarySlotElement)
        .Field("secondarySlotElement", &LoadoutScreen::secondarySlotElement)
        .Field("primarySlotObject", &LoadoutScreen::primarySlotObject)
        .Field("secondarySlotObject", &LoadoutScreen::secondarySlotObject)
        .Field("weaponActionButton", &LoadoutScreen::weaponActionButton)
        .Field("secondaryAnchor", &LoadoutScreen::secondaryAnchor)
        .Field("primaryAnchor", &LoadoutScreen::primaryAnchor)
        .Field("primaryLoadedObject", &LoadoutScreen::primaryLoadedObject)
        .Field("secondaryLoadedObject", &LoadoutScreen::secondaryLoadedObject)
        .Field("slotPanelParent", &LoadoutScreen::slotPanelParent)
        .Field("slotChangeSound", &LoadoutScreen::slotChangeSound)
        .Field("excludedTweeners", &LoadoutScreen::excludedTweeners);
    return true;
}();

namespace {

engine::GameObject* ObjectOf(const engine::Component* component) {
    return component != nullptr ? component->get_gameObject() : nullptr;
}

// The object a state reaction acts on; null for the kinds that drive none.
engine::GameObject* ReactionTarget(const VromiButtonStateReaction* reaction) {
    if (const auto* hide = dynamic_cast<const VromiReactionHideObject*>(reaction)) return hide->target.get();
    if (const auto* show = dynamic_cast<const VromiReactionShowObject*>(reaction)) return show->target.get();
    if (const auto* move = dynamic_cast<const VromiReactionMove*>(reaction)) return move->target.get();
    if (const auto* scale = dynamic_cast<const VromiReactionScale*>(reaction)) return scale->target.get();
    if (const auto* mode = dynamic_cast<const VromiReactionDisplayMode*>(reaction)) return mode->target.get();
    if (const auto* tint = dynamic_cast<const VromiReactionTint*>(reaction)) return tint->target.get();
    // The last two kinds refer to a component, so the object that owns it is the target; an empty
    // reference gives null like an unlisted kind.
    const engine::Component* component = nullptr;
    if (const auto* hide = dynamic_cast<const VromiReactionHideComponentObject*>(reaction)) component = hide->target.get();
    if (const auto* show = dynamic_cast<const VromiReactionShowComponentObject*>(reaction)) component = show->target.get();
    return component != nullptr ? component->get_gameObject() : nullptr;
}

// A button whose state tracker has a reaction on an object that carries a transition tweener.
bool DrivesTweenedObject(const VromiButton& button) {
    const auto* tracker = button.get_gameObject()->GetComponent<VromiButtonContainerStateTracker>();
    // Without a tracker there are no reactions to check, so the module view leaves such a button
    // alone.
    if (tracker == nullptr) return false;
    for (const VromiButtonStateReaction* reaction : tracker->CollectReactions()) {
        const engine::GameObject* target = ReactionTarget(reaction);
        if (target != nullptr && target->GetComponent<VromiTransitionTweener>() != nullptr) return true;
    }
    return false;
}

// An empty id stands for an empty slot, and a missing profile gives the same, so callers need only
// one test.
std::string EquippedId(std::int32_t slot) {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr ? profile->GetEquippedWeaponId(slot) : std::string();
}

}  // namespace

// Slot 0 is the primary; every other number falls to the secondary. The result is null when that
// preview is not set.
WeaponPreview* LoadoutScreen::PreviewOf(std::int32_t slot) const {
    return slot == 0 ? primaryPreview.get() : secondaryPreview.get();
}

void LoadoutScreen::Awake() {
    MonoSingleton::Awake();
    UiHelpers::SetGameplayViewEnabled(false);
    // Kept so that OnDestroy can hand the same camera to DeactivateAppRootCamera.
    savedCamera = UiHelpers::ActivateAppRootCamera();
    // the root holds its prompts back through a mission's flow until a menu screen is up
    if (AppRoot::get_Exists()) AppRoot::get_Instance()->SetMissionFlowActive(false);
}

void LoadoutScreen::Start() {
    VromiActionDispatch::SendAction(LoadoutOpenedAction, get_gameObject(), {});
    if (engine::GameObject* parent = slotPanelParent.get()) slotPanel = ObjectiveReadinessHint::Create(parent->get_transform());
    for (std::int32_t slot : {0, 1}) {
        if (EquippedId(slot).empty()) continue;
        ResourceUtils::SetActiveSafe(slot == 0 ? primarySlotObject.get() : secondarySlotObject.get(), false);
        ResourceUtils::SetActiveSafe(ObjectOf(primarySlotElement.get()), false);
        ResourceUtils::SetActiveSafe(ObjectOf(secondarySlotElement.get()), false);
    }
    // Forced because CurrentSlot already holds this value and the unforced call would return
    // before drawing anything; silent because the player made no choice.
    SelectSlot(CurrentSlot, true, false);
    moduleTweeners.clear();
    // The true argument includes inactive children, so tweeners on objects that SelectSlot has
    // just hidden are found too.
    for (VromiTransitionTweener* tweener : get_gameObject()->GetComponentsInChildren<VromiTransitionTweener>(true)) {
        const bool excluded = std::any_of(excludedTweeners.begin(), excludedTweeners.end(),
                                          [tweener](const auto& ref) { return ref.get() == tweener; });
        if (!excluded) moduleTweeners.emplace_back(tweener);
    }
    RefreshGoalBadge();
}

void LoadoutScreen::OnDestroy() {
    UiHelpers::DeactivateAppRootCamera(savedCamera.get());
    MonoSingleton::OnDestroy();
}

void LoadoutScreen::OnApplicationPause(bool paused) {
    if (paused) return;
    const WeaponPreview* preview = PreviewOf(CurrentSlot);
    // After a pause the slot is reselected by force, so its weapon is shown afresh; a preview in
    // any other state is left alone, so an unfinished load is not started again.
    if (preview != nullptr && preview->get_LoadState() == WeaponPreview::LoadStateLoaded) SelectSlot(CurrentSlot, true, false);
}

void LoadoutScreen::RefreshGoalBadge() {
    if (!AppRoot::get_Exists()) return;
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    // A missing profile counts as 0, which hides the badge and empties its text; a count of 3
    // shows it with the text 3.
    const std::int32_t count = profile != nullptr ? profile->get_GoalBadgeCount() : 0;
    ResourceUtils::SetActiveSafe(goalBadge.get(), count >= 1);
    if (VromiText* text = goalBadgeText.get()) text->set_Text(count >= 1 ? std::to_string(count) : std::string());
}

void LoadoutScreen::SelectSlot(std::int32_t slot, bool force, bool withSound) {
    // Choosing the shown slot again ends here, before the sound; force goes on, for the first
    // drawing and for the return from a pause.
    if (slot == CurrentSlot && !force) return;
    if (withSound && !slotChangeSound.empty()) VromiSound::PlaySound(slotChangeSound, get_gameObject());
    CurrentSlot = slot;
    // Callers must pass 0 or 1: a 2 would show the secondary slot's objects while both slot
    // elements below are set to false.
    const bool primary = slot == 0;
    // Local positions are copied, so the marker and the anchors need the same parent space to line
    // up.
    if (engine::Transform* marker = slotMarker.get())
        if (engine::Transform* anchor = primary ? primaryAnchor.get() : secondaryAnchor.get())
            marker->set_localPosition(anchor->get_localPosition());
    if (VromiText* title = slotTitleText.get()) title->set_Text(UiHelpers::Localize(primary ? PrimarySlotTitle : SecondarySlotTitle));
    ResourceUtils::SetActiveSafe(ObjectOf(primaryPreview.get()), primary);
    ResourceUtils::SetActiveSafe(primaryOnlyObject.get(), primary);
    ResourceUtils::SetActiveSafe(ObjectOf(secondaryPreview.get()), !primary);
    ResourceUtils::SetActiveSafe(secondaryOnlyObject.get(), !primary);
    // Both loaded objects stay hidden until the preview's callback reports a load, so neither slot
    // looks ready with its model still on the way.
    ResourceUtils::SetActiveSafe(primaryLoadedObject.get(), false);
    ResourceUtils::SetActiveSafe(secondaryLoadedObject.get(), false);

    WeaponPreview* preview = PreviewOf(slot);
    std::string id = EquippedId(slot);
    // Only a filled slot is looked up, so a null record beside a non-empty id means an unknown
    // weapon and not an empty slot.
    const WeaponRecord* record = id.empty() ? nullptr : GameDatabase::get_Instance().GetWeapon(id);
    if (!id.empty() && record == nullptr) {
        // a save naming a weapon the game data lacks shows the slot empty
        engine::Debug::LogError("Loadout: slot " + std::to_string(slot) + " holds the unknown weapon '" + id +
                                    "'; the slot shows empty",
                                this);
        // From here the unknown weapon counts as none: the action button is hidden and disabled,
        // and no model load is asked for.
        id.clear();
    }
    if (VromiButton* button = weaponActionButton.get()) {
        ResourceUtils::SetActiveSafe(button->get_gameObject(), !id.empty());
        button->set_Disabled(id.empty());
    }
    if (record != nullptr && !id.empty()) {
        const WeaponDefinition* definition = record->get_Definition();
        if (definition != nullptr) {
            if (VromiText* name = weaponNameText.get(); name != nullptr && !definition->GetDisplayName().empty())
                name->set_Text(definition->GetDisplayName());
            if (WeaponNamePanel* panel = weaponNamePanel.get()) panel->SetWeapon(*definition);
        }
        if (preview != nullptr) {
            engine::Ref<LoadoutScreen> self(this);
            // The slot is captured by value, since CurrentSlot may have changed by the time the
            // callback runs. The record is held as a plain pointer, so the database entry must
            // live until the load ends.
            preview->ShowWeapon(id, [self, slot, record](bool loaded) {
                // a preview that finishes after the screen closed changes nothing
                LoadoutScreen* screen = self.get();
                if (screen == nullptr) return;
                // the model wears the parts the player installed on the slot's gun
                if (WeaponPreview* shown = screen->PreviewOf(slot); loaded && shown != nullptr)
                    if (const PlayerProfile* profile = PlayerProfile::get_Instance())
                        if (const auto modules = profile->GetEquippedWeaponEntry(slot)) shown->ApplyModules(record, *modules);
                ResourceUtils::SetActiveSafe(slot == 0 ? screen->primaryLoadedObject.get() : screen->secondaryLoadedObject.get(),
                                         loaded);
            });
        }
        if (VromiElementBase* element = weaponElement.get()) element->SetItem(id);
    }
    if (VromiElementBase* element = primarySlotElement.get()) element->SetItem(slot == 0);
    if (VromiElementBase* element = secondarySlotElement.get()) element->SetItem(slot == 1);
    // The hint's states run one above the slot numbers: 1 for slot 0, 2 for slot 1.
    if (ObjectiveReadinessHint* hint = slotPanel.get()) hint->SetState(primary ? 1 : 2);
}

void LoadoutScreen::ToggleModuleView() {
    WeaponPreview* preview = PreviewOf(CurrentSlot);
    // The preview is asked before the flag flips, so a refusal leaves moduleViewActive, the
    // buttons and the tweeners in step with it.
    if (preview == nullptr || !preview->CanSwitchView(false)) return;
    moduleViewActive = !moduleViewActive;
    if (moduleViewActive) {
        preview->EnterModuleView(true);
        preview->SetModuleFlag(true);
        for (const auto& ref : moduleTweeners)
            if (VromiTransitionTweener* tweener = ref.get(); tweener != nullptr && tweener->get_Kind() == 1) {
                // a transition record holds poses, curve, duration and delay only: no flag to clear before the run
                tweener->transition1.duration = ModuleTransitionSeconds;
                (void)tweener->Play(1, false);
            }
        // the buttons whose state reactions drive a tweened object step aside
        for (VromiButton* button : get_gameObject()->GetComponentsInChildren<VromiButton>(false)) {
            // Buttons already inactive are skipped and so not recorded; otherwise leaving the view
            // would switch on a button that was off before.
            if (!button->get_Active() || !DrivesTweenedObject(*button)) continue;
            hiddenButtons.emplace_back(button);
            button->set_Active(false);
        }
    } else {
        preview->LeaveModuleView(true);
        preview->SetModuleFlag(false);
        for (const auto& ref : moduleTweeners)
            if (VromiTransitionTweener* tweener = ref.get(); tweener != nullptr && tweener->get_Kind() == 1) {
                // Leaving sets transition2 and runs Play(0), where entering sets transition1 and
                // runs Play(1); the duration is written first so that the run can use it.
                tweener->transition2.duration = ModuleTransitionSeconds;
                (void)tweener->Play(0, false);
            }
        // Just the buttons recorded on entering are switched back on; a reference that has become
        // empty is skipped.
        for (const auto& ref : hiddenButtons)
            if (VromiButton* button = ref.get()) button->set_Active(true);
        // Emptied so that the next round does not switch on buttons recorded in this one.
        hiddenButtons.clear();
    }
}

// True marks the action as taken; an unknown name gives false, and so do ShowLoadout and
// GoToGameFlow although they act.
bool LoadoutScreen::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    enum Case { Change, Option, Primary, Secondary, Module, Store, Show, GameFlow };
    // Built on the first call and kept; each slot has two names that lead to the same case.
    static const std::unordered_map<std::string, Case> table = {
        {ChangeLoadoutWeaponAction, Change},   {LoadoutOptionAction, Option},
        {SelectPrimarySlotAction, Primary},    {SelectPrimarySlotAltAction, Primary},
        {SelectSecondarySlotAction, Secondary}, {SelectSecondarySlotAltAction, Secondary},
        {ToggleModuleViewAction, Module},      {OpenStoreAction, Store},
        {ShowLoadoutAction, Show},             {GoToGameFlowAction, GameFlow}};
    const auto found = table.find(action);
    if (found == table.end()) return false;
    switch (found->second) {
        case Change:
            // the carousel opens on the slot's equipped weapon, for no mission
            CarrouselScreen::ShowRequest(CarrouselRequest(EquippedId(CurrentSlot), 0, false, nullptr, nullptr, 0));
            VromiActionDispatch::SendAction(ShowCarrouselAction, get_gameObject(), {});
            AnalyticsReporter::set_ScreenContext(ScreenContext::Menu);
            return true;
        case Option:
            VromiActionDispatch::SendAction(ShowLoadoutOptionAction, get_gameObject(), {});
            return true;
        case Primary:
            // In the module view the slot must not change, or leaving would act on the other
            // slot's preview; the ignored action is still reported as handled.
            if (!moduleViewActive && primarySlotObject.get() != nullptr && primarySlotObject->get_activeSelf())
                SelectSlot(0, false, true);
            return true;
        case Secondary:
            if (!moduleViewActive && secondarySlotObject.get() != nullptr && secondarySlotObject->get_activeSelf())
                SelectSlot(1, false, true);
            return true;
        case Module:
            ToggleModuleView();
            return true;
        case Store:
            ItemLinkRouter::OpenMenuLayout();
            return true;
        case Show:
            if (!screenContextLogged) {
                // Logged once per screen object, however often the action comes.
                screenContextLogged = true;
                AnalyticsReporter::LogScreenContext(ScreenContext::Menu);
            }
            return false;
        case GameFlow:
            GameFlowScreen::SendScreenAction(get_gameObject());
            VromiActionDispatch::SendAction(MenuOverlayClosedAction, get_gameObject(), {});
            return false;
    }
    return false;
}

}  // namespace game
