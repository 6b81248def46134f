/*
 * Turns what happens in the running game into stamped text lines, kept in memory and written to a
 * stream. Some lines come at once from callbacks: the debug log listener, the action filter, the
 * special mission's ready event and the gameplay bus. The rest come from AfterFrame, whose
 * watchers compare the game's present state with the copy left by their last look and report the
 * difference. Lines go through Add, which queues them while a hit waits for the shot that caused
 * it; ReleaseHeld then prints the queue. The callbacks hold a pointer to the log, so the
 * destructor takes them out again.
 */
#include "main/EventLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <utility>

#include <sys/stat.h>

#include "actors/ActorHitRecord.h"
#include "actors/ActorMarker.h"
#include "actors/ActorPathPlanner.h"
#include "actors/AnimalActor.h"
#include "actors/ChargeStates.h"
#include "actors/CurveMover.h"
#include "actors/FleeState.h"
#include "actors/FlierStates.h"
#include "actors/PointsPopup.h"
#include "actors/PropAnchor.h"
#include "analytics/LeaderboardReporter.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/GameEventListener.h"
#include "app/StepTimer.h"
#include "content/AssetCacheList.h"
#include "core/AnimationClipBuilder.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FindableVersion.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "gamedata/AnimalDefinition.h"
#include "debug/TieredGoals.h"
#include "gamedata/CountedGoalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponModuleSlot.h"
#include "gamedata/WeaponRecord.h"
#include "main/FoundObjects.h"
#include "main/ScreenNames.h"
#include "main/ShownOffer.h"
#include "gamedata/SaleOfferDefinition.h"
#include "screens/BountyScreen.h"
#include "screens/GameFlowScreen.h"
#include "screens/LocationListScreen.h"
#include "screens/flow/ScheduledEventPanel.h"
#include "gamedata/ScheduledEventDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/TierSetDefinition.h"
#include "screens/WeaponPreview.h"
#include "store/CarrouselScreen.h"
#include "store/CarrouselUpgrades.h"
#include "services/StoreController.h"
#include "store/StoreActionHandler.h"
#include "screens/BouncyScrollList.h"
#include "store/WeaponPurchaseScreen.h"
#include "app/MenuLayoutManager.h"
#include "gamedata/StoreSaleDefinition.h"
#include "screens/NotificationToast.h"
#include "platform/AlertCenter.h"
#include "platform/LocalNotifications.h"
#include "services/DeviceClock.h"
#include "screens/menus/LoadoutScreen.h"
#include "screens/FailureReasonPanel.h"
#include "screens/ItemShowcasePanel.h"
#include "screens/menus/MissionFailScreen.h"
#include "screens/menus/MissionResultsScreen.h"
#include "screens/menus/MissionRewardSequence.h"
#include "gamedata/ContentDefinition.h"
#include "screens/BankListItem.h"
#include "screens/CurrencyDisplay.h"
#include "screens/CurrencyListItem.h"
#include "actors/MissionObjectivePanel.h"
#include "screens/MissionHudController.h"
#include "screens/BundleScreen.h"
#include "screens/ScopeViewPanel.h"
#include "screens/UiFrame.h"
#include "vromi/VromiMeterSegment.h"
#include "screens/tutorial/TutorialSequence.h"
#include "screens/tutorial/TutorialStep.h"
#include "core/TutorialDirector.h"
#include "screens/MissionBubbleField.h"
#include "screens/MissionEndFlow.h"
#include "screens/WeaponInfoPanel.h"
#include "screens/TetheredBubble.h"
#include "content/ContentLoader.h"
#include "content/ContentRequestManager.h"
#include "missions/DebugMissionPicker.h"
#include "gamedata/MissionDefinition.h"
#include "missions/GameState.h"
#include "missions/MissionKindHider.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "presentation/AudioVolumeSettings.h"
#include "presentation/KillView.h"
#include "presentation/OrbitViewCamera.h"
#include "presentation/OverviewCamera.h"
#include "engine/Transform.h"
#include "presentation/RigMarkerGlide.h"
#include "presentation/ViewEffectsManager.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "vromi/VromiTextCounter.h"
#include "profile/PlayerProfile.h"
#include "profile/PurchaseManager.h"
#include "profile/ScheduledEventProgress.h"
#include "app/ScheduledContent.h"
#include "gamedata/ScheduledContentRecords.h"
#include "gamedata/ScheduledMissionDefinition.h"
#include "screens/EventItemViews.h"
#include "screens/EventRows.h"
#include "storage/EncryptedSaveStore.h"
#include "weapons/AimTargetDetector.h"
#include "weapons/WeaponCollection.h"
#include "weapons/WeaponData.h"
#include "weapons/WeaponDataRecord.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"
#include "actors/NavNode.h"
#include "engine/Animation.h"

namespace runner {

namespace {

// The application root runs a mission.
bool InMissionMode() {
    // The existence test comes first, so the instance is not asked for while there is no
    // application root.
    return game::AppRoot::get_Exists() && game::AppRoot::get_Instance()->get_Mode() == game::AppRoot::kModeMission;
}

// Prefers the definition's id and falls back to the object's name in quotes, so a line shows which
// of the two it names. A null actor still gives usable words, which lets the callbacks pass on
// what they receive without a test of their own.
std::string ActorName(const game::AnimalActor* actor) {
    if (actor == nullptr) return "a target";
    const game::AnimalDefinition* definition = actor->get_Definition();
    const std::string id = definition != nullptr ? definition->get_Id() : std::string();
    return id.empty() ? "'" + actor->get_gameObject()->get_name() + "'" : id;
}

// The live actors that keep to a place in the leader's herd.
int CountHerdFollowers(const game::AnimalActor* leader) {
    // The leader is left out of the count even if it names itself as its herd leader, and dead
    // members do not count, so the result is the number of living followers and can be 0.
    int count = 0;
    for (const engine::Ref<game::AnimalActor>& ref : game::AnimalActor::get_Instances()) {
        const game::AnimalActor* actor = ref.get();
        if (actor != nullptr && actor != leader && !actor->get_IsDead() && actor->get_HerdLeader() == leader)
            ++count;
    }
    return count;
}

// Follows the same rule as ActorName: the definition's id when there is one, otherwise the
// object's name in quotes, and a general word for null.
std::string WeaponName(const game::RangedWeapon* weapon) {
    if (weapon == nullptr) return "a weapon";
    const game::WeaponDefinition* definition = weapon->get_Definition();
    return definition != nullptr && !definition->get_Id().empty() ? definition->get_Id()
                                                                  : "'" + weapon->get_gameObject()->get_name() + "'";
}

// The scheduled event's mission rows, as FindObjectsOfType gives them.
std::vector<game::ScheduledMissionElement*> FoundRows() {
    // The finder is static, so one object serves all calls and what it holds lasts from frame to
    // frame.
    static FoundObjects<game::ScheduledMissionElement> found;
    return found.Get(false);
}

std::string Fixed(double value, int decimals) {
    char text[64];
    // snprintf cuts a text that would not fit the buffer instead of writing past it. With 3
    // decimals, 12.3456 becomes 12.346.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Reports each message toast's shown and finished actions as they are sent, and a platform
// purchase the player cancelled; takes none.
class ToastWatch final : public game::IVromiActionHandler {
public:
    // Keeps a plain reference, so the log must outlive the watch. EventLog makes the watch itself
    // and removes it from the dispatch filters in its destructor.
    explicit ToastWatch(EventLog& log_) : log(log_) {}
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any&) override {
        // The screens' own cancel answers share the text; only the controller's reports a platform purchase.
        if (action == game::StoreController::kPurchaseCancelledAction) {
            const game::StoreController* store = game::StoreController::FindInstance();
            // The sender is compared by identity with the controller's own object; the same action
            // sent from another object gives no line.
            if (store != nullptr && sender == store->get_gameObject())
                log.Add("store purchase cancelled: " + store->get_LastProductId());
            return false;
        }
        const bool shown = action == game::NotificationToast::ToastShownAction;
        // A finished action passes this test with shown false, so the code below serves both
        // actions and differs in the first words alone. Without a sender there is no object to
        // look for a toast on.
        if (sender == nullptr || (!shown && action != game::NotificationToast::ToastFinishedAction)) return false;
        const game::NotificationToast* toast = sender->GetComponent<game::NotificationToast>();
        if (toast == nullptr) return false;
        // A toast without a text component still gives its line, with nothing after the colon.
        const std::string text = toast->messageText.get() != nullptr ? toast->messageText->get_Text() : std::string();
        log.Add((shown ? "toast shown: " : "toast finished: ") + text);
        return false;
    }

private:
    EventLog& log;
};

}  // namespace

// Reads what identifies one written state of a file. A file replaced by another gets a different
// inode, and one rewritten in place to the same size still gets a new change time. A path that
// cannot be read, or that is not a regular file, has no stamp, so directories stay out of the
// table.
std::optional<EventLog::FileStamp> EventLog::StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    // Seconds and nanoseconds join into one number that compares as a whole: 2 s and 5 ns give
    // 2000000005. The cast to 64 bits comes before the multiplication, so the product is not
    // computed in a narrower type.
    return FileStamp{static_cast<std::uint64_t>(info.st_ino),
                     static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec,
                     static_cast<std::int64_t>(info.st_size)};
}

EventLog::EventLog(std::ostream& out_) : out(out_), mainThread(std::this_thread::get_id()) {
    // The saves the run starts with are no saves of its own.
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception. The keys are normalised paths, because WatchSave looks them up with a path
    // normalised in the same way; a different spelling would make an old save look new.
    for (const auto& entry : std::filesystem::directory_iterator(engine::Application::get_persistentDataPath(), error))
        if (const std::optional<FileStamp> stamp = StampOf(entry.path().string())) fileStamps[entry.path().lexically_normal().string()] = *stamp;
    logListener = engine::Debug::AddListener([this](const engine::LogMessage& message) {
        // The listener changes members without a lock, so messages logged on other threads are
        // dropped here. The thread that builds the log must therefore be the one that runs the
        // frames. Warnings and errors are passed over as well, since the prefixes looked for
        // belong to plain log messages.
        if (std::this_thread::get_id() == mainThread && message.type == engine::LogType::Log)
            OnLogMessage(message.message);
    });
    toastWatch = std::make_unique<ToastWatch>(*this);
    // The dispatch gets a raw pointer to the watch, which the destructor takes out before the
    // watch is destroyed.
    game::VromiActionDispatch::AddFilter(toastWatch.get());
    // Alerts and pages of the device from before the run are not its own.
    for (const platform::AlertCenter::Alert& alert : platform::AlertCenter::get_open()) alertTitles.push_back(alert.title);
    // Pages are tracked by count alone: WatchDeviceAlerts reports the entries from this index on.
    pagesOpened = platform::AlertCenter::get_openedUrls().size();
    // The token is the handle by which the destructor removes this callback; the lambda captures
    // the log itself, so it must not stay registered after the log is gone.
    specialReadyToken = game::GameState::get_Instance().add_Ready(
        [this](const std::string& id) { Add("special mission '" + id + "' ready"); });
}

// Lines still waiting for a shot are printed first, while the stream and the queue are in use.
// Then the registrations made in the constructor and in WatchEventBus are undone, since their
// callbacks point at this object.
EventLog::~EventLog() {
    ReleaseHeld();
    game::VromiActionDispatch::RemoveFilter(toastWatch.get());
    engine::Debug::RemoveListener(logListener);
    game::GameState::get_Instance().remove_Ready(specialReadyToken);
    // The bus can have gone or been replaced since the listener was added. The stored owner is
    // compared as an address and not followed, and the listener is removed when the present bus is
    // the one that received it.
    if (busListener != nullptr && game::EventScheduler::get_Exists() &&
        game::EventScheduler::get_Instance() == busOwner)
        game::EventScheduler::get_Instance()->RemoveListener(busListener);
}

void EventLog::Add(const std::string& text) {
    // The stamp is made now in both branches, so a held line keeps the frame and time of its event
    // although it is printed later.
    if (holding)
        held.push_back(Stamped(text));
    else
        Write(text);
}

std::string EventLog::Stamped(const std::string& text) {
    // The text after the prefix is the frame number, then the seconds since the start with three
    // decimals. Frame 120 at 2.5 s gives "120, 2.500 s] " and then the message.
    return kLinePrefix + std::to_string(engine::Time::get_frameCount()) + ", " +
           Fixed(engine::Time::get_realtimeSinceStartup(), 3) + " s] " + text;
}

// Goes past the holding queue. The shot's own line uses it to be printed ahead of the hits already
// waiting.
void EventLog::Write(const std::string& text) { Print(Stamped(text)); }

// Expects a line that is already stamped. It goes both to the list in memory and to the stream, so
// the two stay in the same order; the newline is written as a plain character and forces no flush.
void EventLog::Print(const std::string& line) {
    lines.push_back(line);
    out << line << "\n";
}

// Holding ends first, so lines added from here on are printed directly again. The queue goes
// through Print and not Add, because its lines already carry their stamps. With nothing held the
// call changes nothing, which lets the shot callback, AfterFrame and the destructor all call it
// freely.
void EventLog::ReleaseHeld() {
    holding = false;
    for (const std::string& line : held) Print(line);
    held.clear();
}

// The game's own record of the boot's steps and of the application's modes.
void EventLog::OnLogMessage(const std::string& message) {
    // Messages are told apart by their opening words. Each match returns, so a message gives the
    // lines of one case at most; a message that fits no prefix is dropped without a line.
    if (message.starts_with(game::StepTimer::kLinePrefix)) {
        // "Boot step N 'name' at S s (+D s)": the step without its timing.
        const std::size_t at = message.rfind(" at ");
        // The cut is at the last " at ", so a step whose own name holds those words stays whole: a
        // rest of "3 'look at map' at 1.2 s (+0.4 s)" is reported as "3 'look at map'". When the
        // words are missing, the whole rest is kept.
        Add("boot step " + message.substr(std::string(game::StepTimer::kLinePrefix).size(),
                                          at == std::string::npos ? std::string::npos
                                                                  : at - std::string(game::StepTimer::kLinePrefix).size()));
        return;
    }
    if (message.starts_with(game::AssetCacheList::kUpdatedLogPrefix)) {
        Add("content downloaded from the server: version " +
            message.substr(std::string(game::AssetCacheList::kUpdatedLogPrefix).size()));
        return;
    }
    if (message.starts_with(game::PropAnchor::kPlacedLogPrefix)) {
        Add("prop anchor " + message.substr(std::string(game::PropAnchor::kPlacedLogPrefix).size()));
        return;
    }
    if (message.starts_with(game::LeaderboardReporter::kPostLogPrefix)) {
        Add("leaderboard score posted: " + message.substr(std::string(game::LeaderboardReporter::kPostLogPrefix).size()));
        return;
    }
    // The two messages of the picker differ in nothing but their prefix and the words put in its
    // place, so one loop over pairs handles both.
    for (const auto& [prefix, line] : {std::pair{game::DebugMissionPicker::kLoadingLogPrefix, "debug mission picker loading "},
                                        std::pair{game::DebugMissionPicker::kEnteringLogPrefix, "debug mission picker entering "}})
        if (message.starts_with(prefix)) {
            Add(line + message.substr(std::string(prefix).size()));
            return;
        }
    if (message.starts_with(game::AppRoot::kModeLogPrefix)) {
        const std::string value = message.substr(std::string(game::AppRoot::kModeLogPrefix).size());
        Add("application mode " + value);
        // atoi reads the leading digits and gives 0 when there are none, so the line above keeps
        // the text exactly as logged while mode holds the number.
        mode = std::atoi(value.c_str());
        if (mode == game::AppRoot::kModeMission) {
            const game::MissionSession* session = game::AppRoot::FindMissionSession();
            // The id is taken as the mode changes, so it belongs to the mission now starting.
            // Without a session it becomes empty and does not keep the name of an earlier mission.
            missionId = session != nullptr ? session->get_CurrentMissionId() : std::string();
            Add("mission '" + missionId + "' started");
        }
    }
}

