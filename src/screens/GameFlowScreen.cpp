/*
 * Runs the menu screen for one selected location area: it shows the area's preview or download
 * state, or its mission bubbles, and starts the mission that is picked. Awake hooks the current
 * scene and selects an area; the scene reports back through OnAreaLoadingStarted and OnAreaReady,
 * and both they and the menu entry meet in RefreshSelection. After a mission, Update starts
 * ReturnSequence, which steps through rewards, level-up and area unlock before MenuEntrySequence
 * and EnterMenu give input back. The static ReturningFromMission and the last selected area steer
 * these paths, and MissionBubbleField::InputLocked guards against a second mission pick.
 */
#include "screens/GameFlowScreen.h"

#include <algorithm>

#include "app/AppRoot.h"
#include "app/PostMissionOfferRules.h"
#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "core/CompositeFormat.h"
#include "core/ResourceUtils.h"
#include "core/TransformUtils.h"
#include "core/TutorialDirector.h"
#include "debug/DebugOptionBool.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/KillBonusDefinition.h"
#include "gamedata/KillTypeRecord.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "gamedata/MissionRewardSettings.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "missions/LocationContent.h"
#include "missions/MissionProgress.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/MissionSession.h"
#include "missions/PlayerActionRules.h"
#include "presentation/OverviewCamera.h"
#include "presentation/TargetViewCamera.h"
#include "profile/CurrencyWallet.h"
#include "presentation/TSoundThemePlayer.h"
#include "profile/PlayerProfile.h"
#include "screens/ILocationScene.h"
#include "screens/ListFocusQueue.h"
#include "screens/LocationEntry.h"
#include "screens/LocationListScreen.h"
#include "screens/MissionBubbleContent.h"
#include "screens/MissionBubbleField.h"
#include "screens/MissionEndFlow.h"
#include "screens/MissionStartPanel.h"
#include "screens/ScreenContext.h"
#include "screens/TetheredBubble.h"
#include "screens/UiFrame.h"
#include "screens/menus/StateButton.h"
#include "screens/flow/OfferConditions.h"
#include "screens/menus/MissionRewardSequence.h"
#include "store/CarrouselScreen.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiActivatable.h"
#include "vromi/VromiComponent.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiProcessBase.h"
#include "vromi/VromiText.h"
#include "weapons/GameHelpers.h"
#include "weapons/PlayerShooter.h"

