/*
 * Applies the side effects of tutorial steps to the profile, wallet, HUD, weapons, aim and camera.
 * A TutorialStep finds these components on its own object in Awake, then calls OnStepStarted from
 * Show and OnStepEnded from Hide. Singletons are looked up at the moment of the call because they
 * may come and go between start and end. Some listeners reverse a setting at the end, while those
 * with an empty OnStepEnded leave their change in place.
 */
#include "screens/tutorial/TutorialStepListeners.h"

#include <any>
#include <cstdint>

#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "core/ResourceUtils.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemAmount.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "missions/MissionSceneSetup.h"
#include "platform/AttributionClient.h"
#include "presentation/CameraRigController.h"
#include "presentation/SoundEventQueue.h"
#include "profile/CurrencyWallet.h"
#include "profile/PlayerProfile.h"
#include "screens/MissionHudController.h"
#include "screens/UiFrame.h"
#include "screens/ZoomPanel.h"
#include "services/ContentPlacementManager.h"
#include "storage/ConfigKeys.h"
#include "store/UiHelpers.h"
#include "store/WeaponPurchaseScreen.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiText.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"

namespace game {

// The initialiser exists for its side effect: running the lambda registers the type and binds its
// fields by name. The bool only gives the static something to hold.
const bool ObjectSwitchListener::registered = [] {
    engine::TypeRegistry::Register<ObjectSwitchListener, engine::MonoBehaviour>("ObjectSwitchListener")
        .Field("objects", &ObjectSwitchListener::objects)
        .Field("active", &ObjectSwitchListener::active);
    return true;
}();

// Null entries are skipped, so one lost reference does not stop the rest. The objects keep the new
// state after the step ends.
void ObjectSwitchListener::OnStepStarted() {
    for (const auto& object : objects)
        if (object != nullptr) object->SetActive(active);
}

const bool CurrencyGrantListener::registered = [] {
    engine::TypeRegistry::Register<CurrencyGrantListener, engine::MonoBehaviour>("CurrencyGrantListener")
        .Field("grantKey", &CurrencyGrantListener::grantKey)
        .Field("currencyId", &CurrencyGrantListener::currencyId)
        .Field("amount", &CurrencyGrantListener::amount)
        .Field("weaponId", &CurrencyGrantListener::weaponId);
    return true;
}();

// Pays up to two sums into the same currency: the fixed amount, then the matching part of the
// weapon's price. With an amount of 50 and a weapon costing 200 of that currency, the wallet
// receives 50 and then 200.
void CurrencyGrantListener::OnStepStarted() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (grantKey.empty() || currencyId.empty() || profile == nullptr) return;
    if (profile->HasClaimed(grantKey)) return;
    // From here on the key is used up, even if the amount is below 1 or the weapon lookup ends
    // early.
    profile->MarkClaimed(grantKey);
    CurrencyWallet& wallet = profile->get_Wallet();
    if (amount >= 1) wallet.AddWithReason(currencyId, amount, kWalletReason, nullptr);
    // The fixed amount is already paid at this point, so leaving here skips only the weapon part.
    if (weaponId.empty() || !GameDatabase::get_Exists()) return;
    const WeaponRecord* record = GameDatabase::get_Instance().GetWeapon(weaponId);
    if (record == nullptr) return;
    const auto definition = record->CreateDefinition();
    if (definition == nullptr) return;
    // A weapon may list costs in several currencies. Only the first entry in currencyId is paid,
    // and the return stops a second matching entry from adding to it.
    for (const ItemAmount& cost : definition->GetCosts()) {
        if (cost.get_Id() != currencyId) continue;
        wallet.AddWithReason(currencyId, cost.get_Count(), kWalletReason, nullptr);
        return;
    }
}

const bool CurrencyTopUpListener::registered = [] {
    engine::TypeRegistry::Register<CurrencyTopUpListener, engine::MonoBehaviour>("CurrencyTopUpListener")
        .Field("currencyId", &CurrencyTopUpListener::currencyId)
        .Field("target", &CurrencyTopUpListener::target);
    return true;
}();

void CurrencyTopUpListener::OnStepStarted() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (currencyId.empty() || profile == nullptr) return;
    CurrencyWallet& wallet = profile->get_Wallet();
    // The cast comes before the subtraction so the difference is computed in 64 bits. A target of
    // 500 with a balance of 320 gives 180 to add; a balance of 700 gives -200, and nothing is
    // added.
    const std::int64_t missing = static_cast<std::int64_t>(target) - wallet.GetBalance(currencyId);
    if (missing >= 1) wallet.AddWithReason(currencyId, missing, CurrencyGrantListener::kWalletReason, nullptr);
}

