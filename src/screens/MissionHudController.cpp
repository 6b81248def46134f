/*
 * Runs the in-mission HUD: buttons, ammunition, timer or noise meter, boost, scope overlay, damage
 * feedback and kill overlay. Awake subscribes to weapon changes and kills and builds the panels,
 * Start chooses between timer and noise meter, and Update polls the shooter, weapon and aim
 * machine. Presses arrive in HandleAction, which honours a button by the state Update and the
 * boost code gave it. A used boost passes from OnBoostUsed to StartBoostEffect, and UpdateBoost
 * drains its meter and ends it. The kill overlay is held outside the HUD instance, so it survives
 * the HUD being hidden or destroyed.
 */
#include "screens/MissionHudController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "actors/AnimalActor.h"
#include "actors/MissionObjectivePanel.h"
#include "actors/OffscreenIndicatorSet.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/GameEventListener.h"
#include "content/ContentLoader.h"
#include "core/CompositeFormat.h"
#include "debug/DebugOptionBool.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/ConsumableData.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/GlobalSettings.h"
#include "missions/MissionProgress.h"
#include "missions/MissionCountdown.h"
#include "missions/MissionSession.h"
#include "missions/PlayerActionRules.h"
#include "presentation/SoundEventQueue.h"
#include "presentation/TSoundThemePlayer.h"
#include "profile/PlayerProfile.h"
#include "screens/ScopeOverlayController.h"
#include "screens/TargetIconRow.h"
#include "screens/ZoomPanel.h"
#include "storage/StringBuilderPool.h"
#include "store/ConsumableUse.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiActionListener.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiSound.h"
#include "vromi/VromiText.h"
#include "vromi/VromiPulse.h"
#include "vromi/VromiTransitionTweener.h"
#include "vromi/VromiWidget.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponMagazine.h"

