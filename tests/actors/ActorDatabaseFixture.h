#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/ActorRecords.h"
#include "actors/ActorSpawnInfo.h"
#include "actors/ActorState.h"
#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/PhysicsFixture.h"
#include "common/ProjectPaths.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "engine/GameObject.h"
#include "gamedata/GameDatabase.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"

// A database of one animal per kind (and a special default one), their model,
// spawn behaviours for the herd roles and one set of explosion settings.
class ActorDatabaseFixture : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        log = std::make_unique<LogCapture>();  // the small database lacks the tables a game needs
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        WriteActorTables(*assets);
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
        AddActorRecords();
    }

public:
    // The animal and model tables with their index (a test may write more and
    // replace the index before loading).
    static void WriteActorTables(TempAssets& assets) {
        WriteActorIndex(assets, {});
        std::vector<DataAssetRow> animals;
        for (int kind = 0; kind <= 10; ++kind)
            animals.push_back({{"id", "k" + std::to_string(kind)}, {"kind", std::to_string(kind)}, {"modelId", "m"}});
        animals.push_back({{"id", "decoy_duck"}, {"kind", "0"}, {"modelId", "m"}});
        animals.push_back({{"id", "k5_start"}, {"kind", "5"}, {"explosionSettingsId", "start"}});
        animals.push_back({{"id", "k0_bomb"}, {"kind", "0"}, {"explosionSettingsId", "start"}, {"invulnerable", "true"}});
        animals.push_back({{"id", "k0_child"}, {"kind", "0"}, {"modelId", "m_child"}});
        animals.push_back({{"id", "deer"}, {"kind", "0"}, {"modelId", "m_deer"}, {"aimChildName", "Head"},
                           {"followChildName", "Neck"}});
        animals.push_back({{"id", "ghost"}, {"kind", "0"}, {"modelId", "m_ghost"}});
        animals.push_back({{"id", "stag"}, {"kind", "0"}, {"modelId", "m_stag"}});
        assets.WriteResource("GameData/Animals", DataAssetDocument("AnimalDefinition", animals));
        assets.WriteResource("GameData/AnimalModels",
                             DataAssetDocument("AnimalModelDefinition",
                                               {{{"key", "m"}, {"size", "0.8"}, {"height", "2"},
                                                 {"triggerChildName", "NoSuchChild"}},
                                                {{"key", "m_child"}, {"size", "0.6"}, {"height", "1"},
                                                 {"triggerChildName", "Chest"}},
                                                {{"key", "m_deer"}, {"size", "0.5"}, {"height", "1.6"},
                                                 {"triggerChildName", "Chest"}, {"prefabPath", "Actors/Deer"},
                                                 {"controllerPath", "Animators/Deer"}, {"spawnScale", "1.25"},
                                                 {"decalKey", "Ground"}},
                                                {{"key", "m_ghost"}, {"prefabPath", "Actors/Nothing"}},
                                                {{"key", "m_stag"}, {"prefabPath", "Actors/Deer"},
                                                 {"extraObjectPath", "Actors/Antlers"}}}));
    }

    static void AddActorRecords() {
        game::ActorRecords::AddSpawnBehaviour({"lead", "", 1.0f, "lead_exit"});
        game::ActorRecords::AddSpawnBehaviour({"follow", "", 1.0f, "follow"});
        game::ActorRecords::AddSpawnBehaviour({"roam", "Graze", 0.5f, "roam"});
        game::ActorRecords::AddActorHealth({"roam", 7});
        game::ActorRecords::AddExplosionSettings({"start", true});
    }

    // The bytes of a shipped resource (a path below assets/Resources).
    static std::string Shipped(const std::string& path) {
        std::ifstream in(std::string(ShippedAssetsDir()) + "/Resources/" + path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The index of the animal and model tables and the further tables named.
    static void WriteActorIndex(TempAssets& assets, const std::vector<std::string>& moreTables) {
        std::vector<std::pair<std::string, std::string>> entries = {{"Animals", "Animals"},
                                                                    {"AnimalModels", "AnimalModels"}};
        for (const std::string& table : moreTables) entries.emplace_back(table, table);
        assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument(entries));
    }

    // The database loaded afresh from the assets as they are now.
    static void ReloadDatabase() {
        TempAssets::ForgetLoaded();
        game::GameDatabase::ResetInstance();
        game::GameDatabase::get_Instance().LoadAllTables();
    }

    // The actor tables with a mission table of these rows, loaded afresh.
    void LoadMissions(const std::vector<DataAssetRow>& missions) {
        WriteActorIndex(*assets, {"Missions"});
        assets->WriteResource("GameData/Missions", DataAssetDocument("MissionDefinition", missions));
        ReloadDatabase();
    }

    // An application root with its event scheduler whose session runs the
    // mission (set up, with a fresh progress).
    struct RunningMission {
        game::EventScheduler* scheduler = nullptr;
        game::MissionSession* session = nullptr;
    };
    static RunningMission StartMission(const std::string& missionId) {
        engine::GameObject* root = engine::GameObject::Create("Root");
        RunningMission running;
        running.scheduler = root->AddComponent<game::EventScheduler>();
        root->AddComponent<game::AppRoot>();
        running.session = game::AppRoot::get_Instance()->get_MissionSession();
        running.session->set_Progress(std::make_unique<game::MissionProgress>());
        running.session->set_IsMissionSetUp(true);
        running.session->set_CurrentMissionId(missionId);
        return running;
    }

    // Writes the shipped deer prefab and its controller into the assets.
    static void ShipDeer(TempAssets& into) {
        for (const char* path : {"Actors/Deer.prefab.json", "Animators/Deer.controller.json"})
            into.Write(std::string("Resources/") + path, Shipped(path));
    }

protected:
    void TearDown() override {
        PhysicsFixture::TearDown();
        game::ActorRecords::Clear();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        assets.reset();
        log.reset();
    }

    // An actor as the spawner builds it: added (woken), given its spawn info, set up.
    game::AnimalActor* Build(const std::string& id, const std::string& behaviourId = "", bool exclude = false,
                       engine::GameObject* object = nullptr) {
        if (object == nullptr) object = engine::GameObject::Create(id);
        auto* actor = object->AddComponent<game::AnimalActor>();
        auto slot = std::make_shared<game::ObjectiveSlot>();
        slot->animalId = id;
        slot->behaviourId = behaviourId;
        actor->set_SpawnInfo(std::make_shared<game::ActorSpawnInfo>(slot));
        actor->set_ExcludeFromMission(exclude);
        actor->ApplyDefinition(id);
        return actor;
    }

    // Writes the shipped deer prefab and its controller into the test assets.
    void ShipDeer() { ShipDeer(*assets); }

    static std::set<int> Slots(const game::AnimalActor* actor) {
        std::set<int> slots;
        for (int id = 0; id < game::ActorState::kSlotCount; ++id)
            if (actor->HasState(id)) slots.insert(id);
        return slots;
    }

    std::unique_ptr<TempAssets> assets;
    std::unique_ptr<LogCapture> log;
};

