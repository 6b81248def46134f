#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {
class AnimalActor;
class MissionHudController;
class PlayerProfile;
class StoreItemDefinition;
class VromiButton;
class WeaponDefinition;
class WeaponMagazine;
class WeaponPurchaseScreen;
class ZoomPanel;
}  // namespace game

namespace runner {

class EventLog;

// The automatic player (--autoplay). It plays as a person at the device does:
// it looks at what is on screen (which screens show, where a button lies through
// the camera that draws it, where a live target lies through the gameplay
// camera, the aim controller's state, the magazine) and answers with touches on
// a phone (the mouse on a desktop), fed through engine input before a frame as
// an input script's are. It never sends UI actions, calls game operations or
// changes game state; a button is pressed only when it shows, is enabled and is
// the first thing under its point.
//
// Its road: the menu (mode 4), the title's play, the game flow's notice and a
// mission bubble, the briefing's start; in the mission (mode 5) it turns the rig
// toward a live target by dragging, enters the scope, lets the aim settle and
// fires when the controller allows it (a target on the move is led: the turn
// goes where it is heading and the shot waits for it to meet the crosshair; one
// riding a vehicle, which takes it out of reach at its road's end, comes first), reloads an empty magazine and goes on to
// the next target; popups are confirmed; after the mission it goes through the
// results, the location progress and the reward summary, closes the notice and
// asks the application to quit once the game flow is idle again. Once a run it
// opens the scheduled event from the game flow before any bubble (an event the
// game showed by itself in the run counts as opened); the event's
// missions screen leads, by the row of a mission not won yet, back to the game
// flow, where that mission's bubble is the one it plays. When the game
// flow's location offers no mission it opens the location list and picks the
// first region it has not found empty in this run; with none left it quits.
// A tutorial step that asks for a touch is answered by tapping the control it
// asks for. Once a run, when the coins it holds pay for a gun the store lists beside the
// gun it carries or the next rank of the gun it carries, it leaves the briefing for the store
// carousel through the briefing's gun panel, turns the gun shown by a drag, buys the gun
// (bought guns come equipped) and then the rank it can pay for; a rank that builds over time has
// its speed-up offered, which it takes when the gems pay for it and declines
// otherwise; a part granted with a rank is claimed in the first slot whose next
// part costs nothing; then it goes back to the game flow.
// When a briefing asks for a gun of a class the player has none of, it goes
// to the store from the briefing's empty panel of that class, buys the gun
// offered there and comes back to play the mission.
// When the game flow opens the store carousel on a sale offer after a mission,
// it takes the offer (buys the gun with coins) or declines it (leaves the
// carousel and confirms), as TakesOffers says for its seed.
// Once a session, at the results of its fifth won mission (kListingsWins), it
// opens the store from the results' store button, opens the featured group's
// row, looks at the listings it leads to and goes back through the title to the
// game flow, buying nothing.
// Once a session, at the results of its fourth won mission (kLoadoutWins), it
// goes to the menu from the results' menu button, which opens the loadout: it
// turns the module view on and off, drags the location behind it once across its
// backdrop and, on a touch screen, spreads two fingers there, looks at the secondary slot when its button shows, opens the store there and, when that lists
// guns, picks the first, swipes the list once along its strip, inspects the gun
// and leaves the inspection, buys it with coins when BuysOnPurchaseScreen says so
// for its seed and the coins pay for it (confirming the purchase), then goes back
// (through the title) or leaves the loadout for the game flow.
// Once a session, at the results of its kMissionsButtonWins-th won mission, it
// leaves by the results' missions button instead of the continue button.
// Once a session, at the results of its kReplayWins-th won mission, it taps the
// results' replay and plays the mission again where it stands; the results of that
// second play are left by the missions button, and the store offer that button may
// open first is declined.
// Back at the title there with the game's reminders switched off, it opens the
// settings from the title, turns the reminders on and closes the settings.
// Back in the game flow after a mission, once a run, when the goal badge counts
// a finished goal it opens the bounty board, taps the claim of each finished
// tier that shows there once, and goes back to the game flow; once a session
// (kBountyDragWins) it first swipes the board's list along its strip, to the rows
// beyond its edge.
// Once a session, in the game flow at rest after its kBackgroundWins-th won
// mission, it sends the game to the background (the phone's home button) and
// brings it back kAwaySeconds later; the runner delivers both through the
// engine's pause and resume, as it does at a run's end.
// Once a session, in the game flow at rest before a bubble (kSaleOfferWins), it
// taps the frame's special offer, taps the offer's buy button, cancels the
// platform store's payment sheet (the device profile answers the offered
// product with a cancel), and closes the offer; and
// once (kStartPanelWins) it taps the game flow's play button, looks at the
// mission start panel and goes back from it to the game flow.
// A device alert that opens over the game flow is read and answered before
// anything else (it covers the game): before the kRateWins-th won mission by
// its cancel button (the rate alert's later, which asks again after a while),
// from then on by the first button after the cancel (the rate alert's rate,
// which opens the rating page). The runner delivers the press as the device does.
//
// Every wait has a time-out in simulated seconds; one that runs out ends the
// player with a failure naming what it awaited and on which screen. Its own
// choices (touch jitter, hold times, which target first) come from its own
// generator, seeded by --seed, never from the game's.
class AutoPlayer {
public:
    // Time-outs of the road's waits, in simulated seconds.
    static constexpr float kBootSeconds = 60.0f;
    static constexpr float kScreenSeconds = 20.0f;
    // The title's settings button sends this.
    static constexpr const char* kShowSettingsAction = "ShowSettings";
    // The settings' report button opens the settings report, whose back button goes to the title.
    static constexpr const char* kShowSettingsReportAction = "ShowSettingsReport";
    static constexpr const char* kTitleScreenAction = "TitleScreen";
    // The HUD's pause button opens the pause menu; the missions of the game data the profile has
    // won when the player pauses once, before the first aim of a mission, and resumes.
    static constexpr const char* kShowPauseMenuAction = "ShowPauseMenu";
    static constexpr std::size_t kPauseWins = 1;
    // The missions won when the player pauses once more and quits the mission from the pause menu
    // (asked once and declined, then confirmed), then tries it again from its failure screen.
    static constexpr std::size_t kQuitWins = 11;
    // How long a hint over the HUD is read before the pause button is tapped all the same.
    static constexpr float kHintReadSeconds = 3.0f;
    // How long the event's missions screen is watched for a row's button to come within reach.
    static constexpr float kEventRowSeconds = 3.0f;
    // The missions of the game data the profile has won when the player looks once at the special
    // offer that the menu's frame shows, from the game flow at rest, and closes it buying nothing.
    static constexpr std::size_t kSaleOfferWins = 2;
    // The missions won when the player plays the game flow's area once: the mission start panel
    // is looked at and left by its way back to the game flow.
    static constexpr std::size_t kStartPanelWins = 3;
    // The missions won when the player, once, lets a charging animal come on: no shot at it
    // through the time its charge gives, so that it strikes and the mission is lost; the
    // failure screen's retry plays the mission again, where the charge is shot as it comes.
    static constexpr std::size_t kChargeWins = 4;
    static constexpr float kMissionEntrySeconds = 30.0f;
    static constexpr float kKillSeconds = 60.0f;
    // Faster than this (units a second) a target is led: the aim goes where it will be.
    static constexpr float kMovingSpeed = 0.5f;
    // How far back the target's track reaches, in seconds.
    static constexpr float kTrackSeconds = 0.25f;
    // A led turn aims where the target will be this long after it starts (the drag and the look after it).
    static constexpr float kLeadSeconds = 0.6f;
    // From the decision to fire to the shot: the finger's press and lift.
    static constexpr float kTapLeadSeconds = 0.05f;
    // How long the view keeps still for a target coming towards the crosshair.
    static constexpr float kAwaitPassSeconds = 1.5f;
    // A target nearer than this (metres), or a flier, further off the crosshair than this share of
    // the screen's short side is turned to outside the scope.
    static constexpr float kNearTargetDistance = 10.0f;
    static constexpr float kFarOffShare = 0.5f;
    // A target at least this far from the view (metres) is worth looking at from nearer.
    static constexpr float kFarTargetMeters = 30.0f;
    static constexpr float kReturnSeconds = 30.0f;
    // A game flow at rest that offers no mission this long has nothing left to play.
    static constexpr float kEmptyFlowSeconds = 5.0f;
    // The most the way into a mission, or back from it, may take as a whole.
    static constexpr float kStageSeconds = 120.0f;
    // The finger of every touch: one gesture at a time.
    static constexpr int kFinger = 0;
    // The currency the player spends in the store, and the module slot of a gun's ranks.
    static constexpr const char* kSpentCurrency = "coins";
    static constexpr int kRankSlot = 18;
    // A player holding at least this many coins lets more coins offered after a mission go.
    static constexpr std::int64_t kOfferedCoinsDeclined = 3500;
    // The missions of the game data the profile has won when the results lead to the store.
    static constexpr std::size_t kListingsWins = 5;
    // The missions of the game data the profile has won when the results lead to the loadout.
    static constexpr std::size_t kLoadoutWins = 4;
    static constexpr std::size_t kMissionsButtonWins = 2;
    // The missions won when the results' replay is tapped: the session's last win.
    static constexpr std::size_t kReplayWins = 11;
    // The drag that turns the gun the store carousel shows: its length in pixels, its frames.
    static constexpr float kTurnDragPixels = 180.0f;
    static constexpr int kTurnDragFrames = 10;
    static constexpr float kListDragPixels = 240.0f;
    // The missions won when the bounty board's list is swiped once to the rows beyond its edge.
    static constexpr std::size_t kBountyDragWins = 1;
    static constexpr int kListDragFrames = 12;
    // The drag across the loadout's backdrop that pans the location behind it: pixels, frames.
    static constexpr float kBackdropDragPixels = 200.0f;
    static constexpr int kBackdropDragFrames = 10;
    // The two-finger spread on it after the drag, on a touch screen: the second finger's way out, frames.
    static constexpr float kBackdropPinchPixels = 80.0f;
    static constexpr int kBackdropPinchFrames = 8;
    // How long the listings of a store group are looked at before the store is left.
    static constexpr float kListingsLookSeconds = 1.5f;
    // The mode of the missions played against the clock.
    static constexpr const char* kTimedMode = "time_trial";
    // The missions of the game data the profile has won when the game goes to the background once.
    static constexpr std::size_t kBackgroundWins = 1;
    // How long the game stays in the background then, in simulated seconds.
    static constexpr float kAwaySeconds = 2.0f;
    // How long, back from there, it looks at what the game shows before it goes on.
    static constexpr float kReturnLookSeconds = 1.0f;
    // How long an alert is read before its button is pressed, and how long the game is looked at
    // again once it has closed (no draw of its own generator).
    static constexpr float kAlertReadSeconds = 1.0f;
    static constexpr float kAlertLookSeconds = 0.5f;
    // The missions won from which an alert over the game flow is answered by its first button
    // after the cancel instead of the cancel.
    static constexpr std::size_t kRateWins = 10;

