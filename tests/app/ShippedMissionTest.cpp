#include <gtest/gtest.h>

#include "platform/AttributionClient.h"
#include "platform/ContentPlacementClient.h"
#include "services/ContentPlacementManager.h"
#include "screens/tutorial/TutorialStepListeners.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "actors/ActorPathPlanner.h"
#include "actors/ActorRecords.h"
#include "actors/AnimalActor.h"
#include "actors/ChargeStates.h"
#include "actors/FlierStates.h"
#include "actors/FlyingActor.h"
#include "actors/CurveMover.h"
#include "actors/ExplosiveActor.h"
#include "actors/ActorMovePlanner.h"
#include "actors/FleeState.h"
#include "weapons/ActorMovePoint.h"
#include "weapons/ShotRaycaster.h"
#include "engine/Physics.h"
#include "actors/MissionEndSequence.h"
#include "actors/PopUpActor.h"
#include "actors/SlidingPopUpActor.h"
#include "gamedata/ActorHealthDefinition.h"
#include "analytics/AimChildScaler.h"
#include "screens/tutorial/ActionTriggers.h"
#include "screens/tutorial/TutorialSequence.h"
#include "screens/tutorial/TutorialStep.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionDispatch.h"
#include "app/MissionSceneDirector.h"
#include "app/AppRoot.h"
#include "screens/MissionEndFlow.h"
#include "screens/FailureReasonPanel.h"
#include "screens/menus/MissionFailScreen.h"
#include "screens/MissionHudController.h"
#include "screens/ShotDistanceMarker.h"
#include "screens/ZoomPanel.h"
#include "vromi/VromiSlider.h"
#include "app/GameEventListener.h"
#include "app/EventScheduler.h"
#include "app/TimeScaleController.h"
#include "core/MathUtil.h"
#include "common/LogCapture.h"
#include "common/SentActions.h"
#include "common/ShippedGameFixture.h"
#include "common/TempDataFolder.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "engine/Application.h"
#include "engine/NavMesh.h"
#include "engine/NavMeshObstacle.h"
#include "engine/GameObject.h"
#include "engine/NavMesh.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "missions/TargetActivationDirector.h"
#include "profile/PlayerProfile.h"
#include "services/LoadingSpinnerManager.h"
#include "storage/ConfigKeys.h"
#include "storage/EncryptedSaveStore.h"
#include "presentation/TSoundThemeManager.h"
#include "presentation/SoundTheme.h"
#include "presentation/TSoundThemeEventClip.h"
#include "core/AnimationSoundEvents.h"
#include "actors/ActorKindComponents.h"
#include "actors/ActorMarker.h"
#include "screens/CurrencyDisplay.h"
#include "gamedata/MissionRewardSettings.h"
#include "engine/Random.h"
#include "engine/Animation.h"
#include "engine/Time.h"
#include "core/TransformUtils.h"
#include "gamedata/WeaponDefinition.h"
#include "core/AnimationStateHelper.h"
#include "weapons/AimTargetDetector.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"
#include "weapons/ShootingStand.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponMagazine.h"
#include "weapons/WeaponScope.h"

namespace {

using game::AnimalActor;
using game::AppRoot;

// The shipped game booted to its menu over the forest, entering the forest's
// deer hunt as the briefing's start does, and playing it with aimed shots.
class ShippedMissionTest : public ShippedGameFixture {
protected:
    static constexpr const char* kMissionId = "forest_deer_hunt";

    // Boots to the menu and builds the player's weapons.
    void BootToMenu() {
        engine::SceneManager::LoadLevel(0);
        root = AppRoot::get_Instance();
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; })) << log.Dump();
        LeaveTutorialAside();
        bool built = false;
        root->LoadPlayerWeapons([&built] { built = true; });
        ASSERT_TRUE(StepUntil([&] { return built; })) << log.Dump();
        ASSERT_NE(root->get_Shooter(), nullptr);
    }
    // The canyon's scene loaded from the menu, and the guns built again for it, as the briefing's start does.
    void LoadCanyonWithItsGuns() {
        game::MissionSession* session = root->get_MissionSession();
        session->SetLocationSceneName("canyon");
        bool loaded = false;
        session->LoadLevel(nullptr, [&loaded] { loaded = true; });
        ASSERT_TRUE(StepUntil([&] { return loaded; })) << log.Dump();
        bool built = false;
        root->LoadPlayerWeapons([&built] { built = true; });
        ASSERT_TRUE(StepUntil([&] { return built; })) << log.Dump();
    }
    // Enters the mission from the menu as the briefing's start does.
    void EnterFromMenu(const std::string& missionId = kMissionId) {
        root->get_MissionSession()->set_CurrentMissionId(missionId);
        root->ResetShooterAim();
        root->EnterMission(false);
        ASSERT_EQ(root->get_Mode(), AppRoot::kModeMission) << log.Dump();
        Step();
    }
    void EnterDeerHunt() {
        BootToMenu();
        if (HasFatalFailure()) return;
        EnterFromMenu();
    }

    static std::vector<AnimalActor*> LiveActors() {
        std::vector<AnimalActor*> live;
        for (const engine::Ref<AnimalActor>& ref : AnimalActor::get_Instances())
            if (ref.get() != nullptr && !ref->get_IsDead()) live.push_back(ref.get());
        return live;
    }
    // The live actors of the deer's definition (the hunt also holds its tutorial's truck).
    static std::vector<AnimalActor*> LiveDeer() {
        std::vector<AnimalActor*> deer;
        for (AnimalActor* actor : LiveActors())
            if (actor->get_Definition() != nullptr && actor->get_Definition()->get_Id() == "deer") deer.push_back(actor);
        return deer;
    }

    // Degrees between the rig's view and the line from the rig to the point.
    static float AngleTo(const game::ShooterRig& rig, const engine::Vector3& point) {
        const engine::Transform* eye = rig.get_transform();
        const engine::Vector3 to = (point - eye->get_position()).get_normalized();
        const float cosine = std::clamp(engine::Vector3::Dot(eye->get_forward(), to), -1.0f, 1.0f);
        return std::acos(cosine) * 57.29578f;
    }

    // The rig turned at the actor's aim point, then the aim controller's fire
    // until the actor falls or the frames run out.
    bool ShootDown(AnimalActor* actor) { return FireAt(actor, false); }
    // One frame's aim at the actor: the rig turned at its aim point, an empty magazine
    // reloaded, else a shot every tenth frame.
    void AimAndFireOrReload(const AnimalActor& actor, int frame) {
        game::ShooterRig::get_Instance()->AimAt(actor.get_AimPoint(), 0.0f);
        game::AimController* aim = root->get_Shooter()->get_AimController();
        const game::RangedWeapon* weapon = root->get_Shooter()->get_CurrentWeapon();
        const game::WeaponMagazine* magazine = weapon != nullptr ? weapon->get_Magazine() : nullptr;
        if (magazine != nullptr && magazine->get_IsEmpty()) aim->RequestReload();
        else if (frame % 10 == 0) aim->Fire();
    }
    // The same, stopping as soon as a shot's kill camera starts; true once it has.
    bool ShootUntilKillCamera(AnimalActor* actor) { return FireAt(actor, true); }
    bool FireAt(AnimalActor* actor, bool untilKillCamera) {
        game::ShooterRig* rig = game::ShooterRig::get_Instance();
        game::AimController* aim = root->get_Shooter()->get_AimController();
        if (rig == nullptr || aim == nullptr) return false;
        const auto done = [&] { return untilKillCamera ? rig->get_IsKillCameraActive() : actor->get_IsDead(); };
        for (int frame = 0; frame < 900 && !done() && !actor->get_IsDead(); ++frame) {
            rig->AimAt(actor->get_AimPoint(), 0.0f);
            if (frame % 10 == 0) aim->Fire();
            Step();
        }
        return done();
    }

    // The actors the path planner's entries have released and still track.
    static std::vector<AnimalActor*> CrossingActors() {
        std::vector<AnimalActor*> released;
        if (const game::ActorPathPlanner* planner = game::ActorPathPlanner::get_Instance())
            for (const auto& entry : planner->get_Entries())
                for (const engine::Ref<AnimalActor>& actor : entry->get_Actors())
                    if (actor.get() != nullptr) released.push_back(actor.get());
        return released;
    }

    static std::int64_t SavedCoins() {
        game::PlayerProfile reread;
        reread.Load("");
        return reread.get_Wallet().GetBalance("coins");
    }

    LogCapture log;
    AppRoot* root = nullptr;
};

TEST_F(ShippedMissionTest, TheDeerStandOnTheMeshAndTheRigStandsAtItsPositionTurnedAtOne) {
    EnterDeerHunt();
    game::MissionSession* session = root->get_MissionSession();
    ASSERT_TRUE(session->get_IsMissionSetUp());
    ASSERT_NE(session->get_LevelRoot(), nullptr) << "the forest's places are under the level root";
    const std::vector<AnimalActor*> deer = LiveDeer();
    ASSERT_EQ(deer.size(), 3u) << log.Dump();
    EXPECT_EQ(session->get_TargetsRequired(), 3);
    std::vector<engine::Vector3> spots;
    for (AnimalActor* actor : deer) {
        EXPECT_TRUE(actor->get_IsMissionTarget());
        const engine::Vector3 at = actor->get_transform()->get_position();
        engine::NavMeshHit hit;
        ASSERT_TRUE(engine::NavMesh::SamplePosition(at, hit, 0.5f, engine::NavMesh::AllAreas)) << at.x << "," << at.z;
        EXPECT_LT((hit.position - at).get_magnitude(), 0.5f);
        // Each on a point of the meadow, none on another's.
        EXPECT_GT(at.z, 8.0f);
        for (const engine::Vector3& other : spots) EXPECT_GT((other - at).get_magnitude(), 1.0f);
        spots.push_back(at);
    }

    game::ShooterRig* rig = game::ShooterRig::get_Instance();
    ASSERT_NE(rig, nullptr);
    const engine::Vector3 stand(0.0f, 1.6f, -20.0f);
    EXPECT_LT((rig->get_RestPosition() - stand).get_magnitude(), 0.01f);
    EXPECT_LT((rig->get_transform()->get_position() - stand).get_magnitude(), 0.01f);
    ASSERT_NE(rig->get_ShootingPosition(), nullptr);
    ASSERT_NE(rig->get_ShootingPosition()->viewLimits, nullptr);
    EXPECT_FLOAT_EQ(rig->get_ShootingPosition()->viewLimits->leftAngle, 50.0f);
    EXPECT_FLOAT_EQ(rig->get_ShootingPosition()->viewLimits->rightAngle, 43.0f);
    // The forest's position is a stand its crossing animals walk across the view of, to the right, 16 to 24 m out.
    const game::ShootingStand* standing = rig->get_ShootingStand();
    ASSERT_NE(standing, nullptr);
    EXPECT_TRUE(standing->crossesRight);
    EXPECT_FLOAT_EQ(standing->nearDistance, 16.0f);
    EXPECT_FLOAT_EQ(standing->farDistance, 24.0f);
    float nearest = 180.0f;
    for (AnimalActor* actor : deer) nearest = std::min(nearest, AngleTo(*rig, actor->get_AimPoint()));
    EXPECT_LT(nearest, 0.5f) << "the rig starts turned at a target's aim point";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
}

// A deer shot down raises its marker's reward pop-up, worth its kill value in the mission
// reward's currency; the tutorial's truck among the objectives makes it the large one. It
// goes again after its time.
TEST_F(ShippedMissionTest, AKilledDeersMarkerRaisesItsRewardPopUpThatGoesAfterItsTime) {
    EnterDeerHunt();
    const std::vector<AnimalActor*> deer = LiveDeer();
    ASSERT_FALSE(deer.empty()) << log.Dump();
    AnimalActor* target = deer.front();
    const game::ActorMarker* marker = target->get_Marker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->get_LastRewardPopup(), nullptr);
    ASSERT_TRUE(ShootDown(target)) << log.Dump();
    engine::Ref<engine::GameObject> popup(marker->get_LastRewardPopup());
    ASSERT_NE(popup.get(), nullptr) << "the kill raises the pop-up";
    EXPECT_EQ(popup->get_name(), "RewardPopupLarge(Clone)");
    EXPECT_EQ(popup->get_transform()->get_parent(), marker->get_transform());
    auto* display = popup->GetComponentInChildren<game::CurrencyBasic>(true);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->get_Data().Amount, target->get_Definition()->get_KillValue());
    EXPECT_EQ(display->get_Data().CurrencyId,
              game::GameDatabase::get_Instance().get_MissionRewardSettings()->get_RewardItemId());
    ASSERT_TRUE(StepUntil([&] { return popup.get() == nullptr; }, 240)) << "the pop-up goes after its time";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The does of its crossing are not among them: the path planner sends them later, in waves.