namespace game {

// The initializer runs during static initialization, so the type and its fields are known by name
// before a screen is created. The field names are plain strings: renaming a member does not rename
// its field. The two option getters are called here so that the debug options exist before
// anything on the screen asks for them.
const bool GameFlowScreen::registered = [] {
    engine::TypeRegistry::Register<GameFlowScreen, engine::MonoBehaviour>("GameFlowScreen")
        .Field("locationGroupText", &GameFlowScreen::locationGroupText)
        .Field("locationNameText", &GameFlowScreen::locationNameText)
        .Field("refreshHideObject", &GameFlowScreen::refreshHideObject)
        .Field("lockedPanel", &GameFlowScreen::lockedPanel)
        .Field("placeholderBadge", &GameFlowScreen::placeholderBadge)
        .Field("statusTitleText", &GameFlowScreen::statusTitleText)
        .Field("statusSubtitleText", &GameFlowScreen::statusSubtitleText)
        .Field("hintObject", &GameFlowScreen::hintObject)
        .Field("completedBadge", &GameFlowScreen::completedBadge)
        .Field("downloadNeededObject", &GameFlowScreen::downloadNeededObject)
        .Field("loadingPanelA", &GameFlowScreen::loadingPanelA)
        .Field("loadingPanelB", &GameFlowScreen::loadingPanelB)
        .Field("overviewControls", &GameFlowScreen::overviewControls)
        .Field("noticePanel", &GameFlowScreen::noticePanel)
        .Field("noticeText", &GameFlowScreen::noticeText)
        .Field("hintText", &GameFlowScreen::hintText)
        .Field("bubbleRoot", &GameFlowScreen::bubbleRoot)
        .Field("inputBlockers", &GameFlowScreen::inputBlockers)
        .Field("introPanel", &GameFlowScreen::introPanel)
        .Field("previewPlaceholder", &GameFlowScreen::previewPlaceholder)
        .Field("previewParent", &GameFlowScreen::previewParent)
        .Field("previewCaptionText", &GameFlowScreen::previewCaptionText)
        .Field("missionNumberText", &GameFlowScreen::missionNumberText)
        .Field("unlockObject", &GameFlowScreen::unlockObject)
        .Field("downloadMeter", &GameFlowScreen::downloadMeter)
        .Field("pointerObject", &GameFlowScreen::pointerObject)
        .Field("transitionProcess", &GameFlowScreen::transitionProcess)
        .Field("recommendedPanel", &GameFlowScreen::recommendedPanel)
        .Field("recommendedNewBadge", &GameFlowScreen::recommendedNewBadge)
        .Field("belowRecommendedObject", &GameFlowScreen::belowRecommendedObject)
        .Field("menuSoundPlayer", &GameFlowScreen::menuSoundPlayer)
        .Field("ambienceSoundPlayer", &GameFlowScreen::ambienceSoundPlayer)
        .Field("downloadButton", &GameFlowScreen::downloadButton)
        .Field("bubbleClipDefault", &GameFlowScreen::bubbleClipDefault)
        .Field("bubbleClipKind1", &GameFlowScreen::bubbleClipKind1)
        .Field("returnStartDelay", &GameFlowScreen::returnStartDelay)
        .Field("pointerDelay", &GameFlowScreen::pointerDelay);
    (void)get_CompleteMissionOption();
    (void)get_KillBonusOption();
    return true;
}();

namespace {

// Null for an empty id, and also when the record found under the id is not a mission location,
// because the cast then fails. Callers test for null instead of checking the id first.
const MissionLocationDefinition* FindArea(const std::string& areaId) {
    if (areaId.empty()) return nullptr;
    return dynamic_cast<const MissionLocationDefinition*>(GameDatabase::get_Instance().GetLocationRecord(areaId));
}

// Empty without global settings. HandleAction therefore also asks IsTutorialPending before it
// treats a picked mission as the tutorial.
std::string TutorialMissionId() {
    const GlobalSettings* settings = GameDatabase::get_Instance().get_GlobalSettings();
    return settings != nullptr ? settings->get_TutorialMissionId() : std::string();
}

// The tutorial is pending while the start-up made its director, its mission is set and
// the player has not played it.
bool IsTutorialPending() {
    return TutorialDirector::get_Exists() && TutorialDirector::IsTutorialPending(ScreenProfile());
}

// An empty value hides the text's object as well as clearing it, so callers switch a line off by
// passing an empty string and need no separate hide call.
void SetTextShown(VromiText* text, const std::string& value) {
    if (text == nullptr) return;
    text->set_Text(value);
    ResourceUtils::SetActiveSafe(text->get_gameObject(), !value.empty());
}

// Wraps a single value in the argument array that CompositeFormat expects, so a pattern used here
// can refer to one argument only, the first.
std::string FormatText(const std::string& pattern, FormatArg value) {
    const FormatArg args[] = {std::move(value)};
    return CompositeFormat::Format(pattern, args);
}

// The location progress record's current area when it is one of the
// location's areas, else the location's first area.
std::string CurrentAreaOf(const std::vector<std::string>& areas) {
    if (areas.empty()) return {};
    PlayerProfile* profile = ScreenProfile();
    if (profile == nullptr) return areas.front();
    const std::string& current = profile->get_LocationProgress().get_CurrentLocationId();
    return std::find(areas.begin(), areas.end(), current) != areas.end() ? current : areas.front();
}

// Locations marked as placeholders offer no status texts and no download.
bool IsPlaceholder(const LocationDefinition* location) { return location != nullptr && location->get_Flag1(); }

}  // namespace

// The option is a function-local static, built on the first call. That keeps it usable from the
// registration initializer above, whatever order the static objects of other sources are built in.
DebugOptionBool& GameFlowScreen::get_CompleteMissionOption() {
    static DebugOptionBool option(kCompleteMissionOptionName, false, DebugOptionBoolCallback{}, false, std::any{},
                                  std::string(kCompleteMissionOptionHelp));
    return option;
}

DebugOptionBool& GameFlowScreen::get_KillBonusOption() {
    static DebugOptionBool option(kKillBonusOptionName, false);
    return option;
}

void GameFlowScreen::SendScreenAction(engine::GameObject* sender) {
    (void)VromiActionDispatch::SendAction(OpenAction, sender, {});
}

// Gives an empty name while a mission return is under way, so nothing built in that time carries a
// select action. Otherwise the name is the prefix plus the id, and HandleAction cuts the same
// prefix off again to get the id back.
std::string GameFlowScreen::GetMissionActionName(const std::string& missionId) {
    if (ReturningFromMission) return {};
    return MissionEndFlow::kSelectMissionPrefix + missionId;
}

std::vector<std::string> GameFlowScreen::GetAreaIds(const std::string& locationId) {
    const LocationDefinition* location = GameDatabase::get_Instance().FindLocation(locationId);
    return location != nullptr ? LocationListScreen::GetLinkedRecords(*location) : std::vector<std::string>();
}

// Without a frame nothing can be flying in, so the answer is false and Update does not hold the
// return back.
bool GameFlowScreen::IsCurrencyAnimating() {
    return UiFrame::get_Exists() && UiFrame::get_Instance()->IsAnyFlyEffectActive();
}

// Queues a list focus for each unlocked area that has not been announced yet. Start calls it on a
// plain menu entry, and ReturnSequence calls it after the unlock reward.
void GameFlowScreen::QueueNewAreaFocus() {
    if (!LocationListScreen::get_Exists()) return;
    PlayerProfile* profile = ScreenProfile();
    if (profile == nullptr) return;
    LocationListScreen* list = LocationListScreen::get_Instance();
    if (list->get_Items().empty()) list->Rebuild();
    for (const RegionEntry& item : list->get_Items()) {
        // Own mark, as for the visited one: the resync of an older save plays
        // every unlocked area, which would hide areas the player never saw announced.
        const std::string announced = kAnnouncedFlagPrefix + item.definitionId;
        if (!profile->GetIdFlag(item.definitionId) || profile->GetBoolFlag(announced)) continue;
        // The announced mark is set only when the queue accepts the area. A refused area keeps its
        // mark clear and is tried again on the next call.
        if (ListFocusQueue::get_Instance()->Enqueue(item.definitionId)) profile->SetBoolFlag(announced);
    }
}

// lifecycle

GameFlowScreen::GameFlowScreen() = default;
GameFlowScreen::~GameFlowScreen() = default;

void GameFlowScreen::Awake() {
    MonoSingleton<GameFlowScreen>::Awake();
    (void)engine::Resources::UnloadUnusedAssets();
    ResourceUtils::SetActiveSafe(downloadNeededObject.get(), false);
    ResourceUtils::SetActiveSafe(loadingPanelA.get(), true);
    ResourceUtils::SetActiveSafe(loadingPanelB.get(), false);
    ResourceUtils::SetActiveSafe(pointerObject.get(), false);
    ResourceUtils::SetActiveSafe(noticePanel.get(), false);
    if (VromiText* caption = previewCaptionText.get()) caption->set_Text({});
    if (ILocationScene* scene = ILocationScene::get_Current()) {
        engine::Ref<GameFlowScreen> self = this;
        // The handlers are set before SelectLocation below, because that call can ask the scene to
        // show an area and the scene answers through them. They hold a Ref and test it, so a call
        // that comes after the screen is gone does nothing.
        scene->SetAreaHandlers(
            [self] {
                if (GameFlowScreen* alive = self.get()) alive->OnAreaLoadingStarted();
            },
            [self] {
                if (GameFlowScreen* alive = self.get()) alive->OnAreaReady();
            });
    }
    // The session remembers the location and area last chosen for play, so the screen reopens
    // where the player left off. Without a session nothing is selected, and the methods that need
    // a selection return early.
    if (const MissionSession* session = ScreenSession())
        SelectLocation(session->get_LocationSceneName(), session->get_AreaId());
}

// On a return from a mission the music and the focus queue are left to ReturnSequence, which
// starts the music after its own delay and queues areas once a new one has been unlocked.
void GameFlowScreen::Start() {
    if (ReturningFromMission) {
        BeginReturnFromMission();
        return;
    }
    PlayMenuAudio();
    QueueNewAreaFocus();
}

void GameFlowScreen::PlayMenuAudio() {
    AppRoot::PlayMenuMusic();
    if (TSoundThemePlayer* player = menuSoundPlayer.get()) (void)player->Play();
}

void GameFlowScreen::Update() {
    // BeginReturnFromMission can be refused while the menu is still starting. It is tried again
    // each frame until returnBegun is set.
    if (ReturningFromMission && !returnBegun) BeginReturnFromMission();
    if (TSoundThemePlayer* ambience = ambienceSoundPlayer.get()) (void)ambience->Play();
    if (bubbleField) bubbleField->Untangle();
    // The return waits while currency still flies in.
    if (ReturningFromMission && !IsCurrencyAnimating()) {
        // The delay runs whether or not the set-up has happened yet (it is
        // retried above while the frame is still starting).
        if (!returnStarted) {
            returnStartDelay -= engine::Time::get_deltaTime();
            if (returnStartDelay <= 0.0f) {
                // Set before the call so the sequence starts once: on later frames the delay is
                // already used up, and this flag is what stops a second start.
                returnStarted = true;
                StartReturnSequence();
            }
        }
        UpdateReturnPointer();
    }
    VromiMeter* meter = downloadMeter.get();
    // The meter is fed only while it is visible and enabled, so a hidden download display costs no
    // session lookup.
    if (meter != nullptr && meter->get_gameObject()->get_activeInHierarchy() && meter->get_enabled())
        if (const MissionSession* session = ScreenSession()) meter->set_Value(session->get_LoadingProgress());
}

// Takes the first bubble content once, keeps it inactive while the return lasts, and hangs the
// pointer on it when the delay runs out. With a delay of 0.5 and frames of 0.2 seconds the delay
// goes 0.3, 0.1, -0.1, so the third frame shows the pointer. Later frames leave at the first delay
// test, so the attaching is done on that one frame.
void GameFlowScreen::UpdateReturnPointer() {
    if (!pointedContent && bubbleField) pointedContent = bubbleField->GetContentAt(0);
    if (auto* content = dynamic_cast<VromiComponent*>(pointedContent.get())) content->set_Active(false);
    if (pointerDelay <= 0.0f) return;
    pointerDelay -= engine::Time::get_deltaTime();
    if (pointerDelay > 0.0f) return;
    engine::GameObject* pointer = pointerObject.get();
    engine::Component* content = pointedContent.get();
    if (pointer == nullptr || content == nullptr) return;
    // The parent comes first in this helper's argument order: the pointer becomes a child of the
    // content, and so moves along with the bubble.
    TransformUtils::SetParent(content->get_transform(), pointer->get_transform(), false);
    ResourceUtils::SetActiveSafe(pointer, true);
}

// the return from a mission

MissionReturnSteps::Switches GameFlowScreen::ReturnSwitches() {
    // Bundles the callbacks through which MissionReturnSteps freezes and releases the menu. The
    // input switch reaches the screen through a Ref and goes quiet once it is destroyed. The
    // camera switch captures nothing and looks the camera up at each call, so a camera made later
    // is still found.
    engine::Ref<GameFlowScreen> self = this;
    MissionReturnSteps::Switches switches;
    switches.setInputBlocked = [self](bool blocked) {
        if (GameFlowScreen* alive = self.get()) alive->SetInputBlocked(blocked);
    };
    // The menu camera's movement and touch input.
    switches.setMenuCameraEnabled = [](bool enabled) {
        if (OverviewCamera* camera = OverviewCamera::get_Instance()) {
            camera->set_WanderEnabled(enabled);
            camera->set_InputEnabled(enabled);
        }
    };
    return switches;
}

// Sets the freeze up once. If BeginReturn refuses, no flag changes and Update comes back to it on
// the next frame. returnRunning is kept apart from ReturningFromMission because the latter is
// cleared in the middle of the sequence, while the screen is still busy.
void GameFlowScreen::BeginReturnFromMission() {
    if (returnBegun) return;
    if (!MissionReturnSteps::BeginReturn(ReturnSwitches(), levelUpPending)) return;
    ResourceUtils::SetActiveSafe(hintObject.get(), false);
    returnBegun = true;
    returnRunning = true;
}

void GameFlowScreen::StartReturnSequence() {
    const PlayerProfile* profile = ScreenProfile();
    // The sequence counts up from the balances stored before the mission and shows them in the
    // frame, so it needs both. If either is missing, the return is finished directly.
    if (profile != nullptr && profile->get_ProgressSnapshot().balances && UiFrame::get_Exists()) {
        StartCoroutine(ReturnSequence());
        return;
    }
    // Nothing to count up: the freeze goes at once, as the menu entry would lift it.
    MissionReturnSteps::FinishWithoutSequence(ReturnSwitches());
    returnRunning = false;
    FinishReturnFromMission();
}

// Ends the return state and tells a waiting listener. In the full sequence this is called from the
// reward summary's callback, so from then on RefreshSelection treats the screen as an ordinary
// menu even though the coroutine still has steps to run.
void GameFlowScreen::FinishReturnFromMission() {
    returnFinished = true;
    ReturningFromMission = false;
    if (OnReturnFinished) {
        // The callback is moved out and the member cleared before the call. A listener may then
        // set a new OnReturnFinished, or cause another finish, without being run twice or wiping
        // out its successor.
        const std::function<void()> finished = std::move(OnReturnFinished);
        OnReturnFinished = nullptr;
        finished();
    }
}

// All three flags are needed: isLeaving covers the way into a mission, ReturningFromMission the
// time up to the reward summary, and returnRunning the rest of the sequence until the menu is
// entered.
bool GameFlowScreen::get_IsIdle() const { return !isLeaving && !ReturningFromMission && !returnRunning; }

// Passing true releases the wait in ReturnSequence. It also moves the stored snapshot on to the
// current level and experience, so these no longer count as a change still to be shown. The
// counter and the balances are carried over from the old snapshot as they were.
void GameFlowScreen::SetLevelUpShown(bool shown) {
    levelUpReady = shown;
    if (!shown) return;
    PlayerProfile* profile = ScreenProfile();
    if (profile == nullptr) return;
    const ProgressSnapshot old = profile->get_ProgressSnapshot();
    ProgressSnapshot snapshot;
    snapshot.counter = old.counter;
    snapshot.balances = old.balances;
    snapshot.level = profile->get_Level();
    snapshot.experience = profile->get_Experience().get_Experience();
    profile->set_ProgressSnapshot(snapshot);
}

// Ends the wait that ReturnSequence keeps up while the level-up display is open. If this is not
// called, the sequence does not move on to the unlock step or the menu.
void GameFlowScreen::OnLevelUpClosed() {
    levelUpShowing = false;
    summaryDelay = kPointerDelay;
}

namespace {

bool SummaryReady() {
    return MissionRewardSequence::get_Exists() && MissionRewardSequence::get_Instance()->get_Ready();
}

// Open until every reward has arrived and its last message toast has run out.
bool SummaryOpen() {
    // A missing sequence counts as closed, so a wait on this function ends when the object goes
    // away instead of lasting forever.
    if (!MissionRewardSequence::get_Exists()) return false;
    const MissionRewardSequence* sequence = MissionRewardSequence::get_Instance();
    return !sequence->get_Finished() || sequence->get_IsShowingMessages();
}

bool DialogShown() {
    const AppRoot* root = ScreenRoot();
    return root != nullptr && root->IsDialogShown();
}

}  // namespace

// The steps run strictly one after another: delay, reward summary, level-up, area unlock, dialog
// closing, menu entry. Each step sends an action and then yields frame by frame until the display
// it opened is done. Objects such as the profile and the frame are looked up again after the
// waits, since they may have changed in between.
engine::IEnumerator GameFlowScreen::ReturnSequence() {
    engine::Ref<GameFlowScreen> self = this;
    isReady = false;
    UiFrame::SetSecondButtonEnabled(false);
    while (summaryDelay > 0.0f) {
        summaryDelay -= engine::Time::get_deltaTime();
        co_yield nullptr;
    }
    PlayMenuAudio();
    // The summary is built before the display is opened and is handed over, by move, once the
    // display reports that it is ready.
    RewardGroups summary = MissionReturnSteps::BuildRewardSummary();
    co_yield nullptr;
    (void)VromiActionDispatch::SendAction(kShowRewardSummaryAction, get_gameObject(), {});
    while (!SummaryReady()) co_yield nullptr;
    // The callback ends the return state, while the loop below goes on waiting until the display
    // has finished and its messages are gone.
    MissionRewardSequence::get_Instance()->ShowMissionRewards(std::move(summary), [self] {
        if (GameFlowScreen* alive = self.get()) alive->FinishReturnFromMission();
    });
    while (SummaryOpen()) co_yield nullptr;
    co_yield nullptr;
    // The handshake has two parts: levelUpReady, set through SetLevelUpShown, allows the display
    // to open, and levelUpShowing, cleared by OnLevelUpClosed, lets the sequence go on.
    if (levelUpPending) {
        // Every reward has arrived: the frame may count to the new level now
        // (suspended, its level display would never reach it).
        if (UiFrame* frame = UiFrame::get_Instance()) frame->SetRefreshSuspended(false);
        while (!levelUpReady) co_yield nullptr;
        // Set before the action is sent. If the display were opened and closed within the action,
        // setting the flag afterwards would overwrite the close and the wait below would never
        // end.
        levelUpShowing = true;
        levelUpPending = false;
        co_yield nullptr;
        (void)VromiActionDispatch::SendAction(kShowLevelUpAction, get_gameObject(), {});
        while (levelUpShowing) co_yield nullptr;
    }
    // Runs only when the mission unlocked a new record. The summary display is used a second time,
    // now for the fixed reward, so the same ready and open tests apply to it.
    if (PlayerProfile* profile = ScreenProfile(); profile != nullptr && !profile->get_NewlyUnlockedRecordId().empty()) {
        ResourceUtils::SetActiveSafe(unlockObject.get(), true);
        co_yield nullptr;
        (void)VromiActionDispatch::SendAction(kShowAreaUnlockAction, get_gameObject(), {});
        while (!SummaryReady()) co_yield nullptr;
        MissionRewardSequence::get_Instance()->ShowFixedReward();
        while (SummaryOpen()) co_yield nullptr;
        co_yield nullptr;
        (void)VromiActionDispatch::SendAction(kCloseDialogAction, get_gameObject(), {});
        QueueNewAreaFocus();
        while (ListFocusQueue::get_Exists() && ListFocusQueue::get_Instance()->get_IsBusy()) co_yield nullptr;
        // The id is cleared last, after the list has finished moving to the new area, so the
        // unlock counts as pending for as long as its presentation runs and is not presented again
        // on the next return.
        if (PlayerProfile* current = ScreenProfile()) current->set_NewlyUnlockedRecordId({});
    }
    get_BubbleField().Clear();
    // Repeated here because the earlier call sits inside the level-up step. A return without a
    // level-up would otherwise reach the menu entry with the frame's refresh still suspended.
    if (UiFrame* frame = UiFrame::get_Instance()) frame->SetRefreshSuspended(false);
    co_yield nullptr;
    (void)VromiActionDispatch::SendAction(kCloseDialogAction, get_gameObject(), {});
    while (DialogShown()) co_yield nullptr;
    co_yield engine::WaitForSeconds(kDialogCloseWait);
    // The last part runs on the root and not on this screen, so it can carry on if the screen is
    // destroyed and still lift the freeze. Without a root the menu is entered at once, with no
    // wait for the intro and no completion notice.
    if (AppRoot* root = ScreenRoot())
        root->StartCoroutine(MenuEntrySequence(self));
    else
        EnterMenu();
}

// Takes its screen as a Ref and not as this, because the coroutine may outlive the screen. The
// plain pointer is fetched again after each wait, and each place that finds the screen gone
// releases the freeze before it stops.
engine::IEnumerator GameFlowScreen::MenuEntrySequence(engine::Ref<GameFlowScreen> screen) {
    if (GameFlowScreen* alive = screen.get())
        (void)VromiActionDispatch::SendAction(kBeginMenuReturnAction, alive->get_gameObject(), {});
    co_yield engine::WaitForSeconds(kDialogCloseWait);
    while (screen.get() != nullptr && screen->introShowing) co_yield nullptr;
    GameFlowScreen* alive = screen.get();
    if (alive == nullptr) {
        // The screen went away: the frame is not left frozen.
        MissionReturnSteps::ReleaseFreeze({});
        co_return;
    }
    const MissionSession* session = ScreenSession();
    const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    const MissionProgress* progress = session != nullptr ? session->get_Progress() : nullptr;
    const std::string text = mission != nullptr ? mission->GetCompletionText() : std::string();
    // The notice needs both a successful mission and a completion text. After a failed mission, or
    // one without a text, the panel stays hidden and there is no wait.
    const bool showNotice = progress != nullptr && progress->success && !text.empty();
    ResourceUtils::SetActiveSafe(alive->noticePanel.get(), showNotice);
    if (VromiText* notice = alive->noticeText.get()) notice->set_Text(text);
    if (showNotice) {
        // HandleAction clears this flag when the notice is closed. The wait also ends if the
        // screen is destroyed, which is tested right after it.
        alive->noticeShowing = true;
        while (screen.get() != nullptr && screen->noticeShowing) co_yield nullptr;
        alive = screen.get();
        if (alive == nullptr) {
            MissionReturnSteps::ReleaseFreeze({});
            co_return;
        }
    }
    if (alive->returnPanelRequested) {
        // Cleared before the action goes out, so one request leads to one panel action.
        alive->returnPanelRequested = false;
        // No companion panel and no follow-up panel are part of the menus yet:
        // the action goes out without a sender and there is nothing to wait for.
        (void)VromiActionDispatch::SendAction(kShowReturnPanelAction, nullptr, {});
        co_yield nullptr;
        alive = screen.get();
        if (alive == nullptr) {
            MissionReturnSteps::ReleaseFreeze({});
            co_return;
        }
    }
    alive->EnterMenu();
}

// Opens the store carousel for the mission's last sorted sale offer. A true result tells EnterMenu
// to stop there. False means the carousel was not asked for, either because there is no offer or
// because its store item is unknown; in the second case the offer has already been activated.
bool GameFlowScreen::ShowMissionSaleOffer() {
    SaleOfferDefinition* offer = CurrentMissionEntries::GetLastSorted();
    if (offer == nullptr) return false;
    offer->Activate();
    StoreItemDefinition* item = GameDatabase::get_Instance().GetStoreItem(offer->get_StoreItemId());
    if (item == nullptr) return false;
    // The store carousel opens on the offered item's weapon for the mission.
    const WeaponDefinition* weapon = item->GetWeaponDefinition();
    const MissionSession* session = AppRoot::FindMissionSession();
    MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    // Here 0 is passed as the price, whereas ShowRecommendedWeapon passes the mission's offer
    // value in the same places. Within one method the sale offer and the request must be given the
    // same figure.
    CarrouselScreen::SetSaleOffer(item, 0);
    CarrouselScreen::ShowRequest(
        CarrouselRequest(weapon != nullptr ? weapon->get_Id() : std::string(), 0, false, mission, item, 0));
    (void)VromiActionDispatch::SendAction(kShowCarrouselScreenAction, get_gameObject(), {});
    return true;
}

// The last step of a return, reached from MenuEntrySequence or directly from ReturnSequence. It
// releases the freeze, offers at most one prompt, and then brings the selection and its bubbles
// back.
void GameFlowScreen::EnterMenu() {
    // The frame's buttons and the menu camera come back; the input block goes
    // with the rest of the menu entry, below.
    MissionReturnSteps::Switches switches = ReturnSwitches();
    // Read before anything below can send actions, so the decision rests on how things stood when
    // the menu was entered. A suppressed hint also means that the input block is kept.
    const bool keepBlocked = hintSuppressed;
    switches.setInputBlocked = nullptr;
    MissionReturnSteps::ReleaseFreeze(switches);
    isReady = true;
    // When the carousel opens, the entry stops here: the freeze is released and the screen is
    // ready, but the input block, the hint and the bubbles stay as they were.
    if (ShowMissionSaleOffer()) {
        returnRunning = false;
        return;
    }
    // Unless the post-mission offer shows now, the rate prompt or the
    // post-mission placement follows.
    bool ratePromptShown = false;
    if (!PostMissionOfferRules::ShouldShowOffer()) {
        if (MissionReturnSteps::ShouldShowRatePrompt()) {
            MissionReturnSteps::ShowRatePrompt();
            ratePromptShown = true;
        } else {
            MissionReturnSteps::RequestPostMissionPlacement();
        }
    }
    if (!keepBlocked) SetInputBlocked(false);
    // A first setting only: RefreshSelection decides about the hint again, and hides it when the
    // area is not playable.
    ResourceUtils::SetActiveSafe(hintObject.get(), true);
    RefreshSelection();
    // Must follow RefreshSelection, which ends by hiding the bubble root. In the other order the
    // menu would come up without bubbles.
    if (engine::Transform* bubbles = bubbleRoot.get()) bubbles->get_gameObject()->SetActive(true);
    MissionReturnSteps::CountRatePrompt(ratePromptShown);
    returnRunning = false;
}

// Tethers follow their targets after the frame's Update calls, so they use the positions that
// Untangle and any movement in Update have produced.
void GameFlowScreen::LateUpdate() {
    if (bubbleField) bubbleField->TrackTargets();
}

void GameFlowScreen::OnDestroy() {
    MonoSingleton<GameFlowScreen>::OnDestroy();
    ILocationScene* scene = ILocationScene::get_Current();
    if (scene != nullptr) {
        // The menu view is left only when the screen closes for some other reason than a mission
        // start. isLeaving marks that start, a pending tutorial starts in place and needs the view
        // as it is, and a missing root means the whole application is going down.
        if (!isLeaving && ScreenRoot() != nullptr && !IsTutorialPending()) scene->LeaveMenuView();
        // The handlers are dropped because the scene can outlive this screen and would go on
        // holding callbacks that no longer do anything.
        scene->SetAreaHandlers(nullptr, nullptr);
    }
    if (selection) selection->ReleaseAll();
}

// selection

std::string GameFlowScreen::get_SelectedLocationId() const {
    const LocationDefinition* location = selection ? selection->get_Location() : nullptr;
    return location != nullptr ? location->get_Id() : std::string();
}

std::string GameFlowScreen::get_SelectedAreaId() const {
    const ContentDefinition* area = selection ? selection->get_Definition() : nullptr;
    return area != nullptr ? area->get_Id() : std::string();
}

// The group does not depend on which location is selected: any selection gives the default group.
// Having no selection is logged as an error and gives -1, which callers must not use as a group.
std::int32_t GameFlowScreen::get_SelectedLocationGroup() const {
    if (!selection) {
        engine::Debug::LogError("GameFlowScreen: no location is selected");
        return -1;
    }
    return LocationDefinition::GetDefaultGroup();
}

// Builds the field on first use, so callers never get null. The methods that test bubbleField
// directly do so to avoid creating it just to find it empty. Without global settings the tether
// length is 0.
MissionBubbleField& GameFlowScreen::get_BubbleField() {
    if (!bubbleField) {
        const GlobalSettings* settings = GameDatabase::get_Instance().get_GlobalSettings();
        bubbleField =
            std::make_unique<MissionBubbleField>(bubbleRoot ? bubbleRoot.get() : get_transform(),
                                                 settings != nullptr ? settings->get_BubbleTetherLength() : 0.0f);
    }
    return *bubbleField;
}

// Changes the selected area. Nothing changes if the location, its content or the area cannot be
// found, or if the same area is already selected. Otherwise the old entry is released, the new one
// starts loading, and either the scene shows the area or the screen shows its download state.
void GameFlowScreen::SelectLocation(const std::string& sceneName, const std::string& areaId) {
    const LocationDefinition* location = GameDatabase::get_Instance().FindLocation(sceneName);
    if (location == nullptr) return;
    MissionSession* session = ScreenSession();
    LocationContent* content = session != nullptr
                                   ? session->GetGroupLocationContent(LocationDefinition::GetDefaultGroup(), sceneName)
                                   : nullptr;
    if (content == nullptr) return;
    const std::vector<std::string> areas = LocationListScreen::GetLinkedRecords(*location);
    const std::string defaultArea = areas.empty() ? std::string() : areas.front();
    std::string chosen;
    // The first area counts as "no preference". With areas a1 and a2, a request for a2 is taken as
    // it stands. A request for a1 while a2 of the same location is selected keeps a2. Coming from
    // another location, it gives the remembered area if that belongs to this location, else the
    // profile's current area, else a1.
    if (!areaId.empty() && areaId != defaultArea)
        chosen = areaId;
    else if (selection && selection->get_Location() == location)
        chosen = get_SelectedAreaId();
    else if (LastAreaId.empty() || std::find(areas.begin(), areas.end(), LastAreaId) == areas.end())
        chosen = CurrentAreaOf(areas);  // an area remembered from another location is not this one's
    else
        chosen = LastAreaId;
    const MissionLocationDefinition* area = FindArea(chosen);
    if (area == nullptr) return;
    if (selection) {
        if (selection->get_Location() == location && selection->get_Definition() == area) return;
        // The old entry must give up its content before it is dropped, since OnDestroy releases
        // only the entry that is selected at that time.
        selection->ReleaseAll();
        selection.reset();
    }
    // The member is assigned before loading begins, because OnLocationContentReady compares
    // incoming content with the selection. A load that finishes at once must already find the new
    // entry there.
    selection = std::make_unique<LocationEntry>(content, area);
    engine::Ref<GameFlowScreen> self = this;
    selection->LoadFromAssetRef([self](ContentEntry& entry) {
        if (GameFlowScreen* alive = self.get()) alive->OnLocationContentReady(entry);
    });
    get_BubbleField().Clear();
    ILocationScene* scene = ILocationScene::get_Current();
    if (scene != nullptr) scene->HideAllActors();
    // The session cannot be null here, as the location content found above came from it. Content
    // that is present goes to the scene, which answers through the area handlers; otherwise the
    // refresh shows at once that a download is needed.
    if (scene != nullptr && session->IsContentReady(location->get_Id()))
        scene->ShowArea(location->get_Id(), area->get_Id());
    else
        RefreshSelection();
    // A mission pick locks the bubbles until its transition completes. The cancel below drops the
    // completion handler that would unlock them, so the lock has to be lifted here.
    MissionBubbleField::InputLocked = false;
    if (VromiProcessBase* process = transitionProcess.get()) {
        process->set_enabled(true);
        process->Cancel();  // a reset, which also drops its completion handlers
    }
    LastLocationId = sceneName;
    LastAreaId = chosen;
}

// Shows the area again without touching the selection, as SelectLocation would return early for an
// unchanged area. Requests for a location other than the selected one are ignored.
void GameFlowScreen::ReopenLocation(const std::string& sceneName) {
    if (!selection || sceneName != get_SelectedLocationId()) return;
    if (ILocationScene* scene = ILocationScene::get_Current()) scene->ShowArea(sceneName, get_SelectedAreaId());
}

void GameFlowScreen::OnLocationContentReady(ContentEntry& entry) {
    // An entry loads several contents and this runs for the ones that arrive. Only the main
    // content of the current selection leads to a preview, so a late arrival for an earlier
    // selection is ignored.
    if (selection && entry.get_AssetName() == selection->GetMainContentName()) InstantiateLocationPreview();
}

void GameFlowScreen::ShowLocationPreview() {
    // The parent is switched on first, because InstantiateLocationPreview does nothing under an
    // inactive parent.
    if (engine::Transform* parent = previewParent.get()) ResourceUtils::SetActiveSafe(parent->get_gameObject(), true);
    if (ContentLoader::get_LoadingMode() == ContentLoader::kAssetBundles && selection) {
        // The preview is made when the main content arrives (OnLocationContentReady).
        const ContentLoader::EntryPtr main = ContentLoader::FindEntry(selection->GetMainContentName());
        if (main && main->get_IsDownloading()) return;
    }
    InstantiateLocationPreview();
}

// Replaces the preview with a new instance of the area's own prefab, or of the shared one if the
// area has none. It returns early when the parent is off, so content that arrives after
// ShowAreaStatus has closed the preview does not bring it back.
void GameFlowScreen::InstantiateLocationPreview() {
    engine::Transform* parent = previewParent.get();
    if (parent == nullptr || !parent->get_gameObject()->get_activeSelf() || !selection) return;
    // The old instance goes before the new one is loaded. If both prefabs are missing, the screen
    // is left with no preview instead of that of another area.
    if (engine::GameObject* old = previewInstance.get()) engine::Object::Destroy(old);
    previewInstance = nullptr;
    const engine::TypeInfo* type = &engine::TypeRegistry::Get<engine::GameObject>();
    auto* prefab =
        dynamic_cast<engine::GameObject*>(ContentLoader::Load(selection->GetDefinitionContentName(), type, 0));
    if (prefab == nullptr) {
        prefab = dynamic_cast<engine::GameObject*>(ContentLoader::Load(LocationEntry::GetSharedContentName(), type, 0));
        if (prefab == nullptr)
            engine::Debug::LogError("The shared location preview '" + LocationEntry::GetSharedContentName() +
                                    "' is missing; no preview shows.");
    }
    if (prefab != nullptr) {
        previewInstance = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
        if (engine::GameObject* made = previewInstance.get())
            TransformUtils::SetParent(parent, made->get_transform(), false);
    }
    if (VromiText* caption = previewCaptionText.get())
        caption->set_Text(FormatText(UiHelpers::Localize(kPreviewCaptionFormat), get_SelectedAreaId()));
}

void GameFlowScreen::OnAreaLoadingStarted() {
    ResourceUtils::SetActiveSafe(downloadNeededObject.get(), false);
    ResourceUtils::SetActiveSafe(loadingPanelA.get(), true);
    ResourceUtils::SetActiveSafe(loadingPanelB.get(), true);
    ResourceUtils::SetActiveSafe(lockedPanel.get(), false);
    ResourceUtils::SetActiveSafe(placeholderBadge.get(), false);
    if (StateButton* button = downloadButton.get()) button->SetButtonObjectVisible(false);
    ResourceUtils::SetActiveSafe(completedBadge.get(), false);
    ResourceUtils::SetActiveSafe(overviewControls.get(), false);
    SetTextShown(statusTitleText.get(), {});
    SetTextShown(statusSubtitleText.get(), {});
    ShowLocationPreview();
    // Has to come after ShowLocationPreview, which may create the instance. The placeholder stands
    // in only while there is none, for example during a download.
    ResourceUtils::SetActiveSafe(previewPlaceholder.get(), !previewInstance);
    // The list index starts at zero and the number shown starts at one: index 0 reads as 1 and
    // index 4 as 5. Without a selection the text also falls back to 1.
    if (VromiText* number = missionNumberText.get())
        number->set_Text(
            FormatText(UiHelpers::Localize(kMissionNumberFormat), selection ? selection->get_ListIndex() + 1 : 1));
    ShowLocationNames();
}

// The scene calls this when the area stands. RefreshSelection fills the bubbles but leaves them
// hidden, and may start a first-visit event. What follows therefore depends on firstVisitPending:
// the bubbles come up now, or later through OnFirstVisitEventDone.
void GameFlowScreen::OnAreaReady() {
    ResourceUtils::SetActiveSafe(downloadNeededObject.get(), false);
    ResourceUtils::SetActiveSafe(loadingPanelA.get(), false);
    ResourceUtils::SetActiveSafe(overviewControls.get(), true);
    RefreshSelection();
    ILocationScene* scene = ILocationScene::get_Current();
    if (!firstVisitPending) {
        // Back from a target view: the mission's end sequence is over.
        if (TargetViewCamera::get_Exists() && TargetViewCamera::get_Instance()->get_IsEngaged())
            if (PlayerShooter* shooter = AppRoot::FindShooter()) shooter->ClearEndSequence();
        // The overview is restored with the target view at rest too: a screen
        // destroyed before this one leaves the menu view in the gameplay layout,
        // and the restore is harmless when the overview already shows.
        if (scene != nullptr) {
            engine::Ref<GameFlowScreen> self = this;
            // The bubbles are shown from the callback, once the camera has reached the overview,
            // so they do not appear over a target view.
            scene->ShowOverview([self] {
                if (GameFlowScreen* alive = self.get()) alive->EnterOverviewView();
            });
        } else {
            SetBubblesShown(true);
        }
    }
    // A pending tutorial turns the overview to a point 4 units from its target, on the camera's side.
    if (IsTutorialPending() && scene != nullptr && OverviewCamera::get_Exists()) {
        if (const engine::GameObject* target = scene->GetMissionSceneObject(TutorialMissionId())) {
            OverviewCamera* camera = OverviewCamera::get_Instance();
            const engine::Vector3 at = target->get_transform()->get_position();
            // The direction runs from the target to the camera with its height removed. With a
            // target at (10, 0, 0) and a camera at (10, 5, -8) the difference is (0, 5, -8),
            // flattened (0, 0, -8) and normalized (0, 0, -1), which puts the focus at (10, 0, -4),
            // level with the target.
            engine::Vector3 toward = camera->get_transform()->get_position() - at;
            toward.y = 0.0f;
            camera->FocusOn(at + toward.get_normalized() * kTutorialFocusDistance);
        }
    }
    // The mission session has no menu-scene preparation of its own: its only
    // menu step, putting the rig camera back, runs at boot and at a mission's
    // end, and run here it would remove the menu's orbit view of a target.
}

void GameFlowScreen::EnterOverviewView() {
    if (ILocationScene* scene = ILocationScene::get_Current()) scene->EnterMenuView();
    SetBubblesShown(true);
}

// Brings the whole screen in line with the selected area, and can be called again at any time. It
// ends with the bubbles hidden, so a caller that wants them visible must show them afterwards, as
// EnterMenu, OnAreaReady and DebugCompleteMission do.
void GameFlowScreen::RefreshSelection() {
    if (!selection) return;
    MissionSession* session = ScreenSession();
    PlayerProfile* profile = ScreenProfile();
    const std::string locationId = get_SelectedLocationId();
    const std::string areaId = get_SelectedAreaId();
    const bool ready = session != nullptr && session->IsContentReady(locationId);
    const bool unlocked = profile != nullptr && profile->GetIdFlag(areaId);
    // Playable needs both the content on the device and the area unlocked in the profile. It also
    // implies that session and profile are not null, which the code below relies on when it uses
    // them without a test.
    const bool playable = ready && unlocked;
    ResourceUtils::SetActiveSafe(downloadNeededObject.get(), !ready);
    ResourceUtils::SetActiveSafe(loadingPanelA.get(), false);
    ResourceUtils::SetActiveSafe(loadingPanelB.get(), false);
    ResourceUtils::SetActiveSafe(overviewControls.get(), playable);
    ShowAreaStatus(ready, unlocked);
    ShowLocationNames();
    RefreshRecommendedWeapon();
    if (!playable) {
        ResourceUtils::SetActiveSafe(hintObject.get(), false);
    } else {
        std::vector<std::string> filter;
        // No filter and an empty filter mean different things. A null filter offers all missions
        // of the area. During a return without a pending tutorial the filter is empty and lets
        // none through. With a pending tutorial it holds that one mission.
        const bool filtered = IsTutorialPending() || ReturningFromMission;
        if (IsTutorialPending()) filter.push_back(TutorialMissionId());
        PopulateTargets(*selection, filtered ? &filter : nullptr);
        // The screen keeps its own visited mark beside the location progress's
        // opened flag: the session opens the default mission's location before
        // any visit and an older save's resync opens every unlocked area, so
        // that flag cannot tell whether this screen has shown the area yet.
        const std::string visited = kVisitedFlagPrefix + areaId;
        // Must follow PopulateTargets, because the first-visit events are looked for among the
        // missions it has just offered. The mark is set before they play, so a later refresh does
        // not start them again.
        if (!profile->GetBoolFlag(visited)) {
            profile->SetBoolFlag(visited);
            profile->get_LocationProgress().OpenLocation(areaId);  // the visited area becomes the current one
            (void)TryPlayFirstVisitEvents();
        }
        // Evaluated after the first-visit check, so an event that has just started keeps the hint
        // away.
        if (engine::GameObject* hint = hintObject.get()) {
            ResourceUtils::SetActiveSafe(hint,
                                     profile->ContainsId(kHintProfileId) && !hintSuppressed && !firstVisitPending);
            if (VromiText* text = hintText.get())
                text->set_Text(FormatText(UiHelpers::Localize(kHintTextFormat), selection->get_ListIndex() + 1));
        }
    }
    SetBubblesShown(false);
    // The badge asks for a progress of exactly 1.0f, so 0.99 does not show it. During a return it
    // is left untouched.
    if (!ReturningFromMission)
        ResourceUtils::SetActiveSafe(completedBadge.get(),
                                 playable && session->GetLocationProgress(locationId, areaId) == 1.0f);
    if (engine::Component* hidden = refreshHideObject.get()) ResourceUtils::SetActiveSafe(hidden->get_gameObject(), false);
}

// Finds the store item that the player's highest mission recommends. There is none when the
// mission names no item, when its offer value is below 1, or when the player already owns the
// weapon. The panel and the button both ask here, so they agree on what is offered.
StoreItemDefinition* GameFlowScreen::GetRecommendedWeaponOffer() {
    const PlayerProfile* profile = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_Profile() : nullptr;
    if (profile == nullptr) return nullptr;
    const std::string id = profile->GetHighestMissionId();
    if (id.empty() || !GameDatabase::get_Exists()) return nullptr;
    GameDatabase& database = GameDatabase::get_Instance();
    const MissionDefinition* mission = database.GetMission(id);
    if (mission == nullptr || mission->get_OfferStoreItemId().empty() || mission->get_OfferValue() < 1) return nullptr;
    StoreItemDefinition* item = database.GetStoreItem(mission->get_OfferStoreItemId());
    if (item == nullptr || profile->get_OwnedWeapons().Contains(item->get_ContentId())) return nullptr;
    return item;
}

void GameFlowScreen::RefreshRecommendedWeapon() {
    engine::GameObject* panel = recommendedPanel.get();
    if (panel == nullptr) return;
    const StoreItemDefinition* offer = GetRecommendedWeaponOffer();
    if (offer == nullptr) {
        ResourceUtils::SetActiveSafe(panel, false);
        if (engine::GameObject* below = belowRecommendedObject.get()) {
            engine::Transform* moved = below->get_transform();
            const engine::Vector3 own = moved->get_position();
            // With the panel hidden, the object below moves up to the panel's height and keeps its
            // own x and z. An object at (1, 2, 0) under a panel at height 5 goes to (1, 5, 0).
            moved->set_position(engine::Vector3(own.x, panel->get_transform()->get_position().y, own.z));
        }
        return;
    }
    ResourceUtils::SetActiveSafe(panel, true);
    PlayerProfile* profile = ScreenProfile();
    engine::GameObject* badge = recommendedNewBadge.get();
    // The badge is turned on when the recommended weapon differs from the last one noted in the
    // profile. Noting the new id and marking the profile as changed means that the same weapon
    // does not turn it on again.
    if (badge == nullptr || profile == nullptr || profile->get_LastRecommendedId() == offer->get_ContentId()) return;
    profile->set_LastRecommendedId(offer->get_ContentId());
    PlayerProfile::MarkCurrentDirty();
    ResourceUtils::SetActiveSafe(badge, true);
}

// The offer is worked out again at the moment of the click, since the weapon may have been bought
// after the panel was last refreshed. In that case nothing opens.
void GameFlowScreen::ShowRecommendedWeapon() {
    StoreItemDefinition* item = GetRecommendedWeaponOffer();
    if (item == nullptr) return;
    const PlayerProfile* profile = ScreenProfile();
    MissionDefinition* mission =
        profile != nullptr ? GameDatabase::get_Instance().GetMission(profile->GetHighestMissionId()) : nullptr;
    if (mission == nullptr) return;
    // The carousel opens on the offered gun, at the mission's offer price.
    const std::int32_t price = mission->get_OfferValue();
    CarrouselScreen::SetSaleOffer(item, price);
    CarrouselScreen::ShowRequest(CarrouselRequest(item->get_ContentId(), 0, false, mission, item, price));
    (void)VromiActionDispatch::SendAction(kShowCarrouselScreenAction, get_gameObject(), {});
}

// Expects a selection, which RefreshSelection has checked. A locked area gets the locked title, an
// unlocked one without content the download title, and one that is both unlocked and ready gets
// neither and has its preview removed.
void GameFlowScreen::ShowAreaStatus(bool ready, bool unlocked) {
    ResourceUtils::SetActiveSafe(lockedPanel.get(), !unlocked);
    if (ready && unlocked) {
        if (VromiText* caption = previewCaptionText.get()) caption->set_Text({});
        if (engine::GameObject* old = previewInstance.get()) engine::Object::Destroy(old);
        // Cleared together with the destroy call, so the placeholder test in OnAreaLoadingStarted
        // does not count an instance that is on its way out.
        previewInstance = nullptr;
        if (engine::Transform* parent = previewParent.get()) ResourceUtils::SetActiveSafe(parent->get_gameObject(), false);
    } else {
        ShowLocationPreview();
    }
    const LocationDefinition* location = selection->get_Location();
    const bool placeholder = IsPlaceholder(location);
    std::string title;
    std::string subtitle;
    if (!unlocked && !placeholder) {
        title = UiHelpers::Localize(kAreaLockedTitle);
        subtitle = FormatText(UiHelpers::Localize(kAreaLockedSubtitleFormat),
                              location != nullptr ? location->GetIndexInGroup() : 0);
    } else if (unlocked && !ready) {
        title = UiHelpers::Localize(kDownloadNeededTitle);
        subtitle = UiHelpers::Localize(kDownloadNeededSubtitle);
    }
    SetTextShown(statusTitleText.get(), title);
    SetTextShown(statusSubtitleText.get(), subtitle);
    ResourceUtils::SetActiveSafe(placeholderBadge.get(), placeholder);
    if (StateButton* button = downloadButton.get()) {
        // The button depends on missing content and not on the lock: a locked area can offer its
        // download too, while a locked area whose content is present shows the locked texts
        // without a button.
        const bool offered = !ready && !placeholder;
        button->SetButtonObjectVisible(offered);
        if (offered) {
            button->SetAction(kDownloadAreaAction, std::any(location != nullptr ? location->get_Id() : std::string()));
            // The state tells the button which case it is in: 2 for an unlocked area, 1 for a
            // locked one.
            button->SetState(unlocked ? 2 : 1);
        }
    }
}

// Also keeps the location list on the selected entry, so a selection made in code and one made in
// the list end up showing the same page.
void GameFlowScreen::ShowLocationNames() {
    if (!selection) return;
    if (VromiText* text = locationGroupText.get())
        if (const LocationDefinition* location = selection->get_Location())
            text->set_Text(GameHelpers::LocalizeEnum(std::to_string(location->get_Group())));
    if (VromiText* text = locationNameText.get())
        if (const LocationDefinition* location = selection->get_Location()) text->set_Text(location->get_DisplayName());
    // The location list pages to the selection.
    if (LocationListScreen::get_Exists())
        if (ListPager* pager = LocationListScreen::get_Instance()->get_Pager()) {
            pager->set_StartIndex(selection->get_ListIndex());
            pager->set_Index(selection->get_ListIndex());
        }
}

void GameFlowScreen::SetBubblesShown(bool shown) {
    if (engine::Transform* root = bubbleRoot.get()) ResourceUtils::SetActiveSafe(root->get_gameObject(), shown);
}

void GameFlowScreen::RefreshBubbles() {
    if (bubbleField) bubbleField->RefreshBubbles();
}

bool GameFlowScreen::HasBubbleForMission(const std::string& missionId) const {
    return bubbleField && bubbleField->HasBubbleForMission(missionId);
}

// The flag is kept beside the blockers' own state, so the screen's setting stays known even when
// no blockers are assigned.
void GameFlowScreen::SetInputBlocked(bool blocked) {
    inputBlocked = blocked;
    for (const engine::Ref<engine::GameObject>& blocker : inputBlockers)
        ResourceUtils::SetActiveSafe(blocker.get(), blocked);
}

// mission choice

void GameFlowScreen::PopulateTargets(LocationEntry& entry, const std::vector<std::string>* filter) {
    MissionSession* session = ScreenSession();
    if (session == nullptr) return;
    // The session's offered list and the bubble queue are rebuilt together from here on.
    // TryPlayFirstVisitEvents reads that list afterwards, so each mission given a bubble is also
    // added to the session.
    session->ClearOfferedMissions();
    const LocationDefinition* location = entry.get_Location();
    const std::string locationId = location != nullptr ? location->get_Id() : std::string();
    const std::string areaId = entry.get_Definition() != nullptr ? entry.get_Definition()->get_Id() : std::string();
    // Completed missions are retired only on an unfiltered pass. During a return or a pending
    // tutorial the area's list is left as it is.
    if (filter == nullptr)
        if (MissionLocation* missionLocation = session->GetMissionLocation(areaId))
            missionLocation->RetireCompletedMissions();
    MissionBubbleField& field = get_BubbleField();
    // Drops bubbles still queued from an earlier pass, so that a quick second refresh does not
    // show a mission twice.
    field.CancelQueue();
    ILocationScene* scene = ILocationScene::get_Current();
    for (const MissionSession::LocationMissionEntry& offer : session->GetOfferedMissions(locationId, areaId)) {
        MissionDefinition* mission = offer.mission;
        if (mission == nullptr) continue;
        const std::string& id = mission->get_Id();
        if (filter != nullptr && std::find(filter->begin(), filter->end(), id) == filter->end()) continue;
        engine::GameObject* target = nullptr;
        if (scene != nullptr) {
            // During a return no new actors are spawned, and only those already in the scene are
            // looked up. If there is no actor, the mission's scene object serves as the target. If
            // that is missing too, the bubble is queued with a null target.
            if (!ReturningFromMission) scene->SpawnActor(id);
            target = scene->FindActor(id);
            if (target == nullptr) target = scene->GetMissionSceneObject(id);
        }
        field.QueueMission(mission, target);
        session->AddOfferedMission(mission);
    }
    field.FlushQueue();
    if (scene != nullptr) scene->ActivateActors(true);
}

// Asks the scene to play an event for each offered mission of location kind 1. If at least one is
// accepted, the menu is held: frame buttons off, input blocked, hint and bubbles hidden. It stays
// so until the notice is closed and OnFirstVisitEventDone undoes each of these.
bool GameFlowScreen::TryPlayFirstVisitEvents() {
    MissionSession* session = ScreenSession();
    ILocationScene* scene = ILocationScene::get_Current();
    if (session != nullptr && scene != nullptr) {
        engine::Ref<GameFlowScreen> self = this;
        for (const MissionDefinition* mission : session->get_OfferedMissions()) {
            if (mission->GetLocationKind() != 1) continue;
            if (scene->PlayFirstVisitEvent(mission->get_Id(), [self] {
                    if (GameFlowScreen* alive = self.get()) alive->ShowAreaIntroNotice();
                }))
                firstVisitPending = true;
        }
    }
    if (firstVisitPending) {
        if (UiFrame::get_Exists()) UiFrame::get_Instance()->SetButtonsDisabled(true);
        SetInputBlocked(true);
        ResourceUtils::SetActiveSafe(hintObject.get(), false);
        SetBubblesShown(false);
    }
    return firstVisitPending;
}

// Called by the scene from a first-visit event. It uses the same panel as the completion notice
// after a mission, so HandleAction tells the two apart by firstVisitPending when the panel is
// closed.
void GameFlowScreen::ShowAreaIntroNotice() {
    ResourceUtils::SetActiveSafe(noticePanel.get(), true);
    const auto* area =
        selection ? dynamic_cast<const MissionLocationDefinition*>(selection->get_Definition()) : nullptr;
    if (VromiText* text = noticeText.get())
        text->set_Text(area != nullptr ? UiHelpers::Localize(area->get_Text()) : std::string());
}

// The counterpart of the hold in TryPlayFirstVisitEvents. A step added there needs its reverse
// here, or the menu stays partly disabled after an area's introduction.
void GameFlowScreen::OnFirstVisitEventDone() {
    if (ILocationScene* scene = ILocationScene::get_Current()) scene->EnterMenuView();
    ResourceUtils::SetActiveSafe(noticePanel.get(), false);
    if (UiFrame::get_Exists()) UiFrame::get_Instance()->SetButtonsDisabled(false);
    SetInputBlocked(false);
    ResourceUtils::SetActiveSafe(hintObject.get(), true);
    SetBubblesShown(true);
    ReplayBubbleIntros();
}

// The bubbles were built while hidden, so their entrance has to be started again now that they can
// be seen. The search includes inactive children.
void GameFlowScreen::ReplayBubbleIntros() {
    const engine::Transform* root = bubbleRoot.get();
    if (root == nullptr) return;
    for (MissionBubbleContent* content : root->GetComponentsInChildren<MissionBubbleContent>(true)) {
        const MissionDefinition* mission = content->get_Mission();
        const engine::AnimationClip* clip =
            mission != nullptr && mission->get_IsLocationKind1() ? bubbleClipKind1.get() : bubbleClipDefault.get();
        if (clip == nullptr) continue;
        auto* animation = content->GetComponent<engine::Animation>();
        if (animation == nullptr) animation = content->get_gameObject()->AddComponent<engine::Animation>();
        // Each bubble gets its own copy of the clip under one common name, which is the name that
        // is then played. A bubble without an Animation component has just been given one.
        animation->AddClip(clip->Clone(), kBubbleClipName);
        (void)animation->Play(kBubbleClipName);
    }
    for (TetheredBubble* bubble : root->GetComponentsInChildren<TetheredBubble>(true))
        if (auto* effect = bubble->GetComponent<VromiActivatable>()) effect->Restart();
}

// The area flow has one action text, whichever class names it.
static_assert(std::string_view(GameFlowScreen::kStartAreaFlowAction) == MissionStartPanel::kStartAreaFlowAction);

// Takes the actions meant for this screen. The result does not simply mean "something was done":
// closing the intro panel and suppressing the hint both take effect and still return false, and so
// does a mission pick that is refused because input is locked.
bool GameFlowScreen::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    MissionSession* session = ScreenSession();
    if (action == kPlaySelectedAreaAction) {
        if (session != nullptr && selection) {
            // The session must know the location and area before the flow starts, since the action
            // that starts it carries neither.
            session->SetLocationSceneName(get_SelectedLocationId());
            session->set_AreaId(get_SelectedAreaId());
        }
        MissionStartPanel::SendStartAreaFlow();
        return true;
    }
    if (action == kOpenRecommendedWeaponAction) {
        ShowRecommendedWeapon();
        return true;
    }
    const std::string prefix = MissionEndFlow::kSelectMissionPrefix;
    if (action.starts_with(prefix)) {
        // A second tap while the first pick is still in transition is refused. The lock is lifted
        // by ClearBubbles or by a new selection.
        if (MissionBubbleField::InputLocked) return false;
        const std::string missionId = action.substr(prefix.size());
        selectedMissionId = missionId;
        // Only a pending tutorial starts in place: its director shows the HUD once the player has aimed.
        // Without one, a mission entered in place would never show its HUD.
        const bool isTutorial = missionId == TutorialMissionId() && IsTutorialPending();
        // Stored before the branches below, because DebugCompleteMission reads the mission to
        // complete from the session and not from an argument.
        if (session != nullptr) session->set_CurrentMissionId(missionId);
        if (get_CompleteMissionOption()) {
            DebugCompleteMission();
            return true;
        }
        // Locked before the transition starts. A transition that ends at once calls ClearBubbles,
        // which unlocks again; in the reverse order the lock would be set after that and stay on.
        MissionBubbleField::InputLocked = true;
        StartTransition();
        if (isTutorial) {
            (void)VromiActionDispatch::SendAction(kMissionOverlayOpenedAction, nullptr, {});
            MissionEndFlow::LeaveMission(get_gameObject(), true, true, false);
            return true;
        }
        for (TSoundThemePlayer* player : {menuSoundPlayer.get(), ambienceSoundPlayer.get()})
            if (player != nullptr) player->StopAll(player->Event.get_Name());
        SetInputBlocked(true);
        ResourceUtils::SetActiveSafe(hintObject.get(), false);
        engine::Ref<GameFlowScreen> self = this;
        const auto focused = [self] {
            if (GameFlowScreen* alive = self.get()) alive->OnMissionFocused();
        };
        // The mission is left for only after the camera has reached its target. Without a scene
        // there is no camera move to wait for, so the same callback runs directly.
        if (ILocationScene* scene = ILocationScene::get_Current())
            scene->FocusMissionTarget(missionId, focused);
        else
            focused();
        MissionEndFlow::QueueSelectSound(missionId);
        return true;
    }
    if (action == kCloseIntroPanelAction) {
        ResourceUtils::SetActiveSafe(introPanel.get(), false);
        introShowing = false;
        return false;
    }
    if (action == kRequestReturnPanelAction) {
        RequestFlowStep();
        return true;
    }
    if (action == kSuppressHintAction) {
        hintSuppressed = true;
        return false;
    }
    if (action == kCloseNoticeAction) {
        ResourceUtils::SetActiveSafe(noticePanel.get(), false);
        noticeShowing = false;
        // Tells an area introduction from a completion notice: only the former has a camera to
        // bring back and a held menu to release. The flag is cleared before the overview is asked
        // for, so closing the panel again during the camera move does not start a second one.
        if (firstVisitPending) {
            firstVisitPending = false;
            engine::Ref<GameFlowScreen> self = this;
            const auto done = [self] {
                if (GameFlowScreen* alive = self.get()) alive->OnFirstVisitEventDone();
            };
            if (ILocationScene* scene = ILocationScene::get_Current())
                scene->ShowOverview(done);
            else
                done();
        }
        return true;
    }
    return false;
}