// Must run once at the end of each frame, after the game has done its work. Held lines go out
// first, so hits that no shot followed come before what the watchers find, and the end of a
// counted hunt comes right after them. WatchWallet has to stay ahead of WatchSave, because it is
// what sets the path of the save file; a reward's wallet line then also precedes the save that
// stores it.
void EventLog::AfterFrame() {
    ReleaseHeld();
    WatchCountedEnd();
    WatchEventBus();
    WatchScreens();
    WatchScope();
    WatchLevelVariant();
    WatchHud();
    WatchShotSounds();
    WatchCoinsCounter();
    WatchFrameRefill();
    WatchSpotting();
    WatchProgress();
    WatchMarkers();
    WatchGoalClaims();
    WatchWallet();
    WatchLocations();
    WatchLocationContent();
    WatchScheduledEvent();
    WatchResultsTotals();
    WatchEventMissions();
    WatchArmory();
    WatchTutorials();
    WatchTutorialDirector();
    WatchSave();
    WatchMenuRig();
    WatchOrbitView();
    WatchOverviewWander();
    WatchRewards();
    WatchHiders();
    WatchSpecialMission();
    WatchSpecialPlay();
    WatchRecommendedWeapon();
    WatchBriefingAsk();
    WatchShowcase();
    WatchOffer();
    WatchMissionOffer();
    WatchStoreListings();
    WatchBundle();
    WatchWeaponPurchase();
    WatchDeliveries();
    WatchRigView();
    WatchCrossings();
    WatchActorBehaviour();
    WatchReminders();
    WatchDeviceAlerts();
}

// Builds a picture of the screen as it is now, compares it with the stored one and then stores it.
// The values start out empty and false, so a missing or hidden screen reads as nothing listed and
// no view open.
void EventLog::WatchWeaponPurchase() {
    std::string listed;
    bool inspecting = false;
    bool partsShown = false;
    const game::WeaponPurchaseScreen* screen =
        game::WeaponPurchaseScreen::get_Exists() ? game::WeaponPurchaseScreen::get_Instance() : nullptr;
    if (screen != nullptr && screen->get_gameObject()->get_activeInHierarchy()) {
        for (const game::DefinitionRef& entry : screen->get_ShownWeapons()) {
            std::string gun = entry.get_Id();
            const game::StoreItemDefinition* item = entry.get_StoreItem();
            if (const game::StoreSaleDefinition* sale = item != nullptr ? item->GetActiveSale() : nullptr) {
                std::string price;
                // Joins the costs with plus signs, so a sale paid in two currencies reads as "on
                // sale: spring, 500 coins + 2 gems". A sale without costs shows its key alone.
                for (const game::RewardRecord& cost : sale->get_Costs())
                    price += (price.empty() ? "" : " + ") + std::to_string(cost.get_Count()) + " " + cost.get_Id();
                gun += " (on sale: " + sale->get_Key() + (price.empty() ? std::string() : ", " + price) + ")";
            }
            listed += (listed.empty() ? "" : ", ") + gun;
        }
        inspecting = screen->get_IsInspecting();
        if (const game::WeaponPreview* preview = screen->weaponPreview.get()) partsShown = preview->get_IsModuleView();
    }
    // The list moving under a finger.
    const game::BouncyScrollList* list = screen != nullptr ? screen->weaponList.get() : nullptr;
    const bool dragged = list != nullptr && list->IsDragging();
    // Reported on the change from still to dragged, so one drag gives one line however many frames
    // it lasts. The state is stored afterwards in either case, which arms the next drag.
    if (dragged && !purchaseListDragged) Add("weapon purchase list scrolled by drag");
    purchaseListDragged = dragged;
    // The bounty board's rows moving under a finger.
    const game::ListPager* bounties =
        game::BountyScreen::get_Exists() ? game::BountyScreen::get_Instance()->listPager.get() : nullptr;
    const game::BouncyScrollList* rows = bounties != nullptr ? bounties->get_List() : nullptr;
    const bool rowsDragged = rows != nullptr && rows->IsDragging();
    if (rowsDragged && !bountyListDragged) Add("bounty board list scrolled by drag");
    bountyListDragged = rowsDragged;
    // An emptied list gives no line but is stored, so the same guns are reported again when the
    // screen comes back.
    if (listed != purchaseListed && !listed.empty()) Add("weapon purchase lists " + listed);
    purchaseListed = listed;
    // The screen must exist for a line, but the state is stored without that condition. A screen
    // destroyed while inspecting therefore gives no "off" line, and the next one starts from off.
    if (screen != nullptr && inspecting != purchaseInspecting)
        Add(std::string("weapon purchase inspect view ") + (inspecting ? "on" : "off"));
    purchaseInspecting = inspecting;
    // The preview framing the gun's parts, asked for while inspecting.
    if (screen != nullptr && partsShown != purchasePartsShown)
        Add(std::string("weapon purchase parts view ") + (partsShown ? "on" : "off"));
    purchasePartsShown = partsShown;
}

// The guns on their way: a delivery's start with its wait and the price to
// finish it at once, and its end, as the store's stats show them (a part's
// build has its own lines).
void EventLog::WatchDeliveries() {
    const game::WeaponData* data = game::WeaponData::FindRootData();
    std::map<std::string, float> running;
    // The null test sits in the loop condition, so missing data gives no running timers.
    // Deliveries known before then count as finished below.
    for (int index = 0; data != nullptr && index < data->get_RunningCount(); ++index) {
        const game::WeaponData::Timer* timer = data->GetRunning(index);
        const game::WeaponDataRecord* record = timer != nullptr ? timer->get_Item() : nullptr;
        if (record == nullptr) continue;
        const game::WeaponDefinition* delivered = record->get_Object();
        // A gun's delivery is told from a part's build by the ids: the timer counts as a delivery
        // when the definition it delivers has the same id as the record it runs for.
        if (delivered == nullptr || delivered->get_Id() != record->get_Id()) continue;
        const std::string& name = record->get_Id();
        // Entered before the test for a known delivery. A delivery that is still going must be in
        // the new map too, or the loop at the end would report it as finished.
        running.emplace(name, timer->get_DurationMinutes());
        if (deliveries.contains(name)) continue;
        // The price follows from the minutes left at this moment. It is asked for once, when the
        // delivery is first seen, so the line does not follow the price as the wait runs down.
        const game::ItemAmount price = game::WeaponPurchaseScreen::GetTimerSkipPrice(record->get_Id(), timer->get_RemainingMinutes());
        Add("delivery of " + name + " started: " + Fixed(timer->get_DurationMinutes(), 0) + " minutes, or " +
            std::to_string(price.get_Count()) + " " + price.get_Id() + " to finish it now");
    }
    // A delivery counts as finished when its timer no longer runs, whether it ran out or was paid
    // for.
    for (const auto& [name, minutes] : deliveries)
        if (!running.contains(name)) Add("delivery of " + name + " finished");
    deliveries = std::move(running);
}

// The mission view leaning over its view point's edge, and the camera's shake.
void EventLog::WatchRigView() {
    const game::ShooterRig* rig = game::ShooterRig::get_Instance();
    // Also states that the rig is not null. The code below relies on this whenever it uses the rig
    // behind inMission or behind a value made from it.
    const bool inMission = rig != nullptr && InMissionMode();
    const game::NavNode* node = inMission ? rig->get_ViewPoint() : nullptr;
    // The lean flag alone is not enough: the offset must also differ from zero, so the line comes
    // when the view really moves.
    const bool leansNow = node != nullptr && rig->get_LeanActive() && rig->ComputeLeanOffset() != engine::Vector3::zero;
    if (leansNow && !leaning) Add("view leans at view point '" + node->get_gameObject()->get_name() + "'");
    leaning = leansNow;
    const engine::Animation* shake = inMission ? rig->get_ShakeAnimation() : nullptr;
    const bool shakesNow = shake != nullptr && shake->get_isPlaying();
    if (shakesNow && !shaking) Add("camera shakes");
    shaking = shakesNow;
    // The kill shot's bullet arriving and the view turning to frame what it hit.
    const game::KillView* killView = rig != nullptr ? rig->GetComponent<game::KillView>() : nullptr;
    if (killView != nullptr && !killViewing) {
        // The presence of the component stands for the kill view, so the number of targets is read
        // once, in the first frame the component is seen.
        const std::size_t framed = killView->get_PointCount();
        Add("kill view frames " + std::to_string(framed) + (framed == 1 ? " target" : " targets"));
    }
    killViewing = killView != nullptr;
    // The view travelling its camera track (the zoom buttons held), and where it comes to rest.
    const bool travelsNow = inMission && rig->get_TrackVelocity() != 0.0f;
    if (travelsNow && !travelling) Add("view travels its camera track");
    // The mission must still run for the stop to be reported, which also keeps the rig from being
    // used when it is gone. A position of 0.426 is shown as 43%.
    if (!travelsNow && travelling && inMission)
        Add("view stops at " + std::to_string(static_cast<int>(std::lround(rig->get_TrackPosition() * 100.0f))) +
            "% of its camera track");
    travelling = travelsNow;
    const bool focusNow = inMission && rig->get_IsFocusActive();
    if (focusNow != focusing) Add(focusNow ? "scope focus slows the game" : "scope focus ends");
    focusing = focusNow;
    // The gun in hand changing during a mission, as its raise begins.
    const game::PlayerShooter* shooter = inMission && game::AppRoot::get_Exists() ? game::AppRoot::get_Instance()->get_Shooter() : nullptr;
    // A slot of -1 stands for no gun in hand or no mission.
    const int slot = shooter != nullptr && shooter->get_CurrentWeapon() != nullptr ? shooter->get_SelectedSlot() : -1;
    // Both slots must be known, so the first gun of a mission is not taken for a switch, nor is
    // the first gun after a moment without one.
    if (slot >= 0 && heldSlot >= 0 && slot != heldSlot) {
        const game::WeaponDefinition* gun = shooter->get_CurrentWeapon()->get_Definition();
        Add("weapon switched to " + (gun != nullptr ? gun->get_Id() : std::string("a gun")) + " in slot " +
            std::to_string(slot));
    }
    heldSlot = slot;
    // The player hurt by an animal's strike, with the health left.
    const float health = shooter != nullptr ? shooter->get_Health() : -1.0f;
    // A health of -1 means it could not be read. Both values must be real and the new one lower,
    // so entering a mission or healing gives no line, and the test on the maximum rules out a
    // division by zero. A health of 35 out of 80 is shown as 44%.
    if (health >= 0.0f && playerHealth >= 0.0f && health < playerHealth && shooter->get_MaxHealth() > 0.0f)
        Add("player hurt, health " +
            std::to_string(static_cast<int>(std::lround(health * 100.0f / shooter->get_MaxHealth()))) + "%");
    playerHealth = health;
}

// Follows animals that the path planner sends across the view. A crossing is opened when its actor
// is first seen and closed when the actor is gone; in between, the entry remembers the animal's
// name and the edge it heads for.
void EventLog::WatchCrossings() {
    const game::ShooterRig* rig = game::ShooterRig::get_Instance();
    const bool inMission = rig != nullptr && InMissionMode();
    const game::ActorPathPlanner* planner = inMission ? game::ActorPathPlanner::get_Instance() : nullptr;
    // Leaving the mission drops the crossings without a line, because the actors then vanish with
    // the scene and did not leave the view. Clearing the ids lets the next mission start fresh.
    if (planner == nullptr) {
        crossings.clear();
        crossingIds.clear();
        return;
    }
    for (Crossing& crossing : crossings) {
        const game::AnimalActor* actor = crossing.actor.get();
        if (actor == nullptr) {
            // A vanished actor can no longer be asked whether it died, so the answer from the last
            // look decides. A killed animal that is cleared away gives no line.
            if (!crossing.dead) Add(crossing.animal + " left the view at the " + crossing.farEdge + " edge");
            crossing.animal.clear();
        } else {
            crossing.dead = actor->get_IsDead();
        }
    }
    // The emptied name set above marks the entries to remove, so the list is not changed while the
    // loop walks it.
    std::erase_if(crossings, [](const Crossing& crossing) { return crossing.animal.empty(); });
    // Crossings already open are closed above even without a stand; the stand is needed for
    // finding new ones.
    if (rig->get_ShootingStand() == nullptr) return;
    for (const std::unique_ptr<game::ActorPathPlanner::SpawnEntry>& entry : planner->get_Entries()) {
        // A side value of 0 names no edge, so the actors of such an entry are not followed.
        if (entry == nullptr || entry->get_SideValue() == 0.0f) continue;
        for (const engine::Ref<game::AnimalActor>& ref : entry->get_Actors()) {
            game::AnimalActor* actor = ref.get();
            // The insert gives both answers at once: it records the id and tells whether it was
            // new. An actor is thus announced once per mission, even though its entry is read
            // again each frame.
            if (actor == nullptr || !crossingIds.insert(actor->GetInstanceID()).second) continue;
            const game::AnimalDefinition* definition = actor->get_Definition();
            const std::string animal = definition != nullptr ? definition->get_Id() : std::string("actor");
            const bool fromLeft = entry->get_SideValue() > 0.0f;
            Add(animal + " comes into view at the " + (fromLeft ? "left" : "right") + " edge");
            // The far edge is the one opposite the entry: a positive side value gives "left" on
            // arrival and "right" on leaving.
            crossings.push_back({engine::Ref<game::AnimalActor>(actor), animal, fromLeft ? "right" : "left",
                                 actor->get_IsDead()});
        }
    }
}

