#pragma once

#include <memory>
#include <string>

#include "actors/ActorDatabaseFixture.h"
#include "common/ProjectPaths.h"
#include "engine/NavMesh.h"
#include "engine/NavMeshBuilder.h"
#include "engine/RuntimeAnimatorController.h"

// The actor database on the sample level's navigation mesh (a 40 x 40 ground
// at y 0 with a wall along z at x 0), with the shipped deer controller.
class SampleLevelFixture : public ActorDatabaseFixture {
protected:
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        ASSERT_TRUE(LoadSampleLevelMesh());
        controller = engine::RuntimeAnimatorController::Parse(Shipped("Animators/Deer.controller.json"), "Deer");
    }
    void TearDown() override {
        engine::NavMesh::Unload();
        ActorDatabaseFixture::TearDown();
    }

public:
    // Loads the kept mesh file, checked against its scene as a level load checks it.
    static bool LoadSampleLevelMesh() {
        const std::string scene = std::string(ProjectSourceDir()) + "/assets/Scenes/SampleLevel.json";
        const std::string file = std::string(ProjectSourceDir()) + "/assets/Scenes/SampleLevel.navmesh";
        engine::NavMeshSource source;
        return engine::NavMeshBuilder::GatherScene(scene, source) && engine::NavMesh::LoadFile(file, source.Hash());
    }

protected:
    std::unique_ptr<engine::RuntimeAnimatorController> controller;
};