namespace game {

const bool MissionHudController::registered = [] {
    engine::TypeRegistry::Register<MissionHudController, engine::MonoBehaviour>("MissionHudController")
        .Field("zoomOutButton", &MissionHudController::zoomOutButton)
        .Field("zoomInButton", &MissionHudController::zoomInButton)
        .Field("fireButton", &MissionHudController::fireButton)
        .Field("reloadButton", &MissionHudController::reloadButton)
        .Field("boostButton", &MissionHudController::boostButton)
        .Field("boostTimerRoot", &MissionHudController::boostTimerRoot)
        .Field("boostTimerMeter", &MissionHudController::boostTimerMeter)
        .Field("boostActiveMark", &MissionHudController::boostActiveMark)
        .Field("boostOnObject", &MissionHudController::boostOnObject)
        .Field("boostOffObject", &MissionHudController::boostOffObject)
        .Field("ammoText", &MissionHudController::ammoText)
        .Field("noiseMeter", &MissionHudController::noiseMeter)
        .Field("meterFullBlink", &MissionHudController::meterFullBlink)
        .Field("timerText", &MissionHudController::timerText)
        .Field("objectivePanelPrefab", &MissionHudController::objectivePanelPrefab)
        .Field("objectivePanelAnchor", &MissionHudController::objectivePanelAnchor)
        .Field("altObjectivePanelPrefab", &MissionHudController::altObjectivePanelPrefab)
        .Field("altObjectivePanelAnchor", &MissionHudController::altObjectivePanelAnchor)
        .Field("scopeHiddenObject", &MissionHudController::scopeHiddenObject)
        .Field("alertText", &MissionHudController::alertText)
        .Field("alertIconOther", &MissionHudController::alertIconOther)
        .Field("alertIconKind1", &MissionHudController::alertIconKind1)
        .Field("pulseMinDuration", &MissionHudController::pulseMinDuration)
        .Field("pulseMaxScale", &MissionHudController::pulseMaxScale)
        .Field("pulseFrequency", &MissionHudController::pulseFrequency)
        .Field("extraPanel", &MissionHudController::extraPanel)
        .Field("countedModeObject", &MissionHudController::countedModeObject)
        .Field("damageRoot", &MissionHudController::damageRoot)
        .Field("damageTint", &MissionHudController::damageTint)
        .Field("bloodSplats", &MissionHudController::bloodSplats)
        .Field("healthPanelRoot", &MissionHudController::healthPanelRoot)
        .Field("actorIconRow", &MissionHudController::actorIconRow);
    // The HUD's debug options are on the debug pages from the start, not only
    // once something first reads them.
    (void)get_OverlayOption();
    (void)get_HealthPanelOption();
    return true;
}();

const bool TimedHide::registered = [] {
    engine::TypeRegistry::Register<TimedHide, engine::MonoBehaviour>("TimedHide")
        .Field("displaySeconds", &TimedHide::displaySeconds);
    return true;
}();

// While true, OnActorKilled still counts the kill on the HUD but shows no overlay and plays no
// sound.
bool MissionHudController::HideTargetCount = false;

void MissionHudController::ResetStatics() { HideTargetCount = false; }

namespace {

constexpr std::int32_t kCountedModeKind = 12;
constexpr int kAimScoped = 3;
constexpr int kAimTransition = 2;
constexpr int kWeaponReloading = 4;

// Without a session the kind reads as 0, which no test against kCountedModeKind matches.
std::int32_t MissionKind() {
    const MissionSession* session = AppRoot::FindMissionSession();
    return session != nullptr ? session->get_MissionKind() : 0;
}

// Without an aim controller the state is -1, which equals neither kAimTransition nor kAimScoped,
// so callers can compare without a null check of their own.
int AimStateOf(const AimController* aim) {
    return aim != nullptr ? aim->get_AimMachine().get_CurrentStateId() : -1;
}

bool IsHeld(const VromiButton* button) { return button != nullptr && button->get_VisualState() == VromiButton::Pressed; }

// HandleAction asks this before it acts, so an action that arrives while its button is hidden or
// disabled has no effect. The hierarchy test also covers a button whose parent is switched off.
bool IsUsable(const VromiButton* button) {
    return button != nullptr && button->get_gameObject()->get_activeInHierarchy() &&
           button->get_VisualState() != VromiButton::Disabled;
}

// Accepts null, so optional scene references can be passed straight in. It compares the object's
// own flag rather than the hierarchy's, so an object under an inactive parent is not set again on
// each frame.
void SetActiveIfChanged(engine::GameObject* object, bool active) {
    if (object != nullptr && object->get_activeSelf() != active) object->SetActive(active);
}

engine::GameObject* ObjectOf(const engine::Component* component) {
    return component != nullptr ? component->get_gameObject() : nullptr;
}

// the class-wide kill overlay; it outlives the HUDs
engine::Ref<engine::GameObject>& KillOverlay() {
    static engine::Ref<engine::GameObject> overlay;
    return overlay;
}

// Pads to two characters: 7 gives "07", while 42 and 123 stay as they are.
std::string TwoDigits(std::int32_t value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

}  // namespace

// Hiding deactivates the HUD and keeps the object, so showing it again continues with the same
// state; DestroyHud is what removes it. Showing first sends its three actions and then either
// reactivates the existing HUD or instantiates the prefab.
void MissionHudController::MissionOverlayToggle(bool show) {
    if (show) {
        for (const char* action : {MissionOverlayOpenedAction, MenuOverlayClosedAction, ResultsLocationContinueAction})
            (void)VromiActionDispatch::SendAction(action, nullptr, {});
        if (get_Exists()) {
            SetActiveIfChanged(get_Instance()->get_gameObject(), true);
            return;
        }
        if (auto* prefab = engine::Resources::Load<engine::GameObject>(PrefabResource))
            (void)engine::Object::Instantiate(prefab);
        return;
    }
    if (!get_Exists()) return;
    MissionHudController* hud = get_Instance();
    const PlayerShooter* shooter = AppRoot::FindShooter();
    const AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr;
    // The scope overlay is closed before the HUD is deactivated, because RefreshScopeState, which
    // would otherwise close it, runs from Update and an inactive object gets no updates. The
    // held-scope test also catches a scope that is on its way up with no overlay yet.
    if (ScopeOverlayController::get_Exists() ||
        (aim != nullptr && (aim->get_ScopeHeld() || AimStateOf(aim) == kAimScoped)))
        hud->SetScopeOverlay(false);
    SetActiveIfChanged(hud->get_gameObject(), false);
}

void MissionHudController::DestroyHud() {
    if (get_Exists()) engine::Object::Destroy(get_Instance()->get_gameObject());
}

bool MissionHudController::IsHudShown() { return get_Exists() && get_Instance()->get_gameObject()->get_activeSelf(); }

void MissionHudController::RefreshAmmoText(const WeaponMagazine* magazine) {
    if (!get_Exists() || magazine == nullptr) return;
    VromiText* text = get_Instance()->ammoText.get();
    if (text == nullptr) return;
    MissionHudController* hud = get_Instance();
    // The shown pair is what Update compares the magazine with, so it must be stored together with
    // the text; otherwise the text would be formatted again on every frame.
    hud->shownLoaded = magazine->get_Loaded();
    hud->shownCapacity = magazine->get_Capacity();
    const FormatArg args[] = {hud->shownLoaded, hud->shownCapacity};
    text->set_Text(CompositeFormat::Format(CounterFormat, args));
}

void MissionHudController::Awake() {
    MonoSingleton::Awake();
    // A continued mission's scope ability runs on for the time it had left.
    if (AppRoot::get_Exists())
        if (const auto timer = AppRoot::get_Instance()->TakeResumedScopeTimer()) {
            scopeLimit = timer->limit;
            scopeElapsed = timer->elapsed;
        }
    if (VromiMeter* meter = noiseMeter.get()) {
        // Zero is the value that stays when there is no session to read a ratio from.
        meter->set_Value(0.0f);
        if (const MissionSession* session = AppRoot::FindMissionSession()) meter->set_Value(session->GetMeterRatio());
    }
    if (PlayerShooter* shooter = AppRoot::FindShooter()) {
        weaponChangedHandler = shooter->add_WeaponChanged([this](PlayerShooter*) { OnWeaponChanged(); });
        // The shooter is remembered because OnDestroy must take the handler off this same one, and
        // FindShooter may return another or none by then.
        subscribedShooter = shooter;
    }
    listener = std::make_shared<GameEventListener>();
    listener->actorKilled = [this](AnimalActor*) { RefreshObjectiveText(); };
    EventScheduler::Register(listener);
    RefreshScopeState();
    CreateObjectivePanel();
    const ConsumableData* boost =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetConsumable(BoostKind) : nullptr;
    // A boost value of zero or less means a boost without a time limit. Clearing the reference,
    // not just hiding the object, keeps StartBoostEffect from showing the timer and makes
    // UpdateBoost skip its countdown, so the boost is not ended from there.
    if (boost != nullptr && boost->get_FloatValue() <= 0.0f) {
        SetActiveIfChanged(boostTimerRoot.get(), false);
        boostTimerRoot = nullptr;
    }
    SetActiveIfChanged(extraPanel.get(), false);
    LoadKillOverlay();
    if (TargetIconRow* row = actorIconRow.get()) {
        std::vector<AnimalActor*> bystanders;
        // The row is filled once, from the actors that exist at this moment. References whose
        // actor is gone come back null and are passed over.
        for (const auto& ref : AnimalActor::get_Instances())
            if (AnimalActor* actor = ref.get(); actor != nullptr && IsNamedBystander(actor)) bystanders.push_back(actor);
        row->AddActorIcons(&bystanders);
        if (AppRoot::get_MeterlessModeOption().get_BoolValue()) SetActiveIfChanged(row->get_gameObject(), false);
    }
    SetActiveIfChanged(ObjectOf(alertText.get()), false);
    // Applies the debug option's current value, since its change callback reaches a HUD only if
    // one exists when the option is switched.
    SetHealthPanelVisible(get_HealthPanelOption().get_BoolValue());
}

void MissionHudController::CreateObjectivePanel() {
    const MissionSession* session = AppRoot::FindMissionSession();
    const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    objectivePanel = MissionObjectivePanel::Create(mission, objectivePanelPrefab.get(), altObjectivePanelPrefab.get(),
                                                   ObjectOf(objectivePanelAnchor.get()),
                                                   ObjectOf(altObjectivePanelAnchor.get()), false);
    if (objectivePanel.get() == nullptr || !mission->get_IsCountedMode()) return;
    // The title is looked up by name beside the panel, under the shared parent. Without a parent,
    // a title object or a text component on it, the panel simply keeps the title it has.
    engine::Transform* parent = objectivePanel->get_transform()->get_parent();
    engine::Transform* title = parent != nullptr ? parent->Find(CountedModeTitleObjectName) : nullptr;
    if (VromiText* text = title != nullptr ? title->get_gameObject()->GetComponent<VromiText>() : nullptr)
        text->set_Text(UiHelpers::GetText(CountedModeTitleKey));
}

DebugOptionBool& MissionHudController::get_OverlayOption() {
    static DebugOptionBool option("HUD: mission overlay", true,
                                  [](bool value, DebugOptionBool&) { MissionOverlayToggle(value); });
    return option;
}

DebugOptionBool& MissionHudController::get_HideMarkersOption() {
    static DebugOptionBool option("HUD: hide actor markers", false);
    return option;
}

DebugOptionBool& MissionHudController::get_HealthPanelOption() {
    // The option outlives any one HUD, so the callback captures nothing and looks up the current
    // instance when it runs.
    static DebugOptionBool option("HUD: health panel", false, [](bool value, DebugOptionBool&) {
        if (get_Exists()) get_Instance()->SetHealthPanelVisible(value);
    });
    return option;
}

void MissionHudController::ShowExtraPanel() {
    engine::GameObject* panel = extraPanel.get();
    if (panel == nullptr) return;
    // Awake hid the panel, so it has to be activated before its transition is played.
    SetActiveIfChanged(panel, true);
    if (auto* tweener = panel->GetComponent<VromiTransitionTweener>()) (void)tweener->PlayForward();
}

// A bystander is an actor that belongs to the mission, is not one of its targets, is not of kind 3
// and has a name key to show. An actor without a definition does not qualify.
bool MissionHudController::IsNamedBystander(const AnimalActor* actor) {
    const AnimalDefinition* definition = actor != nullptr ? actor->get_Definition() : nullptr;
    return definition != nullptr && !actor->get_ExcludeFromMission() && !actor->get_IsMissionTarget() &&
           !definition->get_IsKind3() && !definition->get_NameKey().empty();
}

void MissionHudController::Start() {
    const PlayerShooter* shooter = AppRoot::FindShooter();
    if (const RangedWeapon* weapon = shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr)
        RefreshAmmoText(weapon->get_Magazine());
    const AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr;
    // The ability can already be active when this HUD starts, for example after the HUD was
    // rebuilt during a boost. The button is then disabled so that a second boost is not spent on
    // top of the first.
    if (aim != nullptr && aim->HasAbilities(BoostKind)) ZoomPanel::SetButtonDisabled(boostButton.get(), true);
    const std::int32_t kind = MissionKind();
    if (kind == kCountedModeKind) {
        SetActiveIfChanged(countedModeObject.get(), true);
        SetActiveIfChanged(ObjectOf(boostButton.get()), false);
    }
    const MissionSession* session = AppRoot::FindMissionSession();
    const bool timed = session != nullptr && session->IsMissionKindIn7To10Or12();
    // In meterless mode the phase clock stands in for the timer of a timed
    // mission (but a counted one) and the noise meter stays hidden.
    const bool meterless = AppRoot::get_MeterlessModeOption().get_BoolValue();
    // With meterless mode on, a counted mission still gets its timer, while another timed mission
    // takes the else branch and shows neither timer nor meter.
    if (timed && (kind == kCountedModeKind || !meterless)) {
        // Shown whenever the session's clock runs, not only for a mission with
        // its own time limit: a timed mission without one runs on the session's
        // default limit, and a hidden clock would end it without warning.
        SetTimerVisible(session->get_MeterValue() > 0.0f);
        SetNoiseMeterVisible(false);
    } else {
        SetTimerVisible(false);
        SetNoiseMeterVisible(!meterless);
    }
    RefreshObjectiveText();
}

void MissionHudController::Update() {
    PlayerShooter* shooter = AppRoot::FindShooter();
    RangedWeapon* weapon = shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
    AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr;
    // Without a weapon or an aim controller the whole frame is skipped: buttons keep their last
    // state, and the boost countdown, the timer text and the damage tint stand still.
    if (weapon == nullptr || aim == nullptr) return;
    OffscreenIndicatorSet::get_Instance().Update();
    const WeaponMagazine* magazine = weapon->get_Magazine();
    // Weapon swaps are reported through OnWeaponChanged; this comparison picks up shots and
    // reloads, which change the counts of the same magazine. A changed capacity counts as well.
    if (magazine != nullptr && (magazine->get_Loaded() != shownLoaded || magazine->get_Capacity() != shownCapacity))
        RefreshAmmoText(magazine);
    RefreshScopeState();

    // Input is blocked while the view zooms along its camera track.
    const bool blocked = aim->IsZooming();
    const bool busy = shooter->get_IsHeld();
    // A weapon without a magazine counts as not full, so fullness does not disable its reload
    // button.
    const bool full = magazine != nullptr && magazine->get_Loaded() >= magazine->get_Capacity();
    const int aimState = AimStateOf(aim);
    // In the scoped state CanFire is not asked, so there the button depends on the zoom block, the
    // held shooter and fireLocked alone.
    const bool fireEnabled =
        !blocked && !busy && (aimState == kAimScoped || shooter->get_CanFire()) && !fireLocked;
    ZoomPanel::SetButtonDisabled(fireButton.get(), !fireEnabled);
    const WeaponController* controller = weapon->get_Controller();
    const bool reloading = controller != nullptr && controller->get_CurrentState() == kWeaponReloading;
    ZoomPanel::SetButtonDisabled(reloadButton.get(), blocked || busy || reloadLocked || full || reloading);
    // Zooming is refused both while the view moves into the scope and while it is there; a held
    // shooter counts the same way.
    const bool aiming = aimState == kAimTransition || aimState == kAimScoped || busy;
    ZoomPanel::SetButtonDisabled(zoomOutButton.get(), aiming || !aim->CanZoomOut() || zoomOutLocked);
    ZoomPanel::SetButtonDisabled(zoomInButton.get(), aiming || !aim->CanZoomIn() || zoomInLocked);

    // Rebuilt from zero on each pass, so releasing the buttons stops the zoom. With both held the
    // two speeds cancel out to 0.
    float zoom = 0.0f;
    if (IsHeld(zoomOutButton.get())) zoom -= ZoomInputSpeed;
    if (IsHeld(zoomInButton.get())) zoom += ZoomInputSpeed;
    aim->set_ZoomInput(zoom);

    // Mechanism 8 weapons fire for as long as the button is held. The other weapons fire from
    // FireAction in HandleAction, which leaves mechanism 8 out, so one press does not fire through
    // both paths.
    if (!blocked && weapon->IsMechanism8() && IsHeld(fireButton.get())) aim->Fire();

    UpdateBoost();
    if (const MissionSession* session = AppRoot::FindMissionSession(); session != nullptr && session->IsMissionKindIn7To10Or12())
        UpdateTimerText();
    else
        UpdateNoiseMeter();

    if (VromiWidget* tint = damageTint.get()) {
        damageBlend.Update(engine::Time::get_deltaTime());
        // Just the alpha comes from the blend; the tint keeps the colour set on the widget.
        engine::Color color = tint->get_Color();
        color.a = damageBlend.get_Value();
        tint->set_Color(color);
    }
}

void MissionHudController::OnDestroy() {
    MonoSingleton::OnDestroy();
    if (listener != nullptr) EventScheduler::Unregister(listener);
    listener.reset();
    // The stored reference has a broader type, hence the cast. If the shooter is already gone the
    // cast yields null and there is nothing to unsubscribe from.
    if (auto* shooter = dynamic_cast<PlayerShooter*>(subscribedShooter.get()))
        shooter->remove_WeaponChanged(weaponChangedHandler);
    subscribedShooter = nullptr;
    const PlayerShooter* shooter = AppRoot::FindShooter();
    const AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr;
    // The overlay does not belong to the HUD object, so it would stay on screen if the HUD went
    // away during a scoped view.
    if (ScopeOverlayController::get_Exists() ||
        (aim != nullptr && (aim->get_ScopeHeld() || AimStateOf(aim) == kAimScoped)))
        SetScopeOverlay(false);
}

void MissionHudController::OnWeaponChanged() {
    const PlayerShooter* shooter = AppRoot::FindShooter();
    if (const RangedWeapon* weapon = shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr)
        RefreshAmmoText(weapon->get_Magazine());
}

// The HUD's own reload, fire and boost actions return true even when the button is unusable, so
// they are used up here and do not reach the listeners below. The return value therefore says that
// the action was recognised, not that something happened.
bool MissionHudController::HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) {
    PlayerShooter* shooter = AppRoot::FindShooter();
    AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr;
    if (action == ReloadAction) {
        if (IsUsable(reloadButton.get()) && aim != nullptr) {
            // The rig's focus is ended before the reload is requested; a shooter without a rig
            // reloads all the same.
            if (ShooterRig* rig = shooter->get_Rig()) rig->StopFocus(true);
            aim->RequestReload();
        }
        return true;
    }
    if (action == FireAction) {
        const RangedWeapon* weapon = shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
        if (IsUsable(fireButton.get()) && aim != nullptr && weapon != nullptr && !weapon->IsMechanism8()) aim->Fire();
        return true;
    }
    if (action == BoostAction) {
        if (IsUsable(boostButton.get())) {
            (void)ConsumableUse::get_Instance().UseOrBuy(
                BoostKind, shooter, PlayerProfile::get_Instance(), get_gameObject(),
                [this](ConsumableData* used, std::int32_t amount, bool failed, engine::GameObject*) {
                    OnBoostUsed(used, amount, failed);
                },
                [this](ConsumableData* bought, std::int32_t amount, bool failed, engine::GameObject*) {
                    OnBoostBought(bought, amount, failed);
                });
        }
        return true;
    }
    if (action == DelegatedFirstAction || action == DelegatedSecondAction) {
        HudDelegatedActionHandler* delegated = GetComponent<HudDelegatedActionHandler>();
        // These two actions stop here. Without the component the answer is false, and the
        // listeners under the HUD are not searched.
        return delegated != nullptr && delegated->HandleAction(action, sender, data);
    }
    // Any other action goes to the first listener under the HUD that answers to its name.
    for (VromiActionListener* listener : GetComponentsInChildren<VromiActionListener>())
        if (listener->action == action) return listener->HandleAction(action, sender, data);
    return false;
}

void MissionHudController::RefreshScopeState() {
    const PlayerShooter* shooter = AppRoot::FindShooter();
    const RangedWeapon* weapon = shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
    const int aimState = AimStateOf(shooter != nullptr ? shooter->get_AimController() : nullptr);
    // The overlay needs both a weapon with a scope and the scoped aim state; a weapon without a
    // scope keeps its zoom buttons when aimed.
    const bool scopeView = weapon != nullptr && weapon->get_Scope() != nullptr && aimState == kAimScoped;
    SetActiveIfChanged(ObjectOf(zoomOutButton.get()), !scopeView);
    SetActiveIfChanged(ObjectOf(zoomInButton.get()), !scopeView);
    // Compares with the overlay that really exists rather than a remembered flag, so an overlay
    // opened or closed elsewhere is brought back in line on the next pass, and nothing is sent
    // while the two agree.
    if (scopeView != ScopeOverlayController::get_Exists()) SetScopeOverlay(scopeView);
}

// When switching off, the overlay object is deactivated before the action goes out, so it leaves
// the view at once, however the action's handlers deal with it. The scope-hidden object takes the
// opposite state.
void MissionHudController::SetScopeOverlay(bool on) {
    if (!on && ScopeOverlayController::get_Exists())
        ScopeOverlayController::get_Instance()->get_gameObject()->SetActive(false);
    (void)VromiActionDispatch::SendAction(on ? ScopeOverlayOnAction : DefaultOverlayOnAction, get_gameObject(), {});
    SetActiveIfChanged(ObjectOf(scopeHiddenObject.get()), !on);
}

const std::string& CounterTextCache::GetText(std::int32_t first, std::int32_t second, std::string& text) {
    // The test for an empty cache forces the first build even if the first pair happens to equal
    // the initial values. After that, asking for 3 and 5 twice formats once.
    if (first != lastFirst || second != lastSecond || cachedText.empty()) {
        lastFirst = first;
        lastSecond = second;
        std::string builder = StringBuilderPool::Acquire();
        const FormatArg args[] = {prefix, first, second};
        builder += CompositeFormat::Format(CounterCacheFormat, args);
        cachedText = builder;
        // The text was copied into the cache above, so the builder can be moved back to the pool.
        // The returned reference shows the new text after the next rebuild, whereas the out
        // parameter is a copy of its own.
        StringBuilderPool::Release(std::move(builder));
    }
    text = cachedText;
    return cachedText;
}

// Splits seconds into minutes, seconds and hundredths, cutting off rather than rounding. For t =
// 75.5, minutes is floor(1.258) = 1, seconds is 0.258 * 60 cut to 15, and hundredths is 7550 % 100
// = 50. The seconds part is also handed out so that the caller can tell when it changes.
std::string MissionHudController::FormatTimer(float t, std::int32_t* secondsOut) {
    const float minutes = std::floor(t / 60.0f);
    const auto seconds = static_cast<std::int32_t>((t / 60.0f - minutes) * 60.0f);
    const std::int32_t hundredths = static_cast<std::int32_t>(t * 100.0f) % 100;
    if (secondsOut != nullptr) *secondsOut = seconds;
    // built every frame of a timed mission: in a pooled builder
    std::string builder = StringBuilderPool::Acquire();
    const FormatArg args[] = {static_cast<std::int32_t>(minutes), TwoDigits(seconds), TwoDigits(hundredths)};
    builder += CompositeFormat::Format(TimerFormat, args);
    std::string text = builder;
    StringBuilderPool::Release(std::move(builder));
    return text;
}

void MissionHudController::UpdateTimerText() {
    VromiText* text = timerText.get();
    const MissionSession* session = AppRoot::FindMissionSession();
    if (text == nullptr || session == nullptr) return;
    const float t = GetTimerSeconds();
    std::int32_t seconds = 0;
    std::string shown = FormatTimer(t, &seconds);
    if (shown != text->get_Text()) text->set_Text(std::move(shown));
    const float warning = GetTimerWarningSeconds();
    // Above the threshold the text is updated but its colours are left alone and no tick is
    // played.
    if (t > warning) return;
    // A countdown warns only while it counts: not in its lead-ins, nor once it is over.
    if (const MissionCountdown* countdown = MissionCountdown::get_Instance();
        countdown != nullptr && countdown->get_IsRunning() && !countdown->get_IsCountingDown())
        return;
    // A triangle wave with a period of one second. With warning - t at 0 p is 0 and the text
    // white, at 0.25 p is 0.5, at 0.5 p is 1 and the text fully red, and at 1.0 it is white again.
    const float p = engine::Mathf::PingPong(warning - t, 0.5f) * 2.0f;
    text->set_Color(engine::Color::Lerp(engine::Color(1, 1, 1, 1), engine::Color(1, 0, 0, 1), p));
    // The third colour, beside the two gradient ones, is the drop shadow's.
    engine::Color glow = engine::Color::Lerp(engine::Color(0, 0, 0, 1), engine::Color(1, 1, 1, 1), p);
    // The shadow brightens from black to white as the text turns red, and its alpha is held at one
    // half instead of the blended 1.
    glow.a = 0.5f;
    text->set_ShadowColor(glow);
    // The colours change on each frame but the tick must not, so it waits for the seconds part to
    // change, which gives one sound per shown second.
    if (seconds != lastShownSecond) {
        lastShownSecond = seconds;
        AppRoot* root = AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
        VromiSound::PlaySound(TimerTickSound, root != nullptr ? root->get_gameObject() : nullptr);
    }
}

// A running countdown takes precedence over the session's own clock. With neither, the result is
// 0, which is also what an expired clock gives.
float MissionHudController::GetTimerSeconds() {
    if (const MissionCountdown* countdown = MissionCountdown::get_Instance(); countdown != nullptr && countdown->get_IsRunning())
        return countdown->get_Remaining();
    const MissionSession* session = AppRoot::FindMissionSession();
    return session != nullptr ? session->get_MeterValue() : 0.0f;
}

float MissionHudController::GetTimerWarningSeconds() {
    // Here -1 means that the threshold has not been read yet; from the settings it means no value
    // given, and the default replaces it. Either way the first result is kept, so settings that
    // change or load later have no effect on this HUD.
    if (warnThreshold != -1.0f) return warnThreshold;
    const GlobalSettings* settings =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    const float value = settings != nullptr ? settings->get_TimerWarningSeconds() : -1.0f;
    warnThreshold = value == -1.0f ? DefaultTimerWarningSeconds : value;
    return warnThreshold;
}

void MissionHudController::UpdateNoiseMeter() {
    // This path serves missions without a running timer, so leftover text in the timer widget is
    // cleared, once.
    if (VromiText* text = timerText.get(); text != nullptr && !text->get_Text().empty()) text->set_Text("");
    VromiMeter* meter = noiseMeter.get();
    const MissionSession* session = AppRoot::FindMissionSession();
    if (meter == nullptr || session == nullptr) return;
    const float ratio = session->GetMeterRatio();
    // Small drifts are not written: from 0.50 a ratio of 0.52 is ignored and 0.53 is set. The two
    // ends are exempt, because otherwise a rise from 0.98 to 1.0 would be dropped and the
    // full-meter tests here and in OnShotFired would not be met.
    if (std::fabs(ratio - meter->get_Value()) > 0.025f || ratio <= 0.0f || ratio >= 1.0f) meter->set_Value(ratio);
    if (meter->get_Value() >= 1.0f && meterFullBlink.get() != nullptr) {
        const float now = engine::Time::get_time();
        // A cycle restarts after 0.2 seconds and shows the mark for its first 0.1. Started at
        // 10.0, the mark is on at 10.05, off at 10.15 and on again at 10.21 with a new start.
        if (blinkStart + 0.2f < now) blinkStart = now;
        SetActiveIfChanged(ObjectOf(meterFullBlink.get()), blinkStart + 0.1f > now);
    }
    UpdatePulse();
}

void MissionHudController::UpdatePulse() {
    VromiMeter* meter = noiseMeter.get();
    // A negative pulseTime means that no pulse is running.
    if (pulseTime < 0.0f || meter == nullptr) return;
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    const float previousPhase = pulseFrequency * kTwoPi * pulseTime;
    pulseTime += engine::Time::get_deltaTime();
    const float phase = pulseFrequency * kTwoPi * pulseTime;
    float scale = 1.0f;
    // Past pulseEnd the pulse still runs to the end of its cycle: it stops when the phase moves
    // from the second half of a turn into the first half of the next. At 2 cycles per second with
    // pulseEnd at 0.6, that is at about 1.0, where the scale is back near 1 and the frame does not
    // jump.
    if (pulseTime >= pulseEnd && std::fmod(phase, kTwoPi) < std::numbers::pi_v<float> &&
        std::fmod(previousPhase, kTwoPi) > std::numbers::pi_v<float>) {
        pulseTime = -1.0f;
    } else {
        // cos 1 -> scale 1, cos -1 -> the largest scale
        scale = engine::Mathf::Lerp(1.0f, pulseMaxScale, (1.0f - std::cos(phase)) * 0.5f);
    }
    if (engine::Transform* frame = meter->get_transform()->get_parent()) frame->set_localScale({scale, scale, scale});
}

void MissionHudController::OnShotFired(float noiseFactor) {
    const VromiMeter* meter = noiseMeter.get();
    if (meter == nullptr || meter->get_Value() != 1.0f) {
        // A shot during a running pulse keeps its phase and just moves the end further out; only
        // an idle pulse starts from 0. With the meter exactly full no pulse is started or
        // extended.
        if (pulseTime == -1.0f) pulseTime = 0.0f;
        pulseEnd = pulseTime + pulseMinDuration;
    }
    // Danger is looked for after a shot without noise, and ShowDangerAlert runs just when some was
    // found.
    if (noiseFactor <= 0.0f) {
        if (const std::int32_t kind = FindDangerKind(); kind != NoDanger) ShowDangerAlert(kind);
    }
}

void MissionHudController::RefreshObjectiveText() {
    VromiText* text = objectivePanel.get() != nullptr ? objectivePanel->get_CounterText() : nullptr;
    const MissionSession* session = AppRoot::FindMissionSession();
    if (text == nullptr || session == nullptr) return;
    // With 2 of 5 targets killed the counter is shown; at 5 of 5, or beyond, the text changes to
    // the done message. A mission that requires no targets shows that message from the start.
    if (session->get_TargetsKilled() < session->get_TargetsRequired()) {
        const FormatArg args[] = {session->get_TargetsKilled(), session->get_TargetsRequired()};
        text->set_Text(CompositeFormat::Format(CounterFormat, args));
        return;
    }
    std::string done = UiHelpers::GetText(TextKeyAllTargetsDone);
    // An empty localised text falls back to the built-in one, so the panel does not go blank.
    text->set_Text(done.empty() ? std::string(AllTargetsDoneFallback) : std::move(done));
}

void MissionHudController::SetTimerVisible(bool visible) { SetActiveIfChanged(ObjectOf(timerText.get()), visible); }

void MissionHudController::SetNoiseMeterVisible(bool visible) {
    const VromiMeter* meter = noiseMeter.get();
    if (meter == nullptr) return;
    // The meter's parent is switched, not the meter itself, so the frame around it disappears too.
    // UpdatePulse scales this same parent.
    if (engine::Transform* frame = meter->get_transform()->get_parent())
        SetActiveIfChanged(frame->get_gameObject(), visible);
}

void MissionHudController::StartScopeTimer(float limit) {
    scopeElapsed = 0.0f;
    // A limit of zero or less becomes a very large one, because UpdateBoost counts scope time only
    // while scopeLimit is above zero.
    scopeLimit = limit > 0.0f ? limit : 100000.0f;
}

void MissionHudController::OnBoostBought(ConsumableData* data, std::int32_t amount, bool failed) {
    // the pack fills the stock; the boost that starts now uses one of it
    if (ConsumableUse::AddBoughtPack(data, amount, failed)) OnBoostUsed(data, 1, false);
}

void MissionHudController::OnBoostUsed(ConsumableData* data, std::int32_t amount, bool failed) {
    // If the use cannot be spent, nothing below runs: no ability, no disabled button, no timer and
    // no report.
    if (!ConsumableUse::SpendUse(data, amount, failed)) return;
    // the HUD's boost is always the kind-32 record
    const std::int32_t kind = BoostKind;
    PlayerShooter* shooter = AppRoot::FindShooter();
    if (AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr) aim->ActivateAbility(kind);
    // The button stays disabled while the boost runs; UpdateBoost enables it again when the timer
    // meter reaches zero.
    if (kind == BoostKind) ZoomPanel::SetButtonDisabled(boostButton.get(), true);
    SetBoostActiveMark(kind, true);
    StartBoostEffect(data);
    ReportConsumableUse(data, PlayerProfile::get_Instance());
}

void MissionHudController::ReportConsumableUse(const ConsumableData* data, PlayerProfile* profile) {
    if (data != nullptr) (void)ConsumableUsedAction::Report(data->get_Id(), profile);
}

void MissionHudController::StartBoostEffect(const ConsumableData* data) {
    if (data == nullptr) return;
    const float duration = data->get_FloatValue() > 0.0f ? data->get_FloatValue() : UnlimitedBoostSeconds;
    if (const PlayerShooter* shooter = AppRoot::FindShooter())
        if (TSoundThemePlayer* player = shooter->get_SoundPlayer())
            (void)player->PlayEvent(BoostSoundEvent, ContentPath(BoostSoundFolder, BoostSoundTheme));
    boostDuration = duration;
    SetActiveIfChanged(boostTimerRoot.get(), true);
    // The meter starts full, and UpdateBoost drains it to zero over boostDuration.
    if (VromiMeter* meter = boostTimerMeter.get()) meter->set_Value(1.0f);
}

void MissionHudController::UpdateBoost() {
    PlayerShooter* shooter = AppRoot::FindShooter();
    AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr;
    if (aim == nullptr) return;
    const bool on = aim->HasAbilities(BoostKind);
    SetActiveIfChanged(boostOnObject.get(), on);
    SetActiveIfChanged(boostOffObject.get(), !on);
    if (on) SetActiveIfChanged(ObjectOf(boostButton.get()), true);
    VromiMeter* meter = boostTimerMeter.get();
    // The countdown runs only while the timer meter is active in the hierarchy. Awake clears
    // boostTimerRoot for a boost without a limit, so that kind does not enter here.
    if (boostTimerRoot.get() != nullptr && meter != nullptr && meter->get_gameObject()->get_activeInHierarchy()) {
        // The meter goes from 1 to 0, so the step is the frame's share of the duration: with 20
        // seconds and a frame of 0.05 it is 0.0025, or about 400 frames. A duration of zero gives
        // a step of 1 and ends the boost at once.
        const float step = boostDuration > 0.0f ? engine::Time::get_deltaTime() / boostDuration : 1.0f;
        meter->set_Value(std::max(0.0f, meter->get_Value() - step));
        // The exact comparison works because the value was clamped to 0 just above. Hiding the
        // root also makes the outer test fail from now on, so the boost is ended once.
        if (meter->get_Value() == 0.0f) {
            SetActiveIfChanged(boostTimerRoot.get(), false);
            aim->DeactivateAbility(BoostKind);
            SetBoostActiveMark(BoostKind, false);
            ZoomPanel::SetButtonDisabled(boostButton.get(), false);
        }
    }
    // Scope time counts up only while the overlay is open, so lowering the scope pauses it, and it
    // stops at the limit.
    if (scopeLimit > 0.0f && ScopeOverlayController::get_Exists())
        scopeElapsed = std::clamp(scopeElapsed + engine::Time::get_deltaTime(), 0.0f, scopeLimit);
}

void MissionHudController::SetBoostAvailable(std::int32_t kind, bool available) {
    if (kind == BoostKind) ZoomPanel::SetButtonDisabled(boostButton.get(), !available);
}

void MissionHudController::SetBoostActiveMark(std::int32_t kind, bool active) {
    if (kind == BoostKind) SetActiveIfChanged(ObjectOf(boostActiveMark.get()), active);
}

std::int32_t MissionHudController::FindDangerKind() const {
    // Once an alert has been shown the search is skipped, so later silent shots do not repeat it.
    if (alertShown) return NoDanger;
    std::int32_t found = NoDanger;
    for (const auto& ref : AnimalActor::get_Instances()) {
        const AnimalActor* actor = ref.get();
        const AnimalDefinition* definition = actor != nullptr ? actor->get_Definition() : nullptr;
        if (definition == nullptr || actor->get_IsDead()) continue;
        // Kind 1 wins outright, with or without the dangerous flag, and ends the search. A
        // dangerous kind 4 is only noted, because a living kind 1 may still follow in the list.
        if (definition->get_Kind() == 1) return 1;
        if (definition->get_Kind() == 4 && definition->get_IsDangerous()) found = 4;
    }
    return found;
}

void MissionHudController::ShowDangerAlert(std::int32_t kind) {
    VromiText* text = alertText.get();
    if (text == nullptr) return;
    // Set after the check for the text widget, so a HUD without one does not count an alert as
    // shown.
    alertShown = true;
    SetActiveIfChanged(text->get_gameObject(), true);
    // The animal kinds are bare codes in the game data (no names), so the
    // code stands for the kind's name in the key.
    text->set_Text(UiHelpers::Localize(DangerTextKeyPrefix + std::to_string(kind)));
    SetActiveIfChanged(alertIconKind1.get(), kind == 1);
    SetActiveIfChanged(alertIconOther.get(), kind != 1);
}

void MissionHudController::OnPlayerDamaged(AnimalActor* attacker, float health, float maxHealth, float damage) {
    const AnimalDefinition* definition = attacker != nullptr ? attacker->get_Definition() : nullptr;
    // The health panel is told of the hit first, before any of the early returns below, so it
    // follows small hits that give no other feedback.
    UpdateHealthPanel(definition != nullptr ? definition->get_Id() : std::string(), health, maxHealth, damage);
    // Guards the divisions by maxHealth that follow.
    if (maxHealth <= 0.0f) return;
    const GlobalSettings* settings =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    const auto threshold = static_cast<float>(settings != nullptr ? settings->get_DamageFeedbackThreshold() : 0);
    const float lost = 1.0f - health / maxHealth;
    // The threshold is compared with the percentage of health lost: at 70 of 100 the loss is 30,
    // so a threshold of 40 ends the method here.
    if (lost * 100.0f < threshold) return;

    // The chance of a splat grows as health falls. With maxHealth 100 and a threshold of 20 the
    // cap is 80; health 42 and a draw of 2 leave 40, and 2^(1 - 40/80) - 1 is about 0.41. At zero
    // health the chance is 1, and above the cap it is negative, so no splat appears.
    const float cap = std::clamp(maxHealth - threshold, 1.0f, maxHealth);
    const float left = std::clamp(health - static_cast<float>(engine::Random::Range(1, 4)), 0.0f, maxHealth);
    const float chance = std::pow(2.0f, 1.0f - left / cap) - 1.0f;
    if (engine::Random::Range(0.0f, 1.0f) <= chance && !bloodSplats.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(bloodSplats.size()));
        if (engine::GameObject* splat = bloodSplats[static_cast<std::size_t>(pick)].get()) {
            splat->SetActive(true);
            if (auto* particles = splat->GetComponent<engine::ParticleSystem>()) particles->Play();
        }
    }

