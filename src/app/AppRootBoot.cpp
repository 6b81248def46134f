// The application root's boot operations: the nested routines of the boot
// sequence, the first level's completion, the start-up singletons and the
// boot's alerts.
#include <cstdint>

#include "analytics/AnalyticsEventSender.h"
#include "app/AppRoot.h"
#include "app/BootSequence.h"
#include "app/ScheduledEventManager.h"
#include "app/ScheduledEventSource.h"
#include "content/AssetCacheList.h"
#include "content/ContentStore.h"
#include "core/PopupPresenter.h"
#include "core/Singleton.h"
#include "core/TutorialDirector.h"
#include "debug/GameSettings.h"
#include "debug/PlacementTriggers.h"
#include "debug/ServiceSettings.h"
#include "debug/TieredGoals.h"
#include "engine/Debug.h"
#include "missions/CompletionWindowFile.h"
#include "missions/EventDataFile.h"
#include "missions/MissionSession.h"
#include "presentation/MusicManager.h"
#include "services/DeviceInfo.h"
#include "services/LoadingSpinnerManager.h"
#include "services/NativeUtilities.h"
#include "services/ReachabilityRelay.h"
#include "services/TextLocale.h"
#include "storage/ConfigKeys.h"
#include "storage/FileLocations.h"
#include "storage/StartupRequirementsFile.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

engine::IEnumerator AppRoot::LanguageFileRoutine() {
    // No language file ships yet: the one language that has one would wait
    // for it here; every other language goes on at once.
    if (NativeUtilities::GetLanguageCode() != BootSequence::kLanguageFileCode) co_return;
    engine::Debug::Log(std::string("Boot: no language file for '") + BootSequence::kLanguageFileCode + "' is shipped.");
}

engine::IEnumerator AppRoot::RemoteContentCheckRoutine() {
    if (!FileLocations::get_HasContentServer()) {
        engine::Debug::Log("Boot: no content server for this device; the remote content check is skipped.");
        co_return;
    }
    AssetCacheList* cache = AssetCacheList::EnsureInstance();
    DeviceInfo* host = DeviceInfo::EnsureInstance();
    if (cache == nullptr || host == nullptr || boot == nullptr) co_return;  // the application is quitting
    cache->set_FilesDownloaded(false);
    co_yield host->StartCoroutine(boot->StartRemoteCheck());
    if (const std::optional<DownloadResult>& result = cache->get_Result()) {
        if (result->status != DownloadStatus::ServerHalt) co_return;
        ShowOpenUrlAlert();
        boot->Stop("the content server halts this client: " + result->ToString());
        for (;;) co_yield nullptr;
    }
    co_yield host->StartCoroutine(boot->StartRemoteRetry());
    if (const std::optional<DownloadResult>& result = cache->get_Result();
        result && (result->status == DownloadStatus::RestoreDownloadFailed ||
                   result->status == DownloadStatus::FileMissing)) {
        ShowQuitAlert();
        boot->Stop("the content cannot be brought up to date: " + result->ToString());
        for (;;) co_yield nullptr;
    }
    if (cache->get_FilesDownloaded()) {
        // New index and string files: the store reads them again.
        if (ContentStore* store = ContentStore::get_Instance())
            store->Reset(false);
        else
            ContentStore::Init(true, false);
        ConfigKeys::BuildTable();
    }
}

void AppRoot::OnBootLevelLoaded() {
    if (boot != nullptr && boot->get_LevelTimer() != nullptr) boot->get_LevelTimer()->Step(BootSequence::kLevelLoadedStep);
    // Without its first level the game has nothing to show or play: the boot fails there.
    if (const MissionSession* session = get_MissionSession();
        boot != nullptr && session != nullptr && session->get_LastLoadFailed()) {
        boot->FailLevelLoad(session->get_LastLoadFailure());
        return;
    }
    // The menus' rig glides between the scene's camera markers.
    MissionSession::RestoreRigCamera();
    SetMode(kModeMenu);
    LoadingSpinnerManager::get_Instance().HideAll();
    ReportStartupTime();
    (void)VromiActionDispatch::SendAction(kFirstScreenAction, get_gameObject(), {});
}

void AppRoot::ReportStartupTime() {
    const auto seconds = static_cast<std::int32_t>(NativeUtilities::GetTimeSinceLaunch().get_TotalSeconds());
    // The network state at start-up goes with the time.
    const ReachabilityRelay* relay = ReachabilityRelay::get_Exists() ? ReachabilityRelay::get_Instance() : nullptr;
    const auto state = static_cast<std::int32_t>(relay != nullptr ? relay->get_Status() : ReachabilityStatus{});
    AnalyticsEventSender& sender = Singleton<AnalyticsEventSender>::get_Instance();
    sender.BuildObjectParams(kStartupTimeEvent, {AnalyticsEventSender::MakeObjectParam(kStartupSecondsKey, seconds),
                                                 AnalyticsEventSender::MakeObjectParam(kStartupStateKey, state)});
    sender.LogValueEvent(kStartupTimeEvent, seconds,
                         {AnalyticsEventSender::MakeParam(kStartupStateKey, std::to_string(state))});
}

void AppRoot::CreateStartupSingletons() {
    // The five data files in their order, the game settings third, each read from its
    // local copy as it is made: the content server is not asked at start-up.
    ServiceSettingsFile* services = ServiceSettingsFile::EnsureInstance();
    if (services != nullptr) services->LoadLocal();
    StartupRequirementsFile* requirements = StartupRequirementsFile::EnsureInstance();
    if (GameSettings* settings = GameSettings::EnsureInstance()) settings->LoadLocal();
    // The third (the completion windows) reads its local copy at once too; the
    // fourth (the event data) loads with the others below.
    CompletionWindowFile::Load();
    EventDataFile* eventData = EventDataFile::EnsureInstance();
    // Then the second and the fourth, with the scheduled events between them. The
    // dated data files read their local copies as they start, then ask the content server.
    if (requirements != nullptr) requirements->LoadLocal();
    if (ScheduledEventManager* events = ScheduledEventManager::EnsureInstance()) events->Load();
    if (eventData != nullptr) eventData->LoadLocal();
    if (ScheduledContentManager* content = ScheduledContentManager::EnsureInstance()) content->Load();
    if (ScheduledMissionManager* missions = ScheduledMissionManager::EnsureInstance()) missions->Load();
    if (ScheduledMissionValueManager* values = ScheduledMissionValueManager::EnsureInstance()) values->Load();
    if (ScheduledRewardManager* rewards = ScheduledRewardManager::EnsureInstance()) rewards->Load();
    // With the local-event switch off the event file answers from these schedules.
    EventDataFile::set_ScheduleSource(&ScheduledEventSource::Shared());
    // The testers' placement page joins the debug menu.
    (void)PlacementDebugPage::EnsureInstance();
    PopupPresenter::set_Enabled(true);
    if (AppRoot* root = get_Instance()) (void)TutorialDirector::CreateIfPending(root->get_gameObject());
}

void AppRoot::ShowLowDiskSpaceAlert() {
    NativeUtilities::ShowPopUpAlert(TextLocale::GetText(kAlertTable, kLowDiskTitleKey),
                                    TextLocale::GetText(kAlertTable, kLowDiskMessageKey),
                                    TextLocale::GetText(kAlertTable, kLowDiskButtonKey), nullptr,
                                    [](int) { Quit(); });
}

void AppRoot::PlayMenuMusic() {
    if (MusicManager* music = MusicManager::get_Instance())
        music->PlayPath(ContentStore::MakePath(kMusicFolder, kMenuMusicName));
}

}  // namespace game