    // What the coins held pay for now: a gun not owned, opened by a mission played,
    // from the store listing group of the class of the gun in slot 0 (empty for
    // none); and the next rank of an owned gun (null for none).
    [[nodiscard]] static std::string AffordableGun(game::PlayerProfile& profile);
    [[nodiscard]] static const game::WeaponDefinition* AffordableRank(game::PlayerProfile& profile,
                                                                      const std::string& weaponId);
    // Its choice on an offer after a mission, fixed by the seed alone so that no
    // earlier draw moves it: an even seed takes an offer whose gun the coins pay
    // for, an odd one (the default 1) declines every offer.
    [[nodiscard]] static bool TakesOffers(std::uint32_t seed) { return seed % 2 == 0; }
    // Its choice on the weapon purchase screen, fixed by the seed alone: a seed
    // not divisible by 3 (the default 1 among them) buys the gun shown there when
    // the coins pay for it; the others only look, and so meet the briefing that
    // asks for a gun they lack.
    [[nodiscard]] static bool BuysOnPurchaseScreen(std::uint32_t seed) { return seed % 3 != 0; }

    AutoPlayer(std::uint32_t seed, bool useMouse, EventLog* log);

    // Looks at what the last frame left and feeds the touches of the next frame.
    void BeforeFrame();

