// The application root's smaller services: music choices, the UI block count,
// delayed invocation, the lifecycle messages, the game-state tick, the data-file
// reload and the blocking alerts.
#include <typeindex>

#include "actors/ActorPathPlanner.h"
#include "analytics/AnalyticsEventSender.h"
#include "app/AppRoot.h"
#include "app/ScheduledContent.h"
#include "app/ScheduledEventManager.h"
#include "content/ContentCatalogLoader.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "core/DebugAssert.h"
#include "core/LevelSwitcher.h"
#include "debug/GameSettings.h"
#include "debug/ServiceSettings.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "gamedata/ContentDefinition.h"
#include "gamedata/GameDatabase.h"
#include "missions/CompletionWindowFile.h"
#include "missions/EventDataFile.h"
#include "missions/GameState.h"
#include "missions/MissionSession.h"
#include "presentation/MusicManager.h"
#include "profile/PlayerProfile.h"
#include "services/ContentPlacementManager.h"
#include "services/NativeUtilities.h"
#include "services/PlatformCounterHolder.h"
#include "services/TextLocale.h"
#include "storage/ConfigKeys.h"
#include "storage/StartupRequirementsFile.h"

namespace game {

namespace {

// The music event a location record names in its "musicName" field; empty when
// its class has no such text field or the field is empty.
std::string MusicNameOf(const ContentDefinition& record) {
    const engine::TypeInfo* type = engine::TypeRegistry::Find(std::type_index(typeid(record)));
    if (type == nullptr) return {};
    const engine::FieldInfo* field = type->FindField("musicName");
    if (field == nullptr || field->get_Kind() != engine::FieldKind::String) return {};
    return field->Get<std::string>(const_cast<ContentDefinition*>(&record), *type);
}

void PlayMusicEvent(const std::string& name) {
    if (MusicManager* music = MusicManager::get_Instance())
        music->PlayPath(ContentStore::MakePath(AppRoot::kMusicFolder, name));
}

}  // namespace

// ---------------------------------------------------------------------------
// music

void AppRoot::PlayMissionMusic() {
    if (!missionSession) return;
    const ContentDefinition* record = get_Database().GetLocationRecord(missionSession->get_LoadedLocationSceneName());
    const std::string name = record != nullptr ? MusicNameOf(*record) : std::string();
    if (name.empty()) {
        PlayMusicTrack2();
        return;
    }
    PlayMusicEvent(name);
}

void AppRoot::PlayMusicTrack2() {
    if (MusicManager* music = MusicManager::get_Instance()) music->StopChannel(kDefaultMusicTrack);
}

void AppRoot::PlayActionOrCalmMusic() {
    const bool targetsMoving = ActorPathPlanner::get_Exists() && ActorPathPlanner::get_Instance() != nullptr &&
                               ActorPathPlanner::get_Instance()->get_HasEntries();
    PlayMusicEvent(targetsMoving ? kActionMusicName : kCalmMusicName);
}

// ---------------------------------------------------------------------------
// UI blocking and delayed invocation

void AppRoot::ReleaseHold() {
    DebugAssert::Assert(uiBlockCount > 0, "AppRoot: ReleaseHold without a matching AddHold");
    if (uiBlockCount > 0) --uiBlockCount;
}

void AppRoot::LoadFirstScene() {
    LevelSwitcher::LoadLevel(0);
}

void AppRoot::LoadSecondScene() {
    LevelSwitcher::LoadLevel(1);
}

void AppRoot::InvokeDelayed(std::function<void()> action, float delay) {
    StartCoroutine(Delayed(std::move(action), delay));
}

engine::IEnumerator AppRoot::Delayed(std::function<void()> action, float delay) {
    // A zero delay still waits for a later frame: callers rely on not being re-entered.
    if (delay > 0.0f)
        co_yield engine::WaitForSeconds(delay);
    else
        co_yield nullptr;
    if (action) action();
}

// ---------------------------------------------------------------------------
// lifecycle

// The platform services follow pause, resume and quit through the device
// information component; the root keeps the placements' pending message and
// the profile.
void AppRoot::OnApplicationPause(bool paused) {
    ContentPlacementManager::OnApplicationPause(paused);
    // The scheduled-event manager is a live component and takes the engine's pause
    // message itself; forwarding it from here as well would handle each pause twice.
    // The process may end while paused.
    if (paused) SaveUnsavedProfile();
}

void AppRoot::OnApplicationQuit() { SaveUnsavedProfile(); }

void AppRoot::SaveUnsavedProfile() {
    if (!profile || !(profile->get_IsDirty() || profile->get_HasUnsavedPlayTime())) return;
    profile->ClearSaveHold();
    if (profile->Save()) profile->MarkSaved();
}

void AppRoot::TickGameState() {
    if (mode < 3 || gameState == nullptr) return;
    if (IsAlertPending() && !missionFlowActive) return;
    if (alertFrame == engine::Time::get_frameCount()) return;
    gameState->Tick();
    gameState->UpdateTransfers();
}

// ---------------------------------------------------------------------------
// data files

namespace {

// Reloads one data file through its holder; false when the holder cannot be
// had (the application is quitting).
template <class T>
bool ReloadThrough() {
    T* holder = T::get_Instance();
    if (holder == nullptr) return false;
    holder->Load();
    return true;
}

}  // namespace

void AppRoot::ReloadDataFiles() {
    // No language-dependent data file ships (see LanguageFileRoutine). Then the
    // content catalogue, the data files of the boot's singleton step in that
    // step's order, and the dated data files; the first holder that cannot be
    // had ends the reload.
    (void)(ReloadThrough<ContentCatalogLoader>() && ReloadThrough<ServiceSettingsFile>() &&
           ReloadThrough<StartupRequirementsFile>() && ReloadThrough<GameSettings>() &&
           ReloadThrough<CompletionWindowFileHolder>() && ReloadThrough<EventDataFile>() &&
           ReloadThrough<ScheduledEventManager>() && ReloadThrough<ScheduledContentManager>() &&
           ReloadThrough<ScheduledMissionManager>() && ReloadThrough<ScheduledMissionValueManager>() &&
           ReloadThrough<ScheduledRewardManager>());
}

void AppRoot::OnReloadDataFiles() {
    if (AppRoot* root = get_Instance()) root->ReloadDataFiles();
}

// ---------------------------------------------------------------------------
// blocking alerts

void AppRoot::ShowOpenUrlAlert() {
    AppRoot* root = get_Instance();
    if (root != nullptr && root->missionFlowActive) {
        root->openUrlAlertPending = true;
        return;
    }
    if (root != nullptr) root->openUrlAlertPending = false;
    NativeUtilities::ShowPopUpAlert(TextLocale::GetText(kAlertTable, kOpenUrlTitleKey),
                                    TextLocale::GetText(kAlertTable, kOpenUrlMessageKey),
                                    TextLocale::GetText(kAlertTable, kOpenUrlButtonKey), nullptr,
                                    [](int) { OpenConfiguredUrl(); });
}

void AppRoot::ShowQuitAlert() {
    AppRoot* root = get_Instance();
    if (root != nullptr && root->missionFlowActive) {
        root->quitAlertPending = true;
        return;
    }
    if (root != nullptr) root->quitAlertPending = false;
    NativeUtilities::ShowPopUpAlert(TextLocale::GetText(kAlertTable, kLowDiskTitleKey),
                                    TextLocale::GetText(kAlertTable, kQuitMessageKey),
                                    TextLocale::GetText(kAlertTable, kLowDiskButtonKey), nullptr,
                                    [](int) { Quit(); });
}

void AppRoot::OpenConfiguredUrl() {
    const std::optional<std::string> address = ConfigKeys::get_UpdateUrl();
    if (address && !address->empty())
        engine::Application::OpenURL(*address);
    else
        engine::Debug::LogWarning("AppRoot: no alert address is configured; nothing is opened.");
    // The alert comes back on the root's next frame rather than from inside its
    // own button handler, which may run before the alert has returned. The
    // root's update raises pending alerts only after the boot, and the boot's
    // remote content check stops for good behind this alert, so there it comes
    // back through a delayed call instead.
    AppRoot* root = get_Instance();
    if (root == nullptr) return;
    if (root->get_IsBooting())
        root->InvokeDelayed([] { ShowOpenUrlAlert(); });
    else
        root->openUrlAlertPending = true;
}

void AppRoot::Quit() { engine::Application::Quit(); }

void AppRoot::RefreshContentCatalog() { ContentLoader::ReleaseLoadedContent(true); }
void AppRoot::ReportCounterEvent() {
    const std::int32_t count = Singleton<PlatformCounterHolder>::get_Instance().get_Value();
    AnalyticsEventSender& sender = Singleton<AnalyticsEventSender>::get_Instance();
    sender.BuildObjectParams(kCounterEventName, {AnalyticsEventSender::MakeObjectParam(kCounterEventKey, count)});
    sender.LogSimpleEvent(kCounterEventName, {AnalyticsEventSender::MakeParam(kCounterEventKey, std::to_string(count))});
}

}  // namespace game