void GameFlowScreen::OnMissionFocused() {
    // Set before the actions go out, because they may lead to this screen being destroyed, and
    // OnDestroy must then know that a mission is starting and keep the scene's view.
    isLeaving = true;
    (void)VromiActionDispatch::SendAction(kResultsLocationContinueAction, get_gameObject(), {});
    MissionEndFlow::LeaveMission(get_gameObject(), false, false, false);
}

// Plays the bubbles' exit and clears them when it has ended. The process starts in its first
// phase, or in phase 0 if it lists none. The handler is added before Begin so that a very short
// process cannot finish unnoticed.
void GameFlowScreen::StartTransition() {
    VromiProcessBase* process = transitionProcess.get();
    if (process == nullptr) return;
    process->set_enabled(true);
    engine::Ref<GameFlowScreen> self = this;
    const VromiProcessBase::HandlerId id = process->add_Completed([self](VromiProcessBase*) {
        if (GameFlowScreen* alive = self.get()) alive->ClearBubbles();
    });
    const std::vector<int> phases = process->GetPhases();
    // A process that ends at once completes here.
    if (!process->Begin(phases.empty() ? 0 : phases.front()) && process->remove_Completed(id)) ClearBubbles();
}

void GameFlowScreen::ClearBubbles() {
    // Unlocked together with the clearing: from here on there are no old bubbles left that could
    // be tapped by mistake.
    MissionBubbleField::InputLocked = false;
    get_BubbleField().Clear();
}

