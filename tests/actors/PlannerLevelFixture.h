/*
 * Gives planner tests a loaded nav mesh, the built sample scene and a running mission session,
 * then clears the static state again. SetUp works in the order its steps depend on: mesh, scene
 * roots, level, app object, and last the session that is told about the level. The helpers look up
 * scene objects, place a rig and reach the settings and session, and they are meant to be called
 * after SetUp has finished.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorDatabaseFixture.h"
#include "actors/ActorPathPlanner.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "common/ProjectPaths.h"
#include "core/EngineUtils.h"
#include "engine/Camera.h"
#include "engine/NavMesh.h"
#include "engine/NavMeshBuilder.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneDocument.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "missions/MissionSession.h"
#include "screens/PopupStack.h"
#include "weapons/ShooterRig.h"

// The sample level (its mesh, its objects and its level root) in a mission
// session, with the actor records of ActorDatabaseFixture. Level errors show
// their popup (the build switch is overridden off) once per set-up.
class PlannerLevelFixture : public ActorDatabaseFixture {
protected:
    static inline const std::string kScene = std::string(ProjectSourceDir()) + "/assets/Scenes/SampleLevel.json";
    static inline const std::string kNavFile = std::string(ProjectSourceDir()) + "/assets/Scenes/SampleLevel.navmesh";

    void SetUp() override {
        // The base goes first, because it provides the database and the log that the steps below
        // use.
        ActorDatabaseFixture::SetUp();
        engine::NavMeshSource source;
        ASSERT_TRUE(engine::NavMeshBuilder::GatherScene(kScene, source));
        // The hash of the geometry gathered from the scene goes in with the file, which ties the
        // baked mesh to this very scene.
        ASSERT_TRUE(engine::NavMesh::LoadFile(kNavFile, source.Hash()));
        sceneRoots = engine::SceneBuilder::Build(engine::SceneDocument::Load(kScene));
        level = SceneRoot("Level");
        // A fatal failure in SetUp makes the test framework skip the test body, so tests can use
        // the level without checking it.
        ASSERT_NE(level, nullptr);
        engine::GameObject* appObject = engine::GameObject::Create("App");
        appObject->AddComponent<game::EventScheduler>();
        appObject->AddComponent<game::AppRoot>();
        // Session() goes through the AppRoot instance, so this cannot come before the app object
        // is made.
        Session().set_LevelRoot(level);
        game::MissionSession::levelErrorPending = true;
        game::ActorPathPlanner::set_PopupSwitchOverride(false);
        game::PopupStack::ClearInstance();
        log->Clear();  // the small database's set-up complaints
    }

    void TearDown() override {
        // An empty value removes the override, whereas false would still be one. These statics
        // outlive the fixture, so a later test would inherit them.
        game::ActorPathPlanner::set_PopupSwitchOverride(std::nullopt);
        game::MissionSession::levelErrorPending = false;
        game::PopupStack::ClearInstance();
        engine::NavMesh::Unload();
        ActorDatabaseFixture::TearDown();
    }

    // The game-wide settings the planner reads (made when the small database has none).
    static game::GlobalSettings& Settings() {
        game::GameDatabase& database = game::GameDatabase::get_Instance();
        // Created at most once and then kept by the database, so a test that edits the returned
        // settings edits what later calls return too.
        if (database.get_GlobalSettings() == nullptr) database.set_GlobalSettings(std::make_shared<game::GlobalSettings>());
        return *database.get_GlobalSettings();
    }

    // Neither pointer is checked, so this is valid only while the AppRoot made in SetUp exists.
    static game::MissionSession& Session() { return *game::AppRoot::get_Instance()->get_MissionSession(); }

    // Searches the top level of the scene only and returns the first match, or null.
    engine::GameObject* SceneRoot(const std::string& name) const {
        for (engine::GameObject* root : sceneRoots)
            if (root->get_name() == name) return root;
        return nullptr;
    }

    // The path is relative to the level root, with slashes between names, as in "Points/End_A";
    // null when nothing lies there.
    engine::GameObject* LevelObject(const std::string& path) const {
        engine::Transform* found = level->get_transform()->Find(path);
        return found != nullptr ? found->get_gameObject() : nullptr;
    }

    // A rig standing at the position, looking along +z, free to turn 90 degrees either way.
    game::ShooterRig* PlaceRig(const engine::Vector3& at) {
        engine::GameObject* object = engine::GameObject::Create("Rig");
        object->get_transform()->set_position(at);
        object->AddComponent<engine::Camera>();
        auto* rig = object->AddComponent<game::ShooterRig>();
        rig->SetRestPose(at, engine::Quaternion::identity);
        rig->SetYawLimits(-90.0f, 90.0f);
        return rig;
    }

    // Keeps the order of the objects, which must not be null.
    static std::vector<std::string> Names(const std::vector<engine::GameObject*>& objects) {
        std::vector<std::string> names;
        for (const engine::GameObject* object : objects) names.push_back(object->get_name());
        return names;
    }

    std::vector<engine::GameObject*> sceneRoots;
    engine::GameObject* level = nullptr;
};