TEST_F(ShippedMissionTest, TheForestsScoreMissionPlacesItsDeerBoarsAndStagOnTheirPoints) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    EnterFromMenu("forest_high_score");
    std::map<std::string, int> counts;
    for (AnimalActor* actor : LiveActors()) {
        ++counts[actor->get_Definition()->get_Id()];
        engine::NavMeshHit hit;
        EXPECT_TRUE(engine::NavMesh::SamplePosition(actor->get_Position(), hit, 0.5f, engine::NavMesh::AllAreas));
    }
    EXPECT_EQ(counts, (std::map<std::string, int>{{"boar", 2}, {"deer", 4}, {"stag", 1}}));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ShippedMissionTest, TheCanyonLoadsAfterTheForestWithItsOwnSceneAndPlacesItsBoarsAndChargingBearOnItsMesh) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    game::MissionSession* session = root->get_MissionSession();
    ASSERT_EQ(session->get_ActiveLevelVariantName(), "Forest");
    // The forest's variant stays behind: the canyon's own scene and level piece load.
    session->SetLocationSceneName("canyon");
    bool loaded = false;
    session->LoadLevel(nullptr, [&loaded] { loaded = true; });
    ASSERT_TRUE(StepUntil([&] { return loaded; })) << log.Dump();
    EXPECT_FALSE(session->get_LastLoadFailed());
    EXPECT_EQ(session->get_LoadedLocationSceneName(), "canyon");
    EXPECT_EQ(session->get_ActiveLevelVariantName(), "Canyon");
    ASSERT_NE(session->get_LevelRoot(), nullptr);
    for (const char* place : {"boar_wash", "wolf_ledge", "bear_ledge", "exit_north", "exit_south", "ShootingPosition"})
        EXPECT_NE(game::TransformUtils::FindDescendant(session->get_LevelRoot()->get_transform(), place), nullptr) << place;
    EnterFromMenu("canyon_boar_hunt");
    std::map<std::string, int> counts;
    for (AnimalActor* actor : LiveActors()) {
        ++counts[actor->get_Definition()->get_Id()];
        engine::NavMeshHit hit;
        EXPECT_TRUE(engine::NavMesh::SamplePosition(actor->get_Position(), hit, 0.5f, engine::NavMesh::AllAreas));
        if (actor->get_Definition()->get_Id() != "bear") continue;
        // The bear stands on its own ledge above the wash and charges once alarmed.
        const engine::Transform* den =
            game::TransformUtils::FindDescendant(session->get_LevelRoot()->get_transform(), "bear_ledge");
        ASSERT_NE(den, nullptr);
        engine::Vector3 offset = actor->get_Position() - den->get_position();
        offset.y = 0.0f;
        EXPECT_LT(offset.get_magnitude(), 1.0f);
        ASSERT_NE(actor->get_BehaviourRecord(), nullptr);
        EXPECT_EQ(actor->get_BehaviourRecord()->id, "charge");
    }
    EXPECT_EQ(counts, (std::map<std::string, int>{{"bear", 1}, {"boar", 3}}));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The counted hunt's crossing west of the flats, from the draw past the bend to the rim: its wave
// settings place one mule deer on the way as the hunt starts, in the middle half of it and already
// walking on; its single wave sends one more from the draw within half a second, and no other follows.
TEST_F(ShippedMissionTest, TheCountedHuntsCrossingStartsWithAMuleDeerOnItsWayAndItsOneWaveSendsASecond) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    LoadCanyonWithItsGuns();
    ASSERT_FALSE(HasFatalFailure());
    game::MissionSession* session = root->get_MissionSession();
    EnterFromMenu("canyon_endless_hunt");
    ASSERT_FALSE(HasFatalFailure());
    const game::SpawnWaveDefinition* wave = game::ActorRecords::GetSpawnWave("west_crossing");
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->initialCount, 1);
    EXPECT_EQ(wave->maxWaves, 1);
    const auto point = [&](const char* name) {
        const engine::Transform* found =
            game::TransformUtils::FindDescendant(session->get_LevelRoot()->get_transform(), name);
        return found != nullptr ? found->get_position() : engine::Vector3(1000.0f, 0.0f, 1000.0f);
    };
    const engine::Vector3 draw = point("west_draw");
    const engine::Vector3 bend = point("west_bend");
    const engine::Vector3 rim = point("west_rim");
    const float legs = engine::Vector3::Distance(draw, bend) + engine::Vector3::Distance(bend, rim);
    // How far along the way a ground point lies, measured on the leg it is nearer to.
    const auto along = [&](engine::Vector3 at) {
        at.y = 0.0f;
        const float first = engine::Vector3::Distance(draw, at) + engine::Vector3::Distance(at, bend) -
                            engine::Vector3::Distance(draw, bend);
        const float second = engine::Vector3::Distance(bend, at) + engine::Vector3::Distance(at, rim) -
                             engine::Vector3::Distance(bend, rim);
        return first <= second ? engine::Vector3::Distance(draw, at)
                               : engine::Vector3::Distance(draw, bend) + engine::Vector3::Distance(bend, at);
    };
    const game::ActorMovePlanner* cover = session->get_MovePlanner();
    ASSERT_NE(cover, nullptr);
    std::vector<engine::Vector3> coverPoints;
    for (const game::ActorMovePoint* spot : cover->get_FreePoints()) coverPoints.push_back(spot->get_Position());
    const auto atCover = [&](const engine::Vector3& at) {
        return std::any_of(coverPoints.begin(), coverPoints.end(),
                           [&](const engine::Vector3& spot) { return engine::Vector3::Distance(at, spot) < 2.0f; });
    };

    std::vector<AnimalActor*> crossing = CrossingActors();
    ASSERT_EQ(crossing.size(), 1U) << log.Dump();
    const engine::Ref<AnimalActor> onItsWay(crossing.front());
    EXPECT_EQ(onItsWay->get_Definition()->get_Id(), "mule_deer");
    EXPECT_FALSE(onItsWay->get_IsMissionTarget()) << "a bystander of the counted hunt";
    EXPECT_NE(dynamic_cast<const game::FleeState*>(onItsWay->get_CurrentState()), nullptr) << "it walks on at once";
    const engine::Vector3 placed = onItsWay->get_Position();
    EXPECT_GE(along(placed), 0.25f * legs - 1.0f) << placed.x << ", " << placed.z;
    EXPECT_LE(along(placed), 0.75f * legs + 1.0f) << placed.x << ", " << placed.z;

    int frames = 0;
    while (frames < 40 && CrossingActors().size() < 2) {
        Step();
        ++frames;
    }
    crossing = CrossingActors();
    ASSERT_EQ(crossing.size(), 2U) << log.Dump();
    EXPECT_GE(frames, 11) << "the first wave is planned 0.2 s after the set-up at the earliest";
    EXPECT_LE(frames, 31) << "and 0.5 s after it at the latest";
    const engine::Ref<AnimalActor> released(crossing.back());
    ASSERT_NE(released.get(), onItsWay.get());
    EXPECT_LT(engine::Vector3::Distance(released->get_Position(), draw), 1.0f)
        << released->get_Position().x << ", " << released->get_Position().z;
    EXPECT_NE(dynamic_cast<const game::FleeState*>(released->get_CurrentState()), nullptr);

    // The released one stops at the dry wash on its way and looks back before it walks on; both reach the
    // rim and leave the scene there, switched off for a later release; the one wave sends no one else.
    const auto gone = [](const engine::Ref<AnimalActor>& actor) {
        return actor.get() == nullptr || !actor->get_gameObject()->get_activeSelf();
    };
    bool stood = false;
    std::size_t most = 0;
    engine::Vector3 lastSeen[2];
    ASSERT_TRUE(StepUntil([&] {
        most = std::max(most, CrossingActors().size());
        if (!gone(onItsWay)) lastSeen[0] = onItsWay->get_Position();
        if (!gone(released)) {
            lastSeen[1] = released->get_Position();
            const auto* flight = dynamic_cast<const game::FleeState*>(released->get_CurrentState());
            if (flight != nullptr && flight->get_IsBusy() && atCover(lastSeen[1])) stood = true;
        }
        return gone(onItsWay) && gone(released);
    }, 1800)) << log.Dump();
    EXPECT_TRUE(stood) << "it stood at one of the canyon's move points";
    for (const engine::Vector3& at : lastSeen) EXPECT_LT(engine::Vector3::Distance(at, rim), 2.5f) << at.x << ", " << at.z;
    EXPECT_EQ(most, 2U);
    StepUntil([] { return false; }, 120);
    EXPECT_EQ(CrossingActors().size(), 2U) << "the switched-off pair only";
    EXPECT_EQ(root->get_Mode(), AppRoot::kModeMission) << "the counted hunt ends on its clock alone";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The canyon's time trial: two wolves on the ledge that count as its targets,
// a clock of its own time limit, and a mission that runs until they are shot.
// The rim hunt's mule deer stands by in the wash; a boar's fall sends it to a place of cover among
// the canyon's move points, where it stands and looks back, and then it leaves; the hunt ends with it.
TEST_F(ShippedMissionTest, TheCanyonsRimHuntSendsItsMuleDeerToAPlaceOfCoverWhenABoarFallsAndEndsOnceItHasLeft) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    LoadCanyonWithItsGuns();
    ASSERT_FALSE(HasFatalFailure());
    game::MissionSession* session = root->get_MissionSession();
    EnterFromMenu("canyon_rim_boars");
    ASSERT_FALSE(HasFatalFailure());
    // Every move point of the canyon faces away from the stand, far enough off: the planner offers all three.
    const game::ActorMovePlanner* planner = session->get_MovePlanner();
    ASSERT_NE(planner, nullptr);
    EXPECT_TRUE(planner->get_IsEnabled());
    EXPECT_EQ(planner->get_FreePoints().size(), 3U);
    std::vector<engine::Ref<AnimalActor>> boars;
    engine::Ref<AnimalActor> muleDeer;
    for (AnimalActor* actor : LiveActors()) {
        if (actor->get_Definition()->get_Id() == "mule_deer") {
            muleDeer = engine::Ref<AnimalActor>(actor);
            EXPECT_FALSE(actor->get_IsMissionTarget()) << "a bystander";
        } else {
            EXPECT_EQ(actor->get_Definition()->get_Id(), "boar");
            boars.emplace_back(actor);
        }
    }
    ASSERT_NE(muleDeer.get(), nullptr) << log.Dump();
    ASSERT_EQ(boars.size(), 2U);
    EXPECT_EQ(session->get_TargetsRequired(), 2) << "the bystander is no target";
    // The deer's controller gives its head look: the head, turned over the neck.
    const game::DefaultActorCompanion* companion = muleDeer->get_KindComponent();
    ASSERT_NE(companion, nullptr);
    ASSERT_NE(companion->get_Head(), nullptr);
    EXPECT_EQ(companion->get_Head()->get_gameObject()->get_name(), "Head");
    ASSERT_EQ(companion->get_LookBones().size(), 1U);
    engine::Ref<engine::Transform> neck(companion->get_LookBones()[0].get());
    EXPECT_EQ(neck->get_gameObject()->get_name(), "Neck");
    const engine::Quaternion neckAtRest = neck->get_localRotation();
    bool looked = false;
    float neckTurn = 0.0f;
    std::vector<engine::Vector3> cover;
    for (const game::ActorMovePoint* point : planner->get_FreePoints()) cover.push_back(point->get_Position());

    bool fled = false;
    bool stoodAtCover = false;
    const auto watch = [&] {
        const AnimalActor* deer = muleDeer.get();
        if (deer == nullptr || !deer->get_gameObject()->get_activeInHierarchy()) return;
        const auto* flight = dynamic_cast<const game::FleeState*>(deer->get_CurrentState());
        if (flight == nullptr) return;
        fled = true;
        if (deer->get_KindComponent()->get_Looking() && neck.get() != nullptr) {
            looked = true;
            neckTurn = std::max(neckTurn, engine::Quaternion::Angle(neck->get_localRotation(), neckAtRest));
        }
        if (!flight->get_IsBusy()) return;
        for (const engine::Vector3& point : cover)
            if (engine::Vector3::Distance(deer->get_Position(), point) < 2.0f) stoodAtCover = true;
    };
    for (const engine::Ref<AnimalActor>& boar : boars) {
        for (int frame = 0; frame < 900 && boar.get() != nullptr && !boar->get_IsDead(); ++frame) {
            AimAndFireOrReload(*boar, frame);
            Step();
            watch();
        }
        ASSERT_TRUE(boar.get() == nullptr || boar->get_IsDead()) << log.Dump();
    }
    EXPECT_EQ(root->get_Mode(), AppRoot::kModeMission) << "the mule deer is still about";
    ASSERT_TRUE(StepUntil([&] {
        watch();
        return root->get_Mode() == AppRoot::kModeMenu;
    }, 3600)) << log.Dump();
    EXPECT_TRUE(fled);
    EXPECT_TRUE(stoodAtCover) << "it stood at one of the canyon's move points";
    EXPECT_TRUE(looked) << "standing at cover it looked back at the player";
    EXPECT_GT(neckTurn, 5.0f) << "its neck turned its head toward the player";
    EXPECT_TRUE(muleDeer.get() == nullptr || !muleDeer->get_gameObject()->get_activeInHierarchy()) << "it left";
    EXPECT_TRUE(session->get_Progress()->success);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The canyon's crossing, a timed kill count (kind 8): the path planner sends its mule