// What the player sees an animal of the mission start to do: run off or charge;
// a flier circle, a vehicle drive off. Each actor is read by its state
// slot as it enters it, a vehicle by its mover as it starts.
void EventLog::WatchActorBehaviour() {
    // One fresh set per kind of behaviour is filled from the actors seen now, while the members
    // still hold those of the last frame. A line is due when an actor is in the new set and not in
    // the old one. The actor pointers serve as keys and are not followed from the sets.
    std::map<const void*, int> now;
    std::set<const void*> driving;
    std::set<const void*> standing;
    std::set<const void*> holding;
    std::set<const void*> struck;
    std::set<const void*> striking;
    // Outside a mission the loop is skipped and the sets stay empty, so the assignments at the end
    // also reset the watcher for the next mission.
    if (InMissionMode())
        for (const engine::Ref<game::AnimalActor>& ref : game::AnimalActor::get_Instances()) {
            const game::AnimalActor* actor = ref.get();
            // A switched-off actor is out of the scene: released again, it comes in anew.
            if (actor == nullptr || actor->get_ExcludeFromMission() || !actor->get_gameObject()->get_activeInHierarchy())
                continue;
            const game::AnimalDefinition* definition = actor->get_Definition();
            if (definition == nullptr) continue;
            const int state = actor->get_CurrentStateId();
            // Recorded before the checks further down can move on to the next actor; otherwise an
            // unchanged actor would drop out of the map and look new in the next frame.
            now[actor] = state;
            const int kind = definition->get_Kind();
            if (const auto* mover = kind == 5 ? actor->GetComponent<game::CurveMover>() : nullptr;
                mover != nullptr && mover->get_IsMoving() && !actor->get_IsDead()) {
                driving.insert(actor);
                // The line comes with the first frame of driving. A vehicle that stops leaves the
                // set, so setting off again is reported again.
                if (!vehiclesDriving.contains(actor)) Add(ActorName(actor) + " drives along its road");
            }
            // An animal fleeing within the level stops at a place of cover and looks back.
            if (const auto* flight = kind < 4 ? dynamic_cast<const game::FleeState*>(actor->get_CurrentState()) : nullptr;
                flight != nullptr && flight->get_IsBusy() && !actor->get_IsDead()) {
                // The state slot stays the same while a fleeing animal stands, so this stop needs
                // a set of its own and cannot be read from the change of state below.
                standing.insert(actor);
                if (!fleersStanding.contains(actor)) Add(ActorName(actor) + " stops to look back");
            }
            // A charge that has come on takes the view: it turns to the animal and the scope opens.
            if (const auto* charge = kind == 1 ? dynamic_cast<const game::AttackState*>(actor->get_CurrentState()) : nullptr;
                charge != nullptr && charge->get_Phase() >= game::AttackState::kFocusPhase && !actor->get_IsDead()) {
                // Phases past the focus phase count as well, so the animal stays in the set
                // through its strike and the turn of the view is reported once.
                holding.insert(actor);
                if (!chargesHoldingView.contains(actor)) Add(ActorName(actor) + "'s charge turns the view to it");
                // Not answered in the time it gave: the animal strikes, and the mission is lost.
                if (charge->get_Phase() >= game::AttackState::kStrikePhase) {
                    // Nested in the focus test, so a strike is looked for while the view is held.
                    // If both phases are reached between two looks, the line about the view still
                    // comes before the strike.
                    struck.insert(actor);
                    if (!chargesStruck.contains(actor)) Add(ActorName(actor) + " strikes");
                }
            }
            // A diving flier that has reached the player strikes and mauls until it is shot.
            if (const auto* dive = kind == 4 ? dynamic_cast<const game::FlierAttackState*>(actor->get_CurrentState()) : nullptr;
                dive != nullptr && dive->get_Phase() >= 2 && !actor->get_IsDead()) {
                striking.insert(actor);
                if (!fliersStriking.contains(actor)) Add(ActorName(actor) + " strikes");
            }
            const auto before = actorStates.find(actor);
            // What follows is about entering a state, so an actor still in the slot of its last
            // look is done here. The checks above run on each look because they depend on phases
            // within a state.
            if (before != actorStates.end() && before->second == state) continue;
            // An actor seen for the first time has no earlier slot and so was in no herd: an
            // animal that appears already fleeing is reported as fleeing but not as breaking away.
            const bool wasInHerd = before != actorStates.end() &&
                                   (before->second == kHerdLeaderSlot || before->second == kHerdFollowerSlot);
            // A herd member leaves the herd to take alarm or run off (a killed one just falls).
            if (kind < 4 && wasInHerd && (state == kAlertSlot || state == kFleeSlot))
                Add(ActorName(actor) + " breaks from its herd");
            // The followers are counted at the moment the animal becomes leader; members that join
            // or die later do not change the line.
            if (kind < 4 && state == kHerdLeaderSlot)
                Add(ActorName(actor) + " leads a herd of " + std::to_string(CountHerdFollowers(actor)));
            // The kind is tested together with the slot, since kinds have states of their own. The
            // chain ends at the first match, so one change of state gives one of these lines at
            // most.
            if (kind < 4 && state == kFleeSlot)
                Add(ActorName(actor) + " flees");
            else if (kind == 1 && state == kChargeSlot)
                Add(ActorName(actor) + " charges");
            else if (kind == 4 && state == kCircleSlot)
                Add(ActorName(actor) + " circles overhead");
            else if (kind == 4 && state == kDiveSlot)
                Add(ActorName(actor) + " dives at the player");
        }
    // Replaced after the loop, because the comparisons above need the sets of the last frame until
    // the last actor has been read.
    actorStates = std::move(now);
    vehiclesDriving = std::move(driving);
    fleersStanding = std::move(standing);
    chargesHoldingView = std::move(holding);
    chargesStruck = std::move(struck);
    fliersStriking = std::move(striking);
}

// The briefing that asks for a gun the player lacks: its start held back and a
// panel of an empty slot that says the mission needs a gun of its class there.
void EventLog::WatchBriefingAsk() {
    std::string ask;
    if (game::MissionEndFlow::get_Exists()) {
        const game::MissionEndFlow* briefing = game::MissionEndFlow::get_Instance();
        const game::MissionSession* session = game::AppRoot::FindMissionSession();
        const game::MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
        // The suitability flag says that something is missing but not which slot, so the panels
        // are searched for the one that shows the request.
        if (mission != nullptr && !briefing->get_WeaponsSuitable())
            for (const engine::Ref<game::WeaponInfoPanel>& panel : briefing->weaponPanels) {
                const engine::GameObject* fail = panel.get() != nullptr ? panel->noWeaponFailObject.get() : nullptr;
                // The panel must show its message and hold no gun. A panel with a gun of the wrong
                // class is passed over, so the line speaks of an empty slot.
                if (fail == nullptr || !fail->get_activeInHierarchy() || !panel->get_WeaponId().empty()) continue;
                ask = "briefing of '" + mission->get_Id() + "' asks for a gun of class " +
                      game::WeaponDefinition::GetEnumText(panel->get_WeaponClass());
                // The first such panel is enough; two empty slots give one line, which names the
                // class of the first.
                break;
            }
    }
    // The text names both mission and class, so a change of either gives a new line. When the
    // request goes away the empty text is stored, and the same request later is reported again.
    if (ask != briefingAsk && !ask.empty()) Add(ask);
    briefingAsk = ask;
}

// The mission's reward as the results or failure screen shows it: its entries and the text under them.
void EventLog::WatchShowcase() {
    const game::ItemShowcasePanel* panel = nullptr;
    std::string screen;
    if (game::MissionResultsScreen::get_Exists()) {
        // The results screen is looked at first and the failure screen when there is none, so one
        // of the two is described in a frame.
        panel = game::MissionResultsScreen::get_Instance()->bundlePanel.get();
        screen = "results screen";
    } else if (game::MissionFailScreen::get_Exists()) {
        panel = game::MissionFailScreen::get_Instance()->bundlePanel.get();
        screen = "failure screen";
    }
    std::string now;
    if (panel != nullptr && !panel->get_Entries().empty()) {
        now = screen + " shows the reward";
        // Starts as a space and becomes a comma after the first entry. With a gun and two entries
        // the line reads "results screen shows the reward gun rifle with coins, gems". Null
        // entries are skipped and do not use up the first separator.
        const char* separator = " ";
        // A weapon of the reward turns as the model, apart from the entries.
        if (const game::StoreItemDefinition* gun = panel->get_ShownWeaponItem(); gun != nullptr) {
            now += " gun " + gun->get_ContentId() + " with";
        }
        for (const game::StoreItemDefinition* entry : panel->get_Entries())
            if (entry != nullptr) {
                now += separator + entry->get_Id();
                separator = ", ";
            }
        if (const game::VromiText* text = panel->descriptionText.get(); text != nullptr && !text->get_Text().empty())
            now += ": '" + text->get_Text() + "'";
    }
    // The whole sentence is compared, so an entry added later or a text filled in later gives a
    // fresh line with the full reward.
    if (now != showcaseShown && !now.empty()) Add(now);
    showcaseShown = now;

    // The failure screen's feature button once the screen has labelled it, and whether it can be pressed.
    std::string feature;
    if (game::MissionFailScreen::get_Exists()) {
        const game::VromiButton* button = game::MissionFailScreen::get_Instance()->featureButton.get();
        // The search includes inactive children, so the label is found on a hidden button too.
        // That is why the button's own visibility is tested separately below.
        const game::VromiText* label =
            button != nullptr ? button->get_gameObject()->GetComponentInChildren<game::VromiText>(true) : nullptr;
        if (label != nullptr && !label->get_Text().empty() && button->get_gameObject()->get_activeInHierarchy())
            feature = "failure screen offers '" + label->get_Text() + "'" +
                      (button->get_Disabled() ? " (not available)" : "");
    }
    // The text includes whether the button can be pressed, so a button that becomes available is
    // reported a second time without the note.
    if (feature != failureFeature && !feature.empty()) Add(feature);
    failureFeature = feature;

    // Why the mission failed, as the failure screen's reason panel shows it.
    std::string reason;
    const game::FailureReasonPanel* reasons =
        game::MissionFailScreen::get_Exists() ? game::MissionFailScreen::get_Instance()->failureReasonPanel.get() : nullptr;
    if (reasons != nullptr && reasons->get_gameObject()->get_activeInHierarchy()) {
        const auto shown = [](const game::LabelledToggle& group) {
            return group.root.get() != nullptr && group.root->get_activeSelf();
        };
        // Gives the group's text ready to append, with its colon and quotes, or an empty string
        // when there is no text to show.
        const auto textOf = [](const game::LabelledToggle& group) {
            const game::VromiText* text = group.textA.get();
            return text != nullptr && !text->get_Text().empty() ? ": '" + text->get_Text() + "'" : std::string();
        };
        // The groups are tried in a fixed order and the first one that is on names the reason, so
        // the line holds one cause even when more than one group is on.
        if (shown(reasons->reasonsThreeToFive)) reason = "an animal's attack";
        else if (shown(reasons->reasonTwo)) reason = "a forbidden kill";
        else if (shown(reasons->reasonEight)) reason = "a wounded animal escaped";
        else if (shown(reasons->remainingTargets)) reason = "too few targets left" + textOf(reasons->remainingTargets);
        else if (shown(reasons->killCount)) reason = "the goal missed" + textOf(reasons->killCount);
        // The opening words are added once a reason was found. An empty text stays empty, which
        // the comparison below takes as nothing to report.
        if (!reason.empty()) reason = "failure screen shows the reason: " + reason;
    }
    if (reason != failureReason && !reason.empty()) Add(reason);
    failureReason = reason;
}

// Follows the offer by its key from showing to leaving. When one offer replaces another in the
// same frame, the old one is closed first and the new one announced after it.
void EventLog::WatchOffer() {
    const game::SaleOfferDefinition* offer = ShownSaleOffer();
    const std::string now = offer != nullptr ? offer->get_Key() : std::string();
    if (now == shownOffer) return;
    // The carousel no longer shows it: its gun bought, or the carousel left.
    if (!shownOffer.empty()) {
        const game::GameDatabase* database = game::GameDatabase::FindInstance();
        // The stored item id still belongs to the offer that is going, so this has to run before
        // the assignments below. Whether the player now owns the item decides between taken and
        // declined; an item that cannot be found counts as declined.
        game::StoreItemDefinition* item = database != nullptr ? database->GetStoreItem(shownOfferItem) : nullptr;
        Add(std::string(item != nullptr && item->IsOwned() ? "offer taken: " : "offer declined: ") + shownOffer);
    }
    shownOffer = now;
    shownOfferItem = offer != nullptr ? offer->get_StoreItemId() : std::string();
    // The empty key is stored by now, so the end of an offer is reported once and the next offer
    // starts cleanly, even if it is the same one.
    if (offer == nullptr) return;
    const std::string price = OfferPrice(*offer);
    Add("offer shown: " + shownOffer + ", " + shownOfferItem + (price.empty() ? std::string() : " for " + price));
}

void EventLog::WatchMissionOffer() {
    // The offer must be set in the menu layout and also be marked as shown in the profile. The
    // last id reported is kept when the offer goes away, so the same offer set again gives no
    // second line.
    const game::MenuLayoutManager* layout =
        game::MenuLayoutManager::get_Exists() ? game::MenuLayoutManager::get_Instance() : nullptr;
    const game::MissionOfferDefinition* offer = layout != nullptr ? layout->get_MissionOffer() : nullptr;
    const game::AppRoot* root = game::AppRoot::get_Instance();
    const game::PlayerProfile* profile = root != nullptr && root->get_IsProfileReady() ? root->get_Profile() : nullptr;
    // Opening the offer marks it shown in the profile.
    if (offer == nullptr || profile == nullptr || !profile->IsOfferShown(offer->GetId()) ||
        offer->GetId() == openedMissionOffer)
        return;
    openedMissionOffer = offer->GetId();
    const game::GameDatabase* database = game::GameDatabase::FindInstance();
    game::StoreItemDefinition* item =
        database != nullptr ? database->GetStoreItem(game::StoreItemDefinition::SpecialOfferItemId) : nullptr;
    // The price as the offer screen shows it: the platform product's, when one sells the item.
    const std::string price = item != nullptr ? item->GetPriceText() : std::string();
    const int off = item != nullptr ? item->GetSaleDiscountPercent() : 0;
    // Price and discount are added when there is something to say: without a price the words "for
    // ..." are missing, and a discount of 0 is not mentioned.
    Add("mission offer opened: " + openedMissionOffer + ", " + game::StoreItemDefinition::SpecialOfferItemId +
        (price.empty() ? std::string() : " for " + price) + (off > 0 ? ", " + std::to_string(off) + "% off" : ""));
}

