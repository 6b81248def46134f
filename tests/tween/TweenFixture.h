#pragma once

#include <any>
#include <string>
#include <vector>

#include "TweenProbe.h"
#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "services/GameClock.h"
#include "tween/Tweener.h"

// An engine on its fixed 60 fps step, and an object with a callback probe.
class TweenFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        game::GameClock::ResetState();
        object = engine::GameObject::Create("Tweened");
        probe = object->AddComponent<TweenProbe>();
    }

    // A float value tween 0..10 over `time` with the probe's callbacks, plus `extra`.
    static game::TweenArgs FloatArgs(float from, float to, float time, std::vector<std::any> extra = {}) {
        std::vector<std::any> items{std::string("from"), from, std::string("to"), to, std::string("time"), time,
                                    std::string("onupdate"), std::string("Float"), std::string("onstart"),
                                    std::string("Started"), std::string("oncomplete"), std::string("Completed")};
        items.insert(items.end(), extra.begin(), extra.end());
        return game::Tweener::MakeArgs(items);
    }

    // Gives the object a kinematic body, so its tweens run in the physics step.
    engine::Rigidbody* AddKinematicBody() {
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->set_isKinematic(true);
        return body;
    }
    // The tween just started runs as a physics tween and has ended a second later.
    void RunPhysicsTweenToItsEnd() {
        Step(1);
        auto* tween = object->GetComponent<game::Tweener>();
        ASSERT_NE(tween, nullptr);
        EXPECT_TRUE(tween->physics);
        StepSeconds(1.0f);
        EXPECT_EQ(game::Tweener::CountTweens(object), 0);
    }

    engine::GameObject* object = nullptr;
    TweenProbe* probe = nullptr;
};