// deer across the view while two boars stand on the rim, and three kills on the clock win it.
class CanyonCrossingTest : public ShippedMissionTest {
protected:
    static constexpr const char* kCrossing = "canyon_wash_crossing";
    static constexpr float kTimeLimit = 75.0f;

    void EnterCrossing() {
        BootToMenu();
        if (HasFatalFailure()) return;
        LoadCanyonWithItsGuns();
        if (HasFatalFailure()) return;
        EnterFromMenu(kCrossing);
    }
    static std::vector<AnimalActor*> LiveMuleDeer() {
        std::vector<AnimalActor*> deer;
        for (AnimalActor* actor : LiveActors())
            if (actor->get_gameObject()->get_activeInHierarchy() && actor->get_Definition() != nullptr &&
                actor->get_Definition()->get_Id() == "mule_deer")
                deer.push_back(actor);
        return deer;
    }
};

TEST_F(CanyonCrossingTest, ItsMuleDeerCrossOnThePlannersRoutesAndThreeKillsWinItOnItsClock) {
    EnterCrossing();
    ASSERT_FALSE(HasFatalFailure());
    game::MissionSession* session = root->get_MissionSession();
    const game::MissionDefinition* mission = session->get_CurrentDefinition();
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->get_Kind(), 8);
    EXPECT_TRUE(session->IsMissionKindIn7To10Or12());
    EXPECT_FALSE(mission->HasKind2Objective());
    EXPECT_EQ(session->get_TargetsRequired(), 3);
    EXPECT_NEAR(session->get_TimeLeft(), kTimeLimit, 0.1f);
    const game::ActorMovePlanner* planner = session->get_MovePlanner();
    ASSERT_NE(planner, nullptr);
    EXPECT_TRUE(planner->get_IsEnabled());
    EXPECT_EQ(planner->get_FreePoints().size(), 3U);
    // The set-up places none of them (the planner releases them in waves), only the two boars on the rim.
    EXPECT_TRUE(LiveMuleDeer().empty());
    const engine::Transform* rim =
        game::TransformUtils::FindDescendant(session->get_LevelRoot()->get_transform(), "north_rim");
    ASSERT_NE(rim, nullptr);
    std::size_t boars = 0;
    for (const AnimalActor* actor : LiveActors()) {
        ASSERT_EQ(actor->get_Definition()->get_Id(), "boar") << log.Dump();
        EXPECT_TRUE(actor->get_IsMissionTarget());
        EXPECT_LT(engine::Vector3::Distance(actor->get_Position(), rim->get_position()), 8.0f);
        ++boars;
    }
    EXPECT_EQ(boars, 2U);

    // Each released deer runs the planner's route.
    int released = 0;
    std::vector<const AnimalActor*> seen;
    std::vector<float> healths;
    const auto watch = [&] {
        for (AnimalActor* deer : LiveMuleDeer()) {
            const auto* flight = dynamic_cast<const game::FleeState*>(deer->get_CurrentState());
            if (std::find(seen.begin(), seen.end(), deer) == seen.end()) {
                seen.push_back(deer);
                ++released;
                EXPECT_NE(flight, nullptr) << "released on its route";
                if (flight != nullptr) {
                    EXPECT_EQ(flight->get_Mode(), 2);
                }
                EXPECT_TRUE(deer->get_IsMissionTarget());
            }
            if (deer->get_MaxHealth() > 0.0f) healths.push_back(deer->get_MaxHealth());
        }
    };
    // Only deer aimed at until three targets have fallen.
    int killed = 0;
    for (int frame = 0; frame < 4000 && root->get_Mode() == AppRoot::kModeMission && session->get_TargetsKilled() < 3;
         ++frame) {
        const std::vector<AnimalActor*> deer = LiveMuleDeer();
        if (!deer.empty()) {
            AimAndFireOrReload(*deer.front(), frame);
        }
        Step();
        watch();
        if (root->get_Mode() != AppRoot::kModeMission) break;
        // A kill counts at once and stays counted (a boar behind a deer may fall to the same shot).
        EXPECT_GE(session->get_TargetsKilled(), killed);
        killed = session->get_TargetsKilled();
    }
    EXPECT_GE(session->get_TargetsKilled(), 3) << log.Dump();
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; }, 1200)) << log.Dump();
    EXPECT_TRUE(session->get_Progress()->success);
    EXPECT_GE(released, 1);
    EXPECT_LE(released, 6) << "the slot's six at most";
    ASSERT_FALSE(healths.empty());
    EXPECT_TRUE(std::all_of(healths.begin(), healths.end(), [](float health) { return health == 70.0f; }))
        << "the mission's fixed health, one rifle shot";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// Left alone, the crossing's deer all cross and go; the clock runs out and the kill count is missed.
TEST_F(CanyonCrossingTest, UnshotItsClockRunsOutAndItIsLostForTheMissedGoal) {
    EnterCrossing();
    ASSERT_FALSE(HasFatalFailure());
    game::MissionSession* session = root->get_MissionSession();
    ASSERT_TRUE(StepUntil([&] { return session->get_IsTimeUp(); }, static_cast<int>(kTimeLimit * 60.0f) + 120))
        << log.Dump();
    EXPECT_EQ(session->get_TargetsKilled(), 0);
    EXPECT_GE(session->get_EscapedTargets(), 1) << "deer crossed and left by the north exit";
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; }, 1200)) << log.Dump();
    EXPECT_FALSE(session->get_Progress()->success);
    EXPECT_EQ(session->get_Progress()->get_FailureReason(), game::MissionProgress::kReasonGoalMissed);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ShippedMissionTest, TheCanyonsTimeTrialPutsItsTwoWolvesOnTheLedgeAndIsWonByShootingThem) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    LoadCanyonWithItsGuns();
    ASSERT_FALSE(HasFatalFailure());
    game::MissionSession* session = root->get_MissionSession();
    EnterFromMenu("canyon_wolf_time_trial");
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<AnimalActor*> wolves = LiveActors();
    ASSERT_EQ(wolves.size(), 2U) << log.Dump();
    const engine::Transform* ledge =
        game::TransformUtils::FindDescendant(session->get_LevelRoot()->get_transform(), "wolf_ledge");
    ASSERT_NE(ledge, nullptr);
    for (AnimalActor* wolf : wolves) {
        EXPECT_EQ(wolf->get_Definition()->get_Id(), "wolf");
        EXPECT_TRUE(wolf->get_IsMissionTarget());
        EXPECT_LT(engine::Vector3::Distance(wolf->get_Position(), ledge->get_position()), 8.0f);
    }
    EXPECT_EQ(session->get_TargetsRequired(), 2);
    EXPECT_NEAR(session->get_TimeLeft(), 60.0f, 0.1f);
    // Three seconds on, nothing shot: the mission still runs, the wolves with it.
    for (int frame = 0; frame < 180; ++frame) Step();
    EXPECT_EQ(root->get_Mode(), AppRoot::kModeMission) << log.Dump();
    EXPECT_EQ(LiveActors().size(), 2U);
    EXPECT_LT(session->get_TimeLeft(), 60.0f);
    // The mission's gun holds one arrow: each shot is followed by a reload.
    for (AnimalActor* wolf : wolves) {
        for (int frame = 0; frame < 900 && !wolf->get_IsDead(); ++frame) {
            AimAndFireOrReload(*wolf, frame);
            Step();
        }
        ASSERT_TRUE(wolf->get_IsDead()) << log.Dump();
    }
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; }, 1200)) << log.Dump();
    EXPECT_TRUE(session->get_Progress()->success);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The shipped default mission is the forest's deer hunt: it spots its deer without the voice
// lines, which the other hunts speak.
class ShippedSpottingVoiceTest : public ShippedMissionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedSpottingVoiceTest, TheDefaultDeerHuntSpotsWithoutTheVoiceLinesAndOtherHuntsWithThem) {
    const std::string missionId = GetParam();
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    const game::GlobalSettings* settings = game::GameDatabase::get_Instance().get_GlobalSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->get_DefaultMissionId(), kMissionId);
    EnterFromMenu(missionId);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(game::AimTargetDetector::get_Exists());
    EXPECT_EQ(game::AimTargetDetector::get_Instance()->get_VoiceEnabled(), missionId != kMissionId);
}

INSTANTIATE_TEST_SUITE_P(ShippedForestHunts, ShippedSpottingVoiceTest,
                         ::testing::Values("forest_deer_hunt", "forest_high_score"));

// A canyon mission played with a shipped gun the player owns and has selected.
class ShippedGunShotTest : public ShippedMissionTest {
protected:
    // The gun, owned, equipped and selected in the mission; null on a failure.
    game::RangedWeapon* EnterWithGun(const char* missionId, const char* weaponId) {
        BootToMenu();
        if (HasFatalFailure()) return nullptr;
        game::PlayerProfile* profile = root->get_Profile();
        (void)profile->get_OwnedWeapons().AddWeapon(weaponId);
        (void)profile->EquipWeapon(weaponId);
        LoadCanyonWithItsGuns();
        if (HasFatalFailure()) return nullptr;
        EnterFromMenu(missionId);
        if (HasFatalFailure()) return nullptr;
        root->get_Shooter()->SelectSlot(profile->GetSlotOfWeapon(weaponId));
        Step();
        game::RangedWeapon* gun = root->get_Shooter()->get_CurrentWeapon();
        return gun != nullptr && gun->get_Definition()->get_Id() == weaponId ? gun : nullptr;
    }
    // Aims at the first live target and fires once the switch to the gun has ended; whether it shot.
    bool FireOnce(const game::RangedWeapon& gun) {
        const std::vector<AnimalActor*> targets = LiveActors();
        if (targets.empty()) return false;
        game::ShooterRig* rig = game::ShooterRig::get_Instance();
        const std::int32_t loaded = gun.get_Magazine()->get_Loaded();
        for (int frame = 0; frame < 300 && gun.get_Magazine()->get_Loaded() == loaded; ++frame) {
            rig->AimAt(targets.front()->get_AimPoint(), 0.0f);
            if (frame % 10 == 0) root->get_Shooter()->get_AimController()->Fire();
            Step();
        }
        return gun.get_Magazine()->get_Loaded() < loaded;
    }
    // The clips the controller plays while in the state, in order, over the frames; each frame also
    // calls the observer.
    static std::vector<std::string> ClipsWhileIn(const game::WeaponController& controller, int state, int frames,
                                                 const std::function<void()>& each, const std::function<void()>& step) {
        std::vector<std::string> clips;
        for (int frame = 0; frame < frames; ++frame) {
            if (controller.get_CurrentState() == state) {
                const std::string name = controller.get_AnimationComponent()->get_CurrentName();
                if (clips.empty() || clips.back() != name) clips.push_back(name);
            }
            step();
            each();
        }
        return clips;
    }
    static bool IsStartClip(const std::string& name) {
        return name == game::WeaponClips::kFireStart || name == game::WeaponClips::kFireStartScoped;
    }
    static bool IsFollowUpClip(const std::string& name) {
        return name == game::WeaponClips::kFollowUp || name == game::WeaponClips::kFollowUpScoped;
    }
};