// The gun the game flow recommends, with its new-item badge, the gun the
// store carousel opened on, and the loadout's slot and module view.
void EventLog::WatchRecommendedWeapon() {
    // Covers three screens that show guns. Each part builds its text from what is on view, reports
    // it when it differs from the stored one and is not empty, and then stores it. The parts do
    // not depend on each other, except that lines about the carousel use the gun id read for it
    // here.
    std::string gun;
    bool badge = false;
    if (game::GameFlowScreen::get_Exists()) {
        const game::GameFlowScreen* flow = game::GameFlowScreen::get_Instance();
        const engine::GameObject* panel = flow != nullptr ? flow->recommendedPanel.get() : nullptr;
        const game::StoreItemDefinition* offer = game::GameFlowScreen::GetRecommendedWeaponOffer();
        if (panel != nullptr && panel->get_activeInHierarchy() && offer != nullptr) {
            gun = offer->get_ContentId();
            const engine::GameObject* shownBadge = flow->recommendedNewBadge.get();
            badge = shownBadge != nullptr && shownBadge->get_activeInHierarchy();
        }
    }
    // The badge is part of the compared text, so a badge that appears a moment after the gun gives
    // a second line.
    const std::string now = gun.empty() ? gun : gun + (badge ? " with its new-item badge" : "");
    if (now != recommended && !now.empty()) Add("game flow recommends " + now);
    recommended = now;
    std::string carrousel;
    if (game::CarrouselScreen::get_Exists())
        if (const game::CarrouselScreen* screen = game::CarrouselScreen::get_Instance()) carrousel = screen->get_WeaponId();
    // Stored even when empty, so a carousel left and opened again on the same gun is reported
    // again.
    if (carrousel != carrouselWeapon && !carrousel.empty()) Add("store carousel shows " + carrousel);
    carrouselWeapon = carrousel;
    // A gun offered at a special price: the price label and the discount badge.
    std::string special;
    if (game::CarrouselScreen::get_Exists())
        if (const game::CarrouselScreen* screen = game::CarrouselScreen::get_Instance())
            if (const game::CarrouselRequest* request = game::CarrouselScreen::get_CurrentRequest();
                request != nullptr && request->priceOverride >= 1 && screen->get_DiscountBadgeValue() >= 0)
                if (const game::StoreItemDefinition* item = request->saleItem.get()) {
                    // The currency of the first current cost is taken for the whole offer. The
                    // loop below then looks for the listed price in that same currency, so the two
                    // numbers can be compared.
                    const std::vector<game::ItemAmount> current = item->GetCurrentCosts();
                    const std::string currency = current.empty() ? std::string() : current.front().get_Id();
                    // Stays 0 when the item lists no cost in that currency. With an override of
                    // 300, a listed cost of 500 and a badge value of 40, the line reads "300 coins
                    // (listed at 500), 40% off".
                    std::int64_t base = 0;
                    for (const game::ItemAmount& cost : item->get_Costs())
                        if (cost.get_Id() == currency) base = cost.get_Count();
                    special = item->get_ContentId() + " at the special price of " + std::to_string(request->priceOverride) +
                              " " + currency + " (listed at " + std::to_string(base) + "), " +
                              std::to_string(screen->get_DiscountBadgeValue()) + "% off";
                }
    if (special != carrouselSpecial && !special.empty()) Add("store carousel offers " + special);
    carrouselSpecial = special;
    // The gun shown turning under a drag.
    bool turning = false;
    // A pointer position whose x is -1 is taken as no pointer on the screen, so a model turning by
    // itself is not reported as dragged.
    if (game::CarrouselScreen::get_Exists())
        if (const game::CarrouselScreen* screen = game::CarrouselScreen::get_Instance())
            if (const game::WeaponPreview* preview = screen->preview.get())
                turning = preview->get_RotationActive() && game::WeaponPreview::GetPointerPosition().x != -1.0f;
    if (turning && !carrouselTurning) Add("store carousel turns " + carrousel + " by drag");
    carrouselTurning = turning;
    // A part that builds over time, and the offer to finish its build at once.
    std::string build;
    // Both texts are filled in the next block but compared further down, after the grants, so a
    // frame that brings a grant and a build reports the grant first.
    std::string speedUp;
    if (game::CarrouselScreen::get_Exists())
        if (const game::CarrouselScreen* screen = game::CarrouselScreen::get_Instance()) {
            const game::CarrouselUpgrades& upgrades = screen->get_Upgrades();
            if (const auto* timer = upgrades.get_BuildTimer(); timer != nullptr && timer->get_Item() != nullptr)
                if (const game::WeaponDefinition* part = timer->get_Item()->get_Object())
                    build = part->get_Id() + " for " + carrousel;
            // A pending purchase can be of another kind, so its kind is tested before its cost is
            // read as the price of a speed-up.
            if (const auto& offer = upgrades.get_PendingPurchase();
                offer != nullptr && offer->get_PurchaseKind() == game::CarrouselUpgrades::kSpeedUpPurchaseKind)
                speedUp = std::to_string(offer->get_Cost().get_Count()) + " " + offer->get_Cost().get_Id();
        }
    // Parts a fitted rank granted, waiting to be claimed for the gun shown.
    int grants = 0;
    if (game::CarrouselScreen::get_Exists())
        if (const game::CarrouselScreen* screen = game::CarrouselScreen::get_Instance())
            grants = screen->get_Upgrades().GetPendingGrantCount();
    // A rise in the number gives a line with the new total, while claiming a part lowers it
    // quietly. With the carousel gone the number is 0, so parts still waiting are reported again
    // at the next visit.
    if (grants > carrouselGrants) Add("part granted for " + carrousel + ": " + std::to_string(grants) + " to claim");
    carrouselGrants = grants;
    // The text joins the part with the gun shown, so the same part building for another gun counts
    // as a new text.
    if (build != carrouselBuild && !build.empty()) Add("part build started: " + build);
    if (speedUp != carrouselSpeedUp && !speedUp.empty()) Add("speed-up offered: " + speedUp);
    carrouselBuild = build;
    carrouselSpeedUp = speedUp;
    std::string loadout;
    // Stays false without a loadout screen and is stored that way, so a screen that opens directly
    // in its module view is reported as switched on.
    bool moduleView = false;
    if (game::LoadoutScreen::get_Exists())
        if (const game::LoadoutScreen* screen = game::LoadoutScreen::get_Instance()) {
            const std::int32_t slot = game::LoadoutScreen::get_CurrentSlot();
            const game::PlayerProfile* profile = game::PlayerProfile::get_Instance();
            // An empty id means no gun in the slot and is written as "empty", so the text for an
            // open loadout screen is not itself empty. The tests below can then take an empty text
            // as no screen.
            const std::string gun = profile != nullptr ? profile->GetEquippedWeaponId(slot) : std::string();
            loadout = "slot " + std::to_string(slot) + ": " + (gun.empty() ? std::string("empty") : gun);
            moduleView = screen->get_ModuleViewActive();
        }
    if (loadout != loadoutShown && !loadout.empty()) Add("loadout shows " + loadout);
    // The switch is reported while a loadout is on view; closing the screen in module view gives
    // no "off" line.
    if (!loadout.empty() && moduleView != loadoutModuleView)
        Add(std::string("loadout module view ") + (moduleView ? "on" : "off"));
    loadoutShown = loadout;
    loadoutModuleView = moduleView;
}

// Does two things with one search for rows: it reports what a store page lists, and it notices
// wallet packs bought from that page by their purchase counts.
void EventLog::WatchStoreListings() {
    std::string now;
    const game::StoreActionHandler* store =
        game::StoreActionHandler::get_Exists() ? game::StoreActionHandler::get_Instance() : nullptr;
    std::vector<game::CurrencyListItem*> itemRows;
    if (store != nullptr && store->get_gameObject()->get_activeInHierarchy() && store->get_LinkData() != nullptr) {
        std::string rows;
        // Puts a comma before each id but the first, so both loops below can add to the same text
        // in any mix.
        const auto add = [&rows](const std::string& id) { rows += (rows.empty() ? "" : ", ") + id; };
        // Rows that link to a group, then rows of a store item.
        for (game::BankListItem* row : store->get_gameObject()->GetComponentsInChildren<game::BankListItem>(false))
            if (const auto* listing = dynamic_cast<const game::ContentDefinition*>(row->get_Data().get_CurrentItem()))
                add(listing->get_Id());
        // Kept outside this block because the purchase counts below read the same rows; that saves
        // a second search through the hierarchy.
        itemRows = store->get_gameObject()->GetComponentsInChildren<game::CurrencyListItem>(false);
        for (game::CurrencyListItem* row : itemRows)
            if (const game::StoreItemDefinition* item = row->get_Data().get_Item()) add(item->get_Id());
        // The group key stands in front of the rows, so two groups with the same rows still give
        // different texts. A page without rows leaves the text empty, as a closed store does.
        if (!rows.empty()) now = store->get_LinkData()->get_GroupKey() + ": " + rows;
    }
    if (now != storeListings && !now.empty()) Add("store shows " + now);
    storeListings = now;
    // A pack of a wallet item bought from its row: its purchase count rises.
    if (now.empty()) {
        // The counts hold while the store shows rows. Dropping them here means that a purchase
        // made elsewhere in the meantime is not reported when the store opens again, because new
        // starting counts are read then.
        storePackCounts.clear();
        return;
    }
    // try_emplace leaves an id that is already known untouched, so the count of the last look
    // survives until the loop below compares it. Overwriting it here would hide the purchase.
    for (game::CurrencyListItem* row : itemRows)
        if (const game::StoreItemDefinition* item = row->get_Data().get_Item();
            item != nullptr && item->get_Kind() == game::StoreItemDefinition::kKindWalletItem)
            storePackCounts.try_emplace(item->get_Id(), game::StoreItemDefinition::GetPurchaseCount(item->get_Id()));
    // Goes over the noted ids and not over the rows, so a pack whose row disappears with the
    // purchase is still found. The entry is then brought up to date; two packs bought between two
    // looks give one line.
    for (auto& [id, count] : storePackCounts) {
        const std::int32_t bought = game::StoreItemDefinition::GetPurchaseCount(id);
        if (bought > count) Add("store item bought: " + id);
        count = bought;
    }
}

// A bundle bought on its screen: its purchase count rises, in the frame the
// screen may already leave in.
void EventLog::WatchBundle() {
    // The item on the screen is remembered together with its purchase count at first sight. A
    // later, higher count means it was bought, and that test needs no screen.
    const game::BundleScreen* screen = game::BundleScreen::get_Exists() ? game::BundleScreen::get_Instance() : nullptr;
    if (const game::StoreItemDefinition* item = screen != nullptr ? screen->get_Item() : nullptr;
        item != nullptr && item->get_Id() != bundleShown) {
        bundleShown = item->get_Id();
        // The starting count is read once per item. Reading it in each frame would catch up with
        // the purchase before the comparison below could see it.
        bundleCount = game::StoreItemDefinition::GetPurchaseCount(bundleShown);
    }
    if (bundleShown.empty() || game::StoreItemDefinition::GetPurchaseCount(bundleShown) <= bundleCount) return;
    Add("bundle bought: " + bundleShown);
    // Forgetting the item prevents a second line for the same purchase. If the screen still shows
    // it, the next look takes the raised count as its new start, so buying it again is reported
    // again.
    bundleShown.clear();
}

// Shots, hits, kills and the mission's end, as the gameplay bus broadcasts them.
void EventLog::WatchEventBus() {
    game::EventScheduler* bus = game::EventScheduler::get_Exists() ? game::EventScheduler::get_Instance() : nullptr;
    // Nothing is done while the known bus still holds the listener. Both a new bus and a bus that
    // has dropped its listeners lead to a new registration; asking for the owner alone would miss
    // the second case.
    if (bus == nullptr || (bus == busOwner && bus->HasListener(busListener))) return;
    busListener = std::make_shared<game::GameEventListener>();
    // A shot applies its hits before it is announced as fired: what the hits bring
    // waits for the shot's line, or for the frame's end when no shot follows.
    busListener->weaponFired = [this](game::RangedWeapon* weapon, float) {
        // Written past the queue and followed by its release. A shot that hits and kills arrives
        // here as hit, killed, fired and is printed as fired, hit, killed.
        Write("shot fired with " + WeaponName(weapon));
        ReleaseHeld();
    };
    busListener->actorHit = [this](game::AnimalActor* actor, game::ActorHitRecord* hit) {
        if (hit == nullptr) return;  // killed without a hit
        // Set before the line is added, so the hit itself is the first one to wait. Lines added by
        // other callbacks until the release wait behind it and keep their order.
        holding = true;
        Add("hit " + ActorName(actor) + " for " + Fixed(hit->damageDealt, 1) + " damage" +
            (hit->killed ? " (lethal)" : ""));
    };
    // Goes through Add, so a kill that belongs to a waiting hit is queued after it, while a kill
    // without a hit is printed at once.
    busListener->actorKilled = [this](game::AnimalActor* actor) { Add("killed " + ActorName(actor)); };
    busListener->missionEnded = [this](const std::string& id, game::MissionProgress* progress) {
        // A counted hunt's outcome is its count against the goal, which the end's
        // final check settles after this broadcast: its line waits for the frame's end.
        const game::MissionSession* session = game::AppRoot::FindMissionSession();
        const game::MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
        if (mission != nullptr && mission->get_IsCountedMode()) {
            // A non-empty id is the signal for WatchCountedEnd, which words the outcome at the end
            // of this frame.
            countedEndId = id;
            return;
        }
        // Lost on time or abandoned: anything but a success.
        const bool failed = progress == nullptr || !progress->success;
        Add("mission '" + id + "' ended: " + (failed ? "failed" : "won"));
    };
    bus->AddListener(busListener);
    // Remembered so that the next frame and the destructor can tell this bus from a later one.
    busOwner = bus;
}

// The counted hunt that ended in this frame: its outcome, then its count against
// the goal as its end screen shows them, and whether the count is a new best.
void EventLog::WatchCountedEnd() {
    if (countedEndId.empty()) return;
    // The id is moved out and the member cleared on the next line, because a moved-from string has
    // no defined content. The cleared member makes this method return at once until another hunt
    // ends.
    const std::string id = std::move(countedEndId);
    countedEndId.clear();
    const game::MissionSession* session = game::AppRoot::FindMissionSession();
    const game::MissionProgress* progress = session != nullptr ? session->get_Progress() : nullptr;
    const game::MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    const bool won = progress != nullptr && progress->success;
    Add("mission '" + id + "' ended: " + (won ? "won" : "failed"));
    // The outcome is reported even when the session has already let go of its data; the count
    // needs both the progress and the mission's goal.
    if (progress == nullptr || mission == nullptr) return;
    // A hunt with 12 points against a goal of 10 and a new best reads "counted hunt ends: 12
    // points (goal 10, a new best)".
    Add("counted hunt ends: " + std::to_string(progress->get_Counter()) + " points (goal " +
        std::to_string(mission->GetCountedTargetCount()) + (progress->newBest ? ", a new best)" : ")"));
}