    [[nodiscard]] bool get_Failed() const { return !failure.empty(); }
    [[nodiscard]] const std::string& get_Failure() const { return failure; }
    // The road is done: the player asked the application to quit.
    [[nodiscard]] bool get_Finished() const { return stage == Stage::Done; }
    [[nodiscard]] int get_Shots() const { return shots; }
    // Once after the player sends the game to the background (true) and once after it
    // brings it back (false); empty otherwise.
    [[nodiscard]] std::optional<bool> TakeBackgroundChange();
    // Once after the player chose a button of the device's topmost alert: its index; empty otherwise.
    [[nodiscard]] std::optional<int> TakeAlertAnswer();

    // Its own generator: SplitMix64.
    class Generator {
    public:
        explicit Generator(std::uint64_t seed) : state(seed) {}
        std::uint64_t Next();
        // Uniform in [low, high).
        float Range(float low, float high);
        // Uniform in [low, high].
        int Between(int low, int high);

    private:
        std::uint64_t state;
    };

private:
    enum class Stage { Boot, Title, ToMission, Locations, Mission, Return, Done, Store, Offer, Goals, Listings, Loadout, Recommended };
    enum class Contact { Down, Move, Up, None };
    struct InputStep {
        Contact contact = Contact::None;
        engine::Vector2 position;
        int finger = kFinger;  // the finger on a touch screen
    };

