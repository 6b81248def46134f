#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace game {
class AnimalActor;
class AnimationClipBuilder;
class CurrencyBasic;
class GameEventListener;
class EventScheduler;
class IVromiActionHandler;
class PlayerProfile;
class UiFrame;
class WeaponCollection;
}  // namespace game

namespace runner {

// What a player would see happen, one line each on the run's output:
//
//   [frame 312, 5.200 s] screen shown: title
//
// with the frame number and the simulated time since start-up. It records the
// boot's steps and the application's mode changes (from the game's own log
// lines), the screens that show and close, the mission's start and end (a
// counted hunt's with its points against its goal), shots,
// hits and kills (from the gameplay event bus; a shot before the hits it makes), the scope view opening and closing, the wallet's changes with their
// amounts, the goal tiers claimed, the tutorial steps as they show and pass, and each write of the
// saved profile; the HUD's magazine text as it changes; the sounds the
// current gun's clip builder starts; the frame's coins counter each time it
// settles on a new text; the menu rig's glide, the objects hidden for a
// mission's kind, the props the level's anchors place, the orbit view showing
// an animal and its removal, the current location's special mission as it
// charges and becomes ready, the message toasts as they show and finish, the
// results' reward groups as they fly and arrive, and the sale offer shown after
// a mission with its end (taken or declined).
// Nothing wall-clock goes into a
// line, so two runs of the same input give the same lines.
class EventLog {
public:
    // Prefix of every line.
    static constexpr const char* kLinePrefix = "[frame ";

    explicit EventLog(std::ostream& out);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Reads what the frame just run left behind; called after each frame.
    void AfterFrame();
    // One line, stamped with the current frame and simulated time. While a
    // shot's hits wait for the shot's own line, it waits behind them.
    void Add(const std::string& text);

    [[nodiscard]] const std::vector<std::string>& get_Lines() const { return lines; }
    // "screen shown: x" lines' names currently shown, in the order they showed.
    [[nodiscard]] const std::vector<std::string>& get_ShownScreens() const { return shown; }
    // Whether get_ShownScreens still holds what ShownScreens() would give: true
    // from the end of a frame until ScreensMayHaveChanged.
    [[nodiscard]] bool get_ScreensCurrent() const { return screensCurrent; }
    // Something ran between frames (native messages, a launch's URL) that may
    // have opened or closed a screen.
    void ScreensMayHaveChanged() { screensCurrent = false; }
    // The device's alerts as each opens ("alert shown: '<title>' (<buttons>)") and closes
    // ("alert closed: '<title>'"), and each page the game hands to the device, which leaves
    // the game for it ("page opened: <address>"). Also told at once after a press between frames.
    void WatchDeviceAlerts();

private:
    using FileStamp = std::tuple<std::uint64_t, std::int64_t, std::int64_t>;
    [[nodiscard]] static std::optional<FileStamp> StampOf(const std::string& path);

    [[nodiscard]] static std::string Stamped(const std::string& text);
    // A line now, past any held ones.
    void Write(const std::string& text);
    void Print(const std::string& line);
    // Prints the held lines in their order and stops holding.
    void ReleaseHeld();