void EventLog::WatchScreens() {
    const std::vector<std::string> now = ShownScreens();
    screensCurrent = true;
    // Closed screens are reported before new ones, so a change from one screen to the next reads
    // in the order the player sees it. A screen present in both lists gives no line.
    for (const std::string& name : shown)
        if (std::find(now.begin(), now.end(), name) == now.end()) Add("screen closed: " + name);
    for (const std::string& name : now)
        if (std::find(shown.begin(), shown.end(), name) == shown.end()) Add("screen shown: " + name);
    shown = now;
    // The missions the game flow offers, as its bubbles show them.
    std::vector<std::string> offered;
    // The field is read while "game flow" is among the names shown, so an instance that exists
    // behind another screen does not report its bubbles.
    if (game::GameFlowScreen::get_Exists() && std::find(now.begin(), now.end(), "game flow") != now.end()) {
        game::MissionBubbleField& field = game::GameFlowScreen::get_Instance()->get_BubbleField();
        // A bubble and its mission share an index. The mission id is taken for bubbles on view, so
        // one that is still hidden is left out and appears in a later line.
        for (std::size_t i = 0; i < field.get_Count(); ++i) {
            const game::TetheredBubble* bubble = field.GetBubbleAt(i);
            if (bubble != nullptr && bubble->get_gameObject()->get_activeInHierarchy())
                offered.push_back(field.GetMissionIdAt(i));
        }
    }
    // The lists are compared in order, so a bubble that appears, goes or changes place gives a new
    // line with the full offer.
    if (offered != bubbles && !offered.empty()) {
        std::string text = "game flow offers";
        for (std::size_t i = 0; i < offered.size(); ++i) text += (i == 0 ? " '" : ", '") + offered[i] + "'";
        Add(text);
    }
    // An empty list is stored too, which makes the same offers count as new when the player comes
    // back to the game flow.
    bubbles = std::move(offered);
}

// The player's view through the scope, as the aim controller holds it, and the
// thermal view a scope meter brings while it lasts.
void EventLog::WatchScope() {
    // Pointers are followed one step at a time, with null passed on. Without a root or a shooter,
    // the aim controller is null and the view counts as not scoped, so leaving a mission while
    // scoped still closes the scope with a line.
    game::AppRoot* root = game::AppRoot::get_Exists() ? game::AppRoot::get_Instance() : nullptr;
    const game::PlayerShooter* shooter = root != nullptr ? root->get_Shooter() : nullptr;
    const game::AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr;
    const game::ViewEffectsManager* effects = game::ViewEffectsManager::get_Instance();
    const bool heat = effects != nullptr && effects->get_EffectMode() == game::ViewEffectsManager::kThermal;
    if (heat != thermal) {
        thermal = heat;
        Add(heat ? "thermal view on" : "thermal view off");
    }
    // The scope consumable's ability, while the HUD's scope timer runs it down.
    const bool boosted = aim != nullptr && aim->HasAbilities(game::SpecialViewPanel::ScopeConsumableKind);
    if (boosted != scopeBoost) {
        scopeBoost = boosted;
        const game::MissionHudController* hud =
            game::MissionHudController::get_Exists() ? game::MissionHudController::get_Instance() : nullptr;
        // The length comes from the HUD's limit and is 0 when there is no HUD. The line for
        // switching off does not use it.
        const float limit = hud != nullptr ? hud->get_ScopeLimit() : 0.0f;
        Add(boosted ? "scope consumable on for " + Fixed(limit, 0) + " s" : "scope consumable off");
    }
    const bool now = aim != nullptr && aim->IsScoped();
    if (now == scoped) return;
    scoped = now;
    // The gun is read in the branch for entering, where the aim controller exists and with it the
    // shooter it came from. On leaving, either may be gone, so that line names no gun.
    Add(now ? "scope view entered with " + WeaponName(shooter->get_CurrentWeapon()) : "scope view left");
}

// The level variant the loaded location shows. A location's first variant comes
// with its level load; a change within the loaded scene (a mission at dusk) is a
// line of its own.
void EventLog::WatchLevelVariant() {
    const game::MissionSession* session = game::AppRoot::FindMissionSession();
    const std::string shown = session != nullptr ? session->get_ActiveLevelVariantName() : std::string();
    if (shown == levelVariant) return;
    // Both names must be present. The first variant of a session and the moment without any
    // variant change the stored name but give no line.
    if (!shown.empty() && !levelVariant.empty())
        Add("level variant '" + shown + "' shown in place of '" + levelVariant + "'");
    levelVariant = shown;
}

// The mission HUD's magazine text and its objective panel's kill counter,
// each time one changes while the HUD is up.
void EventLog::WatchHud() {
    const game::MissionHudController* hud =
        game::MissionHudController::get_Exists() ? game::MissionHudController::get_Instance() : nullptr;
    const game::VromiText* text = hud != nullptr ? hud->ammoText.get() : nullptr;
    const game::MissionObjectivePanel* panel = hud != nullptr ? hud->get_ObjectivePanel() : nullptr;
    // Read ahead of the tests but used after them: the panel and its counter can be missing while
    // the magazine text is already there.
    const game::VromiText* counter = panel != nullptr ? panel->get_CounterText() : nullptr;
    if (text == nullptr) {
        magazineText.clear();  // a new HUD reports its first texts again
        boostRunning = false;
        objectiveText.clear();
        return;
    }
    // A hidden HUD keeps the stored texts, unlike a missing one. If it comes back with the same
    // numbers, nothing is reported.
    if (!hud->get_gameObject()->get_activeInHierarchy()) return;
    const engine::GameObject* timer = hud->boostTimerRoot.get();
    // The timer's own switch stands for the running boost. The state is stored before the line is
    // written, so start and end each give one line.
    if (const bool on = timer != nullptr && timer->get_activeSelf(); on != boostRunning) {
        boostRunning = on;
        Add(on ? "HUD boost runs for " + Fixed(hud->get_BoostDuration(), 1) + " s" : std::string("HUD boost ran out"));
    }
    // An empty text is neither reported nor stored. A text that is blank for a moment and then
    // returns to the same value gives no second line.
    if (const std::string now = text->get_Text(); now != magazineText && !now.empty()) {
        magazineText = now;
        Add("magazine shows " + now);
    }
    if (counter == nullptr) return;
    if (const std::string now = counter->get_Text(); now != objectiveText && !now.empty()) {
        objectiveText = now;
        Add("objective panel counts " + now);
    }
}

// Each sound event the current gun's clip builder starts, by its event name.
void EventLog::WatchShotSounds() {
    game::AppRoot* root = game::AppRoot::get_Exists() ? game::AppRoot::get_Instance() : nullptr;
    const game::PlayerShooter* shooter = root != nullptr ? root->get_Shooter() : nullptr;
    const game::RangedWeapon* weapon = shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
    game::AnimationClipBuilder* builder =
        weapon != nullptr ? weapon->get_gameObject()->GetComponentInChildren<game::AnimationClipBuilder>(true) : nullptr;
    // The builder last hooked is remembered, so the hook is not put on again in each frame while
    // the same gun stays in hand.
    if (builder == nullptr || builder == soundBuilder.get()) return;
    soundBuilder = builder;
    // Chained after the hook the builder has; inert once this log is gone.
    auto previous = builder->SoundEventPlayed;
    std::weak_ptr<EventLog*> log = self;
    builder->SoundEventPlayed = [previous, log](const game::AnimationClipBuilder::EventDefinition* event,
                                               const std::shared_ptr<game::TSoundThemeEventClip>& sound) {
        // The earlier hook runs first with the same arguments, so whoever set it keeps being
        // called. The event's line comes after it and is marked when no sound came with the event.
        if (previous) previous(event, sound);
        if (const std::shared_ptr<EventLog*> live = log.lock(); live != nullptr && event != nullptr)
            (*live)->Add("shot sound '" + event->argument + "'" + (sound == nullptr ? " (not played)" : ""));
    };
}

// The UI frame's coins counter, once it has counted to a new amount.
void EventLog::WatchCoinsCounter() {
    game::UiFrame* frame = game::UiFrame::get_Exists() ? game::UiFrame::get_Instance() : nullptr;
    if (frame == nullptr) return;
    // The frame's displays in hierarchy order, found again only once a component
    // has been attached anywhere (or the frame is another one).
    const std::uint64_t attached = engine::AttachedVersion();
    // The displays are searched for again when the frame differs or a component was attached since
    // the last search. A version of 0 does not count as a known state, so the search is then done
    // each time.
    if (frame != coinsFrame || attached != coinsAttached || attached == 0) {
        coinsFrame = frame;
        coinsAttached = attached;
        coinsDisplays.clear();
        // Kept as references that can turn null, since a display may be destroyed while the list
        // is still in use; the loop below skips those.
        for (game::CurrencyBasic* display : frame->get_gameObject()->GetComponentsInChildren<game::CurrencyBasic>(true))
            coinsDisplays.emplace_back(display);
    }
    for (const engine::Ref<game::CurrencyBasic>& ref : coinsDisplays) {
        game::CurrencyBasic* display = ref.get();
        if (display == nullptr) continue;
        game::CurrencyDisplayData& data = display->get_Data();
        const game::VromiTextCounter* counter = data.counter.get();
        const game::VromiText* text = counter != nullptr ? counter->get_Text() : nullptr;
        // A counter still running is passed over, so the line shows the amount it ends on and not
        // the steps on the way.
        if (data.CurrencyId != "coins" || text == nullptr || counter->get_IsCounting()) continue;
        // The first coins display at rest decides and ends the search. A second one with an older
        // text would otherwise make the stored value switch back and forth.
        if (text->get_Text().empty() || text->get_Text() == coinsText) return;
        coinsText = text->get_Text();
        Add("frame coins counter shows " + coinsText);
        return;
    }
}

void EventLog::WatchFrameRefill() {
    const game::UiFrame* frame = game::UiFrame::get_Exists() ? game::UiFrame::get_Instance() : nullptr;
    const game::VromiMeterSegment* meter = frame != nullptr ? frame->refillMeter.get() : nullptr;
    if (meter == nullptr || !frame->get_isActiveAndEnabled()) {
        // Without a frame pointer the next value is taken as a start. A drop that happened while
        // the frame was hidden is therefore not reported as seen on it.
        refillFrame = nullptr;
        return;
    }
    const float now = meter->get_Value();
    // The frame must be the one of the last look, and the value must have fallen. Rising segments
    // are stored without a line. The casts cut fractions off, so 4.9 is shown as 4.
    if (refillFrame == frame && now < refillSegments)
        Add("frame refill meter drops from " + std::to_string(static_cast<int>(refillSegments)) + " to " +
            std::to_string(static_cast<int>(now)) + " segments");
    refillFrame = frame;
    refillSegments = now;
}

// The actor the scope's detector spots, once per actor.
void EventLog::WatchSpotting() {
    const game::AimTargetDetector* detector = game::AimTargetDetector::get_Instance();
    game::AnimalActor* actor = detector != nullptr ? detector->get_AimedActor() : nullptr;
    // The actor must be both under the aim and marked as spotted, so aiming alone gives no line.
    // The instance id, unlike an address, still tells two actors apart when one takes the memory
    // of the other.
    if (actor == nullptr || !actor->get_IsSpotted() || spotted.contains(actor->GetInstanceID())) return;
    spotted.insert(actor->GetInstanceID());
    const game::AnimalDefinition* definition = actor->get_Definition();
    Add("spotted " + (definition != nullptr ? definition->get_Id() : std::string("actor")));
}

void EventLog::WatchProgress() {
    game::AppRoot* root = game::AppRoot::get_Exists() ? game::AppRoot::get_Instance() : nullptr;
    game::PlayerProfile* profile = root != nullptr ? root->get_Profile() : nullptr;
    if (profile == nullptr) return;
    const game::TimedRefillMeter& meter = profile->get_RefillMeter();
    // Compared with the last value read, so both spending and refilling give a line with the value
    // against the maximum.
    if (meter.get_Value() != meterValue) {
        meterValue = meter.get_Value();
        Add("refill meter " + std::to_string(meterValue) + "/" + std::to_string(meter.get_Maximum()));
    }
    const game::MissionResultsScreen* results =
        game::MissionResultsScreen::get_Exists() ? game::MissionResultsScreen::get_Instance() : nullptr;
    const bool shown = results != nullptr && results->get_LevelProgressShown();
    // Level and experience are read in the frame the results first show them. The flag falls back
    // when the display goes, so the next mission's results are reported again.
    if (shown && !levelShown)
        Add("results show level " + std::to_string(profile->get_Level()) + ", experience " +
            std::to_string(profile->get_Experience().get_Experience()));
    levelShown = shown;
}

// An actor marker's health bar (with its fill in percent), kill indicator, kill zone and kill reward as
// each comes into view, and each points pop-up of a streak hit.
void EventLog::WatchMarkers() {
    // As with the actors' behaviour, the sets hold what is on view now and replace the stored ones
    // at the end. A marker part that is hidden and shown again is thus reported again.
    std::set<const void*> bars;
    std::set<const void*> kills;
    std::set<const void*> rewards;
    std::set<const void*> zones;
    std::set<const void*> cues;
    for (const auto& entry : game::AnimalActor::get_Instances()) {
        const game::AnimalActor* actor = entry.get();
        const game::ActorMarker* marker = actor != nullptr ? actor->get_Marker() : nullptr;
        if (marker == nullptr) continue;
        const game::AnimalDefinition* definition = actor->get_Definition();
        const std::string name = definition != nullptr ? definition->get_Id() : std::string("actor");
        const engine::GameObject* bar = marker->healthBar.get();
        if (bar != nullptr && bar->get_activeInHierarchy()) {
            bars.insert(actor);
            const game::VromiMeter* fill = marker->healthMeter.get();
            // The bar is noted as seen even without a meter; the line needs the meter's value.
            // Adding 0.5 before the cast rounds to the nearest whole number: a fill of 0.456
            // becomes 46%.
            if (!healthBars.contains(actor) && fill != nullptr)
                Add("health bar of " + name + " shows " +
                    std::to_string(static_cast<int>(fill->get_Value() * 100.0f + 0.5f)) + "%");
        }
        const engine::GameObject* kill = marker->killIndicator.get();
        if (kill != nullptr && kill->get_activeInHierarchy()) {
            kills.insert(actor);
            if (!killIndicators.contains(actor)) Add("kill indicator of " + name + " shown");
        }
        // The target cue: the toggle's second object, shown when a target first flees.
        const game::MarkerToggle* cue = marker->get_CueToggle();
        const engine::GameObject* cueShown = cue != nullptr ? cue->objectB.get() : nullptr;
        if (cueShown != nullptr && cueShown->get_activeInHierarchy()) {
            cues.insert(actor);
            if (!targetCues.contains(actor)) Add("target cue of " + name + " shown");
        }
        // A label shown: a line when it was not shown at the last look.
        const auto label = [&](const game::VromiText* text, std::set<const void*>& shown,
                               const std::set<const void*>& before, const char* what) {
            // A hidden label is not put into the set, so it counts as new when it appears. Its
            // text is read at that moment; a change while it stays on view gives no line.
            if (text == nullptr || !text->get_gameObject()->get_activeInHierarchy()) return;
            shown.insert(actor);
            if (!before.contains(actor)) Add(std::string(what) + name + " shows '" + text->get_Text() + "'");
        };
        // The set being filled and the stored set are passed as a pair. Mixing them up between
        // zone and reward would compare one label with the history of the other.
        label(marker->zoneLabel.get(), zones, zoneLabels, "kill zone of ");
        label(marker->rewardLabel.get(), rewards, rewardLabels, "kill reward of ");
        // The reward pop-up a kill raised over the marker, once as it appears.
        engine::GameObject* popup = marker->get_LastRewardPopup();
        // The marker keeps pointing at its last pop-up, so the instance id is recorded and a
        // pop-up is reported on first sight alone. These ids are not rebuilt per frame like the
        // other sets.
        if (popup != nullptr && rewardPopups.insert(popup->GetInstanceID()).second) {
            game::CurrencyBasic* display = popup->GetComponentInChildren<game::CurrencyBasic>(true);
            // The size is read from the object's name: one that contains "Large" counts as large,
            // and any other name as small.
            const bool large = popup->get_name().find("Large") != std::string::npos;
            Add(std::string(large ? "large" : "small") + " reward pop-up over " + name + " shows " +
                (display != nullptr ? std::to_string(display->get_Data().Amount) + " " + display->get_Data().CurrencyId
                                    : std::string("nothing")));
        }
    }
    // Replaced after all markers were read, since the comparisons in the loop need the stored sets
    // unchanged.
    healthBars = std::move(bars);
    killIndicators = std::move(kills);
    rewardLabels = std::move(rewards);
    zoneLabels = std::move(zones);
    targetCues = std::move(cues);
    std::set<const void*> popups;
    for (const auto& entry : game::PointsPopup::get_Instances()) {
        const game::PointsPopup* popup = entry.get();
        if (popup == nullptr) continue;
        // Noted even when it has no text yet, so a pop-up is judged in the first frame it is seen
        // and not looked at again.
        popups.insert(popup);
        const game::VromiText* text = popup->text.get();
        if (!pointsPopups.contains(popup) && text != nullptr) Add("points pop-up shows '" + text->get_Text() + "'");
    }
    pointsPopups = std::move(popups);
}