    // deciding
    void WatchScreens();
    // What the current stage awaits as a whole and for how long; no limit at 0.
    [[nodiscard]] std::pair<std::string, float> StageLimit() const;
    [[nodiscard]] bool ScreensSettled() const;
    void Decide();
    void DecideToMission();
    void DecideMission();
    void DecideReturn();
    [[nodiscard]] bool DeclinesPostMissionOffer() const;
    bool CollectRestingReward();
    // The location list: a region not found empty yet, then its game flow.
    void DecideLocations();
    void NothingLeft();
    // Once the game flow shows again and the screen left (`awayShown`) does not:
    // back to the mission bubbles, as at the start. False while waiting for it.
    bool ResumeInGameFlow(bool awayShown);
    // The scheduled event panel, whenever the game shows it: its button, else its
    // close. True while the panel is open (the stage waits behind it).
    bool DecideScheduledEvent();
    // In the game flow, once a run: the running scheduled event's button, when
    // the game enables it. True when it was tapped.
    bool OpenScheduledEvent();
    // The game flow at rest with nothing else on screen and no hint shown.
    [[nodiscard]] bool FlowAtRest() const;
    // Once a session (kSaleOfferWins): the frame's special offer, its purchase tried and
    // cancelled, then closed. True while
    // that visit is on.
    bool DecideSaleOffer();
    // Once a session (kStartPanelWins): the game flow's play button, then the start panel's way
    // back. True while that visit is on.
    bool DecideStartPanel();
    // A shown tutorial step that waits for a touch: the control it asks for (a button
    // that sends one of its completion actions) is tapped once it keeps still. True
    // while such a control shows (tapped, or waited for); the road waits behind it.
    bool FollowTutorialStep();
    // The scheduled event's missions, whenever the game shows them: the row of a
    // running mission not won yet (its mission's bubble is then the one played),
    // else the close. True while the screen is open.
    bool DecideEventMissions();
    // The event button shows enabled in the game flow but was not tapped in this run.
    [[nodiscard]] bool EventButtonWaiting() const;
    // Whether the bubble of the mission is one to play: the event's mission once
    // chosen from its row; else any mission not won yet (a won event mission
    // keeps its bubble while the event runs).
    [[nodiscard]] bool WantsBubble(const std::string& missionId) const;
    // The store, once a run, from the briefing: true when the gun panel was tapped.
    bool OpenStoreFromBriefing();
    // The briefing asks for a gun the player lacks: its start stays disabled and
    // a gun panel shows the empty slot of the class the mission asks for. Once a
    // run, that panel opens the store carousel on the class's first listed gun,
    // which DecideStore buys (it comes equipped); true when the panel was tapped.
    // Fails the run when the coins do not pay for the gun asked for.
    bool OpenStoreForAskedGun();
    // The carousel: the gun, then the rank, then back to the game flow.
    void DecideStore();
    // Once a session, at the results of the profile's kListingsWins-th won
    // mission, once their count-up has finished: the results' store button.
    // True when it was tapped.
    // The results screen stands at its last step after exactly `wins` won missions.
    [[nodiscard]] bool ResultsReadAfterWins(std::size_t wins) const;
    bool OpenStoreFromResults();
    // Once a session, at the results of the profile's kLoadoutWins-th won
    // mission: the results' menu button, to the loadout.
    bool OpenLoadoutFromResults();
    void DecideLoadout();
    // Once a session, at the results of the profile's kReplayWins-th won mission: the
    // results' replay, then the mission played again. True while that is under way.
    bool ReplayFromResults();
    // Back at the title with reminders off, the player turns them on in the settings once;
    // true while that is under way.
    bool TurnRemindersOn();
    // The store opened from the results: the featured group's row, a look at the
    // listings it opens, then the store's back to the title, its play to the game
    // flow, where the way back from the mission goes on. Nothing is bought.
    void DecideListings();
    // The carousel the game flow opened on a sale offer after the mission: its gun
    // bought (taken) or the carousel left with the leaving confirmed (declined),
    // then back on the way to the game flow.
    // The store's pack of a wallet item bought once with game currency: true while it acts.
    bool DecideStorePack();
    // Then, once in the whole session, the group's pack of a wallet item sold for real money: true while it acts.
    bool DecideRealMoneyPack();
    // The listed rows of packs of a wallet item whose buy button buys them: those sold for real
    // money, or those paid in the game's currencies.
    std::vector<std::pair<game::StoreItemDefinition*, game::VromiButton*>> PackRows(bool realMoney);
    // The bundle screen a store row opened: its buy and the price confirmed; false once it has left.
    bool DecideBundle();
    void DecideOffer();
    // Once a run, in the game flow at rest after a mission, while the goal badge
    // counts a finished goal: the bounty board's button. True when it was tapped.
    bool OpenBountiesAfterMission();
    bool OpenRecommendedWeapon();
    void DecideRecommended();
    // The bounty board: each finished tier's claim once, then back to the game
    // flow, where the run ends as after any mission.
    void DecideGoals();
    // A side visit of the way back from a mission left: once its screen has closed and the game
    // flow shows, the way back goes on; until then it is waited for.
    void ReturnAfterVisit(bool visitShown, const std::string& visit);
    // Once a run, the first timed mission played is let run out after its first
    // kill (the view keeps still, nothing is fired): true while it holds fire.
    bool HoldsFire();
    // That mission's failure screen: its retry, the second-chance offer it brings
    // back (its use-or-buy once, then its decline), and the mission played again
    // once it restarts. True while it is on that road.
    bool DecideTimedRetry();
    // Played again, that mission starts with the HUD's boost, which shows every
    // animal: bought at its price (nothing of it is held) and used, once.
    bool UsesBoost(game::MissionHudController& hud);
    // The missions of the game data the profile has won.
    [[nodiscard]] std::size_t WonMissions() const;
    // The aimed animal charges and the player lets it come on until it strikes (not after a strike).
    bool LetsChargeCome(const game::AnimalActor& aimed);
    // In the hunt tried again after the charge's strike, before its first aim: the gun's shots
    // left for the mission are fired off while a flier that answers shots circles, so the
    // shots after them alarm it.
    bool SpendsShotsLeft(game::MissionHudController& hud, const game::WeaponMagazine& magazine);
    // The failure screen's retry, or its second-chance offer's use-or-buy: true when tapped,
    // else it is waited for.
    bool TapFailureRetry();
    bool TapSecondChanceUse();
    // A retried mission restarted: back to playing it (true), as any other.
    bool InRestartedMission();
    // The failure screen after that strike: its retry, and the mission played again once it
    // restarts. True while it is on that road.
    bool DecideChargeRetry();
    // The game flow at rest once a session: the game goes to the background. True when it went.
    bool SendToBackground();
    // A device alert open over the game flow: read, then a button chosen for the runner to press.
    // True while one is open (the road waits behind it).
    bool BuyRefillWhenAsked();
    bool AnswerAlert();
    // The game flow has rested alone without a mission to offer for kEmptyFlowSeconds.
    [[nodiscard]] bool NothingLeftToPlay() const;
    // This mission is paused and quit from the pause menu (see kQuitWins).
    [[nodiscard]] bool QuitsFromPause() const;
    // Taps the first touchable button that sends one of the actions, in the
    // order given; false when none shows.
    bool TapAction(std::initializer_list<const char*> actions);
    bool DecideDeliverySkip(const game::WeaponPurchaseScreen& purchase);
    bool TapButton(game::VromiButton& button, const std::string& label);