const bool HudLockListener::registered = [] {
    engine::TypeRegistry::Register<HudLockListener, engine::MonoBehaviour>("HudLockListener")
        .Field("lockControl1", &HudLockListener::lockControl1)
        .Field("lockControl2", &HudLockListener::lockControl2)
        .Field("lockControl3", &HudLockListener::lockControl3)
        .Field("lockZoomPanel", &HudLockListener::lockZoomPanel)
        .Field("lockControl4", &HudLockListener::lockControl4)
        .Field("lockControl5", &HudLockListener::lockControl5);
    return true;
}();

// The argument order follows the fields, with the zoom panel fourth, so keep call sites aligned
// when adding a lock. Without a HUD the method returns early and leaves the zoom panel's lock
// untouched as well.
void HudLockListener::Apply(bool c1, bool c2, bool c3, bool zoomPanel, bool c4, bool c5) {
    MissionHudController* hud = MissionHudController::get_Instance();
    if (hud == nullptr) return;
    hud->set_FireLocked(c1);
    hud->set_ReloadLocked(c2);
    hud->set_SpareLocked(c3);
    // The fifth argument drives zoom out and the sixth zoom in.
    hud->set_ZoomOutLocked(c4);
    hud->set_ZoomInLocked(c5);
    if (ZoomPanel* panel = ZoomPanel::get_Instance()) panel->set_IsLocked(zoomPanel);
}

void HudLockListener::OnStepStarted() {
    Apply(lockControl1, lockControl2, lockControl3, lockZoomPanel, lockControl4, lockControl5);
}

// Clears the locks outright instead of restoring earlier values, so a lock set elsewhere before
// the step is also released.
void HudLockListener::OnStepEnded() { Apply(false, false, false, false, false, false); }

const bool StepStartActionSender::registered = [] {
    engine::TypeRegistry::Register<StepStartActionSender, engine::MonoBehaviour>("StepStartActionSender")
        .Field("actionName", &StepStartActionSender::actionName);
    return true;
}();

void StepStartActionSender::OnStepStarted() {
    if (!actionName.empty()) (void)VromiActionDispatch::SendAction(actionName, get_gameObject(), {});
}

const bool StepStartDataActionSender::registered = [] {
    engine::TypeRegistry::Register<StepStartDataActionSender, engine::MonoBehaviour>("StepStartDataActionSender")
        .Field("actionName", &StepStartDataActionSender::actionName)
        .Field("data", &StepStartDataActionSender::data);
    return true;
}();

// The any holds an engine::Object pointer, and any_cast matches types exactly, so a receiver must
// ask for that pointer type and not a derived one. An unset reference still yields an any with a
// value, namely a null pointer.
void StepStartDataActionSender::OnStepStarted() {
    (void)VromiActionDispatch::SendAction(actionName, get_gameObject(), std::any(data.get()));
}

const bool SoundSkipListener::registered = [] {
    engine::TypeRegistry::Register<SoundSkipListener, engine::MonoBehaviour>("SoundSkipListener")
        .Field("soundIds", &SoundSkipListener::soundIds);
    return true;
}();

void SoundSkipListener::OnStepStarted() {
    AppRoot* root = AppRoot::get_Instance();
    // The queue hangs off the application root, so a missing root and a missing queue both end in
    // the same null check.
    SoundEventQueue* queue = root != nullptr ? root->GetHelperComponent() : nullptr;
    if (queue == nullptr) return;
    for (const std::string& id : soundIds) queue->Suppress(id);
}

const bool LocalizedTextListener::registered = [] {
    engine::TypeRegistry::Register<LocalizedTextListener, engine::MonoBehaviour>("LocalizedTextListener")
        .Field("text", &LocalizedTextListener::text)
        .Field("key", &LocalizedTextListener::key);
    return true;
}();

// The key is looked up when the step starts, so the text follows the localisation in force at that
// moment.
void LocalizedTextListener::OnStepStarted() {
    ResourceUtils::SetTextSafe(text.get(), UiHelpers::Localize(key).c_str());
}

const bool TutorialCompletionReport::registered = [] {
    engine::TypeRegistry::Register<TutorialCompletionReport, engine::MonoBehaviour>("TutorialCompletionReport");
    return true;
}();

