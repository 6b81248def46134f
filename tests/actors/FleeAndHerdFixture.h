/*
 * Puts walking animals into the planner level so that tests can drive flights and herds through a
 * real animator. SetUp parses one small controller and registers a short-standing spawn behaviour,
 * and Walker then gives a new object a position and an animator before it builds the actor on it.
 * SetUp therefore has to run before the first Walker call, and every walker shares the one parsed
 * controller.
 */
#pragma once

#include <memory>
#include <string>

#include "actors/ActorRecords.h"
#include "actors/PlannerLevelFixture.h"
#include "engine/Animator.h"
#include "engine/RuntimeAnimatorController.h"

// Walking actors for the flight and the herd: the deer's walk, a faster run
// that a flight cross-fades into, the idle flags a stand sets and a watch state.
class FleeAndHerdFixture : public PlannerLevelFixture {
protected:
    // No transition leads into Run, RunHurt, IdleLookA or IdleLookB, so these states show only
    // when code cross-fades to them by name. Run and RunHurt still return to Stand by themselves
    // once the Walk flag clears, and Watch does so once Look clears. Renaming a state or flag here
    // breaks whatever looks it up by its hash.
    static constexpr const char* kController = R"({"parameters": [
        {"name": "Walk", "type": "Bool"}, {"name": "Run", "type": "Bool"}, {"name": "Speed", "type": "Float"},
        {"name": "Turn", "type": "Float"}, {"name": "Trot", "type": "Float"}, {"name": "FleeStart", "type": "Float"},
        {"name": "Hit", "type": "Trigger"},
        {"name": "Graze", "type": "Bool"}, {"name": "Look", "type": "Bool"}, {"name": "Rest", "type": "Bool"},
        {"name": "Wounded", "type": "Bool"},
        {"name": "Alert", "type": "Bool"}],
      "defaultState": "Stand",
      "states": [
        {"name": "Stand", "tag": "Idle", "length": 2, "loop": true,
         "transitions": [{"to": "Walk", "duration": 0.25, "conditions": [{"parameter": "Walk", "mode": "If"}]},
                         {"to": "Watch", "duration": 0.25, "conditions": [{"parameter": "Look", "mode": "If"}]}]},
        {"name": "IdleLookA", "tag": "Idle", "length": 2, "loop": true,
         "transitions": [{"to": "Walk", "duration": 0.25, "conditions": [{"parameter": "Walk", "mode": "If"}]},
                         {"to": "Watch", "duration": 0.25, "conditions": [{"parameter": "Look", "mode": "If"}]}]},
        {"name": "IdleLookB", "tag": "Idle", "length": 2, "loop": true,
         "transitions": [{"to": "Walk", "duration": 0.25, "conditions": [{"parameter": "Walk", "mode": "If"}]},
                         {"to": "Watch", "duration": 0.25, "conditions": [{"parameter": "Look", "mode": "If"}]}]},
        {"name": "Watch", "tag": "Look", "length": 1, "loop": true,
         "transitions": [{"to": "Stand", "duration": 0.25, "conditions": [{"parameter": "Look", "mode": "IfNot"}]}]},
        {"name": "Walk", "tag": "Walk", "length": 1.2, "loop": true,
         "rootMotion": {"velocity": [0, 0, 1.6], "velocityParameter": "Speed"},
         "transitions": [{"to": "Stand", "duration": 0.25, "conditions": [{"parameter": "Walk", "mode": "IfNot"}]}]},
        {"name": "Run", "tag": "Walk", "length": 0.8, "loop": true,
         "rootMotion": {"velocity": [0, 0, 3.2], "velocityParameter": "Speed"},
         "transitions": [{"to": "Stand", "duration": 0.25, "conditions": [{"parameter": "Walk", "mode": "IfNot"}]}]},
        {"name": "RunHurt", "tag": "Walk", "length": 0.8, "loop": true,
         "rootMotion": {"velocity": [0, 0, 2.4], "velocityParameter": "Speed"},
         "transitions": [{"to": "Stand", "duration": 0.25, "conditions": [{"parameter": "Walk", "mode": "IfNot"}]}]}]})";

    void SetUp() override {
        PlannerLevelFixture::SetUp();
        controller = engine::RuntimeAnimatorController::Parse(kController, "Runner");
        // The stand of 0.5 s ends well before the watch cooldown of 100 s, so an actor with this
        // behaviour comes to the end of its stand without a watch in between.
        game::SpawnBehaviourDefinition leaver;
        leaver.id = "leaver";
        leaver.canLeave = true;
        leaver.standTime = 0.5f;
        leaver.watchCooldown = 100.0f;
        leaver.restCooldown = 0.0f;
        game::ActorRecords::AddSpawnBehaviour(leaver);
    }

    // A walking actor of the definition at the position, its first frame run.
    game::AnimalActor* Walker(const std::string& id, const engine::Vector3& at, const std::string& behaviour = "") {
        // The object gets its position and controller before Build, so the actor starts on a
        // complete object and its first frame already animates.
        engine::GameObject* object = engine::GameObject::Create(id);
        object->get_transform()->set_position(at);
        object->AddComponent<engine::Animator>()->set_runtimeAnimatorController(controller.get());
        game::AnimalActor* actor = Build(id, behaviour, false, object);
        Step();
        return actor;
    }

    // Owned here and handed to the animators as a raw pointer, so it has to outlive each use by a
    // walker.
    std::unique_ptr<engine::RuntimeAnimatorController> controller;
};