// The steps of the live tutorial sequences: a line as one shows and as it passes.
void EventLog::WatchTutorials() {
    std::vector<std::string> now;
    for (const auto& sequence : game::TutorialSequence::get_Instances()) {
        // A sequence that is hidden counts as having no active step, so hiding it reports its
        // steps as passed.
        if (sequence == nullptr || !sequence->get_IsShown()) continue;
        for (const auto& step : sequence->steps)
            if (step != nullptr && step->get_IsActive())
                now.push_back(sequence->get_gameObject()->get_name() + "/" + step->get_gameObject()->get_name());
    }
    // Passed steps come before shown ones, so moving on within a sequence reads as the old step
    // ending and the next one beginning. Names hold the sequence and the step, so steps with the
    // same name in two sequences stay apart.
    for (const std::string& name : tutorialSteps)
        if (std::find(now.begin(), now.end(), name) == now.end()) Add("tutorial step passed: " + name);
    for (const std::string& name : now)
        if (std::find(tutorialSteps.begin(), tutorialSteps.end(), name) == tutorialSteps.end())
            Add("tutorial step shown: " + name);
    tutorialSteps = std::move(now);
}

// The first mission's tutorial director: its intro and demonstration, each step name it
// sends, its finish and the aim prompt that brings the HUD.
void EventLog::WatchTutorialDirector() {
    if (!game::TutorialDirector::get_Exists()) return;
    const game::TutorialDirector* director = game::TutorialDirector::get_Instance();
    const int state = director->get_CurrentStateId();
    // Intro and demonstration have lines of their own; other states are stored quietly, so a
    // return to one of the two is reported again.
    if (state != directorState) {
        if (state == game::TutorialDirector::kIntro) Add("tutorial director: intro");
        if (state == game::TutorialDirector::kDemo) Add("tutorial director: demonstration");
        directorState = state;
    }
    const std::vector<std::string>& names = director->get_Steps();
    // Catches up with the director when it sent more than one step between two looks: with 1 step
    // reported and an index of 3, the names at 1 and 2 are written. The second limit keeps the
    // index within the list of names.
    for (; directorSteps < director->get_StepIndex() && directorSteps < static_cast<std::int32_t>(names.size());
         ++directorSteps)
        Add("tutorial step sent: " + names[static_cast<std::size_t>(directorSteps)]);
    if (director->get_Finished() && !directorFinished) Add("tutorial director: finished");
    directorFinished = director->get_Finished();
    // The current state is the demonstration for a part of the director's run; in other states the
    // cast gives null and the aim prompt reads as not passed.
    const auto* demo = director->get_Machine() != nullptr
                           ? dynamic_cast<const game::TutorialDemoState*>(director->get_Machine()->get_CurrentState())
                           : nullptr;
    const bool aimed = demo != nullptr && demo->get_AimDone();
    if (aimed && !directorAimed) Add("tutorial director: aim prompt passed");
    directorAimed = aimed;
}

// The rewards as the wallet receives them: every change of a balance, with its amount.
void EventLog::WatchWallet() {
    game::AppRoot* root = game::AppRoot::get_Exists() ? game::AppRoot::get_Instance() : nullptr;
    game::PlayerProfile* profile = root != nullptr && root->get_IsProfileReady() ? root->get_Profile() : nullptr;
    if (profile == nullptr) return;
    const auto& entries = profile->get_Wallet().get_BalanceEntries();
    // The stored entries are compared as they are, and the copy of the balances is made when they
    // differ. The first look goes through in any case, so the starting balances are reported.
    if (!walletKnown || entries != balanceEntriesRead) {
        balanceEntriesRead = entries;
        ReadBalances(*profile);
    }
    // A profile without a path of its own is saved in the default save file.
    if (profile == savePathProfile && profile->get_SavePath() == savePathSource && !savePath.empty()) return;
    // The path is worked out again when the profile, its own path setting, or both have changed.
    // While they stay the same, the check above ends the method before any path is built.
    savePathProfile = profile;
    savePathSource = profile->get_SavePath();
    const std::string path = savePathSource.empty() ? game::EncryptedSaveStore::GetDefaultPath() : savePathSource;
    // Normalised in the same way as the keys made in the constructor, so that WatchSave finds the
    // stamp taken at the start of the run.
    savePath = std::filesystem::path(path).lexically_normal().string();
}

void EventLog::ReadBalances(game::PlayerProfile& profile) {
    // The copy goes into a sorted map, so the currencies come in the same order in each run of
    // lines.
    const auto copy = profile.get_Wallet().GetBalancesCopy();
    std::map<std::string, std::int64_t> now(copy.begin(), copy.end());
    if (walletKnown) {
        for (const auto& [currency, balance] : now) {
            const auto before = balances.find(currency);
            // A currency not seen before counts from 0, so its first amount is reported as a gain.
            // A currency that is missing from the new balances gives no line.
            const std::int64_t old = before != balances.end() ? before->second : 0;
            // The plus sign is added by hand, while a minus comes with the number. From 500 to 650
            // the line ends in "+150 = 650", and from 650 to 600 in "-50 = 600".
            if (balance != old)
                Add("wallet " + currency + " " + (balance > old ? "+" : "") + std::to_string(balance - old) +
                    " = " + std::to_string(balance));
        }
    } else {
        // The first look gives one line with the balances as they stand, because there is nothing
        // yet to take a difference from.
        std::string text = "wallet";
        for (const auto& [currency, balance] : now) text += " " + currency + " " + std::to_string(balance);
        Add(now.empty() ? "wallet empty" : text);
    }
    balances = std::move(now);
    // Set after the first reading. From then on, changes are reported one currency at a time.
    walletKnown = true;
}

void EventLog::WatchLocations() {
    game::AppRoot* root = game::AppRoot::get_Exists() ? game::AppRoot::get_Instance() : nullptr;
    game::PlayerProfile* profile = root != nullptr && root->get_IsProfileReady() ? root->get_Profile() : nullptr;
    const game::GameDatabase* database = game::GameDatabase::FindInstance();
    // A database still loading would give an incomplete list of locations, and the first look
    // would then store too few of them as already open.
    if (profile == nullptr || database == nullptr || !database->get_IsLoaded()) return;
    const auto locations = database->GetAllLocations();
    std::vector<const game::LocationDefinition*> flagged;
    for (const game::LocationDefinition* location : locations)
        if (location != nullptr && profile->GetIdFlag(location->get_Id())) flagged.push_back(location);
    // The same locations opened as at the last frame's end: nothing to report.
    const auto sameAsBefore = [&] {
        // Compares without building a set, since this runs each frame. Equal size and each id
        // known is not enough when an id occurs twice: two flagged entries A and A would match the
        // stored pair A and B.
        if (!locationsKnown || flagged.size() != openedLocations.size()) return false;
        for (std::size_t i = 0; i < flagged.size(); ++i) {
            if (!openedLocations.contains(flagged[i]->get_Id())) return false;
            // Looks for an id repeated earlier in the list. A repeat makes the answer false, and
            // the fuller comparison below then works with real sets.
            for (std::size_t j = 0; j < i; ++j)
                if (flagged[j]->get_Id() == flagged[i]->get_Id()) return false;
        }
        return true;
    };
    if (sameAsBefore()) return;
    std::set<std::string> now;
    for (const game::LocationDefinition* location : flagged) now.insert(location->get_Id());
    // At the first look the open locations are stored without lines, as they were opened before
    // this log could see it.
    if (locationsKnown)
        for (const game::LocationDefinition* location : locations) {
            if (location == nullptr || !now.contains(location->get_Id()) || openedLocations.contains(location->get_Id()))
                continue;
            // The opening is replayed each run: a location whose area the player has been to opened before.
            bool visited = false;
            for (const std::string& area : game::LocationListScreen::GetLinkedRecords(*location)) {
                const game::LocationProgressEntry* entry = profile->get_LocationProgress().GetEntry(area, false);
                // One linked area already opened is enough to treat the location as known from
                // before. It is still stored as open below, so it is not examined again in the
                // next frame.
                visited = visited || (entry != nullptr && entry->get_Opened());
            }
            if (!visited) Add("location opened: " + location->get_Id());
        }
    openedLocations = std::move(now);
    locationsKnown = true;
}

// A line as a location's content, missing from the device when first seen, is all there.
void EventLog::WatchLocationContent() {
    game::AppRoot* root = game::AppRoot::get_Exists() ? game::AppRoot::get_Instance() : nullptr;
    game::MissionSession* session = root != nullptr ? root->get_MissionSession() : nullptr;
    const game::GameDatabase* database = game::GameDatabase::FindInstance();
    if (session == nullptr || database == nullptr || !database->get_IsLoaded() || game::ContentLoader::IsResourcesMode()) {
        // Forgetting the session makes the next usable frame count as a new one, so the locations
        // are then all read again and not just those on the missing list.
        contentSession = nullptr;
        return;
    }
    // Content comes to the device only through the content's downloads: while none is queued or
    // running, and none ended since the last frame, only the locations seen missing can change.
    const bool busy = game::ContentRequestManager::ActiveCount() + game::ContentRequestManager::PendingCount() > 0;
    // The busy flag still holds the value of the last frame here. One full reading therefore
    // follows after the downloads end, which catches content that arrived with the last of them.
    const bool everyLocation = busy || contentRequestsBusy || contentSession != session;
    contentRequestsBusy = busy;
    contentSession = session;
    if (!everyLocation) {
        // An entry is erased while the loop runs, so the iterator moves on to the one erase
        // returns and is not advanced again.
        for (auto it = missingContent.begin(); it != missingContent.end();) {
            if (session->GetLocationContent(*it) != nullptr && session->IsContentReady(*it)) {
                Add("location content downloaded: " + *it);
                it = missingContent.erase(it);
            } else {
                ++it;
            }
        }
        return;
    }
    for (const game::LocationDefinition* location : database->GetAllLocations()) {
        // Locations the session has no content for are left out; they would otherwise sit on the
        // missing list with nothing to become ready.
        if (location == nullptr || session->GetLocationContent(location->get_Id()) == nullptr) continue;
        const std::string& id = location->get_Id();
        // Ready content gives a line when its id was on the missing list, which the erase tells by
        // its count. Content that was ready at first sight is therefore passed over without a
        // line.
        if (!session->IsContentReady(id))
            missingContent.insert(id);
        else if (missingContent.erase(id) != 0)
            Add("location content downloaded: " + id);
    }
}

// The goal tiers the profile holds claimed: a line for each claimed after the
// profile was first seen, in the tier sets' table order.
void EventLog::WatchGoalClaims() {
    game::AppRoot* root = game::AppRoot::get_Exists() ? game::AppRoot::get_Instance() : nullptr;
    game::PlayerProfile* profile = root != nullptr && root->get_IsProfileReady() ? root->get_Profile() : nullptr;
    const game::GameDatabase* database = game::GameDatabase::FindInstance();
    if (profile == nullptr || database == nullptr || !database->get_IsLoaded()) return;
    // A flat list of the sets, so that they can be compared by index with those of the last
    // reading.
    std::vector<game::TierSetDefinition*> sets;
    for (game::TierSetDefinition* set : database->GetAllTierSets()) sets.push_back(set);
    // The same sets and stored claims as last read give the same claimed tiers.
    bool sameInput = goalClaimsKnown && sets.size() == goalSetsRead.size() &&
                     profile->get_GoalTierClaims().get_Items() == goalClaimsRead;
    // A set must be at the same address and also have the same id, because a reloaded database may
    // place another set where an old one was. The ids of null entries are not asked for.
    for (std::size_t i = 0; sameInput && i < sets.size(); ++i)
        sameInput = goalSetsRead[i].first == sets[i] && (sets[i] == nullptr || goalSetsRead[i].second == sets[i]->get_Id());
    if (sameInput) return;
    // Stored before the claims are worked out, so the next frame can stop at the cheap comparison
    // even when the claims turn out to be the same as before.
    goalClaimsRead = profile->get_GoalTierClaims().get_Items();
    goalSetsRead.clear();
    for (const game::TierSetDefinition* set : sets)
        goalSetsRead.emplace_back(set, set != nullptr ? set->get_Id() : std::string());
    // The claims as a list first: while it is the one of the last frame's end, nothing is reported.
    std::vector<std::pair<const game::TierSetDefinition*, int>> claims;
    // Each set is asked for its tiers from 0 up to kTierCount, so the claims stand in table order
    // and, within a set, in rising order. The lines below follow that order.
    for (game::TierSetDefinition* set : sets) {
        if (set == nullptr) continue;
        for (int tier = 0; tier < game::TieredGoals::kTierCount; ++tier)
            if (profile->IsTierClaimed(set->get_Id(), tier)) claims.emplace_back(set, tier);
    }
    const auto sameAsBefore = [&] {
        // The same test as for the locations, on pairs of set id and tier: equal in number, each
        // one known, and none of them repeated.
        if (!goalClaimsKnown || claims.size() != claimedGoalTiers.size()) return false;
        for (std::size_t i = 0; i < claims.size(); ++i) {
            if (!claimedGoalTiers.contains({claims[i].first->get_Id(), claims[i].second})) return false;
            for (std::size_t j = 0; j < i; ++j)
                if (claims[j].second == claims[i].second && claims[j].first->get_Id() == claims[i].first->get_Id())
                    return false;
        }
        return true;
    };
    if (sameAsBefore()) return;
    std::set<std::pair<std::string, int>> now;
    for (const auto& [set, tier] : claims) {
        now.emplace(set->get_Id(), tier);
        // The first look stores the claims without lines. Later, a pair that was already stored is
        // skipped, and the rest are new claims.
        if (!goalClaimsKnown || claimedGoalTiers.contains({set->get_Id(), tier})) continue;
        // The goal's id is an addition for the reader; a tier without a goal is still reported by
        // its set and number.
        const game::CountedGoalDefinition* goal = game::TierSetDefinition::GetForTier(set, tier);
        Add("goal claimed: " + set->get_Id() + " tier " + std::to_string(tier) +
            (goal != nullptr ? " (" + goal->get_Id() + ")" : std::string()));
    }
    claimedGoalTiers = std::move(now);
    goalClaimsKnown = true;
}