// Completes the chosen mission without playing it, for the debug option. The completion is
// recorded first, so the refreshed area already reflects it, and the bubbles are shown again
// because the refresh hides them. The rewards follow: currency, store item, mission number for
// location kinds 0 and 1, the optional kill bonus, and last the success notification.
void GameFlowScreen::DebugCompleteMission() {
    get_BubbleField().Clear();
    MissionSession* session = ScreenSession();
    if (session == nullptr) return;
    MissionSession::RecordMissionCompletion(session->get_CurrentMissionId());
    RefreshSelection();
    SetBubblesShown(true);
    const MissionDefinition* mission = session->get_CurrentDefinition();
    PlayerProfile* profile = ScreenProfile();
    if (mission == nullptr || profile == nullptr) return;
    if (!mission->get_RewardCurrencyId().empty())
        profile->get_Wallet().AddWithReason(mission->get_RewardCurrencyId(), mission->get_Reward(), kDebugRewardReason,
                                            nullptr);
    if (StoreItemDefinition* item = mission->GetStoreItem()) item->Grant(std::to_string(kDebugRewardReason));
    if (const std::int32_t locationKind = mission->GetLocationKind(); locationKind == 0 || locationKind == 1)
        profile->RecordMissionNumber(mission->get_Number(), mission->get_Id());
    if (get_KillBonusOption().get_BoolValue()) PayDebugKillBonus(*mission, profile->get_Wallet());
    MissionRuleContext::DispatchSucceeded(*mission, profile);
}