// The ranger pistol, the one shipped repeat-fire gun, fires its burst on its start clip with its
// muzzle flash showing and settles on its follow-up clip before it is ready again. It is also the one shipped gun with recoil stats:
// each of its shots kicks the rig's view up by the larger stat (the settings' unscoped factor is 1)
// and the spring pulls it back.
TEST_F(ShippedGunShotTest, TheRangerPistolsBurstKicksTheViewUpAndSettlesOnItsFollowUpClip) {
    game::RangedWeapon* pistol = EnterWithGun("canyon_pistol_hunt", "pistol_ranger");
    ASSERT_NE(pistol, nullptr) << log.Dump();
    const float kick = std::max(pistol->get_Definition()->get_AimRangeLow(), pistol->get_Definition()->get_AimRangeHigh());
    ASSERT_GT(kick, 0.5f);
    game::ShooterRig* rig = game::ShooterRig::get_Instance();
    rig->ClearRecoil();
    ASSERT_TRUE(FireOnce(*pistol)) << log.Dump();
    const engine::Vector3 velocity = rig->get_RecoilVelocity();
    EXPECT_LT(velocity.x, 0.0f) << "the kick pitches the view up";
    EXPECT_GT(velocity.get_magnitude(), 0.5f * kick);
    EXPECT_LE(velocity.get_magnitude(), kick + 1e-3f);
    // The burst shows the model's muzzle flash on the gun until it ends.
    const engine::GameObject* flash = pistol->get_MuzzleEffect();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->get_name().rfind("MuzzleFlash", 0), 0u) << flash->get_name();
    EXPECT_TRUE(flash->get_transform()->IsChildOf(pistol->get_transform()));
    // Each shot of the burst also puts a pooled flash under the effect mount.
    const engine::Transform* effectMount = pistol->get_Mounts().GetObject(10);
    ASSERT_NE(effectMount, nullptr);
    const auto pooledFlashes = [effectMount] {
        int count = 0;
        for (int i = 0; i < effectMount->get_childCount(); ++i)
            if (effectMount->GetChild(i)->get_name().starts_with("MuzzleFlash") &&
                effectMount->GetChild(i)->get_gameObject()->get_activeSelf())
                ++count;
        return count;
    };
    EXPECT_GE(pooledFlashes(), 1);
    // The clips the burst plays, in order, until the gun is ready again.
    float highest = 0.0f;
    const std::vector<std::string> clips = ClipsWhileIn(
        *pistol->get_Controller(), 3, 180, [&] { highest = std::min(highest, rig->get_RecoilAngles().x); },
        [this] { Step(); });
    EXPECT_EQ(pistol->get_Controller()->get_CurrentState(), 1);
    EXPECT_EQ(pistol->get_MuzzleEffect(), nullptr) << "the flash ends with the burst";
    ASSERT_EQ(clips.size(), 2u) << ::testing::PrintToString(clips);
    EXPECT_TRUE(IsStartClip(clips[0])) << clips[0];
    EXPECT_TRUE(IsFollowUpClip(clips[1])) << clips[1];
    EXPECT_LT(highest, 0.0f) << "the view rose";
    EXPECT_EQ(rig->get_RecoilVelocity(), engine::Vector3::zero);
    EXPECT_LT(rig->get_RecoilAngles().get_magnitude(), 0.02f) << "and came back";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The marksman rifle fires on its start clip first and then plays the follow-up; the hunter's
// rifle, of the same model, fires on its fire clip alone. Neither kicks the view.
class ShippedRifleShotTest : public ShippedGunShotTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedRifleShotTest, TheMarksmanRifleFiresOnItsStartClipThenItsFollowUpAndTheHuntersRifleOnItsFireClip) {
    const std::string weapon = GetParam();
    const bool startFirst = weapon == "rifle_marksman";
    game::RangedWeapon* gun = EnterWithGun(startFirst ? "canyon_wolf_time_trial" : "canyon_boar_hunt", weapon.c_str());
    ASSERT_NE(gun, nullptr) << log.Dump();
    game::ShooterRig* rig = game::ShooterRig::get_Instance();
    rig->ClearRecoil();
    const game::WeaponController* controller = gun->get_Controller();
    ASSERT_TRUE(FireOnce(*gun)) << log.Dump();
    std::vector<std::string> clips;
    if (controller->get_CurrentState() == 2) clips.push_back(controller->get_AnimationComponent()->get_CurrentName());
    for (const std::string& clip : ClipsWhileIn(*controller, 2, 120, [] {}, [this] { Step(); }))
        if (clips.empty() || clips.back() != clip) clips.push_back(clip);
    EXPECT_NE(controller->get_CurrentState(), 2);
    EXPECT_EQ(rig->get_RecoilVelocity(), engine::Vector3::zero);
    if (startFirst) {
        ASSERT_EQ(clips.size(), 2u) << ::testing::PrintToString(clips);
        EXPECT_TRUE(IsStartClip(clips[0])) << clips[0];
        EXPECT_TRUE(IsFollowUpClip(clips[1])) << clips[1];
    } else {
        ASSERT_EQ(clips.size(), 1u) << ::testing::PrintToString(clips);
        EXPECT_TRUE(clips[0] == game::WeaponClips::kFire || clips[0] == game::WeaponClips::kFireScoped) << clips[0];
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

INSTANTIATE_TEST_SUITE_P(ShippedRifles, ShippedRifleShotTest, ::testing::Values("rifle_marksman", "rifle_hunter"));

TEST_F(ShippedMissionTest, TheCanyonsRangePutsThreePopUpsInCoverAndASliderOnItsRailThatRiseInTurnAndIsWonByShootingThem) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    LoadCanyonWithItsGuns();
    ASSERT_FALSE(HasFatalFailure());
    game::MissionSession* session = root->get_MissionSession();
    // Entered from the canyon's menu, as its bubble does: the scene is not loaded again,
    // so the turns come with the mission's own prefab.
    EXPECT_EQ(game::TargetActivationDirector::get_Instance(), nullptr);
    EnterFromMenu("canyon_range_targets");
    ASSERT_FALSE(HasFatalFailure());
    const game::MissionDefinition* mission = session->get_CurrentDefinition();
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->get_Kind(), 7);
    EXPECT_EQ(session->get_TargetsRequired(), 3);
    game::TargetActivationDirector* director = game::TargetActivationDirector::get_Instance();
    ASSERT_NE(director, nullptr) << log.Dump();
    EXPECT_TRUE(director->get_enabled());
    const engine::Transform* range =
        game::TransformUtils::FindDescendant(session->get_LevelRoot()->get_transform(), "canyon_range");
    ASSERT_NE(range, nullptr);
    std::vector<engine::Ref<game::PopUpActor>> popUps;
    engine::Ref<game::SlidingPopUpActor> slider;
    for (AnimalActor* actor : LiveActors()) {
        if (actor->get_Definition()->get_Id() == "range_slider") {
            EXPECT_FALSE(slider.get() != nullptr) << "one slider";
            slider = engine::Ref<game::SlidingPopUpActor>(actor->GetComponent<game::SlidingPopUpActor>());
            ASSERT_NE(slider.get(), nullptr);
            EXPECT_TRUE(actor->get_IsMissionTarget());
            continue;
        }
        EXPECT_EQ(actor->get_Definition()->get_Id(), "range_popup");
        EXPECT_TRUE(actor->get_IsMissionTarget());
        game::PopUpActor* popUp = actor->GetComponent<game::PopUpActor>();
        ASSERT_NE(popUp, nullptr);
        ASSERT_NE(popUp->get_HealthRecord(), nullptr);
        EXPECT_EQ(popUp->get_HealthRecord()->get_Id(), "canyon_popup");
        popUps.push_back(popUp);
    }
    ASSERT_EQ(popUps.size(), 3U) << log.Dump();
    // The slider runs on the rail prop it placed at its own point of the range, clear of the covers.
    ASSERT_NE(slider.get(), nullptr) << log.Dump();
    ASSERT_NE(slider->get_HealthRecord(), nullptr);
    EXPECT_EQ(slider->get_HealthRecord()->get_Id(), "range_slider");
    const engine::Transform* rail =
        game::TransformUtils::FindDescendant(session->get_LevelRoot()->get_transform(), "canyon_rail");
    ASSERT_NE(rail, nullptr);
    ASSERT_NE(slider->get_Prop(), nullptr);
    EXPECT_LT(engine::Vector3::Distance(slider->get_Prop()->get_transform()->get_position(), rail->get_position()), 0.5f);
    EXPECT_NEAR(slider->get_RailLength(), 10.0f, 0.01f);
    // Behind the covers and in the open: nothing of the scenery stands on the rail's line.
    float coverDepth = -1e9f;
    for (const char* cover : {"Cover1", "Cover2", "Cover3"}) {
        const engine::Transform* point = range->Find(cover);
        ASSERT_NE(point, nullptr) << cover;
        coverDepth = std::max(coverDepth, point->get_position().z);
    }
    EXPECT_GT(std::min(slider->get_RailStart().z, slider->get_RailEnd().z), coverDepth) << "behind the covers";
    {
        constexpr int kActorLayers = (1 << 18) | (1 << 24);
        constexpr int kSceneryMask = game::ShotRaycaster::kMask & ~kActorLayers;
        for (const float height : {0.5f, 1.0f}) {
            const engine::Vector3 lift(0.0f, height, 0.0f);
            const engine::Vector3 from = slider->get_RailStart() + lift;
            const engine::Vector3 line = slider->get_RailEnd() + lift - from;
            EXPECT_FALSE(engine::Physics::Raycast(from, line / line.get_magnitude(), line.get_magnitude(), kSceneryMask))
                << "the rail runs into scenery at height " << height;
            EXPECT_FALSE(engine::Physics::Raycast(from + line, -(line / line.get_magnitude()), line.get_magnitude(),
                                                  kSceneryMask))
                << "the rail runs into scenery at height " << height;
        }
    }
    // Each behind its own cover of the range.
    for (const char* cover : {"Cover1", "Cover2", "Cover3"}) {
        const engine::Transform* point = range->Find(cover);
        ASSERT_NE(point, nullptr) << cover;
        EXPECT_EQ(std::count_if(popUps.begin(), popUps.end(),
                                [&](const engine::Ref<game::PopUpActor>& popUp) {
                                    return engine::Vector3::Distance(popUp->get_Actor()->get_Position(),
                                                                     point->get_position()) < 0.5f;
                                }),
                  1)
            << cover;
    }

    // The one that is up is shot; one in cover takes no harm.
    game::ShooterRig* rig = game::ShooterRig::get_Instance();
    game::AimController* aim = root->get_Shooter()->get_AimController();
    int mostUp = 0;
    int coveredShots = 0;
    std::vector<const game::PopUpActor*> risen;
    bool slid = false;
    const game::SlidingPopUpActor* slidingTarget = nullptr;
    for (int frame = 0; frame < 6000 && root->get_Mode() == AppRoot::kModeMission; ++frame) {
        int up = 0;
        const game::PopUpActor* shootAt = nullptr;
        const game::PopUpActor* covered = nullptr;
        for (const engine::Ref<game::PopUpActor>& ref : popUps) {
            const game::PopUpActor* popUp = ref.get();
            const AnimalActor* actor = popUp != nullptr ? popUp->get_Actor() : nullptr;
            if (actor == nullptr || actor->get_IsDead()) continue;
            if (popUp->get_Phase() == game::PopUpActor::kDown) {
                EXPECT_TRUE(actor->get_IsInvulnerable());
                covered = popUp;
                continue;
            }
            ++up;
            if (std::find(risen.begin(), risen.end(), popUp) == risen.end()) risen.push_back(popUp);
            if (popUp->get_Phase() == game::PopUpActor::kUp) shootAt = popUp;
        }
        if (const game::SlidingPopUpActor* sliding = slider.get();
            sliding != nullptr && sliding->get_Actor() != nullptr && !sliding->get_Actor()->get_IsDead()) {
            if (sliding->get_Phase() != game::SlidingPopUpActor::kDown) {
                ++up;
                slid = slid || sliding->get_Sliding();
                if (shootAt == nullptr && sliding->get_Phase() == game::SlidingPopUpActor::kUp) slidingTarget = sliding;
            }
        }
        mostUp = std::max(mostUp, up);
        // Once, a shot at a pop-up in cover.
        if (coveredShots == 0 && covered != nullptr && director->get_IntroPhase() == 3) {
            const engine::Ref<AnimalActor> hidden(covered->get_Actor());
            rig->AimAt(hidden->get_AimPoint(), 0.0f);
            Step();
            aim->Fire();
            for (int wait = 0; wait < 30; ++wait) Step();
            ++coveredShots;
            EXPECT_FALSE(hidden->get_IsDead()) << "a pop-up in cover cannot be hurt";
            continue;
        }
        const AnimalActor* target = shootAt != nullptr ? shootAt->get_Actor()
                                    : slidingTarget != nullptr ? slidingTarget->get_Actor() : nullptr;
        slidingTarget = nullptr;
        if (target != nullptr) {
            AimAndFireOrReload(*target, frame);
        }
        Step();
    }
    EXPECT_EQ(coveredShots, 1);
    EXPECT_EQ(mostUp, 1) << "the pop-ups and the slider take turns";
    EXPECT_GE(risen.size(), 2U);
    EXPECT_TRUE(slid) << "the slider took its turn on the rail";
    ASSERT_EQ(root->get_Mode(), AppRoot::kModeMenu) << log.Dump();
    EXPECT_TRUE(session->get_Progress()->success);
    EXPECT_GE(session->get_Progress()->CountKilled(), 3);
    // The turns went with the mission.
    Step();
    EXPECT_EQ(engine::GameObject::Find("MissionPrefabs"), nullptr);
    EXPECT_EQ(game::TargetActivationDirector::get_Instance(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ShippedMissionTest, TheFirstAimTurnsByTheSettingsOffsetsFromATarget) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    game::GameDatabase::get_Instance().get_GlobalSettings()->SetInitialAimOffsets(4.0f, 4.0f, 3.0f, 3.0f);
    EnterFromMenu();
    const engine::Transform* eye = game::ShooterRig::get_Instance()->get_transform();
    const engine::Vector3 forward = eye->get_forward();
    int matched = 0;
    for (AnimalActor* actor : LiveActors()) {
        const engine::Vector3 to = actor->get_AimPoint() - eye->get_position();
        const float yaw = game::MathUtil::DeltaAngle(game::MathUtil::YawDegrees(to), game::MathUtil::YawDegrees(forward));
        const float pitch = game::MathUtil::PitchDegrees(forward) - game::MathUtil::PitchDegrees(to);
        if (std::abs(yaw - 4.0f) < 0.2f && std::abs(pitch - 3.0f) < 0.2f) ++matched;
    }
    EXPECT_EQ(matched, 1) << "4 degrees right of one target and 3 above it";
}

TEST_F(ShippedMissionTest, AimedShotsKillTheDeerAndTheMissionEndsWithItsRewardsSaved) {
    std::filesystem::remove(game::EncryptedSaveStore::GetDefaultPath());
    EnterDeerHunt();
    const std::int64_t before = root->get_Profile()->get_Wallet().GetBalance("coins");
    const std::vector<AnimalActor*> deer = LiveDeer();
    ASSERT_EQ(deer.size(), 3u) << log.Dump();
    for (AnimalActor* actor : deer) {
        if (root->get_Mode() != AppRoot::kModeMission) break;
        ASSERT_TRUE(ShootDown(actor)) << log.Dump();
    }
    EXPECT_EQ(root->get_MissionSession()->get_TargetsKilled(), 3);
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; }, 1200)) << log.Dump();
    EXPECT_TRUE(root->get_MissionSession()->get_Progress()->success);
    const std::int64_t after = root->get_Profile()->get_Wallet().GetBalance("coins");
    EXPECT_GT(after, before);
    EXPECT_EQ(SavedCoins(), after);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();

    // Played again: three live deer on the meadow and the rig back at its position.
    EnterFromMenu();
    EXPECT_EQ(LiveDeer().size(), 3u) << log.Dump();
    EXPECT_EQ(root->get_MissionSession()->get_TargetsKilled(), 0);
    EXPECT_LT((game::ShooterRig::get_Instance()->get_transform()->get_position() - engine::Vector3(0.0f, 1.6f, -20.0f))
                  .get_magnitude(),
              0.01f);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The results' replay starts the mission again in place, on the shooter that saw the last kill's
