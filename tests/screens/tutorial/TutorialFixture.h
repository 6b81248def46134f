#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameSingletons.h"
#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Transform.h"
#include "profile/PlayerProfile.h"
#include "services/GameClock.h"
#include "screens/tutorial/IUiCondition.h"
#include "screens/tutorial/ITutorialStepCondition.h"
#include "screens/tutorial/ITutorialStepListener.h"
#include "screens/tutorial/TutorialActionStep.h"
#include "screens/tutorial/TutorialSequence.h"
#include "screens/tutorial/TutorialSequenceManager.h"
#include "vromi/VromiActionDispatch.h"

// A sequence condition with a fixed answer that counts how often it is asked.
class CountingUiCondition : public engine::MonoBehaviour, public game::IUiCondition {
public:
    bool IsMet() override {
        ++asked;
        return answer;
    }
    bool answer = true;
    int asked = 0;
};

// A step condition whose answer the test sets.
class SwitchStepCondition : public engine::MonoBehaviour, public game::ITutorialStepCondition {
public:
    bool IsMet() override { return answer; }
    bool answer = false;
};

// Writes "<name>+" and "<name>-" for each start and end of its step into a shared log.
class LoggingStepListener : public engine::MonoBehaviour, public game::ITutorialStepListener {
public:
    void OnStepStarted() override { log->push_back(get_gameObject()->get_name() + "+"); }
    void OnStepEnded() override { log->push_back(get_gameObject()->get_name() + "-"); }
    std::vector<std::string>* log = nullptr;
};

// A fresh engine with the game clock, a new profile (hints on) and no sequence, manager or filter left behind.
class TutorialFixture : public EngineFixture {
protected:
    static constexpr const char* kNext = "TutorialNext";

    void SetUp() override {
        EngineFixture::SetUp();
        profile = std::make_unique<game::PlayerProfile>();
        profile->set_HintsEnabled(true);
        game::PlayerProfile::SetInstance(profile.get());
        (void)game::GameClock::get_Instance();
        Step();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        profile->set_HintsEnabled(true);  // the switch is kept in a process-wide option too
        game::PlayerProfile::SetInstance(nullptr);
        profile.reset();
        game::TutorialSequence::ClearShownKeys();
        game::TutorialSequence::ResetInstances();
        game::GameClock::ResetState();
        game::ResetGameSingletons();
    }

    // A sequence object (inactive until Activate) with `count` action steps on
    // child objects named "<name>.<i>", each passed by kNext.
    game::TutorialSequence* MakeSequence(const std::string& name, int count, const std::string& progressKey = "") {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        auto* sequence = object->AddComponent<game::TutorialSequence>();
        sequence->progressKey = progressKey;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* stepObject = engine::GameObject::Create(name + "." + std::to_string(i));
            stepObject->get_transform()->SetParent(object->get_transform());
            auto* step = stepObject->AddComponent<game::TutorialActionStep>();
            step->completionActions = {kNext};
            auto* listener = stepObject->AddComponent<LoggingStepListener>();
            listener->log = &stepLog;
            sequence->steps.emplace_back(step);
        }
        return sequence;
    }
    static game::TutorialActionStep* StepOf(game::TutorialSequence* sequence, int index) {
        return dynamic_cast<game::TutorialActionStep*>(sequence->steps[static_cast<std::size_t>(index)].get());
    }
    // Sends the passing action and lets the shown step advance.
    void Pass() {
        (void)game::VromiActionDispatch::SendAction(kNext, nullptr, {});
        Step();
    }
    // The indices of the sequence's step objects that are active.
    static std::vector<int> ShownSteps(game::TutorialSequence* sequence) {
        std::vector<int> shown;
        for (std::size_t i = 0; i < sequence->steps.size(); ++i)
            if (sequence->steps[i] != nullptr && sequence->steps[i]->get_gameObject()->get_activeSelf())
                shown.push_back(static_cast<int>(i));
        return shown;
    }

    std::unique_ptr<game::PlayerProfile> profile;
    std::vector<std::string> stepLog;
};