// The scheduled event panel, once it shows the event it was opened for.
void EventLog::WatchScheduledEvent() {
    const game::ScheduledEventPanel* panel =
        game::ScheduledEventPanel::get_Exists() ? game::ScheduledEventPanel::get_Instance() : nullptr;
    const game::ScheduledEventDefinition* event = panel != nullptr ? panel->get_Data() : nullptr;
    const std::string now = event != nullptr ? event->get_Id() : std::string();
    if (!now.empty() && now != openedEvent) Add("event opened: " + now);
    // A different event, or none, makes the item count as not shown, so the next event's model is
    // reported too. This must come before the stored id is replaced, as the comparison needs the
    // old one.
    if (now != openedEvent) eventItemShown = false;
    openedEvent = now;
    // The store item's weapon, once its model turns in the panel's frame.
    const game::WeaponPreview* preview = panel != nullptr ? panel->itemPreview.preview.get() : nullptr;
    // The model can come frames after the event, so this is tried again until it is there. The
    // event is tested before the panel is used, and an event implies a panel, since it was read
    // from one.
    if (eventItemShown || event == nullptr || !panel->get_PreviewShown() || preview == nullptr || !preview->get_HasModel())
        return;
    eventItemShown = true;
    const game::VromiText* name = panel->itemNameText.get();
    const engine::GameObject* sale = panel->saleBadge.get();
    // The name is read at the moment the model is there; without a name field the quotes stay
    // empty. The badge's own switch decides between the two endings.
    Add("event panel turns " + event->get_StoreItemId() + " ('" + (name != nullptr ? name->get_Text() : std::string()) +
        "'), " + (sale != nullptr && sale->get_activeSelf() ? "on sale" : "not on sale"));
}

// The results' weapon bonus and totals once counted, when a weapon paid a bonus or the earnings
// came in more than one currency.
void EventLog::WatchResultsTotals() {
    const game::MissionResultsScreen* results =
        game::MissionResultsScreen::get_Exists() ? game::MissionResultsScreen::get_Instance() : nullptr;
    if (results == nullptr) {
        // Once the screen is gone the next results may be reported; while it stands, its totals
        // give one line at most.
        resultsTotalsShown = false;
        return;
    }
    if (resultsTotalsShown || results->get_Step() != game::MissionResultsScreen::FinalStep) return;
    // Set before the totals are judged, so results with nothing special to report are looked at
    // once and not in each later frame.
    resultsTotalsShown = true;
    const auto& totals = results->get_Totals().get_Entries();
    game::CurrencyBasic* bonus = results->weaponBonusRow.get();
    // The row must be on view and hold an amount above 0; a visible row with 0 does not count as a
    // bonus.
    const bool bonusShown = bonus != nullptr && bonus->get_gameObject()->get_activeInHierarchy() && bonus->get_Data().Amount > 0;
    // A single currency without a bonus is left out.
    if (totals.size() < 2 && !bonusShown) return;
    std::string line = "results total";
    // Amounts are joined in the order the totals hold them: "results total 120 coins and 3 gems",
    // followed by the bonus when there is one.
    for (std::size_t i = 0; i < totals.size(); ++i)
        line += (i == 0 ? " " : " and ") + std::to_string(totals[i].second) + " " + totals[i].first;
    if (bonusShown)
        line += ", with a weapon bonus of " + std::to_string(bonus->get_Data().Amount) + " " + bonus->get_Data().CurrencyId;
    Add(line);
}

// The scheduled event's missions screen, once its rows show: each mission with
// the state its row shows; and the running event's points in the profile.
void EventLog::WatchEventMissions() {
    std::string rows;
    // The rows are searched for while their list exists, so the search does not run in frames
    // without this screen.
    if (game::EventEntryListSource::get_Exists())
        for (game::ScheduledMissionElement* row : FoundRows()) {
            game::ScheduledMissionView& view = row->get_Data();
            const game::ScheduledMissionDefinition* record = view.get_Mission();
            if (record == nullptr || !row->get_gameObject()->get_activeInHierarchy()) continue;
            // Looks at the mark's own switch and not at its parents; whether the row as a whole is
            // on view has been tested above.
            const auto marked = [](const engine::Ref<engine::GameObject>& mark) {
                return mark.get() != nullptr && mark->get_activeSelf();
            };
            // The marks are tried in this order and the first one that is on gives the word, so a
            // won mission reads as won whatever else is on. A row without a mark reads as "not
            // yet".
            const char* state = marked(view.completedMark) ? "won"
                                : marked(view.playableMark) ? "location locked"
                                : marked(view.availableMark) ? "open"
                                : marked(view.comingSoonMark) ? "soon"
                                : marked(view.endedMark) ? "ended"
                                                         : "not yet";
            rows += (rows.empty() ? "" : ", ") + record->get_MissionId() + " (" + state + ")";
        }
    // The states are part of the text, so a mission that changes from open to won gives a new line
    // with all rows.
    if (!rows.empty() && rows != eventMissionRows) {
        const game::ScheduledContentEntry* entry = game::ScheduledContentManager::FindActiveEntry();
        Add("event missions of " + (entry != nullptr ? entry->get_Id() : std::string("no running event")) + ": " + rows);
    }
    eventMissionRows = rows;

    game::AppRoot* root = game::AppRoot::get_Exists() ? game::AppRoot::get_Instance() : nullptr;
    game::PlayerProfile* profile = root != nullptr && root->get_IsProfileReady() ? root->get_Profile() : nullptr;
    const game::ScheduledContentEntry* entry = game::ScheduledContentManager::FindActiveEntry();
    if (profile == nullptr || entry == nullptr) return;
    const game::ScheduledEventEntry* progress = profile->get_ScheduledEventProgress().GetEntry(entry->get_Id());
    const std::int32_t points = progress != nullptr ? progress->get_Points() : 0;
    // An event met for the first time has its points stored as a start and gives no line. Points
    // are kept per event id, so another event running in between does not mix the counts.
    const auto [known, added] = eventPoints.try_emplace(entry->get_Id(), points);
    // From 40 to 55 points the line ends in "+15 = 55"; a loss brings its own minus sign.
    if (!added && known->second != points)
        Add("event points " + entry->get_Id() + " " + (points > known->second ? "+" : "") +
            std::to_string(points - known->second) + " = " + std::to_string(points));
    known->second = points;
}

// What the store changed in the profile, after the profile was first seen: a gun
// owned, a slot's gun, a module slot's unlocked level.
void EventLog::WatchArmory() {
    game::AppRoot* root = game::AppRoot::get_Exists() ? game::AppRoot::get_Instance() : nullptr;
    game::PlayerProfile* profile = root != nullptr && root->get_IsProfileReady() ? root->get_Profile() : nullptr;
    const game::GameDatabase* database = game::GameDatabase::FindInstance();
    if (profile == nullptr || database == nullptr || !database->get_IsLoaded()) return;
    // Each gun's id is read once, by index: an id lookup decodes every owned gun's
    // stored id, and this runs every frame.
    const game::WeaponCollection& collection = profile->get_OwnedWeapons();
    // The call stands first in the condition because it also refreshes the stored copies, and
    // these are needed at the first look too, when armoryKnown is still false.
    if (StoredGunsUnchanged(collection, *profile) && armoryKnown) return;
    const std::vector<std::string> ids = collection.GetEnumerable();
    // What the sets below are made from, flat: while it stays the same, so do they.
    std::vector<int> state;
    // Laid out as kSlotCount levels per gun in the order of ids, followed by the gun index of the
    // three equipment slots. The reads below depend on this order.
    state.reserve(ids.size() * game::OwnedWeapon::kSlotCount + 3);
    for (std::size_t index = 0; index < ids.size(); ++index)
        for (int slot = 1; slot <= game::OwnedWeapon::kSlotCount; ++slot)
            state.push_back(collection.GetUnlocked(static_cast<int>(index), slot));
    for (int slot = 0; slot < 3; ++slot) state.push_back(profile->GetEquippedIndex(slot));
    // Stored forms can change while the ids and levels they stand for stay the same; such a change
    // ends here without building the sets.
    if (armoryKnown && ids == armoryIds && state == armoryState) return;
    armoryIds = ids;
    armoryState = state;
    std::set<std::string> owned;
    std::map<std::pair<std::string, int>, int> levels;
    for (std::size_t index = 0; index < ids.size(); ++index) {
        // A repeated id reads as its first entry, as a lookup by id does.
        if (!owned.insert(ids[index]).second) continue;
        // Slots count from 1 and the list from 0, hence the minus 1: the level of gun 2 in slot 1
        // stands at twice kSlotCount. A negative level is left out of the map.
        for (int slot = 1; slot <= game::OwnedWeapon::kSlotCount; ++slot)
            if (const int level = state[index * game::OwnedWeapon::kSlotCount + static_cast<std::size_t>(slot - 1)];
                level >= 0)
                levels[{ids[index], slot}] = level;
    }
    std::vector<std::string> equipped;
    for (int slot = 0; slot < 3; ++slot) {
        // The equipment part starts after the levels of all guns, including repeated ones, which
        // is why the size of ids is used and not that of owned.
        const int index = state[ids.size() * game::OwnedWeapon::kSlotCount + static_cast<std::size_t>(slot)];
        // An index outside the list of guns reads as an empty slot, with no access past the end.
        equipped.push_back(index >= 0 && static_cast<std::size_t>(index) < ids.size() ? ids[static_cast<std::size_t>(index)]
                                                                                      : std::string());
    }
    // The first look fills the stored sets and gives no lines, so guns the player already had are
    // not reported as bought.
    if (armoryKnown) {
        for (const std::string& id : owned)
            if (!ownedGuns.contains(id)) Add("bought " + id);
        // A gun taken out leaves an empty text and gives no line. Putting one in or exchanging it
        // is reported with the slot counted from 0.
        for (std::size_t slot = 0; slot < equipped.size(); ++slot)
            if (!equipped[slot].empty() && (slot >= equippedGuns.size() || equippedGuns[slot] != equipped[slot]))
                Add("equipped " + equipped[slot] + " in slot " + std::to_string(slot));
        for (const auto& [key, level] : levels) {
            const auto before = moduleLevels.find(key);
            // Lines come for a level higher than the stored one or for a slot not stored before;
            // an equal or lower level is passed over.
            if (before != moduleLevels.end() && before->second >= level) continue;
            // The level is also the index of the part that was fitted. Record, slot or option may
            // be missing, and the line then shows a question mark for the part's name.
            const game::WeaponRecord* record = database->GetWeapon(key.first);
            const game::WeaponModuleSlot* slot = record != nullptr ? record->GetModuleSlot(key.second) : nullptr;
            const game::WeaponDefinition* option = slot != nullptr ? slot->GetOption(level) : nullptr;
            Add("upgraded " + key.first + " with " + (option != nullptr ? option->get_Id() : std::string("?")) +
                " (module slot " + std::to_string(key.second) + ", level " + std::to_string(level) + ")");
        }
    }
    ownedGuns = std::move(owned);
    equippedGuns = std::move(equipped);
    moduleLevels = std::move(levels);
    armoryKnown = true;
}

// Compares the guns and the equipment slots with copies of their stored form and brings the copies
// up to date on the way. It goes through to the end after a difference is found; stopping early
// would leave later copies old and make the next frame look changed as well.
bool EventLog::StoredGunsUnchanged(const game::WeaponCollection& collection, const game::PlayerProfile& profile) {
    // A negative count is raised to 0 before the cast, since it would become a huge unsigned
    // number and the resize would follow it.
    const std::size_t count = static_cast<std::size_t>(std::max(collection.get_Count(), 0));
    // Read before the resize, which makes the sizes equal. A gun added or removed is seen here.
    bool same = storedGuns.size() == count;
    storedGuns.resize(count);
    for (std::size_t index = 0; index < count; ++index) {
        StoredGun& seen = storedGuns[index];
        const game::OwnedWeapon* gun = collection.GetWeaponAt(static_cast<int>(index));
        // An entry without a gun counts as changed at each look, so the caller then makes its
        // fuller comparison. The copy is emptied, so it holds nothing of a gun that stood there
        // before.
        if (gun == nullptr) {
            same = false;
            seen = StoredGun{};
            continue;
        }
        const game::Ser::ScrambledString& id = gun->get_StoredId();
        // The id is compared as it is stored, key and scrambled text together, which saves
        // decoding it. The same id stored under a new key counts as changed; that costs a fuller
        // comparison but gives no line.
        if (seen.idKey != id.get_Key() || seen.scrambledId != id.get_Scrambled()) {
            same = false;
            seen.idKey = id.get_Key();
            seen.scrambledId = id.get_Scrambled();
        }
        if (seen.unlocked != gun->get_Unlocked()) {
            same = false;
            seen.unlocked = gun->get_Unlocked();
        }
    }
    // The filler goes into newly made elements, so it matters at the first call and later calls
    // leave the list as it is. Being negative, it cannot equal the index of a gun.
    storedEquipped.resize(3, -2);
    for (int slot = 0; slot < 3; ++slot) {
        const int index = profile.GetEquippedIndex(slot);
        if (storedEquipped[static_cast<std::size_t>(slot)] != index) {
            same = false;
            storedEquipped[static_cast<std::size_t>(slot)] = index;
        }
    }
    return same;
}