// camera: its aim controller runs again, the scope opens and a shot kills.
TEST_F(ShippedMissionTest, AWonHuntReplayedInPlaceOpensTheScopeAndKillsAgain) {
    std::filesystem::remove(game::EncryptedSaveStore::GetDefaultPath());
    EnterDeerHunt();
    for (AnimalActor* actor : LiveDeer()) {
        if (root->get_Mode() != AppRoot::kModeMission) break;
        ASSERT_TRUE(ShootDown(actor)) << log.Dump();
    }
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; }, 1200)) << log.Dump();
    ASSERT_TRUE(root->get_MissionSession()->get_Progress()->success);

    // As the results' replay: the rig back on, then the start routine in place.
    if (game::ShooterRig* rig = game::ShooterRig::get_Instance()) rig->get_gameObject()->SetActive(true);
    root->StartCoroutine(game::MissionEndFlow::StartMissionRoutine(true, true));
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMission; }, 300)) << log.Dump();
    Step();
    game::PlayerShooter* shooter = root->get_Shooter();
    ASSERT_NE(shooter, nullptr);
    EXPECT_TRUE(shooter->get_gameObject()->get_activeInHierarchy());
    ASSERT_NE(shooter->get_CurrentWeapon(), nullptr);
    EXPECT_TRUE(shooter->get_CurrentWeapon()->get_gameObject()->get_activeInHierarchy());
    game::AimController* aim = shooter->get_AimController();
    ASSERT_NE(aim, nullptr);
    ASSERT_TRUE(StepUntil([&] { return aim->IsReadyOrScoped(); }, 300)) << log.Dump();
    aim->RequestScopeToggle();
    ASSERT_TRUE(StepUntil([&] { return aim->IsScoped(); }, 300)) << log.Dump();
    const std::vector<AnimalActor*> deer = LiveDeer();
    ASSERT_EQ(deer.size(), 3u) << log.Dump();
    EXPECT_TRUE(ShootDown(deer.front())) << log.Dump();
    EXPECT_EQ(root->get_MissionSession()->get_TargetsKilled(), 1);
}

TEST_F(ShippedMissionTest, EnteringTheMissionLoadsItsSoundThemesBeforeAnySoundAsksForThem) {
    BootToMenu();
    ASSERT_TRUE(game::TSoundThemeManager::get_Exists());
    const auto& themes = game::TSoundThemeManager::get_Instance()->get_Themes();
    // The menu's weapons have loaded theirs; the bullet camera's is not asked for before a kill.
    EXPECT_EQ(themes.count("BulletCamera"), 0u);
    EnterFromMenu();
    for (const char* name : AppRoot::kMissionThemeNames) {
        SCOPED_TRACE(name);
        const auto found = themes.find(name);
        ASSERT_NE(found, themes.end());
        EXPECT_TRUE(found->second->get_Initialized());
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ShippedMissionTest, EnteringFromTheTargetViewSwitchesToTheRigsView) {
    engine::SceneManager::LoadLevel(0);
    root = AppRoot::get_Instance();
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; })) << log.Dump();
    LeaveTutorialAside();
    // A bubble's tap shows its target through the target view: the rig is off meanwhile.
    game::MissionSceneDirector::ApplyTargetLayout();
    game::ShooterRig* rig = game::ShooterRig::get_Instance();
    ASSERT_NE(rig, nullptr);
    ASSERT_FALSE(rig->get_gameObject()->get_activeSelf());
    bool built = false;
    root->LoadPlayerWeapons([&built] { built = true; });
    ASSERT_TRUE(StepUntil([&] { return built; })) << log.Dump();
    root->get_MissionSession()->set_CurrentMissionId(kMissionId);
    root->EnterMission(false);
    ASSERT_EQ(root->get_Mode(), AppRoot::kModeMission) << log.Dump();
    Step();
    EXPECT_TRUE(rig->get_gameObject()->get_activeInHierarchy()) << "the rig turns and draws the mission";
    EXPECT_TRUE(rig->get_Camera()->get_isActiveAndEnabled());
    // A drag's turn reaches the rig's aim in the next frame.
    const float yaw = rig->get_AimAngles().y;
    rig->AddAimInput(-40.0f, 0.0f);
    Step();
    EXPECT_NE(rig->get_AimAngles().y, yaw);
}

// The convoy's truck carves the forest's navigation mesh where it stands, and
// only there: driving, it leaves the ground to the deer's paths. Its body carves
// as a box and its fuel tank, a child, as an upright cylinder.
TEST_F(ShippedMissionTest, TheConvoysTruckCarvesTheForestMeshOnceItStands) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    EnterFromMenu("forest_truck_convoy");
    AnimalActor* truck = nullptr;
    for (AnimalActor* actor : LiveActors())
        if (actor->get_Definition()->get_Id() == "truck") truck = actor;
    ASSERT_NE(truck, nullptr) << log.Dump();
    auto* obstacle = truck->GetComponent<engine::NavMeshObstacle>();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(obstacle->get_shape(), engine::NavMeshObstacleShape::Box);
    engine::NavMeshObstacle* tank = nullptr;
    for (engine::NavMeshObstacle* found : truck->get_gameObject()->GetComponentsInChildren<engine::NavMeshObstacle>())
        if (found != obstacle) tank = found;
    ASSERT_NE(tank, nullptr) << "the fuel tank's own obstacle";
    EXPECT_EQ(tank->get_shape(), engine::NavMeshObstacleShape::Capsule);
    const std::vector<engine::NavMeshObstacle*> obstacles{obstacle, tank};
    for (const engine::NavMeshObstacle* each : obstacles)
        EXPECT_TRUE(each->get_carving()) << "its spawn behaviour asks for carving, children included";
    auto* mover = truck->GetComponent<game::CurveMover>();
    ASSERT_NE(mover, nullptr);
    auto groundAt = [](const engine::Vector3& point) {
        engine::NavMeshHit hit;
        return engine::NavMesh::SamplePosition(point, hit, 0.5f, engine::NavMesh::AllAreas);
    };
    StepSeconds(1.0f);
    ASSERT_TRUE(mover->get_IsMoving());
    for (const engine::NavMeshObstacle* each : obstacles) EXPECT_FALSE(each->get_isCarved());
    EXPECT_TRUE(groundAt(truck->get_Position()));

    mover->RequestStop();
    ASSERT_TRUE(StepUntil([&] { return !mover->get_IsMoving(); }, 300)) << log.Dump();
    StepSeconds(std::max(obstacle->get_carvingTimeToStationary(), tank->get_carvingTimeToStationary()) + 0.2f);
    for (const engine::NavMeshObstacle* each : obstacles) EXPECT_TRUE(each->get_isCarved());
    const engine::Vector3 stand = truck->get_Position();
    const engine::Vector3 tankStand = tank->get_transform()->get_position();
    EXPECT_FALSE(groundAt(stand));
    EXPECT_FALSE(groundAt(tankStand));

    mover->Resume();
    StepSeconds(2.0f);
    EXPECT_TRUE(mover->get_IsMoving());
    for (const engine::NavMeshObstacle* each : obstacles) EXPECT_FALSE(each->get_isCarved());
    EXPECT_TRUE(groundAt(stand));
    EXPECT_TRUE(groundAt(tankStand));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The forest's convoy: a truck drives the forest road carrying a deer; shot,
// it blows up with its rider in one explosion. Then a hawk's strike that empties
// the player's health fails the mission with reason 4 through the defeat scene.
TEST_F(ShippedMissionTest, TheConvoysShotTruckExplodesWithItsRiderAndAMaulEndsTheMissionWithReasonFour) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    int explosions = 0;
    auto listener = std::make_shared<game::GameEventListener>();
    listener->propDestroyed = [&explosions](engine::Component*) { ++explosions; };
    game::EventScheduler::get_Instance()->AddListener(listener);
    EnterFromMenu("forest_truck_convoy");
    AnimalActor* truck = nullptr;
    int deer = 0;
    for (AnimalActor* actor : LiveActors()) {
        if (actor->get_Definition()->get_Id() == "truck") truck = actor;
        if (actor->get_Definition()->get_Id() == "deer") ++deer;
    }
    ASSERT_NE(truck, nullptr) << log.Dump();
    EXPECT_EQ(deer, 3);
    game::ExplosiveActor* explosive = truck->get_Explosive();
    ASSERT_NE(explosive, nullptr);
    ASSERT_EQ(explosive->get_Riders().size(), 1u) << log.Dump();
    AnimalActor* rider = explosive->get_Riders().front().get();
    EXPECT_EQ(rider->get_transform()->get_parent()->get_gameObject()->get_name(), "RiderPoint1");
    const auto* mover = truck->GetComponent<game::CurveMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_GT(mover->get_PathLength(), 40.0f) << "on the forest road";
    const engine::Vector3 start = truck->get_Position();
    StepSeconds(1.0f);
    EXPECT_TRUE(mover->get_IsMoving());
    EXPECT_GT((truck->get_Position() - start).get_magnitude(), 1.0f);
    // Its props from the model's folder: the driving look shows, the standing one hides.
    const auto& props = explosive->get_Props();
    ASSERT_NE(props[4].instance.get(), nullptr);
    ASSERT_NE(props[2].instance.get(), nullptr);
    EXPECT_TRUE(props[4].instance->get_activeSelf());
    EXPECT_FALSE(props[2].instance->get_activeSelf());
    EXPECT_EQ(props[3].instance->get_transform()->get_parent()->get_gameObject()->get_name(), "AttachRoot");

    // Shots at the truck's body until it falls, then its blast takes the rider.
    const engine::Ref<engine::GameObject> truckObject = truck->get_gameObject();
    const engine::Transform* body = truck->get_transform()->Find("Body");
    ASSERT_NE(body, nullptr);
    game::ShooterRig* rig = game::ShooterRig::get_Instance();
    game::AimController* aim = root->get_Shooter()->get_AimController();
    for (int frame = 0; frame < 600 && !truck->get_IsDead(); ++frame) {
        rig->AimAt(body->get_position(), 0.0f);
        if (frame % 10 == 0) aim->Fire();
        Step();
    }
    ASSERT_TRUE(truck->get_IsDead()) << log.Dump();
    ASSERT_TRUE(StepUntil([&] { return truckObject.get() == nullptr; }, 120)) << log.Dump();
    EXPECT_EQ(explosions, 1);
    EXPECT_TRUE(rider->get_IsDead());
    EXPECT_TRUE(rider->get_KilledByBlast());
    game::MissionSession* session = root->get_MissionSession();
    EXPECT_FALSE(session->get_IsEnded()) << "two deer are left";

    // A hawk's strike (a flier, kind 4) empties the player's health.
    auto* hawk = engine::GameObject::Create("Hawk")->AddComponent<AnimalActor>();
    hawk->ApplyDefinition("hawk");
    ASSERT_EQ(hawk->get_Definition()->get_Kind(), 4);
    game::PlayerShooter* shooter = root->get_Shooter();
    shooter->TakeDamage(hawk, shooter->get_Health() + 1.0f);
    ASSERT_TRUE(shooter->get_HasEndSequence());
    EXPECT_NE(shooter->get_EndSequence()->get_EndObject(), nullptr) << "the defeat scene is in place";
    EXPECT_TRUE(shooter->get_AreWeaponsAway());
    EXPECT_TRUE(session->get_IsEnded());
    EXPECT_EQ(session->get_Progress()->get_FailureReason(), game::MissionProgress::kReasonKilledByKind4);
    EXPECT_TRUE(session->get_Progress()->endedByActor);
    const engine::Ref<engine::GameObject> defeat = shooter->get_EndSequence()->get_EndObject();
    EXPECT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; }, 1500)) << log.Dump();
    EXPECT_EQ(defeat.get(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
}

}  // namespace

