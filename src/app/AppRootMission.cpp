// The application root's mission entry and end: the player's weapons, the
// entry into the current mission, its success and failure paths with their
// end views, the rewards and the save, and the way back to the menus.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "actors/AnimalActor.h"
#include "analytics/AnalyticsReporter.h"
#include "analytics/InterstitialAdController.h"
#include "analytics/LeaderboardReporter.h"
#include "app/AppRoot.h"
#include "app/PostMissionOfferRules.h"
#include "app/ScheduledContent.h"
#include "app/MissionSceneDirector.h"
#include "app/TimeScaleController.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "core/DebugAssert.h"
#include "core/TutorialDirector.h"
#include "core/ViewObjectController.h"
#include "core/WeaponMeter.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Texture2D.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/PlacementListingRecord.h"
#include "gamedata/ShooterSetupDefinition.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionRewardSettings.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/MissionKindHider.h"
#include "missions/MissionKindListener.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "presentation/OverviewCamera.h"
#include "presentation/TSoundThemeManager.h"
#include "presentation/MusicManager.h"
#include "profile/CurrencyWallet.h"
#include "profile/PlayerProfile.h"
#include "screens/GameFlowScreen.h"
#include "screens/ListModel.h"
#include "screens/MissionHudController.h"
#include "screens/ShotDistanceMarker.h"
#include "screens/menus/MissionFailScreen.h"
#include "screens/ScopeOverlayController.h"
#include "screens/tutorial/TutorialSequence.h"
#include "missions/PlayerActionRules.h"
#include "services/PlayerActionRouter.h"
#include "vromi/VromiActionDispatch.h"
#include "weapons/AimController.h"
#include "weapons/EffectPool.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"
#include "weapons/WeaponBuilder.h"
#include "weapons/WeaponContentTracker.h"
#include "weapons/WeaponModel.h"
#include "weapons/WeaponScope.h"

