/*
 * Runs launcher and clay target components through real frames and checks what they leave behind.
 * Launcher() registers a health record and builds an actor that uses it. The volley tests then
 * call SwitchOn and read the thrower's counters, its countdown and the actors it added. Step()
 * matters throughout, because a volley ends, a target ages and a spin advances in the frame that
 * follows the call. The later tests attach ThrownTarget or GlobalShaderTint to bare objects, so
 * they need neither the actor database nor a mission.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/ActorDatabaseFixture.h"
#include "actors/ActorSpawner.h"
#include "actors/TargetThrower.h"
#include "engine/Shader.h"
#include "engine/Time.h"
#include "missions/TargetActivationDirector.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::AnimalActor;
using game::TargetThrower;
using game::ThrownTarget;

// A launcher (kind 9) throwing clay targets (kind 10, on the deer's prefab),
// in a scene with an activation director.
class TargetThrowerTest : public ActorDatabaseFixture {
protected:
    // The two definitions must be written before ReloadDatabase, which makes them available to
    // Build. The launcher takes model "m" while the clay takes "m_deer", the model that ShipDeer
    // supplies.
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        ShipDeer(*assets);
        assets->WriteResource("GameData/Animals",
                              DataAssetDocument("AnimalDefinition",
                                                {{{"id", "launcher"}, {"kind", "9"}, {"modelId", "m"}},
                                                 {{"id", "clay"}, {"kind", "10"}, {"modelId", "m_deer"}}}));
        ReloadDatabase();
        running = StartMission("none");
        director = GameObject::Create("Director")->AddComponent<game::TargetActivationDirector>();
    }

    // Gives each launcher its own record id ("launch_1", "launch_2" and so on), so that a test can
    // build several with different counts. Minimum and maximum delay are both 50, which makes the
    // drawn countdown predictable. The closing Step lets the new components run a frame before the
    // test looks at them.
    TargetThrower* Launcher(int countMin, int countMax, float interval = 0.0f) {
        game::ActorHealthDefinition record{"launch_" + std::to_string(++made), 1};
        record.throwCountMin = countMin;
        record.throwCountMax = countMax;
        record.throwInterval = interval;
        record.throwDelayMin = record.throwDelayMax = 50.0f;
        record.thrownDefinitionId = "clay";
        game::ActorRecords::AddActorHealth(record);
        AnimalActor* actor = Build("launcher", record.get_Id());
        actor->get_transform()->set_position(Vector3(3.0f, 1.0f, 0.0f));
        auto* thrower = actor->GetComponent<TargetThrower>();
        Step();
        return thrower;
    }

    // Collects the live clay targets from the shared actor list. Entries whose actor is gone are
    // skipped, and launchers drop out because they carry no ThrownTarget.
    static std::vector<ThrownTarget*> Targets() {
        std::vector<ThrownTarget*> found;
        for (const auto& actor : AnimalActor::get_Instances())
            if (actor.get() != nullptr)
                if (auto* target = actor->GetComponent<ThrownTarget>()) found.push_back(target);
        return found;
    }

    // Held as a member so that whatever StartMission returned lives as long as the test does.
    RunningMission running;
    game::TargetActivationDirector* director = nullptr;
    int made = 0;
};

TEST_F(TargetThrowerTest, AVolleyThrowsItsDrawnCountFromTheLauncherAndReleasesItsTurn) {
    struct Case {
        int min;
        int max;
        int thrown;
    };
    // Equal bounds give exactly that count, including zero. With 2 and 3 the draw can only be 2,
    // so the upper bound is exclusive when it differs from the lower one.
    for (const Case& c : {Case{3, 3, 3}, Case{0, 0, 0}, Case{2, 3, 2}}) {
        TargetThrower* thrower = Launcher(c.min, c.max);
        ASSERT_TRUE(thrower->get_enabled());
        ASSERT_GT(thrower->get_Countdown().get_Remaining(), 0.0f);
        thrower->SwitchOn(5.0f);
        EXPECT_TRUE(thrower->get_IsOn());
        EXPECT_FALSE(thrower->get_Countdown().get_IsDone());  // stopped, not merely run down
        EXPECT_FLOAT_EQ(thrower->get_Countdown().get_Remaining(), 0.0f);
        EXPECT_EQ(thrower->get_Thrown(), c.thrown) << c.min;  // no interval: one frame
        // The throws have happened, but the volley is counted and the thrower switched off in the
        // next frame. That holds for a volley of zero throws too.
        EXPECT_EQ(thrower->get_Volleys(), 0);
        Step();
        EXPECT_EQ(thrower->get_Volleys(), 1) << c.min;
        EXPECT_FALSE(thrower->get_IsOn());
        // The countdown starts again from the record's delay, which is exactly 50 because its
        // bounds are equal.
        EXPECT_FLOAT_EQ(thrower->get_Countdown().get_Remaining(), 50.0f);
    }
    const std::vector<ThrownTarget*> targets = Targets();
    // The three launchers stay in the scene together, so their targets add up: 3 + 0 + 2 = 5.
    ASSERT_EQ(targets.size(), 5u);
    for (const ThrownTarget* target : targets) {
        EXPECT_GT(target->get_Velocity().get_magnitude(), 9.0f);
        EXPECT_GT(target->get_Velocity().y, 0.0f);  // tilted up
    }
}

TEST_F(TargetThrowerTest, AThrowThatBuildsNothingIsLoggedAndTheVolleyGoesOn) {
    TargetThrower* thrower = Launcher(2, 2);
    // Without its prefab the spawner has nothing to copy, so both throws of the volley fail. The
    // thrown count stays at 0, yet the volley still completes and is counted.
    engine::Object::DestroyImmediate(thrower->get_Spawner()->get_Prefab());
    ASSERT_NO_FATAL_FAILURE(thrower->SwitchOn(0.0f));
    Step();
    EXPECT_EQ(thrower->get_Thrown(), 0);
    EXPECT_EQ(thrower->get_Volleys(), 1);
    int logged = 0;
    // The comparison adds 1 for a matching message and 0 otherwise. Two matches mean one message
    // per failed throw.
    for (const auto& message : log->Messages()) logged += message.message.find("could not build") != std::string::npos;
    EXPECT_EQ(logged, 2);
}

TEST_F(TargetThrowerTest, WithoutTheDirectorTheLauncherNeverAsksForATurn) {
    // The director has to go before the launcher is built, so that the launcher never runs a frame
    // with one present. Its countdown then stands still for a whole second instead of running
    // down.
    engine::Object::DestroyImmediate(director->get_gameObject());
    TargetThrower* thrower = Launcher(1, 2);
    const float left = thrower->get_Countdown().get_Remaining();
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(thrower->get_Countdown().get_Remaining(), left);
}

class ThrownTargetTest : public EngineFixture {};

// With the identity rotation the launch is along +z, so a positive z shows that the target is
// still alive and moving. An age equal to kLifeTime is not yet too old, but the next frame pushes
// it over the limit. The Ref is taken beforehand because it reads as null once the object is
// destroyed, which a raw pointer cannot show.
TEST_F(ThrownTargetTest, ATargetOutlivesAnAgeOfFourOnlyUntilItIsExceeded) {
    GameObject* object = GameObject::Create("Clay");
    auto* target = object->AddComponent<ThrownTarget>();
    target->Launch(engine::Quaternion::identity, 10.0f);
    target->set_Age(3.9f);
    Step();
    EXPECT_GT(object->get_transform()->get_position().z, 0.0f);
    target->set_Age(ThrownTarget::kLifeTime);
    engine::Ref<GameObject> held(object);
    Step();
    EXPECT_EQ(held.get(), nullptr);
}

TEST_F(ThrownTargetTest, TheSpinWrapsPast360Once) {
    auto* target = GameObject::Create("Clay")->AddComponent<ThrownTarget>();
    Step();
    // Dividing by the frame time makes one frame turn the target by 6 degrees: 359 + 6 = 365,
    // which wraps to 5.
    target->spinSpeed = 6.0f / engine::Time::get_deltaTime();
    target->set_SpinAngle(359.0f);
    Step();
    EXPECT_NEAR(target->get_SpinAngle(), 5.0f, 1e-3f);
}

TEST_F(ThrownTargetTest, AKilledTargetWithoutItsBreakEffectIsStillRemoved) {
    GameObject* object = GameObject::Create("Clay");
    auto* target = object->AddComponent<ThrownTarget>();
    engine::Ref<GameObject> held(object);
    // The result is false although the event has its effect, so callers cannot read false as
    // "nothing happened". The removal shows after the next frame.
    EXPECT_FALSE(target->HandleEvent(4, {}));  // the state machine still hears it
    Step();
    EXPECT_EQ(held.get(), nullptr);
}

TEST_F(ThrownTargetTest, TheTintSetsBothGlobalsAndPutsThemBackWhenItGoes) {
    auto* tint = GameObject::Create("Tint")->AddComponent<game::GlobalShaderTint>();
    tint->tint = engine::Color(0.5f, 0.25f, 1.0f, 1.0f);
    tint->level = 0.3f;
    Step();
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(game::GlobalShaderTint::kLevelProperty), 0.3f);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalColor(game::GlobalShaderTint::kTintProperty).g, 0.25f);
    // DestroyImmediate makes the restore happen within this call, so the global can be read
    // without another Step.
    engine::Object::DestroyImmediate(tint->get_gameObject());
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(game::GlobalShaderTint::kLevelProperty), 1.0f);
}

}  // namespace