namespace {

// The forest's wild attack: two hawks circling their flight path and a bear
// that charges once alarmed.
class WildAttackMissionTest : public ShippedMissionTest {
protected:
    static constexpr const char* kWildAttack = "forest_wild_attack";

    void EnterWildAttack() {
        BootToMenu();
        if (HasFatalFailure()) return;
        EnterFromMenu(kWildAttack);
        for (AnimalActor* actor : LiveActors()) {
            if (actor->get_Definition()->get_Id() == "hawk") hawks.emplace_back(actor);
            if (actor->get_Definition()->get_Id() == "bear") bear = actor;
        }
        ASSERT_EQ(hawks.size(), 2u) << log.Dump();
        ASSERT_NE(bear.get(), nullptr) << log.Dump();
        session = root->get_MissionSession();
        shooter = root->get_Shooter();
    }
    static int StateOf(const engine::Ref<AnimalActor>& actor) {
        return actor.get() != nullptr ? actor->get_CurrentStateId() : -1;
    }
    [[nodiscard]] int HawksIn(int state) const {
        return static_cast<int>(std::count_if(hawks.begin(), hawks.end(),
                                              [state](const auto& hawk) { return StateOf(hawk) == state; }));
    }
    // The hawk attacking now, or null.
    [[nodiscard]] AnimalActor* Attacker() const {
        for (const auto& hawk : hawks)
            if (StateOf(hawk) == 10) return hawk.get();
        return nullptr;
    }

    void TearDown() override {
        game::ActorRecords::Clear();
        ShippedMissionTest::TearDown();
    }
    // The current gun's scope made fixed at its lowest magnification.
    game::WeaponScope* FixTheScope() const {
        game::WeaponScope* scope = shooter->get_CurrentWeapon()->get_Scope();
        if (scope == nullptr) return nullptr;
        scope->Configure(scope->get_Kind(), scope->get_SmallReticle(), scope->get_Meter(), scope->get_Ability(),
                         scope->get_RangeMin());
        return scope->get_IsVariable() ? nullptr : scope;
    }
    // The bear's charge with the times given, in place of the game data's.
    static void QuickCharge(float reactionTime) {
        game::SpawnBehaviourDefinition charge;
        charge.id = "charge";
        charge.windUpTime = 0.2f;
        charge.attackDelay = 0.2f;
        charge.reactionTime = reactionTime;
        game::ActorRecords::AddSpawnBehaviour(charge);
    }
    game::AttackState* BearsCharge() const {
        return StateOf(bear) == 6 ? dynamic_cast<game::AttackState*>(bear->get_CurrentState()) : nullptr;
    }
    // The mission-wide alarm, as the session's alarm countdown would raise it:
    // the scene's relay hands it to every live actor.
    static void RaiseAlarm() { game::EventScheduler::get_Instance()->BroadcastAlarm(); }
    // The alarm, then steps until the bear's charge reaches the phase.
    bool AlarmAndChargeTo(int phase) {
        RaiseAlarm();
        return StepUntil([&] { return BearsCharge() != nullptr && BearsCharge()->get_Phase() >= phase; }, 600);
    }

    std::vector<engine::Ref<AnimalActor>> hawks;
    engine::Ref<AnimalActor> bear;
    game::MissionSession* session = nullptr;
    game::PlayerShooter* shooter = nullptr;
};

TEST_F(WildAttackMissionTest, TheHawksAttackInTurnAndTheBearsChargeEndsTheMissionWithReasonThree) {
    EnterWildAttack();
    ASSERT_FALSE(HasFatalFailure());
    // The charge's own strike ends the hunt here: its blows on the way, which hurt at a chance
    // drawn from the run's stream, are left out so that they cannot end it first.
    bear->get_Definition()->set_AttackDamage(0.0f);
    ASSERT_NE(bear->get_BehaviourRecord(), nullptr) << "the charge comes from the game data";
    EXPECT_EQ(bear->get_BehaviourRecord()->id, "charge");
    StepSeconds(1.0f);
    for (const auto& hawk : hawks) {
        EXPECT_EQ(StateOf(hawk), 9);
        EXPECT_EQ(hawk->GetComponent<game::FlightPathMover>()->get_Mode(), 1) << "circling the loop";
    }

    // The alarm: the hawk nearer the rig attacks first, the other waits its turn.
    RaiseAlarm();
    ASSERT_TRUE(StepUntil([&] { return Attacker() != nullptr; }, 60)) << log.Dump();
    EXPECT_EQ(HawksIn(9), 1);
    engine::Ref<AnimalActor> first = Attacker();
    EXPECT_EQ(first->GetComponent<game::FlyingActor>()->get_OrderIndex(), 0);
    ASSERT_TRUE(StepUntil([&] { return StateOf(bear) == 3; }, 240)) << "the bear winds up";

    ASSERT_TRUE(ShootDown(first.get())) << log.Dump();
    ASSERT_TRUE(StepUntil([&] { return Attacker() != nullptr; }, 60)) << "the second hawk's turn";
    engine::Ref<AnimalActor> second = Attacker();
    EXPECT_NE(second.get(), first.get());
    ASSERT_TRUE(ShootDown(second.get())) << log.Dump();
    EXPECT_FALSE(session->get_IsEnded()) << "the bear is left";

    // The charge takes the view, opens the scope and strikes when the reaction time runs out.
    ASSERT_TRUE(StepUntil([&] { return StateOf(bear) == 6; }, 900)) << log.Dump();
    auto* charge = dynamic_cast<game::AttackState*>(bear->get_CurrentState());
    ASSERT_NE(charge, nullptr);
    ASSERT_TRUE(StepUntil([&] { return charge->get_Phase() == 4; }, 900)) << log.Dump();
    EXPECT_TRUE(shooter->get_AimController()->IsScoped());
    EXPECT_EQ(game::AttackState::get_ActiveAttackers(), 1);
    ASSERT_TRUE(StepUntil([&] { return session->get_IsEnded(); }, 300)) << log.Dump();
    EXPECT_EQ(session->get_Progress()->get_FailureReason(), game::MissionProgress::kReasonActorAttack);
    EXPECT_TRUE(session->get_Progress()->struckByActor);
    EXPECT_TRUE(session->get_Progress()->endedByActor) << "the mission ended by the actor's attack";
    EXPECT_TRUE(shooter->isStruck);
    EXPECT_TRUE(shooter->get_IsHeld()) << "the strike holds the shooter";
    EXPECT_TRUE(shooter->get_AreWeaponsAway());
    const std::int32_t attacksBefore = root->get_Profile()->get_AttackFailureCount();

    // Its attack camera then carries the rig.
    ASSERT_TRUE(StepUntil([&] { return charge->get_Phase() == 6; }, 30));
    ASSERT_NE(charge->get_CameraAnchor(), nullptr) << log.Dump();
    Step();
    const game::ShooterRig* rig = game::ShooterRig::get_Instance();
    EXPECT_LT((rig->get_OverridePosition() - charge->get_CameraAnchor()->get_position()).get_magnitude(), 1e-3f);
    EXPECT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; }, 1500)) << log.Dump();
    EXPECT_EQ(game::AttackState::get_ActiveAttackers(), 0);

    // Its failure screen counts the attack, shows the attack's reason and, though both hawks fell,
    // offers no second chance.
    ASSERT_TRUE(StepUntil([] { return game::MissionFailScreen::get_Exists(); }, 600)) << log.Dump();
    const game::MissionFailScreen* failure = game::MissionFailScreen::get_Instance();
    ASSERT_TRUE(StepUntil([&] { return failure->failureReasonPanel.get() != nullptr &&
                                       failure->failureReasonPanel->get_gameObject()->get_activeSelf(); }, 60));
    EXPECT_TRUE(failure->failureReasonPanel->reasonsThreeToFive.root->get_activeSelf());
    EXPECT_EQ(session->get_TargetsKilled(), 2);
    EXPECT_FALSE(failure->get_QualifiesForContinue());
    EXPECT_EQ(root->get_Profile()->get_AttackFailureCount(), attacksBefore + 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
}

TEST_F(WildAttackMissionTest, AHawksMaulThatEmptiesThePlayersHealthEndsTheMissionWithReasonFour) {
    EnterWildAttack();
    ASSERT_FALSE(HasFatalFailure());
    // The hawks' strike clip screeches through their animation sound events; circling, they are silent.
    std::map<const AnimalActor*, std::vector<std::string>> calls;
    for (const auto& hawk : hawks) {
        auto* sounds = hawk->GetComponent<game::AnimationSoundEvents>();
        ASSERT_NE(sounds, nullptr);
        const AnimalActor* owner = hawk.get();
        sounds->add_SoundPlayed([&calls, owner](engine::GameObject*, game::TSoundThemeEventClip& sound) {
            calls[owner].push_back(sound.get_Event() != nullptr ? sound.get_Event()->Key.get_Name() : std::string());
        });
    }
    StepSeconds(1.0f);
    EXPECT_TRUE(calls.empty());
    RaiseAlarm();
    ASSERT_TRUE(ShootDown(bear.get())) << log.Dump();
    ASSERT_TRUE(StepUntil([&] { return session->get_IsEnded(); }, 60 * 40)) << log.Dump();
    EXPECT_EQ(session->get_Progress()->get_FailureReason(), game::MissionProgress::kReasonKilledByKind4);
    EXPECT_TRUE(session->get_Progress()->endedByActor);
    EXPECT_TRUE(shooter->get_HasEndSequence());
    EXPECT_LE(shooter->get_Health(), 0.0f);
    const AnimalActor* attacker = Attacker();
    ASSERT_NE(attacker, nullptr);
    EXPECT_EQ(dynamic_cast<const game::FlierAttackState*>(attacker->get_CurrentState())->get_Phase(), 3)
        << "it mauls";
    ASSERT_FALSE(calls[attacker].empty()) << "the striking hawk screeches";
    EXPECT_EQ(calls[attacker].front(), "Call");
    EXPECT_EQ(HawksIn(9), 1) << "the other waits while the first attacks";
    EXPECT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; }, 1500)) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
}

TEST_F(WildAttackMissionTest, AChargeWithoutReactionTimeStrikesOnTheNextFrame) {
    QuickCharge(0.0f);
    EnterWildAttack();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(AlarmAndChargeTo(4)) << log.Dump();
    EXPECT_EQ(BearsCharge()->get_Phase(), 4);
    Step();
    ASSERT_NE(BearsCharge(), nullptr);
    EXPECT_EQ(BearsCharge()->get_Phase(), 5) << "the reaction window closes at once";
    EXPECT_TRUE(session->get_IsEnded());
    EXPECT_EQ(session->get_Progress()->get_FailureReason(), game::MissionProgress::kReasonActorAttack);
}

TEST_F(WildAttackMissionTest, AnAttackCameraWithoutAChildLeavesTheRigAloneAndStillEndsTheMission) {
    QuickCharge(0.2f);
    EnterWildAttack();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(AlarmAndChargeTo(4)) << log.Dump();
    game::AttackSequence* sequence = BearsCharge()->get_Sequence();
    ASSERT_NE(sequence, nullptr);
    sequence->cameraAnimationPrefab = engine::Resources::Load<engine::GameObject>("Missions/AttackOverlay");
    ASSERT_NE(sequence->cameraAnimationPrefab.get(), nullptr);
    ASSERT_EQ(sequence->cameraAnimationPrefab->get_transform()->get_childCount(), 0);
    game::AttackState* charge = BearsCharge();
    ASSERT_TRUE(StepUntil([&] { return charge->get_Phase() == 6; }, 120)) << log.Dump();
    EXPECT_EQ(charge->get_CameraAnchor(), nullptr);
    EXPECT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; }, 1500)) << log.Dump();
    EXPECT_EQ(session->get_Progress()->get_FailureReason(), game::MissionProgress::kReasonActorAttack);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0) << log.Dump();
}