// Each write of the saved profile: a save file that differs from the one last
// seen (or from the run's start) in inode, change time or size.
void EventLog::WatchSave() {
    // The path stays empty until WatchWallet has seen a ready profile, so saves are not looked for
    // before that.
    if (savePath.empty()) return;
    const std::optional<FileStamp> stamp = StampOf(savePath);
    // A file that is missing or unreadable at this moment gives no line and leaves the stored
    // stamp, so the next readable state is compared with the last one seen.
    if (!stamp) return;
    // A file with no stamp from the start of the run is new and counts as a save. Several writes
    // between two looks change the stamp once as seen from here and give one line.
    const auto known = fileStamps.find(savePath);
    if (known != fileStamps.end() && known->second == *stamp) return;
    fileStamps[savePath] = *stamp;
    Add("profile saved");
}

// The menu rig gliding between its markers, or not.
void EventLog::WatchMenuRig() {
    const game::ShooterRig* rig = game::ShooterRig::get_Exists() ? game::ShooterRig::get_Instance() : nullptr;
    const game::RigMarkerGlide* marker =
        rig != nullptr ? rig->get_gameObject()->GetComponent<game::RigMarkerGlide>() : nullptr;
    // The component must be present and enabled, so switching it off counts the same as removing
    // it.
    const int now = marker != nullptr && marker->get_enabled() ? 1 : 0;
    // A stored value of -1 means no look yet. A first look that finds no glide is stored quietly,
    // while one that finds a glide already running is reported.
    if (now == glide || (glide == -1 && now == 0)) {
        glide = now;
        return;
    }
    glide = now;
    Add(now == 1 ? "menu rig gliding between its markers" : "menu rig glide removed");
}

// The objects hidden for the running mission's kind.
void EventLog::WatchHiders() {
    int now = 0;
    for (const auto& hider : game::MissionKindHider::get_Instances())
        if (hider.get() != nullptr && hider->get_HiddenByMe()) ++now;
    // The number of hidden objects is compared, so a further object hidden gives a line with the
    // new total, and a return to 0 gives the line about showing them again.
    if (now == hidden) return;
    Add(now > 0 ? "mission-kind hiders hid " + std::to_string(now) + (now == 1 ? " object" : " objects")
                : "mission-kind hiders showed their objects again");
    hidden = now;
}

// The orbit view showing an animal, and its removal (the mission set-up takes it away).
void EventLog::WatchOrbitView() {
    const game::OrbitViewCamera* orbit = game::OrbitViewCamera::get_Instance();
    const engine::GameObject* viewed = orbit != nullptr ? orbit->get_Target() : nullptr;
    // Compares whether there is a target and not which one, so a change from one animal to another
    // gives no line.
    if ((viewed != nullptr) == orbitViewing) return;
    orbitViewing = viewed != nullptr;
    if (orbitViewing) {
        // The viewed object may be something other than an animal; its object name in quotes is
        // used then.
        const auto* actor = viewed->GetComponent<game::AnimalActor>();
        Add("orbit view showing " + (actor != nullptr ? ActorName(actor) : "'" + viewed->get_name() + "'"));
        return;
    }
    // The session's state at this moment gives the cause: with a mission set up, the removal is
    // put down to the mission's start.
    const game::MissionSession* session = game::AppRoot::FindMissionSession();
    Add(session != nullptr && session->get_IsMissionSetUp() ? "orbit view removed at mission start" : "orbit view removed");
}

// The overview camera setting off by itself along its boundary, once each time it starts.
void EventLog::WatchOverviewWander() {
    const game::OverviewCamera* camera = game::OverviewCamera::get_Instance();
    // The flag for wandering is not enough by itself. The camera must be active, allowed to
    // wander, not drifting and have boundary planes to follow, so the line comes when it really
    // sets off.
    const bool now = camera != nullptr && camera->get_isActiveAndEnabled() && camera->get_IsWandering() &&
                     camera->get_WanderEnabled() && !camera->get_IsDrifting() && !camera->get_BoundaryPlanes().empty();
    if (now && !overviewWandering) Add("overview camera wanders over the location");
    overviewWandering = now;
    // The glide a drag gives it, from when it moves until its momentum runs out.
    const bool live = camera != nullptr && camera->get_isActiveAndEnabled();
    const bool gliding = live && camera->get_Velocity().get_sqrMagnitude() > 0.0f;
    // The stored position also serves as the flag for a glide in progress: it has a value from the
    // first moving frame until the rest, so a glide gives one starting line.
    if (gliding && !overviewGlideFrom) {
        overviewGlideFrom = camera->get_transform()->get_position();
        Add("overview camera glides from a drag");
    } else if (!gliding && overviewGlideFrom) {
        // A glide that ends because the camera was switched off, or while impulses remain, is
        // dropped without a line, as the camera did not come to rest. The distance is measured in
        // a straight line between start and end, not along the path.
        if (live && camera->get_Impulses().empty()) {
            char distance[32];
            std::snprintf(distance, sizeof distance, "%.1f",
                          engine::Vector3::Distance(*overviewGlideFrom, camera->get_transform()->get_position()));
            Add(std::string("overview camera comes to rest ") + distance + " m from where it set off");
        }
        // Cleared in both cases; otherwise the next drag would be taken for part of this glide and
        // keep the old starting point.
        overviewGlideFrom.reset();
    }
}

// The results' reward groups as each takes off, and the rewards once all have arrived.
void EventLog::WatchRewards() {
    const game::MissionRewardSequence* sequence =
        game::MissionRewardSequence::get_Exists() ? game::MissionRewardSequence::get_Instance() : nullptr;
    if (sequence == nullptr) {
        rewardSequence = nullptr;
        return;
    }
    const int left = sequence->get_GroupsLeft();
    const int arrived = sequence->get_Arrived();
    // The number of arrivals grows within a run, so a lower one means the sequence was started
    // again. The present numbers are then taken as the start, without lines for groups that left
    // before.
    if (sequence != rewardSequence || arrived < rewardsArrived) {
        // a new sequence, or one started again
        rewardSequence = sequence;
        rewardGroupsLeft = left;
        rewardsArrived = arrived;
        return;
    }
    // One line for each group gone since the last look: from 5 left to 3 gives two lines. If the
    // number did not fall, the loop does not run.
    for (int flown = left; flown < rewardGroupsLeft; ++flown) Add("reward group flying");
    // The number must have grown in this look as well as reached the total, so the finished
    // sequence is reported once and not in each frame it stays on screen.
    if (arrived > rewardsArrived && arrived >= sequence->get_Total())
        Add("rewards arrived: " + std::to_string(arrived));
    rewardGroupsLeft = left;
    rewardsArrived = arrived;
}

// The current location's special mission, each quarter of its charge.
void EventLog::WatchSpecialMission() {
    const game::MissionSession* session = game::AppRoot::FindMissionSession();
    if (session == nullptr || session->get_LocationSceneName().empty()) return;
    game::GameState& state = game::GameState::get_Instance();
    const std::string& location = session->get_LocationSceneName();
    if (!state.get_HasTable() || !state.HasSpecialMission(location)) return;
    // Location and mission together form the key, so a new special mission at the same place is
    // reported from its own charge even when the quarter is the same.
    const std::string key = location + " " + state.GetCurrentMissionId(location);
    // The clamp keeps the result between 0 and 4. A fraction of 0.6 gives 2.4, cut to 2 and shown
    // as 50%, and 1.0 gives 4 and shows 100%.
    const int quarter = static_cast<int>(std::clamp(state.GetChargeFraction(location), 0.0f, 1.0f) * 4.0f);
    if (key == specialKey && quarter == specialQuarter) return;
    specialKey = key;
    specialQuarter = quarter;
    Add("special mission '" + state.GetCurrentMissionId(location) + "' at " + location + " charged " +
        std::to_string(quarter * 25) + "%");
}

// Works in two halves. While a mission is set up it finds out whether it is a special one and
// notes the win and loss counts before it is played; once no mission is set up, it compares the
// counts to tell the outcome.
void EventLog::WatchSpecialPlay() {
    const game::MissionSession* session = game::AppRoot::FindMissionSession();
    game::GameState& state = game::GameState::get_Instance();
    if (session != nullptr && session->get_IsMissionSetUp()) {
        const std::string& id = session->get_CurrentMissionId();
        // A mission is examined once. As long as the table is missing, the id is not yet stored,
        // so the examination is tried again in the next frame.
        if (id == specialCheckedId || !state.get_HasTable()) return;
        specialCheckedId = id;
        // The mission played is its location's special mission when the location holds it as such.
        const game::MissionDefinition* mission = session->get_CurrentDefinition();
        const std::string location = mission != nullptr ? mission->get_LocationSceneName() : std::string();
        const game::LocationState* entry = location.empty() ? nullptr : state.get_Table().Find(location);
        // The location's entry must name this mission as its current one and mark it as played; a
        // normal mission at the same place fails here and stores nothing for the second half.
        if (entry == nullptr || entry->currentMissionId != id || !entry->specialPlayed) return;
        specialPlayId = id;
        specialPlayLocation = location;
        // The counts are taken before the outcome is known. They are totals for the location, so a
        // rise is what shows the result, not the numbers themselves.
        specialWinsBefore = entry->specialSuccesses;
        specialLossesBefore = entry->specialFailures;
        Add("special mission '" + id + "' played at " + location);
        return;
    }
    // Lets the same mission be examined again when it is played a second time.
    specialCheckedId.clear();
    if (specialPlayId.empty()) return;
    // The id is taken and emptied in one step, so the outcome is judged in the first frame after
    // the mission and not again.
    const std::string id = std::exchange(specialPlayId, std::string());
    const game::LocationState* entry = state.get_HasTable() ? state.get_Table().Find(specialPlayLocation) : nullptr;
    if (entry == nullptr) return;
    // A risen count of wins is looked for first, then one of losses. When neither has risen, as
    // after a mission left without a result, no line is written.
    if (entry->specialSuccesses > specialWinsBefore)
        Add("special mission '" + id + "' won at " + specialPlayLocation + (entry->IsUsed(id) ? ", retired" : ""));
    else if (entry->specialFailures > specialLossesBefore)
        Add("special mission '" + id + "' lost at " + specialPlayLocation);
}

void EventLog::WatchReminders() {
    const game::AppRoot* root = game::AppRoot::get_Exists() ? game::AppRoot::get_Instance() : nullptr;
    const game::PlayerProfile* profile = root != nullptr && root->get_IsProfileReady() ? root->get_Profile() : nullptr;
    if (profile != nullptr) {
        const int now = profile->get_NotificationsEnabled() ? 1 : 0;
        // A stored value of -1 means not read yet, so the first look takes the switch as it stands
        // and reports later changes.
        if (remindersSwitch != -1 && now != remindersSwitch)
            Add(now == 1 ? "reminders switched on" : "reminders switched off");
        remindersSwitch = now;
        // The music as the settings switch it (the profile keeps the choice for the next start).
        const int music = game::AudioVolumeSettings::get_MusicSwitch() != 0.0f ? 1 : 0;
        if (musicSwitch != -1 && music != musicSwitch) Add(music == 1 ? "music switched on" : "music switched off");
        musicSwitch = music;
    }
    // The reminders as the device holds them, each time they differ from those last reported: the
    // game cancels and sets them afresh at each pause and at the quit, mostly the same ones.
    // Their lines are made again only when the device's set has changed since the last look.
    const std::vector<platform::LocalNotifications::Notification>& scheduled =
        platform::LocalNotifications::get_scheduled();
    const bool unchanged = remindersRead && scheduled.size() == remindersSeen.size() &&
                           std::equal(scheduled.begin(), scheduled.end(), remindersSeen.begin(),
                                      [](const platform::LocalNotifications::Notification& reminder,
                                         const std::pair<std::optional<std::int64_t>, std::string>& seen) {
                                          return reminder.fireDate == seen.first && reminder.body == seen.second;
                                      });
    if (unchanged) return;
    // Kept in raw form with dates and texts, so the next look can compare without working out
    // delays, which change with the clock.
    remindersSeen.clear();
    for (const platform::LocalNotifications::Notification& reminder : scheduled)
        remindersSeen.emplace_back(reminder.fireDate, reminder.body);
    const game::DateTime local = game::DeviceClock::get_LocalNow();
    // Fire dates count seconds from the Unix epoch, so a local time is turned to UTC before its
    // ticks are converted. Without this the delays would be off by the device's time zone.
    const game::DateTime utc = local.get_Kind() == game::DateTimeKind::Utc ? local : local.ToUniversalTime();
    const std::int64_t nowSeconds = (utc.get_Ticks() - game::DateTime::kUnixEpochTicks) / game::DateTime::kTicksPerSecond;
    std::vector<std::string> set;
    for (const platform::LocalNotifications::Notification& reminder : scheduled) {
        // In whole minutes from now, and in whole hours when it is that.
        const std::int64_t minutes = reminder.fireDate ? (*reminder.fireDate - nowSeconds + 30) / 60 : 0;
        // The 30 seconds added above round to the nearest minute. 3590 s become 60 minutes and are
        // shown as "1 h", while 5400 s become 90 and are shown as "90 min". A reminder without a
        // date counts as 0 and reads "0 h".
        const std::string delay =
            minutes % 60 == 0 ? std::to_string(minutes / 60) + " h" : std::to_string(minutes) + " min";
        set.push_back("reminder set for " + delay + ": " + reminder.body);
    }
    // Reminders cancelled and set again may read the same as before although their dates differ by
    // seconds. The finished lines are compared here, so such a change stays quiet.
    if (set == remindersReported) {
        remindersRead = true;
        return;
    }
    remindersReported = set;
    // Those an earlier run left on the device are known at the first look, not news;
    // the boot clears them.
    if (!remindersRead) {
        remindersRead = true;
        return;
    }
    // When something differs, the whole set is written and not just the part that is new. An empty
    // set gives no line but has been stored, so reminders set after it are reported.
    for (const std::string& line : set) Add(line);
}

void EventLog::WatchDeviceAlerts() {
    const std::vector<platform::AlertCenter::Alert>& open = platform::AlertCenter::get_open();
    // A press dismisses the topmost alert; new ones open on top.
    while (alertTitles.size() > open.size()) {
        // The stored titles form a stack that follows the open alerts. Titles are taken from the
        // end until the stack is no longer than the list, so closing two alerts reports the upper
        // one first.
        Add("alert closed: '" + alertTitles.back() + "'");
        alertTitles.pop_back();
    }
    // Starts at the number of alerts already known, so those are not reported again. Each new
    // title is stored as it is written, which keeps both lists equally long at the end.
    for (std::size_t i = alertTitles.size(); i < open.size(); ++i) {
        std::string buttons;
        for (const std::string& button : open[i].buttons) buttons += (buttons.empty() ? "" : " | ") + button;
        Add("alert shown: '" + open[i].title + "' (" + buttons + ")");
        alertTitles.push_back(open[i].title);
    }
    const std::vector<std::string>& pages = platform::AlertCenter::get_openedUrls();
    // If the list of pages has become shorter, the index is lowered to its end, so pages added
    // after that are still reported.
    pagesOpened = std::min(pagesOpened, pages.size());
    for (; pagesOpened < pages.size(); ++pagesOpened) Add("page opened: " + pages[pagesOpened]);
}

}  // namespace runner