    // waiting
    // Notes that `what` is awaited: its clock starts when the awaited thing
    // changes and runs until an action clears it; past `seconds` the player fails.
    void Await(const std::string& what, float seconds);
    void Acted() { waits.clear(); }
    void TimedOut(const std::string& what, float seconds);
    void Fail(const std::string& message);

    // gestures
    void Tap(const engine::Vector2& point);
    void Drag(const engine::Vector2& from, const engine::Vector2& to, int frames);
    engine::Vector2 SwipeAlongStrip(const engine::Vector2& point);
    void Pause(int frames);
    void Feed(const InputStep& step);

    // mission
    [[nodiscard]] game::AnimalActor* PickTarget();
    [[nodiscard]] static std::string TargetName(const game::AnimalActor& actor);
    // A drag on free ground that should move the target's point on screen by `error`.
    void TurnBy(const engine::Vector2& error);
    // Each frame of a mission: where the aimed target is, to tell how it moves.
    void TrackTarget();
    // How the aimed target moves, from its last frames: its velocity now and how fast
    // that turns (an axis whose length is the rate, radians a second); none until it
    // has been seen long enough.
    struct Motion {
        engine::Vector3 velocity;
        engine::Vector3 turn;
    };
    [[nodiscard]] std::optional<Motion> TargetMotion() const;
    // Where a target moving so is the given seconds from now.
    [[nodiscard]] static engine::Vector3 Predict(const engine::Vector3& from, const Motion& motion, float seconds);
    // A target on the move: a shot as it meets the crosshair, else a turn to where it is going.
    void AimAhead(game::AnimalActor& aimed, const engine::Camera& camera, const Motion& motion, float tolerance);
    // Taps the scope's focus once for a flier in the sights while the gun has a use of it left.
    bool FocusForFlier(game::AnimalActor& aimed);
    // The scent cover is held, or its pack can be paid for.
    static bool ScopeBoostAtHand();
    // Once a run, a far target is looked at from nearer first: the zoom-in button is held while the
    // view can travel its camera track.
    bool HoldZoomIn(game::MissionHudController& hud, const game::AnimalActor& aimed);
    // Drags the zoom panel's slider past its dead zone, when it shows; false when it does not.
    // Zooms in (into the scope, when it is closed) or, with outwards, out.
    bool SlideIntoScope(game::ZoomPanel& panel, bool outwards = false);
    // On the hunt after the tutorial's (one hunt won so far): holds the weapon menu open and
    // slides onto the first other slot that holds a gun, as a finger switches guns;
    // false when no switch starts.
    bool SwitchGunOnce();
    // A range target down in cover cannot be hurt: the live mission target nearest
    // the crosshair that shows instead, or `aimed` itself when none does.
    [[nodiscard]] game::AnimalActor* TargetOutOfCover(game::AnimalActor* aimed) const;
    // Whether the line from the rig to `point` on the target passes no wall or rock first:
    // a target that slides behind scenery is out of sight, and a shot at it is wasted.
    [[nodiscard]] static bool InSight(const engine::Vector3& point);
    // The first animal that is no target of the mission whose body the line from the rig to the
    // target's aim point passes through, or none.
    [[nodiscard]] static game::AnimalActor* BystanderInLine(const game::AnimalActor& aimed);
    engine::Ref<game::AnimalActor> bystanderInLine;  // the one last found there, told once