TEST_F(WildAttackMissionTest, TheFocusZoomsAVariableScopeToTheChargersDistanceAndTheSliderFollows) {
    QuickCharge(1.5f);
    EnterWildAttack();
    ASSERT_FALSE(HasFatalFailure());
    game::WeaponScope* scope = shooter->get_CurrentWeapon()->get_Scope();
    ASSERT_NE(scope, nullptr);
    ASSERT_TRUE(scope->get_IsVariable());
    ASSERT_EQ(scope->get_Setting(), 0.0f);
    game::MissionHudController::MissionOverlayToggle(true);  // the HUD with its zoom slider
    Step();
    ASSERT_TRUE(game::ZoomPanel::get_Exists());
    game::ZoomPanel::Refresh();
    const game::ZoomPanel* panel = game::ZoomPanel::get_Instance();
    ASSERT_NE(panel->zoomSlider.get(), nullptr);
    RaiseAlarm();
    ASSERT_TRUE(StepUntil([&] { return BearsCharge() != nullptr && BearsCharge()->get_Phase() >= 2; }, 600)) << log.Dump();
    // Some 45 m away: a tenth of it is past the range's top (4), so the zoom goes all the way.
    const game::ShooterRig* rig = game::ShooterRig::get_Instance();
    const engine::Vector3 eye = rig->get_Camera()->get_transform()->get_position();
    ASSERT_GT((bear->get_Position() - eye).get_magnitude() / 10.0f, scope->get_RangeMax());
    ASSERT_EQ(BearsCharge()->get_Phase(), 2);
    ASSERT_TRUE(StepUntil([&] { return BearsCharge()->get_Phase() >= 3; }, 60));
    EXPECT_FLOAT_EQ(scope->get_Setting(), 1.0f);
    EXPECT_FLOAT_EQ(panel->zoomSlider->get_Value(), panel->ToSliderValue(1.0f)) << "the slider follows the zoom";
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(scope->get_Setting(), 1.0f) << "the slider does not pull the scope back";
}

// With a fixed scope the focus only turns the view: it lasts the turn time at
// most (half a second) and leaves the scope as it was.
TEST_F(WildAttackMissionTest, WithAFixedScopeTheFocusOnlyTurnsTheView) {
    QuickCharge(1.5f);
    EnterWildAttack();
    ASSERT_FALSE(HasFatalFailure());
    game::WeaponScope* scope = FixTheScope();
    ASSERT_NE(scope, nullptr);
    const float setting = scope->get_Setting();
    game::ShooterRig* rig = game::ShooterRig::get_Instance();
    rig->AimAt(rig->get_transform()->get_position() + engine::Vector3(-20.0f, 0.0f, 10.0f), 0.0f);
    ASSERT_TRUE(AlarmAndChargeTo(2)) << log.Dump();
    ASSERT_EQ(BearsCharge()->get_Phase(), 2) << "the view is turned to the bear";
    EXPECT_GT(BearsCharge()->get_Timer(), 0.0f);
    EXPECT_LE(BearsCharge()->get_Timer(), 0.5f) << "the turn time only";
    EXPECT_TRUE(StepUntil([&] { return BearsCharge()->get_Phase() >= 3; }, 32));
    EXPECT_FLOAT_EQ(scope->get_Setting(), setting) << "a fixed scope is not zoomed";
}

// With the charger already near the middle of the view there is nothing to
// turn and, with a fixed scope, nothing to zoom: the focus ends as it begins.
TEST_F(WildAttackMissionTest, WithAFixedScopeAndTheChargerInViewTheFocusEndsAtOnce) {
    QuickCharge(1.5f);
    EnterWildAttack();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(FixTheScope(), nullptr);
    game::ShooterRig* rig = game::ShooterRig::get_Instance();
    const engine::Vector3 eye = rig->get_Camera()->get_transform()->get_position();
    rig->AimAt(eye + (bear->get_Position() + engine::Vector3(0.0f, 1.0f, 0.0f) - eye), 0.0f);
    ASSERT_TRUE(AlarmAndChargeTo(2)) << log.Dump();
    EXPECT_EQ(BearsCharge()->get_Phase(), 3) << "no focus time: waiting for the scope at once";
}

TEST_F(WildAttackMissionTest, WhileTheChargeHoldsTheViewTheFingersDragTurnsNothing) {
    QuickCharge(1.5f);
    EnterWildAttack();
    ASSERT_FALSE(HasFatalFailure());
    game::ShooterRig* rig = game::ShooterRig::get_Instance();
    const auto dragFor = [&](int frames) {
        const engine::Quaternion before = rig->get_transform()->get_rotation();
        for (int frame = 0; frame < frames; ++frame) {
            rig->AddAimInput(40.0f, 0.0f);
            Step();
        }
        return engine::Quaternion::Angle(before, rig->get_transform()->get_rotation());
    };
    EXPECT_GT(dragFor(10), 0.5f) << "a drag turns the view";
    ASSERT_TRUE(AlarmAndChargeTo(4)) << log.Dump();
    EXPECT_LT(dragFor(10), 1e-3f) << "not while the charge holds it";
}

TEST_F(WildAttackMissionTest, KillingTheChargerWhileItDrawsTheViewGivesTheAimBack) {
    QuickCharge(1.5f);
    EnterWildAttack();
    ASSERT_FALSE(HasFatalFailure());
    game::AimController* aim = shooter->get_AimController();
    // The view away to the left of the bear: the charge has to turn it.
    game::ShooterRig* rig = game::ShooterRig::get_Instance();
    rig->AimAt(rig->get_transform()->get_position() + engine::Vector3(-20.0f, 0.0f, 10.0f), 0.0f);
    ASSERT_TRUE(AlarmAndChargeTo(1)) << log.Dump();
    EXPECT_TRUE(game::PlayerShooter::get_IsUnderAttack());
    EXPECT_FALSE(aim->manualAimEnabled);
    EXPECT_FALSE(aim->get_ManualInputEnabled());
    ASSERT_TRUE(StepUntil([&] { return BearsCharge() != nullptr && BearsCharge()->get_Phase() >= 2; }, 300));
    ASSERT_EQ(BearsCharge()->get_Phase(), 2) << "the view is drawn to the bear";
    Step();  // the focus counts its threat on its first update
    ASSERT_EQ(BearsCharge()->get_Phase(), 2);
    EXPECT_EQ(session->activeThreats, 1);
    bear->ChangeState(5);  // shot dead
    EXPECT_EQ(game::AttackState::get_ActiveAttackers(), 0);
    EXPECT_FALSE(game::PlayerShooter::get_IsUnderAttack());
    EXPECT_TRUE(aim->manualAimEnabled);
    EXPECT_EQ(session->activeThreats, 0);
    StepSeconds(3.0f);
    EXPECT_NE(session->get_Progress()->get_FailureReason(), game::MissionProgress::kReasonActorAttack);
}

// The canyon's boar hunt with its bear: once alarmed the bear winds up with a
// call and charges; its charge clip strikes at its strike frame, which shakes
// the rig through the scene's shake animation, no more often than the game
// data's shake rate allows, and hurts the player by the bear's damage at its chance.
TEST_F(ShippedMissionTest, TheCanyonBearsChargeCallsStepsAndShakesTheRigAtItsStrikeFrameAndHurtsThePlayerAtItsChance) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    LoadCanyonWithItsGuns();
    ASSERT_FALSE(HasFatalFailure());
    EnterFromMenu("canyon_boar_hunt");
    engine::Ref<AnimalActor> bear;
    for (AnimalActor* actor : LiveActors())
        if (actor->get_Definition()->get_Id() == "bear") bear = actor;
    ASSERT_NE(bear.get(), nullptr) << log.Dump();
    auto* sounds = bear->GetComponent<game::AnimationSoundEvents>();
    ASSERT_NE(sounds, nullptr) << "the bear's prefab receives its clips' sound events";
    std::vector<std::string> played;
    sounds->add_SoundPlayed([&played](engine::GameObject*, game::TSoundThemeEventClip& sound) {
        played.push_back(sound.get_Event() != nullptr ? sound.get_Event()->Key.get_Name() : std::string());
    });
    game::ShooterRig* rig = game::ShooterRig::get_Instance();
    ASSERT_NE(rig, nullptr);
    const engine::Animation* shake = rig->get_ShakeAnimation();
    ASSERT_NE(shake, nullptr) << "the canyon's rig carries its shake animation";
    EXPECT_FALSE(shake->get_isPlaying());
    game::PlayerShooter* shooter = root->get_Shooter();
    const float health = shooter->get_Health();

    engine::Random::InitState(7);  // the strikes' chance draws the same on every run
    game::EventScheduler::get_Instance()->BroadcastAlarm();
    ASSERT_TRUE(StepUntil([&] { return bear->get_CurrentStateId() == 6; }, 600)) << log.Dump();
    ASSERT_TRUE(StepUntil([&] { return shake->get_isPlaying(); }, 120)) << "the charge's strike shakes the rig";
    const game::DefaultActorCompanion* companion = bear->get_KindComponent();
    ASSERT_NE(companion, nullptr);
    EXPECT_EQ(companion->get_Strikes(), 1);
    EXPECT_NE(engine::GameObject::Find("BearStrike(Clone)"), nullptr) << "the strike effect at the attack point";
    const auto heard = [&played](const std::string& what) {
        return std::find(played.begin(), played.end(), what) != played.end();
    };
    EXPECT_TRUE(heard("Call")) << "the wind-up's call";

    // Strikes come once a charge cycle; the shakes wait out 1 / shake rate between them.
    const float rate = game::GameDatabase::get_Instance().get_GlobalSettings()->get_ShakeRate();
    ASSERT_GT(rate, 0.0f) << "the game data sets the shake rate";
    std::vector<float> starts{engine::Time::get_time()};
    bool was = true;
    for (int frame = 0; frame < 300 && bear->get_CurrentStateId() == 6; ++frame) {
        Step();
        const bool now = shake->get_isPlaying();
        if (now && !was) starts.push_back(engine::Time::get_time());
        was = now;
    }
    EXPECT_GE(companion->get_Strikes(), 4);
    ASSERT_GE(starts.size(), 2U);
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_GE(starts[i] - starts[i - 1], 1.0f / rate - 0.02f);
    EXPECT_LT(starts.size(), static_cast<std::size_t>(companion->get_Strikes()));
    EXPECT_TRUE(heard("Step")) << "the charge's footfalls";
    // Each strike hurts by the bear's damage or not at all; the charge leaves the player standing.
    const float damage = bear->get_Definition()->get_AttackDamage();
    ASSERT_GT(damage, 0.0f);
    const float taken = health - shooter->get_Health();
    EXPECT_GE(taken, damage) << "a strike of " << companion->get_Strikes() << " hurt";
    EXPECT_LE(taken, damage * static_cast<float>(companion->get_Strikes()));
    EXPECT_NEAR(std::fmod(taken, damage), 0.0f, 0.001f);
    EXPECT_GT(shooter->get_Health(), 0.0f);
    EXPECT_FALSE(root->get_MissionSession()->get_IsEnded());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ShippedMissionTest, TheKillCameraHidesTheHudWhileItsBulletFliesAndEachDeerDiesOnce) {
    EnterDeerHunt();
    ASSERT_FALSE(HasFatalFailure());
    int kills = 0;
    auto listener = std::make_shared<game::GameEventListener>();
    // The deer's kills: the held truck on the road may stand in the line of fire.
    listener->actorKilled = [&kills](AnimalActor* actor) {
        if (actor != nullptr && actor->get_Definition() != nullptr && actor->get_Definition()->get_Id() == "deer")
            ++kills;
    };
    ASSERT_TRUE(game::EventScheduler::Register(listener));
    // The mission overlay opens as the briefing's start opens it.
    game::MissionHudController::MissionOverlayToggle(true);
    Step();
    ASSERT_TRUE(game::MissionHudController::IsHudShown()) << log.Dump();
    const std::vector<AnimalActor*> deer = LiveDeer();
    ASSERT_EQ(deer.size(), 3u);
    ASSERT_TRUE(ShootDown(deer[0]));
    ASSERT_TRUE(ShootDown(deer[1]));
    // The last deer's killing shot completes the mission: its kill rides the kill camera.
    game::ShooterRig* rig = game::ShooterRig::get_Instance();
    ASSERT_TRUE(ShootUntilKillCamera(deer[2])) << log.Dump();
    EXPECT_FALSE(deer[2]->get_IsDead()) << "the hit waits for the bullet";
    EXPECT_FALSE(game::MissionHudController::IsHudShown()) << "no fire button while the bullet flies";
    ASSERT_TRUE(StepUntil([&] { return deer[2]->get_IsDead(); }, 3000)) << log.Dump();
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; }, 3000)) << log.Dump();
    EXPECT_EQ(kills, 3);
    EXPECT_EQ(root->get_MissionSession()->get_TargetsKilled(), 3);
    EXPECT_FALSE(rig->get_IsKillCameraActive()) << "the mission's end takes the kill camera off the rig";
    (void)game::EventScheduler::Unregister(listener);
}