// The mark is set before the event and the placement go out, so a repeated start, even one
// triggered by those calls, stops at the check above.
void TutorialCompletionReport::OnStepStarted() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr || profile->get_TutorialReported()) return;
    profile->set_TutorialReported(true);
    // Without a configured token nothing is tracked; the mark and the placement still go.
    if (const auto token = ConfigKeys::get_AttributionUiEventToken()) platform::AttributionClient::TrackEvent(*token);
    ContentPlacementManager::RequestPlacement(static_cast<PlacementId>(kPlacement));
}

const bool ProfileSwitchListener::registered = [] {
    engine::TypeRegistry::Register<ProfileSwitchListener, engine::MonoBehaviour>("ProfileSwitchListener");
    return true;
}();

void ProfileSwitchListener::OnStepStarted() {
    if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->set_TutorialSwitch(false);
}

const bool KillFeedbackSuppressor::registered = [] {
    engine::TypeRegistry::Register<KillFeedbackSuppressor, engine::MonoBehaviour>("KillFeedbackSuppressor");
    return true;
}();

// The flag is set through a static function, so no HUD instance has to be looked up. It is a plain
// on/off value: with two overlapping suppressors, the first one to end turns the feedback back on.
void KillFeedbackSuppressor::OnStepStarted() { MissionHudController::set_KillFeedbackSuppressed(true); }

void KillFeedbackSuppressor::OnStepEnded() { MissionHudController::set_KillFeedbackSuppressed(false); }

// Shares the purchase screen's own constant, so sender and screen cannot drift apart in the action
// name.
const char* const IndexedActionListener::kAction = WeaponPurchaseScreen::PickCarrouselItemAction;

const bool IndexedActionListener::registered = [] {
    engine::TypeRegistry::Register<IndexedActionListener, engine::MonoBehaviour>("IndexedActionListener")
        .Field("target", &IndexedActionListener::target)
        .Field("index", &IndexedActionListener::index);
    return true;
}();

void IndexedActionListener::OnStepStarted() {
    // The target is stored as a plain MonoBehaviour, so the cast finds out whether it handles
    // actions. An unset target casts to null and takes the same exit. The index travels as an int
    // inside the any, which a handler must read back as exactly int.
    auto* handler = dynamic_cast<IVromiActionHandler*>(target.get());
    if (handler == nullptr) return;
    (void)handler->HandleAction(kAction, get_gameObject(), std::any(index));
    (void)VromiActionDispatch::SendAction(kAction, get_gameObject(), std::any(index));
}

const bool FrameObjectListener::registered = [] {
    engine::TypeRegistry::Register<FrameObjectListener, engine::MonoBehaviour>("FrameObjectListener");
    return true;
}();

void FrameObjectListener::OnStepStarted() {
    if (UiFrame* frame = UiFrame::get_Instance()) frame->ShowRevealObject();
}

const bool AimLockListener::registered = [] {
    engine::TypeRegistry::Register<AimLockListener, engine::MonoBehaviour>("AimLockListener");
    return true;
}();

void AimLockListener::OnStepStarted() {
    if (ShooterRig::get_Exists()) ShooterRig::get_Instance()->set_AimLocked(true);
}

// The rig is checked again because a step can also end through OnDisable, when the rig may already
// be gone.
void AimLockListener::OnStepEnded() {
    if (ShooterRig::get_Exists()) ShooterRig::get_Instance()->set_AimLocked(false);
}

const bool WeaponClassSelectListener::registered = [] {
    engine::TypeRegistry::Register<WeaponClassSelectListener, engine::MonoBehaviour>("WeaponClassSelectListener")
        .Field("weaponClass", &WeaponClassSelectListener::weaponClass);
    return true;
}();

// Only a missing shooter keeps the profile switch set. A missing aim controller skips the weapon
// part but still reaches the clearing at the end.
void WeaponClassSelectListener::OnStepStarted() {
    PlayerShooter* shooter = AppRoot::FindShooter();
    if (shooter == nullptr) return;
    if (AimController* aim = shooter->get_AimController()) {
        // Covers slots 0 to 2 without stopping at a match. If slots 0 and 2 both hold the wanted
        // class, a switch to 0 is requested first and then one to 2. Empty slots and weapons
        // without a definition are passed over.
        for (int slot = 0; slot < kSlots; ++slot) {
            const RangedWeapon* weapon = shooter->GetWeapon(slot);
            const WeaponDefinition* definition = weapon != nullptr ? weapon->get_Definition() : nullptr;
            if (definition != nullptr && definition->get_Class() == weaponClass) aim->RequestWeaponSwitch(slot);
        }
    }
    if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->set_TutorialSwitch(false);
}