    Generator random;
    // The losses in a row the profile counted when the run began, and the missions not won yet
    // played in this run after such losses: those are played with a stream of the player's own
    // choices drawn afresh for that count, so that a hunt lost from the same state is not lost
    // the same way again.
    std::optional<std::int32_t> lossesBefore;
    std::set<std::string> playedAfresh;
    void NoteEarlierLosses();
    void PlayAfreshAfterLosses();
    bool useMouse = false;
    EventLog* log = nullptr;
    Stage stage = Stage::Boot;
    Stage shownStage = Stage::Boot;
    float stageSince = 0.0f;
    std::string failure;

    std::deque<InputStep> gesture;
    std::map<std::string, float> waits;  // what is awaited, since when

    // the screens shown, and since when: a changed screen is looked at before it is touched
    std::vector<std::string> screens;
    float screensChanged = 0.0f;
    float settleSeconds = 0.0f;
    // a bubble is tapped once it has kept still on screen for a while
    std::optional<engine::Vector2> bubblePoint;
    int bubbleStillFrames = 0;
    // the regions whose game flow offered no mission in this run, and whether one was chosen from the list
    std::set<std::string> emptyRegions;
    bool regionChosen = false;
    // the game is in the background; until when it stays there, or is looked at once back;
    // the change not yet taken by the runner
    bool away = false;
    std::optional<float> awayUntil;
    std::optional<bool> backgroundChange;
    bool backgroundDone = false;
    // the device alerts open when last looked at, since when the topmost one shows, and the
    // button chosen on it not yet taken by the runner
    std::size_t alertsSeen = 0;
    float alertSince = 0.0f;
    std::optional<int> alertAnswer;
    bool alertAnswered = false;
    // the scheduled event's button was tapped in this run
    bool eventOpened = false;
    // the control of the tutorial step shown, where it last showed and for how many frames there
    std::optional<engine::Vector2> tutorialPoint;
    int tutorialStillFrames = 0;
    // the event's mission whose row was tapped in this run
    std::string eventMissionId;
    // since when an event mission's row offers its mission with its button out of reach
    std::optional<float> eventRowSince;
    // the timed mission let run out once in this run, and how far its retry has come
    enum class TimedRetry { None, Holding, RetryTapped, OfferTried, PackTapped, PackBought, OfferRetried, Continued, Declined, Replayed };
    TimedRetry timedRetry = TimedRetry::None;
    std::string shortfallPack;
    bool boostTapped = false;  // the HUD's boost was tapped on that mission's restart
    // the store: visited in this run, what was paid for there, and the way back taken
    bool storeVisited = false;
    // The refill panel's buy button was tapped (once per panel shown).
    bool refillTapped = false;
    // A results' replay asked for a refill first: tapped again once it is bought.
    bool replayAfterRefill = false;
    bool gunPaid = false;
    bool rankPaid = false;
    bool storeLeft = false;
    // The speed-up of a rank that builds: asked for by the build panel's button, answered.
    bool speedUpAsked = false;
    bool speedUpAnswered = false;
    // The gun shown in the carousel was turned by a drag on this visit.
    bool previewTurned = false;
    // The part a fitted rank granted was claimed (or none was granted).
    bool grantClaimed = false;
    // the store was visited in this run for a gun a briefing asked for
    bool askedGunVisited = false;
    // the store opened from the results: the listing groups whose row was opened there,
    // when the last group shown came up, and the way back taken (the title's play tapped)
    bool listingsVisited = false;
    std::set<std::string> groupsOpened;
    bool listingsLeft = false;
    std::string packBought;  // the wallet-item pack whose buy was tapped on its store row, until it is paid
    std::int32_t packCountBefore = 0;
    bool packDone = false;
    // a pack sold for real money, bought once in the whole session through the platform's store
    std::string realMoneyPack;
    bool realMoneyDone = false;
    bool bundleRowTapped = false;  // a bundle was opened from its store row
    bool bundleBuyTapped = false;
    bool bundleLeft = false;
    bool listingsPlayTapped = false;
    std::optional<std::string> rowTappedIn;
    std::optional<std::string> shownGroup;
    float groupShownAt = 0.0f;
    // The loadout after the results: visited, its module view turned on (and off
    // again), its store button tapped, the store's gun inspected (and left), left.
    bool loadoutVisited = false;
    int loadoutModuleTaps = 0;
    bool loadoutSlotTapped = false;
    bool loadoutBackdropDragged = false;
    bool loadoutBackdropPinched = false;
    bool loadoutStoreTapped = false;
    float loadoutStoreTappedAt = 0.0f;
    int purchaseInspectTaps = 0;
    bool purchaseBuyTapped = false;
    // the offer to finish a gun's delivery now: declined once, then asked for again
    bool deliverySkipDeclined = false;
    bool deliverySkipAsked = false;
    bool purchaseModulesTapped = false;
    bool missionsButtonTapped = false;
    // the results' replay: not yet tapped, tapped and awaiting the mission, or the mission replayed
    enum class ResultsReplay { None, Tapped, Replayed };
    ResultsReplay resultsReplay = ResultsReplay::None;
    bool purchaseListDragged = false;
    bool loadoutLeft = false;
    bool loadoutPlayTapped = false;
    // the reminders were turned on in the settings (or found on) in this run
    bool remindersOn = false;
    // the settings' music switch: 0 untouched, 1 off tapped, 2 off, 3 on tapped, 4 done (or found off)
    int musicTried = 0;
    // the mission was paused from the HUD in this run
    bool pausedOnce = false;
    // when a hint was first seen over the HUD while the pause waited for it to be read
    std::optional<float> pauseHintSince;
    // the quit from the pause menu: nothing tapped, the frame's panels closed, the quit asked for,
    // the quit declined, the quit confirmed, the quit mission chosen again
    enum class PauseStep { None, PanelsClosed, QuitAsked, QuitDeclined, QuitConfirmed, ChosenAgain };
    PauseStep pauseStep = PauseStep::None;
    // the special offer's visit and the start panel's: 0 not begun, then the steps taken
    int saleOfferStep = 0;
    // the platform store has answered the sale offer's purchase; the handlers that tell
    std::shared_ptr<bool> saleOfferPaid;
    std::array<std::uint64_t, 3> saleOfferAnswers{};
    int startPanelStep = 0;
    // the bounty board: visited in this run, the claims tapped there ("<tier set> <tier>"), and the way back taken
    bool goalsVisited = false;
    // The game flow's recommended gun, opened once while its new-item badge shows.
    bool recommendedVisited = false;
    bool recommendedLeft = false;
    std::optional<float> recommendedSeenAt;
    std::set<std::string> claimsTapped;
    bool goalsLeft = false;
    // the bounty board's list swiped in this run
    bool bountyListDragged = false;
    // the last button tapped and when: the same button is not tapped again at once
    engine::Ref<game::VromiButton> lastTapped;
    float lastTapTime = -1.0f;
    // the buttons found, looked up again once the findable objects have changed
    std::vector<game::VromiButton*> buttons;
    std::uint64_t buttonsVersion = 0;

