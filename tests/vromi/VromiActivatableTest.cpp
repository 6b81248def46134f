/*
 * Checks the activation life cycle shared by the small visual effects, then the motion of each
 * effect built on it. A recording subclass pins down which hooks run and in what order, while the
 * effect tests step the engine and read the resulting transforms or active flags. Time moves only
 * through the step calls, so the expected values can be worked out from frame length and speed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "vromi/VromiActivatable.h"
#include "vromi/VromiBlinker.h"
#include "vromi/VromiPulse.h"
#include "vromi/VromiRotator.h"
#include "vromi/VromiWobble.h"

namespace {

// Records its hooks.
class HookRecorder : public game::VromiActivatable {
public:
    // Hook names in call order, so that a repeated or misplaced hook shows up as well as a missing
    // one.
    std::vector<std::string> calls;

protected:
    void OnReset() override { calls.emplace_back("reset"); }
    void OnInit() override { calls.emplace_back("init"); }
    void OnActivate() override { calls.emplace_back("activate"); }
    void OnDeactivate() override { calls.emplace_back("deactivate"); }
};

class VromiActivatableTest : public EngineFixture {};

TEST_F(VromiActivatableTest, HooksRunOnlyOnRealChanges) {
    auto* effect = engine::GameObject::Create("Effect")->AddComponent<HookRecorder>();
    // Must be set before the first Step, which starts the component. With it off, that Step runs
    // only the init hook.
    effect->activateOnStart = false;
    Step();
    EXPECT_EQ(effect->calls, (std::vector<std::string>{"init"}));
    EXPECT_FALSE(effect->get_IsActive());
    // Deactivating an inactive effect adds nothing. The first Restart gives reset and activate,
    // the Activate after it adds nothing, and the second Restart finds the effect active and gives
    // deactivate, reset, activate.
    effect->Deactivate();
    effect->Restart();
    effect->Activate();
    effect->Restart();
    effect->set_IsActive(false);
    EXPECT_EQ(effect->calls, (std::vector<std::string>{"init", "reset", "activate", "deactivate", "reset", "activate"}));
    // Keeps the default activateOnStart, so one Step gives both init and activate, in that order.
    auto* started = engine::GameObject::Create("Started")->AddComponent<HookRecorder>();
    Step();
    EXPECT_EQ(started->calls, (std::vector<std::string>{"init", "activate"}));
    EXPECT_TRUE(started->get_IsActive());
}

TEST_F(VromiActivatableTest, ABlinkerShowsOneElementAfterAnother) {
    // 0.125 is exact in binary, so adding up frame times brings no rounding that could shift a
    // switch by a frame.
    GetEngine().set_frameStep(0.125f);
    auto* blinker = engine::GameObject::Create("Blinker")->AddComponent<game::VromiBlinker>();
    std::vector<engine::GameObject*> lights;
    for (const char* name : {"A", "B", "C"}) {
        lights.push_back(engine::GameObject::Create(name));
        blinker->elements.emplace_back(lights.back()->get_transform());
    }
    // Gives one digit per light in element order, so "010" means only B is on.
    auto shown = [&] {
        std::string text;
        for (auto* light : lights) text += light->get_activeSelf() ? "1" : "0";
        return text;
    };
    Step();  // starts, shows element 0 and steps once
    EXPECT_EQ(shown(), "100");
    std::vector<std::string> seen;
    // Each element stays for two frames, or 0.25 seconds. A has already used one of its frames in
    // the starting Step, so the first Step here moves on to B, and after C the sequence wraps to
    // A.
    for (int i = 0; i < 6; ++i) {
        Step();
        seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"010", "010", "001", "001", "100", "100"}));
    blinker->Restart();
    EXPECT_EQ(blinker->get_Index(), 0);
    EXPECT_EQ(shown(), "100");
    // With no elements there is nothing to advance through, and the index must stay at 0.
    auto* empty = engine::GameObject::Create("Empty")->AddComponent<game::VromiBlinker>();
    Step(3);
    EXPECT_EQ(empty->get_Index(), 0);
}

TEST_F(VromiActivatableTest, AWobbleSwingsAboutItsBaseAndPutsItBack) {
    auto* object = engine::GameObject::Create("Wobbly");
    object->get_transform()->set_localPosition(engine::Vector3(10.0f, 20.0f, 0.0f));
    auto* wobble = object->AddComponent<game::VromiWobble>();
    // Each set holds an on flag, a speed in radians per second, an amplitude and a phase. X is so
    // slow that its cosine is still almost 1 after a frame, giving 10 + 3 = 13. Y has moved by
    // about -2 * sin(0.5 / 60), or -0.017, which lies between the two bounds checked below.
    wobble->positionX = {true, 0.01f, 3.0f, game::VromiWobblePhase::Cosine};
    wobble->positionY = {true, 0.5f, 2.0f, game::VromiWobblePhase::NegativeSine};
    wobble->rotationZ = {true, 6.0f, 10.0f, game::VromiWobblePhase::Sine};
    Step();
    const engine::Vector3 position = object->get_transform()->get_localPosition();
    EXPECT_NEAR(position.x, 13.0f, 1e-3f) << "the cosine starts at its full amplitude";
    EXPECT_LT(position.y, 20.0f) << "the negative sine moves down first";
    EXPECT_GT(position.y, 19.9f);
    EXPECT_FLOAT_EQ(position.z, 0.0f);
    StepSeconds(0.25f);  // a quarter of a turn at 6 rad/s
    // The elapsed time includes the single Step before the quarter second: 6 * 0.267 is about 1.6
    // radians, whose sine is nearly 1, so the angle is close to 10 degrees.
    EXPECT_NEAR(object->get_transform()->get_localEulerAngles().z, 10.0f * std::sin(6.0f * (0.25f + 1.0f / 60.0f)),
                0.2f);
    wobble->Deactivate();
    EXPECT_EQ(object->get_transform()->get_localPosition(), engine::Vector3(10.0f, 20.0f, 0.0f));
    EXPECT_NEAR(object->get_transform()->get_localEulerAngles().z, 0.0f, 1e-3f);
    // The second activation has to start from the restored base. Had the offset been left in
    // place, x would now be near 16 instead of 13.
    wobble->Activate();
    Step();
    EXPECT_NEAR(object->get_transform()->get_localPosition().x, 13.0f, 1e-3f) << "no drift across activations";
}

TEST_F(VromiActivatableTest, ARotatorSpinsAboutZ) {
    auto* rotator = engine::GameObject::Create("Spinner")->AddComponent<game::VromiRotator>();
    rotator->speed = 90.0f;
    StepSeconds(1.0f);
    // The speed is in degrees per second. At 60 frames a second one frame turns 1.5 degrees, so a
    // tolerance of 0.5 would catch a frame too many or too few.
    EXPECT_NEAR(rotator->get_transform()->get_localEulerAngles().z, 90.0f, 0.5f);
    // Unlike the wobble, the rotator keeps the angle it had reached when it is switched off.
    rotator->Deactivate();
    StepSeconds(1.0f);
    EXPECT_NEAR(rotator->get_transform()->get_localEulerAngles().z, 90.0f, 0.5f);
}

TEST_F(VromiActivatableTest, AOneShotPulseSwellsOnceAndEndsAtOneAndALoopingPulseKeepsGoing) {
    auto* pulse = engine::GameObject::Create("Pulse")->AddComponent<game::VromiPulse>();
    pulse->oneShot = true;
    pulse->amplitude = 2.0f;
    float highest = 0.0f;
    // The pulse is not active until its first Step, so i == 0 lets the loop begin. The limit of
    // 120 frames ends it if the pulse never stops by itself.
    for (int i = 0; i < 120 && (i == 0 || pulse->get_IsActive()); ++i) {
        Step();
        highest = std::max(highest, pulse->get_transform()->get_localScale().x);
    }
    EXPECT_FALSE(pulse->get_IsActive());
    EXPECT_FLOAT_EQ(pulse->get_transform()->get_localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(highest, 1.06f);
    pulse->Restart();
    Step(5);
    EXPECT_TRUE(pulse->get_IsActive()) << "a restart plays it again";
    EXPECT_GT(pulse->get_transform()->get_localScale().x, 1.0f);

    pulse->oneShot = false;
    // Starts above the expected scales, so the first sample replaces it. The looping pulse also
    // swings below one: 0.94 lies as far under 1 as the earlier peak of 1.06 lies above it.
    float lowest = 2.0f;
    for (int i = 0; i < 240; ++i) {
        Step();
        lowest = std::min(lowest, pulse->get_transform()->get_localScale().x);
    }
    EXPECT_TRUE(pulse->get_IsActive());
    EXPECT_FLOAT_EQ(lowest, 0.94f);
}

}  // namespace