const bool MissionTargetLookListener::registered = [] {
    engine::TypeRegistry::Register<MissionTargetLookListener, engine::MonoBehaviour>("MissionTargetLookListener");
    return true;
}();

// Also used by MissionTargetAssistListener, so both listeners choose the same actor when they
// start against the same list.
AnimalActor* MissionTargetLookListener::FindFirstMissionTarget() {
    for (const auto& entry : AnimalActor::get_Instances())
        if (AnimalActor* actor = entry.get(); actor != nullptr && actor->get_IsMissionTarget()) return actor;
    return nullptr;
}

// The aim point is read once here; this listener does not refresh it if the actor moves during the
// step.
void MissionTargetLookListener::OnStepStarted() {
    const AnimalActor* actor = FindFirstMissionTarget();
    if (actor != nullptr && ShooterRig::get_Exists())
        ShooterRig::get_Instance()->SetLookTarget(actor->get_AimPoint(), kLookStrength);
}

// A strength of zero is what ends the pull, so the zero vector passed with it is only a filler.
void MissionTargetLookListener::OnStepEnded() {
    if (ShooterRig::get_Exists()) ShooterRig::get_Instance()->SetLookTarget(engine::Vector3(), 0.0f);
}

const bool RigLookSpeedListener::registered = [] {
    engine::TypeRegistry::Register<RigLookSpeedListener, engine::MonoBehaviour>("RigLookSpeedListener")
        .Field("lookSpeedA", &RigLookSpeedListener::lookSpeedA)
        .Field("lookSpeedB", &RigLookSpeedListener::lookSpeedB);
    return true;
}();

// Both speeds stay on the rig after the step; a later step has to set them again to change them
// back.
void RigLookSpeedListener::OnStepStarted() {
    if (!ShooterRig::get_Exists()) return;
    ShooterRig* rig = ShooterRig::get_Instance();
    rig->set_LookSpeedA(lookSpeedA);
    rig->set_LookSpeedB(lookSpeedB);
}

const bool MissionTargetAssistListener::registered = [] {
    engine::TypeRegistry::Register<MissionTargetAssistListener, engine::MonoBehaviour>("MissionTargetAssistListener");
    return true;
}();

// The reference is held as a base Object, hence the cast back; an empty one gives null.
AnimalActor* MissionTargetAssistListener::get_Target() const { return dynamic_cast<AnimalActor*>(target.get()); }

void MissionTargetAssistListener::OnStepStarted() {
    AnimalActor* actor = MissionTargetLookListener::FindFirstMissionTarget();
    if (actor == nullptr) return;
    // Remembered so that the end clears the highlight on this same actor. A new search could
    // return a different one, for instance when the first target has since left the list.
    target = actor;
    const PlayerShooter* shooter = AppRoot::FindShooter();
    // The highlight below does not depend on this: without a shooter or aim controller the actor
    // is still highlighted.
    if (AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr) aim->SetAssistTarget(actor);
    actor->SetHighlight(true, true);
}

void MissionTargetAssistListener::OnStepEnded() {
    if (AnimalActor* actor = get_Target()) actor->SetHighlight(false, false);
}

const bool CameraViewListener::registered = [] {
    engine::TypeRegistry::Register<CameraViewListener, engine::MonoBehaviour>("CameraViewListener")
        .Field("viewName", &CameraViewListener::viewName)
        .Field("keepRigState", &CameraViewListener::keepRigState)
        .Field("rigFollow", &CameraViewListener::rigFollow);
    return true;
}();

// The view is selected before the rig is looked up, so a scene without a camera rig still changes
// view and only the blend and follow settings are skipped.
void CameraViewListener::OnStepStarted() {
    if (!MissionSceneSetup::get_Exists() || viewName.empty()) return;
    MissionSceneSetup::get_Instance().SelectView(viewName);
    CameraRigController* rig = CameraRigController::get_Instance();
    if (rig == nullptr) return;
    if (!keepRigState) rig->ResetBlend();
    rig->set_Follow(rigFollow);
}

}  // namespace game