    engine::Ref<game::AnimalActor> target;
    // The flier the scope's focus was last used on.
    engine::Ref<game::AnimalActor> focusTarget;
    bool leftScopeForNear = false;  // the scope was left once for the target aimed at
    bool gunSwitchTried = false;
    float killSince = 0.0f;
    int shots = 0;
    bool scopeBoostTapped = false;  // the scent cover was asked for in this run
    bool chargeAwaited = false;     // a charge was let come on in this run
    // the charge let strike once in this run, and how far the lost mission's retry has come
    enum class ChargeRetry { None, Holding, RetryTapped, Replayed };
    ChargeRetry chargeRetry = ChargeRetry::None;
    bool shotsLeftSpent = false;    // the replayed hunt's shots left were fired off
    bool shotsLeftAnnounced = false;
    bool chargeHeldView = false;    // a charge has held the view since the scope last closed
    bool trackZoomHeld = false;     // the zoom-in button was held in this run
    bool firstPick = true;
    // the turning: the target's offset from the crosshair, and how it moves per pixel dragged on each axis
    std::optional<engine::Vector2> lastError;
    engine::Vector2 lastDrag;
    engine::Vector2 gain{1.0f, 1.0f};
    int steadyFrames = 0;
    // a target on the move: where its aim point was in the last frames (time, point), and
    // the still point of the world the last turn aimed at, to learn the turn from
    std::deque<std::pair<float, engine::Vector3>> targetTrack;
    std::optional<engine::Vector3> turnPoint;
    // the seed, for the choice on offers; the offer decided on and whether it is taken
    std::uint32_t seed = 1;
    std::string offerKey;
    bool offerTaken = false;
};

}  // namespace runner