    void OnLogMessage(const std::string& message);
    void WatchEventBus();
    void WatchCountedEnd();
    void WatchScreens();
    void WatchMode();
    void WatchScope();
    void WatchLevelVariant();
    void WatchSpotting();
    // The profile's refill meter as it changes (a mission start spends it), and
    // the level and experience the results screen shows.
    void WatchProgress();
    void WatchWallet();
    // The wallet's balances, with a line for each change (or the first balances).
    void ReadBalances(game::PlayerProfile& profile);
    // The locations of the game data the profile holds opened: a line for each
    // that opens after the profile was first seen, unless the player has been to
    // one of its areas (the unlocks are replayed each run).
    void WatchLocations();
    void WatchLocationContent();
    void WatchScheduledEvent();
    void WatchResultsTotals();
    // The goal tiers claimed: "goal claimed: <tier set> tier <n> (<goal>)".
    void WatchGoalClaims();
    void WatchEventMissions();
    // The guns owned, equipped and upgraded: "bought", "equipped", "upgraded".
    void WatchArmory();
    // Whether the guns as stored and the equipped indices are those last read; takes the new ones.
    [[nodiscard]] bool StoredGunsUnchanged(const game::WeaponCollection& collection, const game::PlayerProfile& profile);
    void WatchSave();
    void WatchMenuRig();
    void WatchOrbitView();
    void WatchOverviewWander();
    void WatchRewards();
    void WatchHiders();
    void WatchSpecialMission();
    // A location's special mission played, and whether it was won (and retired) or lost.
    void WatchSpecialPlay();
    void WatchTutorials();
    void WatchTutorialDirector();
    void WatchHud();
    void WatchShotSounds();
    void WatchCoinsCounter();
    // "frame refill meter drops from <old> to <new> segments": the drop the frame animates.
    void WatchFrameRefill();
    void WatchMarkers();
    void WatchRecommendedWeapon();
    // "briefing of '<mission>' asks for a gun of class <class>", as the briefing shows it.
    void WatchBriefingAsk();
    void WatchShowcase();
    // The sale offer the store carousel shows after a mission: "offer shown",
    // then, once the carousel no longer shows it, "offer taken" (its gun owned)
    // or "offer declined".
    void WatchOffer();
    // "mission offer opened: <offer>, <store item> for <price>, <n>% off", once the offer
    // that the menu layout keeps for the mission is opened.
    void WatchMissionOffer();
    // "store shows <group>: <entry>, ...": the listing group the store screen
    // opened on and what its rows show, in list order, whenever that changes.
    void WatchStoreListings();
    void WatchBundle();
    // "weapon purchase lists <gun> (on sale: <sale>, <price>), ...": the guns the weapon purchase
    // screen lists, with the running sale of each, whenever that changes; and its inspect view.
    void WatchWeaponPurchase();
    void WatchDeliveries();
    void WatchRigView();
    // Animals the path planner sends across the view from a shooting stand: a
    // line as each comes in at one edge, and one as it is taken away past the
    // other edge.
    void WatchCrossings();
    // "<animal> flees", "<animal> charges", "<flier> circles overhead", "<flier> dives at the player", "<flier> strikes", "<vehicle> drives along its road".
    void WatchActorBehaviour();
    // The settings' reminders switch as the player turns it ("reminders switched on"),
    // and each reminder the device holds scheduled, once the game has set them (as it
    // goes to the background), when they differ from those last told: "reminder set for 24 h: <text>".
    void WatchReminders();
    static constexpr int kAlertSlot = 3;
    static constexpr int kFleeSlot = 4;
    static constexpr int kChargeSlot = 6;
    static constexpr int kCircleSlot = 9;
    static constexpr int kDiveSlot = 10;
    static constexpr int kHerdLeaderSlot = 7;
    static constexpr int kHerdFollowerSlot = 8;

    std::ostream& out;
    int specialReadyToken = 0;
    int glide = -1;  // the menu rig's glide: unknown, off, on
    int remindersSwitch = -1;  // the profile's reminders switch: unknown, off, on
    int musicSwitch = -1;      // the music switch: unknown, off, on
    std::vector<std::string> remindersReported;  // the reminders' lines last reported
    std::vector<std::pair<std::optional<std::int64_t>, std::string>> remindersSeen;  // when and what, last look
    bool remindersRead = false;  // the device's reminders have been looked at once
    std::vector<std::string> alertTitles;  // the titles of the device's alerts open at the last look
    std::size_t pagesOpened = 0;           // the pages handed to the device, at the last look
    bool orbitViewing = false;  // the orbit view camera is showing an actor
    bool overviewWandering = false;  // the overview camera moves along its boundary by itself
    std::optional<engine::Vector3> overviewGlideFrom;  // where the overview camera set off gliding from a drag
    // the reward sequence last seen: its groups left and rewards arrived
    const void* rewardSequence = nullptr;
    int rewardGroupsLeft = 0;
    int rewardsArrived = 0;
    int hidden = 0;  // objects the mission-kind hiders hold hidden
    std::string specialKey;  // "<location> <mission>" of the charge last reported
    int specialQuarter = -1;
    // the special mission being played: its id, its location and that location's tallies at its set-up
    std::string specialPlayId;
    std::string specialPlayLocation;
    int specialWinsBefore = 0;
    int specialLossesBefore = 0;
    std::string specialCheckedId;  // the mission last looked at during its set-up
    // hears the message toasts' own actions (a finished toast may go in the same frame)
    std::unique_ptr<game::IVromiActionHandler> toastWatch;
    std::vector<std::string> lines;
    // Lines that wait for the shot whose hits they follow (see WatchEventBus).
    bool holding = false;
    std::vector<std::string> held;
    std::thread::id mainThread;
    int logListener = 0;