    if (damageRoot.get() == nullptr || damageTint.get() == nullptr) return;
    SetActiveIfChanged(damageRoot.get(), true);
    float level = engine::Mathf::Clamp01(lost);
    if (level > 0.25f) level -= 0.25f;
    // The tint jumps to a peak and then eases down to half of level, so some of it stays. A loss
    // of 0.65 gives level 0.40, a start at 0.40 + 0.60 * 0.25 = 0.55 and a target of 0.20. Update
    // writes the running value into the tint's alpha.
    damageBlend.SetValue(level + (1.0f - level) * 0.25f);
    damageBlend.SetTarget(EasingKind::EaseOut, level * 0.5f, 0.5f, 0.0f);
}

void MissionHudController::UpdateHealthPanel(const std::string& attackerId, float health, float maxHealth,
                                             float damage) {
    engine::GameObject* panelRoot = healthPanelRoot.get();
    // A hidden panel is not kept up to date; SetHealthPanelVisible refreshes it when it is shown.
    if (panelRoot == nullptr || !panelRoot->get_activeSelf()) return;
    if (auto* panel = panelRoot->GetComponent<PlayerHealthPanel>()) panel->UpdateHealth(attackerId, health, maxHealth, damage);
}

void MissionHudController::SetHealthPanelVisible(bool visible) {
    engine::GameObject* panelRoot = healthPanelRoot.get();
    if (panelRoot == nullptr) return;
    // The panel has to be active before the refresh below, since UpdateHealthPanel ignores an
    // inactive one. The refresh passes no attacker and no damage, just the current health.
    SetActiveIfChanged(panelRoot, visible);
    const PlayerShooter* shooter = AppRoot::FindShooter();
    if (visible && shooter != nullptr) UpdateHealthPanel({}, shooter->get_Health(), shooter->get_MaxHealth(), 0.0f);
}

