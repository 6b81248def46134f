#pragma once

#include <any>
#include <string>
#include <vector>

#include "TweenProbe.h"
#include "common/EngineFixture.h"
#include "engine/GameObject.h"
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

    engine::GameObject* object = nullptr;
    TweenProbe* probe = nullptr;
};