// The shot's distance marker shows while the kill camera of the hunt's last
// shot flies; the mission's success takes it away, and so does the rig's end
// of the kill camera.
class ShotDistanceMarkerMissionTest : public ShippedMissionTest {
protected:
    // Two deer shot down, then the last one until its kill camera starts.
    void StartTheLastKillCamera() {
        EnterDeerHunt();
        ASSERT_FALSE(HasFatalFailure());
        game::MissionHudController::MissionOverlayToggle(true);
        Step();
        const std::vector<AnimalActor*> deer = LiveDeer();
        ASSERT_EQ(deer.size(), 3u);
        ASSERT_TRUE(ShootDown(deer[0]));
        ASSERT_TRUE(ShootDown(deer[1]));
        EXPECT_FALSE(game::ShotDistanceMarker::get_Exists()) << "no kill camera yet";
        ASSERT_TRUE(ShootUntilKillCamera(deer[2])) << log.Dump();
        Step();
        ASSERT_TRUE(game::ShotDistanceMarker::get_Exists()) << "placed as the kill camera hides the HUD";
    }
};

TEST_F(ShotDistanceMarkerMissionTest, TheMissionsSuccessTakesTheMarkerAway) {
    StartTheLastKillCamera();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; }, 3000)) << log.Dump();
    Step();
    EXPECT_FALSE(game::ShotDistanceMarker::get_Exists());
}

TEST_F(ShotDistanceMarkerMissionTest, TheRigsEndOfTheKillCameraTakesTheMarkerAway) {
    StartTheLastKillCamera();
    ASSERT_FALSE(HasFatalFailure());
    game::ShooterRig::get_Instance()->EndKillCamera();
    Step();
    EXPECT_FALSE(game::ShotDistanceMarker::get_Exists());
    EXPECT_TRUE(game::MissionHudController::IsHudShown());
}

// Triggers on a tutorial step's object during the deer hunt: the final kill
// sends once, the actor kills once per kill (the deer's, and the held truck's
// when it stands in the line of fire); the deer enlarge their aim points while
// the rig's special aim is on.
TEST_F(ShippedMissionTest, StepTriggersOnTheDeerHuntSendForTheFinalKillOnceAndTheDeerCarryTheScaler) {
    EnterDeerHunt();
    ASSERT_FALSE(HasFatalFailure());
    // Among the dispatch's filters until the test leaves, by a failed assertion too.
    const SentActions sent;
    int kills = 0;
    auto listener = std::make_shared<game::GameEventListener>();
    listener->actorKilled = [&kills](AnimalActor*) { ++kills; };
    struct ListenerScope {
        explicit ListenerScope(std::shared_ptr<game::GameEventListener> listener) : listener(std::move(listener)) {
            registered = game::EventScheduler::Register(this->listener);
        }
        ~ListenerScope() { (void)game::EventScheduler::Unregister(listener); }
        std::shared_ptr<game::GameEventListener> listener;
        bool registered = false;
    } listenerScope(listener);
    ASSERT_TRUE(listenerScope.registered);
    engine::GameObject* step = engine::GameObject::Create("Step");
    step->SetActive(false);
    step->AddComponent<game::FinalKillActionTrigger>()->ActionName = "FinalKillSeen";
    step->AddComponent<game::ActorKilledActionTrigger>()->ActionName = "KillSeen";
    step->SetActive(true);

    const std::vector<AnimalActor*> deer = LiveDeer();
    ASSERT_EQ(deer.size(), 3u);
    game::ShooterRig* rig = game::ShooterRig::get_Instance();
    rig->set_Flag(true);
    rig->set_FlagValue(1.0f);
    Step();
    for (AnimalActor* actor : deer) {
        ASSERT_NE(actor->get_gameObject()->GetComponent<game::AimChildScaler>(), nullptr);
        ASSERT_NE(actor->get_AimChild(), nullptr);
        EXPECT_NEAR(actor->get_AimChild()->get_localScale().x, 1.7f, 1e-5f);
    }
    rig->set_Flag(false);
    Step();
    EXPECT_NEAR(deer[0]->get_AimChild()->get_localScale().x, 1.0f, 1e-5f);

    for (AnimalActor* actor : deer) ASSERT_TRUE(ShootDown(actor)) << log.Dump();
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; }, 3000)) << log.Dump();
    EXPECT_EQ(sent.Count("FinalKillSeen"), 1);
    EXPECT_GE(kills, 3);
    EXPECT_EQ(sent.Count("KillSeen"), kills);
    EXPECT_EQ(root->get_MissionSession()->get_TargetsKilled(), 3);
}

// The hunt's tutorial on a fresh profile: the zoom step waits for the scope held
// past its zoom (a scope view at low zoom is not enough), the shoot step for the
// first kill (the HUD's fire alone is not enough).
TEST_F(ShippedMissionTest, TheHuntTutorialPassesTheZoomAtTheHeldZoomAndTheShotAtTheFirstKill) {
    EnterDeerHunt();
    ASSERT_FALSE(HasFatalFailure());
    game::MissionHudController::MissionOverlayToggle(true);
    // A HUD raised after the aim settled has missed the aim's refresh of its
    // zoom slider: refresh it as the aim does, to the unscoped rifle.
    ASSERT_TRUE(game::ZoomPanel::get_Exists());
    game::ZoomPanel::Refresh();
    Step();
    game::TutorialSequence* sequence = nullptr;
    for (const auto& entry : game::TutorialSequence::get_Instances())
        if (entry.get() != nullptr && entry->progressKey == "tutorial.mission.first_hunt") sequence = entry.get();
    ASSERT_NE(sequence, nullptr);
    ASSERT_TRUE(StepUntil([&] { return sequence->get_CurrentIndex() == 0; })) << log.Dump();
    ASSERT_EQ(sequence->steps.size(), 3u);
    EXPECT_FALSE(root->get_Profile()->get_TutorialReported()) << "a fresh profile";
    const auto tracked = std::count(platform::AttributionClient::get_calls().begin(),
                                    platform::AttributionClient::get_calls().end(), "TrackEvent sample-ui-event");
    const auto& placementCalls = platform::ContentPlacementClient::get_Instance().get_calls();
    const auto requested = std::count(
        placementCalls.begin(), placementCalls.end(),
        std::string("ContentRequest ") + game::ContentPlacementManager::GetPlacementName(static_cast<game::PlacementId>(
                                             game::TutorialCompletionReport::kPlacement)));
    game::AimController* aim = root->get_Shooter()->get_AimController();
    ASSERT_FALSE(aim->IsScoped());

    game::WeaponScope* scope = root->get_Shooter()->get_CurrentWeapon()->get_Scope();
    ASSERT_NE(scope, nullptr);
    ASSERT_TRUE(scope->get_IsVariable());
    game::ZoomPanel* panel = game::ZoomPanel::get_Instance();
    ASSERT_NE(panel->zoomSlider.get(), nullptr);
    // The zoom slider set as a finger leaves it at the zoom.
    const auto slideTo = [&](float zoom) {
        const float setting = (zoom - scope->get_RangeMin()) / (scope->get_RangeMax() - scope->get_RangeMin());
        panel->zoomSlider->set_Value(panel->ToSliderValue(setting));
    };
    // Scoped in just above the lowest zoom: the view opens, the step stays.
    slideTo(scope->get_RangeMin() + 0.1f);
    ASSERT_TRUE(StepUntil([&] { return aim->IsScoped(); })) << log.Dump();
    for (int frame = 0; frame < 60; ++frame) Step();
    EXPECT_EQ(sequence->get_CurrentIndex(), 0);
    // Past the step's zoom: it passes once the zoom has been held a moment.
    slideTo(scope->get_RangeMax() - 0.2f);
    Step();
    EXPECT_EQ(sequence->get_CurrentIndex(), 0) << "passed before the hold";
    ASSERT_TRUE(StepUntil([&] { return sequence->get_CurrentIndex() == 1; }, 30)) << log.Dump();

    // The HUD's fire aimed at the sky leaves the shoot step; the first deer down passes it.
    game::ShooterRig* rig = game::ShooterRig::get_Instance();
    rig->AimAt(rig->get_transform()->get_position() + engine::Vector3(0.0f, 100.0f, 0.0f), 0.0f);
    Step();
    (void)game::VromiActionDispatch::SendAction(game::MissionHudController::FireAction,
                                                sequence->steps[1]->get_gameObject(), {});
    for (int frame = 0; frame < 30; ++frame) Step();
    EXPECT_EQ(sequence->get_CurrentIndex(), 1);
    const std::vector<AnimalActor*> deer = LiveDeer();
    ASSERT_FALSE(deer.empty());
    ASSERT_TRUE(ShootDown(deer.front())) << log.Dump();
    Step();
    EXPECT_EQ(sequence->get_CurrentIndex(), 2) << "one kill passed it";
    EXPECT_EQ(LiveDeer().size(), deer.size() - 1);

    // The closing hint reports the finished tutorial once: the profile's mark, the
    // attribution event and the tutorial's content placement.
    game::PlayerProfile* profile = root->get_Profile();
    const auto count = [](const std::vector<std::string>& calls, const std::string& call) {
        return std::count(calls.begin(), calls.end(), call);
    };
    const std::string placement =
        std::string("ContentRequest ") +
        game::ContentPlacementManager::GetPlacementName(
            static_cast<game::PlacementId>(game::TutorialCompletionReport::kPlacement));
    EXPECT_TRUE(profile->get_TutorialReported());
    EXPECT_EQ(count(platform::AttributionClient::get_calls(), "TrackEvent sample-ui-event"), tracked + 1);
    EXPECT_EQ(count(platform::ContentPlacementClient::get_Instance().get_calls(), placement), requested + 1);
    // The closing hint holds the hunt still for a moment of real time, then lets it go on.
    ASSERT_TRUE(game::TimeScaleController::get_Exists());
    EXPECT_TRUE(game::TimeScaleController::get_Instance()->get_IsPaused());
    ASSERT_TRUE(StepUntil([&] { return sequence->get_CurrentIndex() == game::TutorialSequence::kFinished; }, 120))
        << log.Dump();
    EXPECT_FALSE(game::TimeScaleController::get_Instance()->get_IsPaused());
}

}  // namespace

namespace {

TEST_F(ShippedMissionTest, TheWeaponAnimationReportBuildsEveryShippedWeaponAndListsItsStateLengths) {
    BootToMenu();
    if (HasFatalFailure()) return;
    std::vector<std::string> ids;
    for (const game::WeaponRecord* record : game::GameDatabase::get_Instance().GetAllWeapons())
        if (record != nullptr && record->get_Definition() != nullptr) ids.push_back(record->get_Id());
    ASSERT_FALSE(ids.empty());
    const std::string before = AppRoot::get_LastWeaponAnimationReport();
    const std::size_t gunsBefore = engine::Object::FindObjectsOfType<game::RangedWeapon>().size();
    root->StartCoroutine(root->CreateWeaponAnimationRoutine());
    ASSERT_TRUE(StepUntil([&] { return AppRoot::get_LastWeaponAnimationReport() != before; }, 600)) << log.Dump();

    std::vector<std::string> lines;
    std::stringstream report(AppRoot::get_LastWeaponAnimationReport());
    for (std::string line; std::getline(report, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), ids.size() + 2) << AppRoot::get_LastWeaponAnimationReport();
    EXPECT_EQ(lines[0], AppRoot::kWeaponAnimationReportHeader);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        std::vector<std::string> cells;
        std::stringstream row(lines[i + 2]);
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        ASSERT_EQ(cells.size(), AppRoot::kReportedAnimationStates.size() + 1) << lines[i + 2];
        EXPECT_EQ(cells[0], ids[i]);
        // Seconds with three decimals (the shipped guns carry no clips: all 0.000).
        for (std::size_t c = 1; c < cells.size(); ++c) {
            EXPECT_EQ(cells[c].size() - cells[c].find('.'), 4u) << cells[c];
            EXPECT_GE(std::stof(cells[c]), 0.0f);
        }
    }
    // The built guns are gone again.
    Step();
    EXPECT_EQ(engine::Object::FindObjectsOfType<game::RangedWeapon>().size(), gunsBefore);
}

}  // namespace
