/*
 * Runs a gun as a set of numbered states, each of which starts a clip in Enter and watches it in
 * Update until it is time to call ChangeState. A gun goes from 0 through 7 to 1 (or 4 when empty),
 * fires in 2 or 3, passes through 4 or 5 as AfterShot decides, and returns to 1; 8 leads back to
 * 0. Input arrives in two ways: as events passed to OnEvent and as the requested action polled
 * from the controller. The states also share the controller's skip flag, which keeps a shot from
 * being fired twice, and its blend timer, which Zooming uses between visits.
 */
#include "weapons/WeaponStates.h"

#include <any>
#include <cmath>

#include "app/AppRoot.h"
#include "core/AnimationStateHelper.h"
#include "core/DebugAssert.h"
#include "core/StateNameArgs.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "missions/MissionStats.h"
#include "weapons/AimController.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"
#include "weapons/WeaponMagazine.h"

namespace game {

namespace {

using C = WeaponClips;
using engine::WrapMode;

// The gun's animation; every call is a no-op without one (and Finished true).
struct Anim {
    AnimationStateHelper* helper;
    void Play(const std::string& clip, WrapMode wrap, float fade) const {
        if (helper != nullptr) helper->Play(clip, wrap, fade);
    }
    // ClampForever holds the last frame when the clip ends, so the gun keeps its pose until a
    // state starts the next clip.
    void CrossFade(const std::string& clip, float fade) const {
        if (helper != nullptr) helper->Play(clip, WrapMode::ClampForever, fade);
    }
    void PlayOnce(const std::string& clip) const {
        if (helper != nullptr) helper->Play(clip);
    }
    [[nodiscard]] bool Has(const std::string& clip) const { return helper != nullptr && helper->HasState(clip); }
    // True without a helper, so that a state waiting for its clip moves on instead of staying
    // forever.
    [[nodiscard]] bool Finished() const { return helper == nullptr || helper->get_IsDone(); }
    [[nodiscard]] std::string Current() const { return helper != nullptr ? helper->get_CurrentName() : std::string(); }
    void SetSpeed(float value) const {
        if (helper != nullptr) helper->SetSpeed(value);
    }
    void SetDuration(float seconds) const {
        if (helper != nullptr) helper->FitToDuration(seconds);
    }
    [[nodiscard]] float NormalizedTime() const { return helper != nullptr ? helper->get_NormalizedTime() : 0.0f; }
};

Anim AnimOf(const WeaponController& owner) { return Anim{owner.get_AnimationComponent()}; }

const WeaponDefinition* DefinitionOf(const WeaponController& owner) {
    const RangedWeapon* weapon = owner.get_Weapon();
    return weapon != nullptr ? weapon->get_Definition() : nullptr;
}

// A duration getter of the gun; 0 (the clip keeps its own speed) without a gun.
float Duration(const WeaponController& owner, float (RangedWeapon::*getter)() const) {
    const RangedWeapon* weapon = owner.get_Weapon();
    return weapon != nullptr ? (weapon->*getter)() : 0.0f;
}

// The firing clips and their duration getters, unscoped or through the scope.
struct FireClips {
    const char* fire;
    const char* start;
    const char* followUp;
    float (RangedWeapon::*fireDuration)() const;
    float (RangedWeapon::*repeatDuration)() const;
    float (RangedWeapon::*followUpDuration)() const;
};

const FireClips& FireClipsOf(const WeaponController& owner) {
    static constexpr FireClips kUnscoped{C::kFire, C::kFireStart, C::kFollowUp, &RangedWeapon::get_FireDuration,
                                         &RangedWeapon::get_RepeatFireDuration, &RangedWeapon::get_FollowUpDuration};
    static constexpr FireClips kScoped{C::kFireScoped,
                                       C::kFireStartScoped,
                                       C::kFollowUpScoped,
                                       &RangedWeapon::get_FireScopedDuration,
                                       &RangedWeapon::get_RepeatFireScopedDuration,
                                       &RangedWeapon::get_FollowUpScopedDuration};
    return owner.IsScoped() ? kScoped : kUnscoped;
}

WeaponAction Requested(const WeaponController& owner) { return owner.get_RequestedAction(); }

// The state after a shot: reload when empty, cycle when the gun cycles, else Ready.
int AfterShot(const WeaponController& owner) {
    const WeaponDefinition* definition = DefinitionOf(owner);
    // The empty test comes before the cycle test, so a cycling gun that has fired its last round
    // reloads and does not cycle first. While the shooter is held both are passed over and the gun
    // goes to Ready.
    if (owner.IsMagazineEmpty() && !owner.IsShooterHeld()) return 4;
    if (definition != nullptr && definition->get_CyclesAfterShot() && !owner.IsShooterHeld()) return 5;
    return 1;
}

}  // namespace

// --- 0 Lowered ---------------------------------------------------------------

void WeaponStateLowered::Enter(int, const StateArgs&) {
    const Anim anim = AnimOf(get_Owner());
    anim.Play(C::kRaise, WrapMode::ClampForever, 0.0f);
    // The raise clip is started without a fade and then stopped, so a lowered gun rests in the
    // pose from which Raising begins.
    anim.SetSpeed(0.0f);
}

void WeaponStateLowered::Update() {
    if (Requested(get_Owner()) == WeaponAction::Raise) ChangeState(7);
}

// --- 1 Ready -----------------------------------------------------------------

void WeaponStateReady::Enter(int, const StateArgs& args) {
    bool quick = false;
    // RepeatFiring passes the quick marker when it ends without a follow-up clip. The pointer form
    // of any_cast gives null for an argument of another type, which then counts as not quick.
    if (!args.empty())
        if (const auto* named = std::any_cast<StateNameArgs>(&args.front())) quick = named->name == C::kQuickMarker;
    PlayIdle(get_Owner().IsAimingView(), quick);
}

// Picks the idle clip and whether to freeze it. While aiming, a gun with a scoped idle clip plays
// that clip and ignores hold; a gun without one uses the plain idle, frozen when hold is set.
// Enter passes the aiming state as hold, so on entry only an aiming gun without a scoped idle
// freezes.
void WeaponStateReady::PlayIdle(bool hold, bool quick) {
    idlePlaying = true;
    const Anim anim = AnimOf(get_Owner());
    std::string clip = C::kIdle;
    bool freeze = false;
    if (get_Owner().IsAimingView()) {
        if (anim.Has(C::kScopedIdle))
            clip = C::kScopedIdle;
        else
            freeze = hold;
    } else {
        freeze = hold;
    }
    // An idle that already runs is left alone so that it does not restart. A frozen idle must go
    // on even then, because its speed still has to be set to zero.
    if (!freeze && anim.Current() == clip) return;
    anim.Play(clip, WrapMode::Loop, freeze ? 0.0f : (quick ? 0.1f : 0.5f));
    if (freeze) anim.SetSpeed(0.0f);
}

bool WeaponStateReady::PlayScopeClip(int eventId) {
    const char* clip = eventId == 0 ? C::kScopeA : (eventId == 1 ? C::kScopeB : nullptr);
    const Anim anim = AnimOf(get_Owner());
    if (clip == nullptr || !anim.Has(clip)) return false;
    // Clearing this lets Update bring the idle back once the scope clip has finished.
    idlePlaying = false;
    anim.PlayOnce(clip);
    const WeaponDefinition* definition = DefinitionOf(get_Owner());
    if (definition != nullptr && definition->get_ScopeClipDuration() > 0.0f)
        anim.SetDuration(definition->get_ScopeClipDuration());
    return true;
}

void WeaponStateReady::OnEvent(int eventId, const StateArgs&) {
    if (eventId == 2) {
        const RangedWeapon* weapon = get_Owner().get_Weapon();
        // Firing and RepeatFiring each assert the matching mechanism on entry, so this choice has
        // to agree with theirs.
        ChangeState(weapon != nullptr && weapon->IsMechanism8() ? 3 : 2);
        return;
    }
    const bool played = PlayScopeClip(eventId);
    // With no clip for event 0, a scope clip that may still be running is replaced by the idle at
    // once. An idle that is already playing is not touched.
    if (eventId == 0 && !played && !idlePlaying) PlayIdle(true, false);
}

// Requests are handled before the automatic reload, and each change of state returns so that one
// update makes at most one change. Both zoom requests lead to Zooming.
void WeaponStateReady::Update() {
    WeaponController& owner = get_Owner();
    switch (Requested(owner)) {
        case WeaponAction::Reload:
            // A full magazine, say 5 of 5, ignores the request and falls through to the checks
            // below.
            if (const WeaponMagazine* magazine = owner.GetMagazine();
                magazine != nullptr && magazine->get_Loaded() != magazine->get_Capacity()) {
                ChangeState(4);
                return;
            }
            break;
        case WeaponAction::ZoomIn:
        case WeaponAction::ZoomOut:
            ChangeState(6);
            return;
        case WeaponAction::Raise:
            ChangeState(7);
            return;
        case WeaponAction::Lower:
            ChangeState(8);
            return;
        default:
            break;
    }
    if (owner.get_Weapon() != nullptr && owner.IsMagazineEmpty() && !owner.IsShooterHeld()) {
        ChangeState(4);
        return;
    }
    if (!idlePlaying && AnimOf(owner).Finished()) PlayIdle(owner.IsAimingView(), false);
}

// --- 1 Ready, alternate mode -------------------------------------------------

void WeaponStateReadyAlternate::Enter(int previous, const StateArgs&) {
    const Anim anim = AnimOf(get_Owner());
    // The enter clip is the bridge from cycling or the plain idle to this mode. When the scoped
    // idle is already running it is accepted as the idle and not restarted.
    if ((previous == 5 || anim.Current() == C::kIdle) && anim.Has(C::kAlternateEnter)) {
        anim.CrossFade(C::kAlternateEnter, 0.2f);
        return;
    }
    if (anim.Current() == C::kScopedIdle)
        idlePlaying = true;
    else
        PlayIdle(false, false);
}

void WeaponStateReadyAlternate::OnEvent(int eventId, const StateArgs&) {
    // Event 2, which fires from the plain Ready state, has no effect in this mode.
    if (eventId != 1) return;
    const Anim anim = AnimOf(get_Owner());
    if (anim.Has(C::kAlternateScope))
        anim.PlayOnce(C::kAlternateScope);
    else
        PlayIdle(false, false);
}

void WeaponStateReadyAlternate::PlayIdle(bool hold, bool quick) {
    idlePlaying = true;
    const Anim anim = AnimOf(get_Owner());
    if (anim.Current() != C::kAlternateIdle)
        anim.Play(C::kAlternateIdle, WrapMode::Loop, hold ? 0.0f : (quick ? 0.1f : 0.3f));
    // Applied even when the clip was already running, so hold can freeze an idle started earlier.
    if (hold) anim.SetSpeed(0.0f);
}

// --- 2 Firing ----------------------------------------------------------------

void WeaponStateFiring::Enter(int, const StateArgs&) {
    WeaponController& owner = get_Owner();
    RangedWeapon* weapon = owner.get_Weapon();
    DebugAssert::Assert(weapon != nullptr && !weapon->IsMechanism8(), "Firing needs a single-shot weapon");
    const WeaponDefinition* definition = DefinitionOf(owner);
    const FireClips& clips = FireClipsOf(owner);
    const std::string fireClip = clips.fire;
    const std::string startClip = clips.start;
    const std::string followClip = clips.followUp;
    // The fire duration, whichever clip plays it.
    const float duration = Duration(owner, clips.fireDuration);
    const Anim anim = AnimOf(owner);
    std::string clip;
    // Mechanism 6 prefers the start clip with its follow-up and falls back to the single fire
    // clip. Other guns prefer the fire clip and fall back to the start and follow-up pair. Either
    // way the first clip is fitted to the fire duration.
    const bool startFirst = definition != nullptr && definition->get_Mechanism() == 6;
    if (startFirst) {
        clip = startClip;
        followUpClip = followClip;
        if (!anim.Has(startClip)) {
            clip = fireClip;
            followUpClip.clear();
        }
    } else {
        clip = fireClip;
        if (!anim.Has(fireClip)) {
            clip = startClip;
            followUpClip = followClip;
        }
    }
    (void)owner.FireShot();
    // The shot has just been fired on entry, not at the clip's fire event. The flag is raised
    // after it so that the event does not fire a second one.
    owner.set_SkipNextShot(true);
    anim.CrossFade(clip, 0.05f);
    anim.SetDuration(duration);
}

void WeaponStateFiring::OnEvent(int eventId, const StateArgs&) {
    if (eventId == 3) shotSeen = true;
}

void WeaponStateFiring::Update() {
    WeaponController& owner = get_Owner();
    const Anim anim = AnimOf(owner);
    if (!anim.Finished()) return;
    // A two-part shot finishes twice: the first time the follow-up starts and its name is cleared,
    // the second time the name is empty and the state is left. Without the clearing the follow-up
    // would start over each time it ended.
    if (!followUpClip.empty()) {
        anim.CrossFade(followUpClip, 0.0f);
        followUpClip.clear();
        return;
    }
    ChangeState(AfterShot(owner));
}

// A clip without its fire event never cleared the skip: the next entry fires.
void WeaponStateFiring::Exit(int) { get_Owner().set_SkipNextShot(false); }

// --- 3 RepeatFiring ----------------------------------------------------------

void WeaponStateRepeatFiring::Enter(int, const StateArgs&) {
    WeaponController& owner = get_Owner();
    RangedWeapon* weapon = owner.get_Weapon();
    DebugAssert::Assert(weapon != nullptr && weapon->IsMechanism8(), "Repeat fire needs a repeating weapon");
    // One effect serves the whole burst; it is removed when the follow-up begins or on Exit.
    if (weapon != nullptr) weapon->SpawnMuzzleEffect();
    const FireClips& clips = FireClipsOf(owner);
    const float duration = Duration(owner, clips.repeatDuration);
    const Anim anim = AnimOf(owner);
    std::string clip = clips.start;
    followUpClip = clips.followUp;
    if (!anim.Has(clip)) {
        clip = clips.fire;
        // Without a start clip the fire clip loops and there is no follow-up, so the burst later
        // ends by way of Finish(true).
        followUpClip.clear();
    }
    (void)owner.FireShot();
    owner.set_SkipNextShot(true);
    anim.Play(clip, WrapMode::Loop, 0.0f);
    anim.SetDuration(duration);
    fireAgain = false;
}

void WeaponStateRepeatFiring::OnEvent(int eventId, const StateArgs&) {
    if (eventId == 3) {
        shotSeen = true;
        ++shotsSeen;
    } else if (eventId == 2) {
        fireAgain = true;
    }
}

// A gun that cycles after each shot does not continue, so it leaves after one pass even if event 2
// keeps arriving.
bool WeaponStateRepeatFiring::CanContinue() const {
    const WeaponController& owner = get_Owner();
    const WeaponDefinition* definition = DefinitionOf(owner);
    if (owner.IsMagazineEmpty() || (definition != nullptr && definition->get_CyclesAfterShot())) return false;
    return fireAgain;
}

void WeaponStateRepeatFiring::Update() {
    const Anim anim = AnimOf(get_Owner());
    if (phase == 0) {
        const float t = anim.NormalizedTime();
        // Decides in the last fifth of each loop whether to go on. With the last time 0.7 and t
        // 0.82, 1.02 floors to 1 against 0 and the check runs; at 0.5 both floor to 0. It stays
        // true on each update until the loop has wrapped, and since fireAgain is reset every time,
        // each of those updates needs a new event 2.
        if (std::floor(t + 0.2f) != std::floor(lastNormalizedTime)) {
            if (!CanContinue()) BeginFinish();
            fireAgain = false;
        }
        lastNormalizedTime = t;
        return;
    }
    if (anim.Finished()) Finish(false);
}

// Ends the burst in one of two ways. With a follow-up clip, phase 1 plays it and Update calls
// Finish when it is done. Without one, Finish runs at once and asks Ready for a quick blend,
// because no clip leads out of the firing pose.
void WeaponStateRepeatFiring::BeginFinish() {
    if (phase == 1) return;
    WeaponController& owner = get_Owner();
    const Anim anim = AnimOf(owner);
    if (!followUpClip.empty() && anim.Has(followUpClip)) {
        const float duration = Duration(owner, FireClipsOf(owner).followUpDuration);
        anim.CrossFade(followUpClip, 1.0f / 15.0f);
        anim.SetDuration(duration);
        phase = 1;
        // The shooting is over although the state lasts until the follow-up ends, so the effect
        // goes now and does not wait for Exit.
        if (RangedWeapon* weapon = owner.get_Weapon()) weapon->DestroyMuzzleEffect();
        return;
    }
    Finish(true);
}

void WeaponStateRepeatFiring::Finish(bool quick) {
    const int next = AfterShot(get_Owner());
    // Reloading and cycling take precedence and get no arguments; the marker is meant for Ready,
    // where it shortens the idle fade from 0.5 to 0.1.
    if (next != 1) {
        ChangeState(next);
        return;
    }
    StateArgs args;
    if (quick) {
        StateNameArgs named;
        named.name = C::kQuickMarker;
        args.emplace_back(std::move(named));
    }
    ChangeState(1, std::move(args));
}

// A clip without its fire event never cleared the skip: the next entry fires.
void WeaponStateRepeatFiring::Exit(int) {
    get_Owner().set_SkipNextShot(false);
    // Covers a burst that ends without a follow-up or is left from outside, where the effect is
    // still there.
    if (RangedWeapon* weapon = get_Owner().get_Weapon()) weapon->DestroyMuzzleEffect();
}

// --- 4 Reloading -------------------------------------------------------------

void WeaponStateReloading::Enter(int, const StateArgs&) {
    WeaponController& owner = get_Owner();
    if (MissionSession* session = AppRoot::FindMissionSession())
        if (MissionStats* stats = session->get_Stats()) stats->RecordWeaponStateAction();
    const WeaponMagazine* magazine = owner.GetMagazine();
    // A kind 2 magazine is swapped whole with a single clip. Any other is loaded in steps: a start
    // clip, one load clip for each further round, and an end clip.
    const bool whole = magazine != nullptr && magazine->get_IsKind2();
    const std::string clip = whole ? C::kMagazineReload : C::kReloadStart;
    const float duration = Duration(
        owner, whole ? &RangedWeapon::get_MagazineReloadDuration : &RangedWeapon::get_ReloadStartDuration);
    const Anim anim = AnimOf(owner);
    anim.CrossFade(clip, 0.1f);
    anim.SetDuration(WeaponController::Stretch(duration, owner.GetReloadSpeed()));
    shotsToLoad = magazine != nullptr ? magazine->get_Capacity() - magazine->get_Loaded() : 0;
}

void WeaponStateReloading::OnEvent(int eventId, const StateArgs&) {
    if (eventId == 2) interruptRequested = true;
}

void WeaponStateReloading::BeginEndPhase() {
    WeaponController& owner = get_Owner();
    endPhase = true;
    const float duration = Duration(owner, &RangedWeapon::get_ReloadEndDuration);
    const Anim anim = AnimOf(owner);
    anim.CrossFade(C::kReloadEnd, 0.1f);
    anim.SetDuration(WeaponController::Stretch(duration, owner.GetReloadEndSpeed()));
}

void WeaponStateReloading::Update() {
    WeaponController& owner = get_Owner();
    WeaponMagazine* magazine = owner.GetMagazine();
    const Anim anim = AnimOf(owner);
    if (owner.IsShooterHeld()) ChangeState(0);
    // The whole magazine is filled only when its clip has ended. This branch returns before the
    // Lower and interrupt checks, so neither a Lower request nor event 2 cuts such a reload short.
    if (magazine != nullptr && magazine->get_IsKind2()) {
        if (anim.Finished()) {
            magazine->Refill();
            ChangeState(1);
        }
        return;
    }
    // Rounds go in one at a time as the clips end, so lowering here keeps those already loaded.
    if (Requested(owner) == WeaponAction::Lower) {
        ChangeState(8);
        return;
    }
    // An interrupt has to leave the gun able to fire. If event 2 comes while the magazine is
    // empty, the request stays pending through the start clip, the first round is loaded, and the
    // next update begins the end phase.
    const bool loadedOne = magazine != nullptr && (magazine->get_IsUnlimited() || magazine->get_Loaded() > 0);
    if ((interruptRequested && loadedOne) || owner.IsShooterHeld()) {
        interruptRequested = false;
        shotsToLoad = 0;
        // The end clip must not start again when another interrupt arrives while it plays.
        if (!endPhase) BeginEndPhase();
        return;
    }
    if (!anim.Finished()) return;
    // Tested before LoadShot, so the end of the closing clip does not load one more round.
    if (endPhase) {
        ChangeState(1);
        return;
    }
    if (magazine != nullptr) magazine->LoadShot();
    // With capacity 5 and 2 loaded, shotsToLoad starts at 3. The end of the start clip loads one
    // and leaves 2, the first load clip leaves 1, and the second leaves 0 and begins the end
    // phase: three rounds from two load clips.
    if (--shotsToLoad <= 0) {
        BeginEndPhase();
        return;
    }
    const float duration = Duration(owner, &RangedWeapon::get_LoadShotDuration);
    anim.CrossFade(C::kLoadShot, 0.1f);
    anim.SetDuration(WeaponController::Stretch(duration, owner.GetReloadSpeed()));
}

void WeaponStateReloading::Exit(int) {
    WeaponController& owner = get_Owner();
    const float duration = Duration(owner, &RangedWeapon::get_ReloadEndDuration);
    AnimOf(owner).SetDuration(
        WeaponController::Stretch(duration, endPhase ? owner.GetReloadEndSpeed() : owner.GetReloadSpeed()));
}

// --- 5 Cycling ---------------------------------------------------------------

void WeaponStateCycling::Enter(int, const StateArgs&) {
    WeaponController& owner = get_Owner();
    const float duration = Duration(owner, &RangedWeapon::get_CycleDuration);
    const Anim anim = AnimOf(owner);
    anim.CrossFade(C::kCycle, 0.1f);
    anim.SetDuration(WeaponController::Stretch(duration, owner.GetReloadEndSpeed()));
    // A mission already won ends the focus quietly.
    if (ShooterRig* rig = ShooterRig::get_Instance()) {
        const MissionSession* session = AppRoot::FindMissionSession();
        const MissionProgress* progress = session != nullptr ? session->get_Progress() : nullptr;
        // A missing session or missing progress counts as not won, so StopFocus then gets true.
        rig->StopFocus(progress == nullptr || !progress->success);
    }
}

void WeaponStateCycling::Update() {
    // Checked before the clip, so the gun can be put away in mid-cycle; other requests are not
    // looked at in this state.
    if (Requested(get_Owner()) == WeaponAction::Lower) {
        ChangeState(8);
        return;
    }
    if (AnimOf(get_Owner()).Finished()) ChangeState(1);
}

// --- 6 Zooming ---------------------------------------------------------------

void WeaponStateZooming::Enter(int previous, const StateArgs&) {
    WeaponController& owner = get_Owner();
    const Anim anim = AnimOf(owner);
    // Phase 0 lets the clip of the reload or cycle play out before the zoom begins. Phase 1 plays
    // the enter clip, phase 2 holds the zoomed pose, and phase 3 means the state has been left.
    if (previous == 4 || previous == 5) {
        phase = 0;
    } else if (anim.Current() == C::kZoomExit || owner.get_BlendTimer() > 0.0f) {
        // The gun is still on its way out of an earlier zoom, so it blends straight back to the
        // hold pose and does not replay the enter clip from its start.
        anim.Play(C::kZoomHold, WrapMode::Loop, 0.5f);
        owner.set_BlendTimer(0.5f);
        phase = 2;
    } else {
        anim.CrossFade(C::kZoomEnter, 0.1f);
        phase = 1;
    }
}

void WeaponStateZooming::Update() {
    WeaponController& owner = get_Owner();
    const Anim anim = AnimOf(owner);
    // The zoom lasts as long as some action is requested, whichever it is; each phase reads its
    // absence as the signal to leave.
    const bool posted = owner.get_HasRequestedAction();
    switch (phase) {
        case 0:
            if (!posted) {
                ChangeState(1);
                phase = 3;
            } else if (anim.Finished()) {
                anim.CrossFade(C::kZoomEnter, 0.0f);
                phase = 1;
            }
            break;
        case 1:
            if (!posted) {
                anim.Play(C::kIdle, WrapMode::Loop, 0.5f);
                // The enter clip was cut off part-way. A timer above zero makes a prompt new zoom
                // take the blend path in Enter instead of the enter clip.
                owner.set_BlendTimer(0.6f);
                ChangeState(1);
                phase = 3;
            } else if (anim.Finished()) {
                anim.Play(C::kZoomHold, WrapMode::Loop, 0.0f);
                phase = 2;
            }
            break;
        case 2:
            if (posted) break;
            // With the timer still running the hold pose may not be fully reached, so the gun
            // blends to idle; otherwise the exit clip plays.
            if (owner.get_BlendTimer() > 0.0f)
                anim.Play(C::kIdle, WrapMode::Loop, 0.5f);
            else
                anim.CrossFade(C::kZoomExit, 0.1f);
            ChangeState(1);
            phase = 3;
            break;
        default:
            break;
    }
}

// --- 7 Raising, 8 Lowering ---------------------------------------------------

void WeaponStateRaising::Enter(int, const StateArgs&) {
    const Anim anim = AnimOf(get_Owner());
    anim.CrossFade(C::kRaise, 0.0f);
    const WeaponDefinition* definition = DefinitionOf(get_Owner());
    // A speed of zero or less means no override. Applying zero would freeze the clip, and Update
    // waits for it to finish.
    if (definition != nullptr && definition->get_RaiseSpeed() > 0.0f) anim.SetSpeed(definition->get_RaiseSpeed());
}

void WeaponStateRaising::Update() {
    WeaponController& owner = get_Owner();
    if (!AnimOf(owner).Finished() || owner.IsShooterHeld()) return;
    // An empty gun goes straight to reloading without passing through Ready. The line above keeps
    // a raised gun in this state while the shooter is held.
    ChangeState(owner.get_Weapon() != nullptr && owner.IsMagazineEmpty() ? 4 : 1);
}

void WeaponStateLowering::Enter(int, const StateArgs&) {
    const Anim anim = AnimOf(get_Owner());
    anim.CrossFade(C::kLower, 0.1f);
    const WeaponDefinition* definition = DefinitionOf(get_Owner());
    if (definition != nullptr && definition->get_LowerSpeed() > 0.0f) anim.SetSpeed(definition->get_LowerSpeed());
}

void WeaponStateLowering::Update() {
    // Requests are not read while the gun goes down; a Raise is answered once Lowered is reached.
    if (AnimOf(get_Owner()).Finished()) ChangeState(0);
}

}  // namespace game