    std::shared_ptr<game::GameEventListener> busListener;
    const game::EventScheduler* busOwner = nullptr;

    std::vector<std::string> shown;
    bool screensCurrent = false;
    std::vector<std::string> bubbles;  // mission ids of the game flow's bubbles on screen
    int mode = -1;
    bool scoped = false;
    bool thermal = false;
    std::string levelVariant;  // the variant the loaded location shows, empty between loads
    bool scopeBoost = false;
    std::string bundleShown;  // the bundle on its screen, until it is bought
    std::int32_t bundleCount = 0;
    bool leaning = false;  // the rig's view point leans its view
    bool shaking = false;  // the rig's shake animation plays
    bool killViewing = false;  // the kill view frames the shot's victims
    bool travelling = false;  // the view travels its camera track
    bool focusing = false;  // the rig's scope focus runs
    int heldSlot = -1;      // the shooter's slot in a mission; -1 outside one
    float playerHealth = -1.0f;  // the shooter's health in a mission; -1 outside one
    // the crossing animals in view: each with its animal id, the edge it walks toward and whether it died
    struct Crossing {
        engine::Ref<game::AnimalActor> actor;
        std::string animal;
        std::string farEdge;
        bool dead = false;
    };
    std::vector<Crossing> crossings;
    std::set<int> crossingIds;  // instance ids of every crossing animal seen in this mission
    std::map<const void*, int> actorStates;  // the mission's actors and their state slots at the last frame's end
    std::set<const void*> vehiclesDriving;     // the mission's vehicles on the move at the last frame's end
    std::set<const void*> fleersStanding;      // the fleeing animals standing or watching at the last frame's end
    std::set<const void*> chargesStruck;  // the charges that had struck the player at the last frame's end
    std::set<const void*> fliersStriking;  // the diving fliers that had reached the player at the last frame's end
    std::set<const void*> chargesHoldingView;  // the charges that had turned the player's view at the last frame's end
    std::set<int> spotted;  // instance ids: a later actor may take a gone one's address
    std::int32_t meterValue = -1;
    bool levelShown = false;
    // The actors whose marker showed its health bar or kill indicator at the last frame's end.
    std::set<const void*> healthBars;
    std::set<const void*> killIndicators;
    std::set<const void*> rewardLabels;   // the markers whose kill reward shows
    std::set<int> rewardPopups;           // instance ids of the kills' reward pop-ups seen
    std::set<const void*> zoneLabels;     // the markers whose kill zone shows
    std::set<const void*> targetCues;     // the markers whose target cue shows
    std::set<const void*> pointsPopups;   // the live points pop-ups of streak hits
    // "sequence/step" of the tutorial steps showing at the last frame's end.
    std::vector<std::string> tutorialSteps;
    // the tutorial director as last seen: its state, the steps it had sent, finished, aim prompt passed
    int directorState = -1;
    std::int32_t directorSteps = 0;
    bool directorFinished = false;
    bool directorAimed = false;
    std::string missionId;
    std::string countedEndId;  // the counted hunt whose end was broadcast in this frame
    // The current gun's clip builder whose played sounds are reported, and this log's
    // liveness as the builder's hook sees it.
    engine::Ref<game::AnimationClipBuilder> soundBuilder;
    std::shared_ptr<EventLog*> self = std::make_shared<EventLog*>(this);
    std::string magazineText;
    std::string objectiveText;
    // the game flow's recommendation as last reported
    std::string recommended;
    std::string carrouselWeapon;  // the gun the store carousel last showed
    std::string carrouselSpecial;  // the special price the store carousel last showed
    bool carrouselTurning = false;   // the carousel's gun turned by a drag in the last frame
    int carrouselGrants = 0;         // the parts granted for the carousel's gun, not yet claimed
    std::string carrouselBuild;    // the part the carousel's build timer builds, and for which gun
    std::string carrouselSpeedUp;  // the price of the speed-up the carousel offers
    std::string loadoutShown;     // the loadout's slot and its gun, last shown
    bool loadoutModuleView = false;
    std::string storeListings;  // the store screen's group and rows as last reported
    std::map<std::string, std::int32_t> storePackCounts;  // purchases of the wallet-item packs the store has shown
    std::string purchaseListed;  // the weapon purchase screen's guns and their sales as last reported
    bool purchaseInspecting = false;
    bool purchasePartsShown = false;
    // the guns' deliveries running, with their minutes
    std::map<std::string, float> deliveries;
    bool purchaseListDragged = false;
    bool bountyListDragged = false;
    std::string briefingAsk;  // the briefing's ask for a gun as last reported
    bool boostRunning = false;  // the HUD's boost countdown showed at the last frame's end
    std::string showcaseShown;  // the reward the results or failure screen last showed, with its text
    std::string failureFeature;  // the failure screen's feature button as last shown
    std::string failureReason;   // the reason the failure screen last showed
    const void* refillFrame = nullptr;  // the frame whose refill meter was last read, and its lit segments then
    float refillSegments = -1.0f;
    const game::UiFrame* coinsFrame = nullptr;  // the frame whose displays coinsDisplays holds
    std::uint64_t coinsAttached = 0;            // the attach count when they were found
    std::vector<engine::Ref<game::CurrencyBasic>> coinsDisplays;
    std::string coinsText;  // the frame's coins counter as it last settled  // the HUD's magazine text as last reported
    bool walletKnown = false;
    // the locations the profile held opened at the last frame's end, once a profile was seen
    bool locationsKnown = false;
    std::set<std::string> openedLocations;
    // Locations whose content was last seen missing from the device; whether the content's
    // downloads were busy at the last frame's end, and the session the locations were read from.
    std::set<std::string> missingContent;
    bool contentRequestsBusy = false;
    const void* contentSession = nullptr;
    // the goal tiers (tier set id, tier) the profile held claimed at the last frame's end, once a profile was seen
    bool goalClaimsKnown = false;
    std::set<std::pair<std::string, int>> claimedGoalTiers;
    std::string openedEvent;  // the event the open event panel shows, empty while none is open
    bool eventItemShown = false;      // the open event panel's store item weapon was logged
    bool resultsTotalsShown = false;  // the open results screen's totals were looked at
    std::string eventMissionRows;  // the event missions screen's rows as last reported, empty while none show
    std::map<std::string, std::int32_t> eventPoints;  // the running events' points in the profile, once seen
    // the profile's guns at the last frame's end, once a profile was seen: owned,
    // equipped per slot, and the unlocked level of each owned gun's module slots
    bool armoryKnown = false;
    std::set<std::string> ownedGuns;
    std::vector<std::string> equippedGuns;
    std::map<std::pair<std::string, int>, int> moduleLevels;
    // what those were last made from: the owned guns' ids, their module slots' levels and the equipped indices
    std::vector<std::string> armoryIds;
    std::vector<int> armoryState;
    // the profile's guns as stored when last read: while each gun's stored id and
    // unlocked levels and the equipped indices stay the same, so does all the above
    struct StoredGun {
        std::u16string scrambledId;
        std::int32_t idKey = 0;
        std::vector<std::int32_t> unlocked;
    };
    std::vector<StoredGun> storedGuns;
    std::vector<int> storedEquipped;
    // the tier sets (and their ids) and the profile's stored claims the goal tiers were last made from
    std::vector<std::pair<const void*, std::string>> goalSetsRead;
    std::vector<std::pair<std::string, bool>> goalClaimsRead;
    // the wallet's stored balances that `balances` was last made from
    std::vector<std::pair<std::string, std::int64_t>> balanceEntriesRead;
    // the profile save path that `savePath` was made from, and the profile it belongs to
    const void* savePathProfile = nullptr;
    std::string savePathSource;
    std::map<std::string, std::int64_t> balances;
    // The save files as the run found them, then as last seen: inode, change time and size.
    std::map<std::string, FileStamp> fileStamps;
    std::string savePath;
    // the offer reported shown and not yet ended, and its store item
    std::string shownOffer;
    std::string shownOfferItem;
    // the mission offer last reported opened
    std::string openedMissionOffer;
};

}  // namespace runner