engine::GameObject* MissionHudController::get_KillOverlay() { return KillOverlay().get(); }

void MissionHudController::LoadKillOverlay() {
    // A later HUD finds the overlay of an earlier one and loads nothing. After DestroyKillOverlay
    // the reference is null, so the next Awake loads it again.
    if (KillOverlay().get() != nullptr) return;
    auto* prefab = dynamic_cast<engine::GameObject*>(
        ContentLoader::Load(KillOverlayResource, &engine::TypeRegistry::Get<engine::GameObject>(), 0));
    if (prefab == nullptr) return;
    auto* clone = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    if (clone == nullptr) return;
    engine::Object::DontDestroyOnLoad(clone);
    // a shown overlay always goes away again
    if (clone->GetComponent<TimedHide>() == nullptr) (void)clone->AddComponent<TimedHide>();
    // Kept inactive until OnActorKilled shows it.
    clone->SetActive(false);
    KillOverlay() = clone;
}

void MissionHudController::OnActorKilled() {
    // The kill is counted before any of the checks, so it is noted even when the overlay is
    // suppressed. Without a HUD the overlay can still be shown.
    if (MissionHudController* hud = get_Exists() ? get_Instance() : nullptr) ++hud->killNotices;
    engine::GameObject* overlay = KillOverlay().get();
    if (overlay == nullptr || HideTargetCount) return;
    const MissionSession* session = AppRoot::FindMissionSession();
    const MissionProgress* progress = session != nullptr ? session->get_Progress() : nullptr;
    // Once the mission is closing, a kill brings up neither overlay nor sound.
    if (progress != nullptr && progress->get_IsClosing()) return;
    overlay->SetActive(true);
    // Restarting gives a kill that comes while the overlay is still up its full display time,
    // instead of what was left from the previous one.
    if (auto* timer = overlay->GetComponent<TimedHide>()) timer->Restart();
    if (auto* pulse = overlay->GetComponent<VromiPulse>()) pulse->Restart();
    const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    if (mission != nullptr && mission->HasKind2Objective()) return;
    // The overlay is already up at this point, so from here on only the sound is held back: for
    // missions with a kind 2 objective, without a session, or with a meter value under 3.
    if (session == nullptr || session->get_MeterValue() < 3.0f) return;
    if (SoundEventQueue* queue = AppRoot::get_Exists() ? AppRoot::get_Instance()->GetHelperComponent() : nullptr)
        queue->Enqueue(KillSound, true, std::string(), 0.0f);
}

void MissionHudController::DestroyKillOverlay() {
    if (engine::GameObject* overlay = KillOverlay().get()) engine::Object::Destroy(overlay);
    KillOverlay() = nullptr;
}

// Reports whether the kill overlay is switched on; false when none is loaded.
bool MissionHudController::IsTrackedObjectActive() {
    const engine::GameObject* overlay = KillOverlay().get();
    return overlay != nullptr && overlay->get_activeSelf();
}

void TimedHide::Update() {
    // Unscaled time is used, so the object goes away on schedule even while the game is slowed or
    // paused. The count is not reset when the object is hidden, which is why OnActorKilled calls
    // Restart when it shows the overlay again.
    elapsed += engine::Time::get_unscaledDeltaTime();
    if (elapsed >= displaySeconds) get_gameObject()->SetActive(false);
}

// True while the aim is moving into or out of the scope or a weapon switch is under way; without a
// shooter or aim controller nothing counts as busy.
bool MissionHudController::IsAimBusy() {
    const PlayerShooter* shooter = AppRoot::FindShooter();
    const AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr;
    return aim != nullptr && (aim->IsInScopeTransition() || aim->IsSwitchingWeapon());
}

}  // namespace game