// Pays what the kills of a played mission would bring, in two parts: a bonus per required target,
// then the animal's value. The first part is paid even when the kill entry or the animal is
// missing and the second has to be left out.
void GameFlowScreen::PayDebugKillBonus(const MissionDefinition& mission, CurrencyWallet& wallet) {
    const GameDatabase* database = GameDatabase::FindInstance();
    const MissionRewardSettings* settings = database != nullptr ? database->get_MissionRewardSettings() : nullptr;
    if (settings == nullptr) return;
    const std::string& item = settings->get_RewardItemId();
    const std::int32_t targets = mission.GetRequiredTargetCount();
    const std::int32_t killType = mission.get_KillType();
    // The bonus for the kill type times the number of targets: a bonus of 50 with 3 targets pays
    // 150.
    wallet.AddWithReason(item,
                         static_cast<std::int32_t>(
                             static_cast<float>(KillBonusDefinition::GetBonusForCurrentMission(killType)) *
                             static_cast<float>(targets)),
                         kDebugRewardReason, nullptr);
    // Maps the mission's kill type to an entry index: 11 gives 7, 12 gives 6, 2 gives 2, and any
    // other type uses entry 0.
    const std::int32_t entryIndex = killType == 11 ? 7 : killType == 12 ? 6 : killType == 2 ? 2 : 0;
    // The database needs no null test here, since settings would be null without it and the method
    // would have returned above.
    const KillTypeRecord* entry = database->GetKillValueEntry(entryIndex);
    const AnimalDefinition* animal = database->GetAnimal(mission.get_TargetId());
    if (entry == nullptr || animal == nullptr) return;
    const std::int32_t baseValue = animal->get_KillValue();
    // The fraction is cut off per animal, before the target count is applied. A kill value of 33
    // and a factor of 0.5 give 16, so with 3 targets the total below is (16 + 33) * 3 = 147.
    const auto value = static_cast<std::int32_t>(static_cast<float>(baseValue) * entry->get_HealthFactor());
    // A size of exactly 3.0 already counts as large. The factor is applied to the whole total and
    // the result is cut off once more: 147 with a factor of 0.5 pays 73.
    const float factor =
        animal->get_SizeValue() < 3.0f ? settings->get_SmallTargetFactor() : settings->get_LargeTargetFactor();
    const auto total = static_cast<std::int32_t>((value + baseValue) * targets);
    wallet.AddWithReason(item, static_cast<std::int32_t>(static_cast<float>(total) * factor), kDebugRewardReason,
                         nullptr);
}

}  // namespace game