namespace game {

namespace {

constexpr int kSlots = PlayerShooter::kSlotCount;
// The aim abilities in their declared order; 1 is the per-weapon one.
constexpr std::array<std::int32_t, 8> kAimAbilities{0, 1, 2, 4, 8, 16, 32, 64};
constexpr std::int32_t kPerWeaponAbility = 1;
// Always re-applied on a continued entry.
constexpr std::int32_t kContinueAbility = 4;
// Unlimited scope-ability uses for the HUD's scope time.
constexpr std::int32_t kScopeAbility = 16;
constexpr int kSuccessReason = 9;
constexpr int kFailureReason = 10;
constexpr int kKillValueReason = 26;
constexpr int kKillBonusReason = 27;

void PlayMusic(const std::string& name) {
    if (MusicManager* music = MusicManager::get_Instance())
        music->PlayPath(ContentStore::MakePath(AppRoot::kMusicFolder, name));
}

// The meter of the weapon's scope stands at exactly 0.
bool HasEmptyScope(const RangedWeapon* weapon) {
    const WeaponScope* scope = weapon != nullptr ? weapon->get_Scope() : nullptr;
    const WeaponMeter* meter = scope != nullptr ? scope->get_Meter() : nullptr;
    return meter != nullptr && meter->get_Value() == 0.0f;
}

MissionSceneDirector& Director() {
    return MissionSceneDirector::get_Instance();
}


}  // namespace

WeaponBuilder* AppRoot::get_WeaponBuilder() {
    engine::GameObject* object = get_gameObject();
    WeaponBuilder* builder = object->GetComponent<WeaponBuilder>();
    return builder != nullptr ? builder : object->AddComponent<WeaponBuilder>();
}

// ---------------------------------------------------------------------------
// weapons and the shooter

std::vector<WeaponBuildRequest> AppRoot::EquippedWeaponRequests() const {
    std::vector<WeaponBuildRequest> requests;
    for (int slot = 0; slot < kSlots; ++slot) {
        WeaponBuildRequest request;
        if (profile) {
            request.weaponId = profile->GetEquippedWeaponId(slot);
            if (const auto entry = profile->GetEquippedWeaponEntry(slot)) request.optionIndices = *entry;
        }
        requests.push_back(std::move(request));
    }
    return requests;
}

void AppRoot::LoadPlayerWeapons(std::function<void()> onDone) {
    DebugAssert::Assert(get_Shooter() == nullptr, "AppRoot: the player's weapons are loaded while a shooter exists");
    std::vector<WeaponBuildRequest> requests = EquippedWeaponRequests();
    auto done = std::make_shared<std::function<void()>>(std::move(onDone));
    StartCoroutine(
        get_WeaponBuilder()->LoadWeapons(std::move(requests), [done](const std::vector<RangedWeapon*>& weapons) {
            if (AppRoot* root = AppRoot::get_Instance()) root->OnPlayerWeaponsBuilt(weapons, *done);
        }));
}

void AppRoot::PreloadPlayerWeapons() const { (void)WeaponBuilder::AreWeaponsReady(EquippedWeaponRequests()); }

namespace {

// The texture of the current location's shooter skin; null when the location,
// its skin id, the skin record, its texture path or the texture is missing.
engine::Texture2D* LocationSkinTexture(const MissionSession* session) {
    const LocationDefinition* location = session != nullptr ? session->GetCurrentLocationDefinition() : nullptr;
    if (location == nullptr || location->get_SkinId().empty() || !GameDatabase::get_Exists()) return nullptr;
    const ShooterSetupDefinition* skin = GameDatabase::get_Instance().GetShooterSetup(location->get_SkinId());
    if (skin == nullptr || skin->get_AssetName().empty()) return nullptr;
    return dynamic_cast<engine::Texture2D*>(ContentLoader::Load(
        skin->get_AssetName(), &engine::TypeRegistry::Get<engine::Texture2D>(), ContentLoader::kBuiltInResources));
}

// Every live actor's marker and prop marks taken out of the overlay.
void ReleaseActorOverlays() {
    for (const engine::Ref<AnimalActor>& actor : std::vector<engine::Ref<AnimalActor>>(AnimalActor::get_Instances()))
        if (AnimalActor* live = actor.get()) live->ReleaseOverlay();
}

}  // namespace

void AppRoot::OnPlayerWeaponsBuilt(const std::vector<RangedWeapon*>& weapons, const std::function<void()>& onDone) {
    // The built guns hold what they need; the tracker's own references go.
    if (WeaponContentTracker::get_Exists()) WeaponContentTracker::get_Instance().ReleaseLoaded();
    engine::GameObject* object = engine::GameObject::Create(kShooterObjectName);
    engine::Object::DontDestroyOnLoad(object);
    auto* created = object->AddComponent<PlayerShooter>();
    set_Shooter(created);
    created->Setup(weapons);
    if (engine::Texture2D* texture = LocationSkinTexture(get_MissionSession()))
        if (WeaponModel* model = created->get_WeaponModel()) model->SetTexture(texture);
    enteredBefore = false;
    if (onDone) onDone();
}

void AppRoot::DestroyShooter() {
    PlayerShooter* current = get_Shooter();
    if (current == nullptr) return;
    current->DestroyWeapons();
    engine::Object::Destroy(current->get_gameObject());
    set_Shooter(nullptr);
}

void AppRoot::ResetShooterAim() {
    if (PlayerShooter* current = get_Shooter()) current->SetWeaponsAway(false, 0.0f);
}

void AppRoot::PutWeaponsAway() {
    if (PlayerShooter* current = get_Shooter()) current->SetWeaponsAway(true, 0.1f);
}

void AppRoot::ReequipCurrentWeapon() {
    if (ShooterRig* rig = ShooterRig::get_Instance()) rig->ResetRig();
    if (PlayerShooter* current = get_Shooter()) current->SetWeaponsAway(ShouldHolsterWeapons(), -1.0f);
}

bool AppRoot::ShouldHolsterWeapons() const {
    // Only a first run still in progress holds the weapons back.
    if (!ViewObjectController::get_Exists()) return false;
    const GameDatabase* database = GameDatabase::FindInstance();
    const GlobalSettings* settings = database != nullptr ? database->get_GlobalSettings() : nullptr;
    return !profile || !profile->ContainsId(settings != nullptr ? settings->get_FirstRunId() : std::string());
}

void AppRoot::KeepAimAbilities() {
    PlayerShooter* current = get_Shooter();
    AimController* aim = current != nullptr ? current->get_AimController() : nullptr;
    if (aim == nullptr) return;
    aim->Reset();
    savedAimAbilities = aim->get_Abilities();
    // The scope ability lasts the HUD's scope time: what is left of it goes with the ability.
    // Without a HUD (a second save after the win's view) the first save stands.
    if (!MissionHudController::get_Exists()) return;
    const MissionHudController* hud = MissionHudController::get_Instance();
    if (aim->HasAbilities(kScopeAbility) && hud->get_ScopeLimit() > 0.0f)
        savedScopeTimer = ScopeTimer{hud->get_ScopeLimit(), hud->get_ScopeElapsed()};
    else
        savedScopeTimer.reset();
}

std::optional<AppRoot::ScopeTimer> AppRoot::TakeResumedScopeTimer() {
    std::optional<ScopeTimer> timer = resumedScopeTimer;
    resumedScopeTimer.reset();
    return timer;
}

// ---------------------------------------------------------------------------
// entry

void AppRoot::ConnectRigToMission() {
    ShooterRig* rig = ShooterRig::get_Instance();
    if (rig == nullptr) return;
    // The kill camera hides the HUD while its bullet flies (no second shot can be
    // fired at a target whose kill is still in flight) and asks whether the mission ended.
    // The shot's distance marker shows while the HUD is hidden for the kill camera.
    rig->set_HudOverlayToggle([](bool shown) {
        MissionHudController::MissionOverlayToggle(shown);
        const ShooterRig* current = ShooterRig::get_Instance();
        if (!shown && current != nullptr && current->get_IsKillCameraActive())
            (void)ShotDistanceMarker::Place();
        else if (shown)
            ShotDistanceMarker::DestroyMarker();
    });
    // A finished kill camera hands back the view while quarry of kind 1 or 4 is left;
    // protected actors and bystanders do not keep the mission going.
    rig->set_RemainingTargetsQuery([] { return MissionSession::CountLiveKind1Or4(); });
    rig->set_MissionEndedQuery([] {
        const MissionSession* session = FindMissionSession();
        return session != nullptr && session->get_IsEnded();
    });
}

void AppRoot::EnterMission(bool keepAim) {
    // First of all the next full-screen ad is loaded ahead, for the screens after this mission.
    InterstitialAdController::LoadInterstitial();
    // Every step below works on the shooter and the booted managers.
    if (mode <= kModeContentReady || get_Shooter() == nullptr) {
        engine::Debug::LogError(
            "AppRoot: the mission is not entered: " +
            std::string(get_Shooter() == nullptr ? "there is no shooter" : "the game is still booting") + ".");
        return;
    }
    OverviewCamera::SetActive(false);
    LoadMissionThemes();
    std::array<bool, kSlots> emptyScope{};
    for (int slot = 0; slot < kSlots; ++slot) emptyScope[slot] = HasEmptyScope(get_Shooter()->GetWeapon(slot));
    if (enteredBefore) {
        // The same shooter again: fresh weapons and a fresh shooter from its own guns.
        PlayerShooter* old = get_Shooter();
        WeaponBuilder* builder = get_WeaponBuilder();
        std::vector<RangedWeapon*> captures;
        for (int slot = 0; slot < kSlots; ++slot) {
            RangedWeapon* weapon = old->GetWeapon(slot);
            captures.push_back(weapon != nullptr ? builder->RebuildWeapon(weapon) : nullptr);
        }
        set_Shooter(PlayerShooter::Create(old, captures));
    }
    PlayerShooter* current = get_Shooter();
    AimController* aim = current != nullptr ? current->get_AimController() : nullptr;
    // The profile's whole mission-entry work: its consumable spent totals and its shot
    // counters start again; no other consumable state of the profile is applied here.
    if (profile) {
        profile->ResetConsumableUseCounts();
        profile->ResetShotCounters();
    }
    if (missionSession && missionSession->get_IsContinuing() && aim != nullptr) {
        savedAimAbilities |= kContinueAbility;
        for (const std::int32_t ability : kAimAbilities) {
            if ((savedAimAbilities & ability) != ability) continue;
            if (ability == kPerWeaponAbility) {
                for (int slot = 0; slot < kSlots; ++slot)
                    if (emptyScope[slot]) aim->ActivateAbility(kPerWeaponAbility, current->GetWeapon(slot));
            } else {
                aim->ActivateAbility(ability, nullptr);
            }
        }
    }
    savedAimAbilities = 0;
    // A scope ability brought back keeps the time it had left; any other entry starts without one.
    resumedScopeTimer.reset();
    if (aim != nullptr && aim->HasAbilities(kScopeAbility) && missionSession && missionSession->get_IsContinuing())
        resumedScopeTimer = savedScopeTimer;
    savedScopeTimer.reset();
    if (missionSession) missionSession->SetUpMission();
    ConnectRigToMission();
    PlayMissionStartMusic();
    if (TimeScaleController* controller = TimeScaleController::get_Instance()) controller->ResetScale(0);
    if (missionSession) missionSession->UnloadMainLocationAssets();
    const MissionDefinition* definition = missionSession ? missionSession->get_CurrentDefinition() : nullptr;
    if (definition != nullptr && current != nullptr) {
        const int slot = PlayerShooter::SlotForCategory(definition->FindObjectiveCategory());
        if (current->GetWeapon(slot) != nullptr) current->SelectSlot(slot);
    }
    if (!keepAim && aim != nullptr) aim->Begin();
    enteredBefore = true;
    if (definition != nullptr) AnalyticsReporter::LogMissionEvent(MissionEventPhase::MissionEntered, *definition, 0);
    if (definition != nullptr) {
        MissionKindListener::NotifyAll(definition->get_Kind());
        MissionKindHider::HideAllForKind(definition->get_Kind());
    }
    SetMode(kModeMission);
    if (profile) profile->set_MissionTimeSeconds(0.0f);
    StartPendingTutorial(definition);
}

void AppRoot::LoadMissionThemes() {
    if (!TSoundThemeManager::get_Exists()) return;
    TSoundThemeManager* manager = TSoundThemeManager::get_Instance();
    for (const char* name : kMissionThemeNames)
        if (manager->GetTheme(ContentPath(kMissionThemeFolder, name)) == nullptr)
            engine::Debug::LogError(std::string("AppRoot: the mission's sound theme ") + kMissionThemeFolder + "." +
                                    name + " is not in the content.");
}

// A fresh profile's first mission is played as the tutorial when the start-up created its director.
void AppRoot::StartPendingTutorial(const MissionDefinition* definition) {
    TutorialDirector* director = TutorialDirector::get_Instance();
    if (director == nullptr || definition == nullptr) return;
    if (director->get_CurrentStateId() != TutorialDirector::kIdle || !TutorialDirector::IsTutorialPending()) return;
    const GameDatabase* database = GameDatabase::FindInstance();
    const GlobalSettings* settings = database != nullptr ? database->get_GlobalSettings() : nullptr;
    if (settings == nullptr) return;
    if (definition->get_Id() == settings->get_TutorialMissionId()) director->StartTutorial();
}

void AppRoot::PlayMissionStartMusic() {
    const MissionDefinition* definition = missionSession ? missionSession->get_CurrentDefinition() : nullptr;
    const std::int32_t kind = definition != nullptr ? definition->get_Kind() : -1;
    if (definition != nullptr && (definition->HasKind2Objective() || kind == 2 || (kind >= 7 && kind <= 10))) {
        PlayMusic(kActionMusicName);
    } else if (definition != nullptr && kind == MissionDefinition::kCountedModeKind) {
        PlayMusic(kCountedMusicName);
    } else if (MusicManager* music = MusicManager::get_Instance()) {
        music->StopChannel(0);
    }
}

// ---------------------------------------------------------------------------
// success and failure

void AppRoot::CompleteMission() {
    MissionHudController::DestroyHud();
    ShotDistanceMarker::DestroyMarker();
    // The won mission's markers leave with its HUD: no health bar or kill indicator
    // shows over the success view.
    ReleaseActorOverlays();
    bool viewPlays = false;
    if (OverviewCamera::get_Instance() != nullptr) {
        if (ScopeOverlayController* overlay = ScopeOverlayController::get_Instance())
            engine::Object::Destroy(overlay->get_gameObject());
        AnimalActor::FreezeAll();
        const std::string missionId = missionSession ? missionSession->get_CurrentMissionId() : std::string();
        viewPlays = Director().PlaySuccessView(missionId, [] {
            if (AppRoot* root = AppRoot::get_Instance()) root->OnSuccessViewDone();
        });
    }
    PutWeaponsAway();
    KeepAimAbilities();
    // Without a view nothing would call back: the mission ends now.
    if (!viewPlays) OnSuccessViewDone();
}

void AppRoot::OnSuccessViewDone() {
    Director().RestoreOverviewViews();
    EndMission();
    VromiActionDispatch::SendAction(kSuccessResultsAction, nullptr, {});
}

void AppRoot::ShowFailureView() {
    bool viewPlays = false;
    if (OverviewCamera::get_Instance() != nullptr) {
        const std::string missionId = missionSession ? missionSession->get_CurrentMissionId() : std::string();
        viewPlays = Director().PlayFailureView(missionId, [] {
            if (AppRoot* root = AppRoot::get_Instance()) root->OnFailureViewDone();
        });
    }
    if (!viewPlays) OnFailureViewDone();
}

void AppRoot::OnFailureViewDone() {
    Director().RestoreOverviewViews();
    const MissionProgress* progress = missionSession ? missionSession->get_Progress() : nullptr;
    if (progress != nullptr && !progress->get_IsFailed()) {
        VromiActionDispatch::SendAction(kResultsAction, nullptr, {});
        return;
    }
    // An abandoned mission shows no end screen: the menu state its way out would set comes now.
    MissionFailScreen::ReturnToMenuState();
    GameFlowScreen::SendScreenAction(get_gameObject());
}

// ---------------------------------------------------------------------------
// end

void AppRoot::EndMission() {
    if (mode != kModeMission) return;
    if (missionSession) {
        missionSession->FinishMission();
        // Before the menu builds its own actors: the mission's markers and prop
        // marks leave the overlay now, not when their actors are destroyed.
        ReleaseActorOverlays();
        missionSession->CleanUpMission();
    }
    MissionKindHider::RestoreAll();
    PutWeaponsAway();
    KeepAimAbilities();
    RestoreNormalSpeed();
    // The mission's advice goes with it; the next screen that needs one sets its own.
    ListModel::get_Shared().set_Source(nullptr);
    if (ShooterRig* rig = ShooterRig::get_Instance()) {
        rig->ResetForMissionEnd();
        // A kill camera that saw the mission end hands over to the end; left on the
        // rig, it would go on driving the rig's view into the next mission.
        rig->RemoveKillCamera();
    }
    // Impact effects still playing go with the mission, and so do the pooled ones.
    if (EffectPool* pool = EffectPool::get_Instance()) pool->Clear();
    // The guns' effect prefabs and content go too; the next mission's rebuild loads them afresh.
    if (PlayerShooter* current = get_Shooter())
        for (int slot = 0; slot < kSlots; ++slot)
            if (RangedWeapon* weapon = current->GetWeapon(slot)) weapon->ReleaseAssets();
    const MissionDefinition* definition = missionSession ? missionSession->get_CurrentDefinition() : nullptr;
    MissionProgress* progress = missionSession ? missionSession->get_Progress() : nullptr;
    if (definition != nullptr && progress != nullptr) {
        if (profile) GrantMissionRewards(*definition, *progress);
        // An abandoned mission counts neither towards the post-mission offers nor as an ad opportunity.
        if (!progress->get_IsFailed()) {
            PostMissionOfferRules::OnMissionEnded();
            InterstitialAdController::CountOpportunity();
        }
        if (progress->success) {
            if (profile) {
                AddScheduledPoints();
                GrantSuccessRewards(*definition);
            }
            // The boards read the profile's totals once the mission's own are in;
            // the won mission is reported after its scores are posted.
            LeaderboardReporter::ReportMissionEnd(true);
            // Reported before the guns pay out.
            AnalyticsReporter::LogMissionEvent(MissionEventPhase::MissionSucceeded, *definition, 0);
            if (profile) PayWeaponBonuses(*progress);
        } else {
            AnalyticsReporter::LogMissionEvent(MissionEventPhase::MissionFailed, *definition,
                                               progress->get_FailureReason());
            LeaderboardReporter::ReportMissionEnd(false);
        }
    } else if (progress != nullptr) {
        LeaderboardReporter::ReportMissionEnd(progress->success);
    }
    // At once: the rewards must not wait for a later save that may never come.
    SaveProfileNow();
    if (missionSession) missionSession->set_IsResultPending(true);
    SetMode(kModeMenu);
}

void AppRoot::ReportMissionResult(const MissionDefinition& definition, const MissionProgress& progress) {
    MissionRuleContext finished;
    finished.mission.locationKind = definition.GetLocationKind();
    finished.mission.missionId = definition.get_Id();
    finished.mission.missionKind = definition.get_Kind();
    finished.succeeded = progress.success;
    // Every kill of the mission counts, target or not.
    finished.targetsKilled = progress.CountKilled();
    PlayerActionRouter::Dispatch(finished, std::any(profile.get()));
}

void AppRoot::AddScheduledPoints() {
    const ScheduledContentEntry* entry = ScheduledContentManager::FindActiveEntry();
    const MissionProgress* progress = missionSession ? missionSession->get_Progress() : nullptr;
    const std::int32_t points = progress != nullptr ? progress->GetEventBonus() : 0;
    if (entry == nullptr || points < 1) return;
    profile->AddScheduledEventCount(entry->get_Id(), points);
    AnalyticsReporter::LogScheduledEventProgress(entry->get_Id(), entry->get_Id(), points);
}

void AppRoot::SaveProfileNow() {
    if (!profile) return;
    profile->ClearSaveHold();
    if (profile->Save()) profile->set_IsDirty(false);
}

void AppRoot::GrantMissionRewards(const MissionDefinition& definition, MissionProgress& progress) {
    profile->TakeProgressSnapshot();
    // The result is recorded: sequences begun before it no longer count as shown.
    TutorialSequence::ClearShownKeys();
    profile->set_StatCounter(profile->get_StatCounter() + static_cast<std::int32_t>(progress.SumHitPoints()));
    const int reason = progress.success ? kSuccessReason : kFailureReason;
    CurrencyWallet& wallet = profile->get_Wallet();
    wallet.AddWithReason(definition.GetRewardCurrency(), progress.ComputeReward(), reason, nullptr);
    const MissionRewardSettings* settings =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_MissionRewardSettings() : nullptr;
    if (settings != nullptr) {
        const std::string& item = settings->get_RewardItemId();
        wallet.AddWithReason(item, progress.ComputeKillReward(), reason, nullptr);
        wallet.Add(item, progress.SumKillBonus(), kKillBonusReason, reason, nullptr);
        wallet.AddWithReason(item, progress.SumKillValue(), kKillValueReason, nullptr);
    }
    profile->AddExperience(progress.GetSuccessReward(&definition));
    // The kills, then the mission itself, reach the player-action listeners once
    // the rewards are paid; each goes out with the profile.
    progress.ReportKillActions(
        [this](const IPlayerAction& action) { PlayerActionRouter::Dispatch(action, std::any(profile.get())); });
    ReportMissionResult(definition, progress);
    profile->AddMissionTotalC(progress.CountKilled());
    AnalyticsReporter::ReportKillTotal(profile->get_MissionTotalC());
    // Every end counts, whatever its result.
    profile->CountMissionEnded();
}

void AppRoot::GrantSuccessRewards(const MissionDefinition& definition) {
    // A placement listing that names the mission queues its placement for the player.
    if (GameDatabase::get_Exists())
        if (const PlacementListingRecord* listing = GameDatabase::get_Instance().FindPlacementListing(definition.GetId()))
            profile->AddPendingPlacement(listing->get_Key());
    if (StoreItemDefinition* item = definition.GetStoreItem()) item->Grant(std::to_string(kSuccessReason));
    if (definition.get_CountsCompletion()) profile->AddCountedCompletion();
    profile->AddMissionTotalsAB(1);
    AnalyticsReporter::ReportStreak(profile->get_MissionTotalB());
}

void AppRoot::PayWeaponBonuses(const MissionProgress& progress) {
    CurrencyWallet& wallet = profile->get_Wallet();
    for (std::int32_t slot = 0; slot < kSlots; ++slot)
        if (const std::optional<ItemAmount> payout = progress.GetWeaponBonus(slot))
            wallet.AddWithReason(payout->get_Id(), payout->get_Count(), kSuccessReason, nullptr);
}

// ---------------------------------------------------------------------------
// menus and music

void AppRoot::ResetToMenu() {
    DestroyShooter();
    ReequipCurrentWeapon();
    PlayMenuMusic();
}

void AppRoot::PlayResultMusic(bool forceSuccessClip) {
    const MissionProgress* progress = missionSession ? missionSession->get_Progress() : nullptr;
    if (progress == nullptr) return;
    PlayMusic(progress->success || forceSuccessClip ? kSuccessResultMusicName : kFailureResultMusicName);
}

}  // namespace game
