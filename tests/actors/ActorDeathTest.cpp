/*
 * Checks what happens when an actor dies: whether the kill counts as wrong for the current
 * mission, who hears of it and in what order, and what becomes of the aim point and of an attached
 * model. SetUp adds a mission table to the actor database and creates an application root with
 * session and scheduler, which actors reach through AppRoot. A listener writes what it hears into
 * one shared list, so the order of different events can be compared. Tests on effects and models
 * call the actor's methods directly, without a death.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/ActorHitRecord.h"
#include "actors/ActorDatabaseFixture.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/GameEventListener.h"
#include "common/MathAssertions.h"
#include "core/TimedSpawnAndDestroy.h"
#include "engine/BoxCollider.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "missions/MissionSession.h"
#include "screens/MissionHudController.h"
#include "weapons/ModelAttachment.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::AnimalActor;

// The actor database with three missions on the kind-0 and kind-1 animals, an
// application root with its session and event scheduler, and a listener.
class ActorDeathTest : public ActorDatabaseFixture {
protected:
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        WriteActorIndex(*assets, {"Missions"});
        // Kill type 100 accepts every kill code, while 2 asks for a particular one. The two
        // "chest" missions differ only in their target animal.
        assets->WriteResource("GameData/Missions",
                              DataAssetDocument("MissionDefinition",
                                                {{{"id", "any"}, {"killType", "100"}, {"targetId", "k0"}},
                                                 {{"id", "chest"}, {"killType", "2"}, {"targetId", "k0"}},
                                                 {{"id", "chest_k1"}, {"killType", "2"}, {"targetId", "k1"}}}));
        ReloadDatabase();
        GameObject* root = GameObject::Create("Root");
        scheduler = root->AddComponent<game::EventScheduler>();
        root->AddComponent<game::AppRoot>();
        listener = std::make_shared<game::GameEventListener>();
        // Both callbacks append to the same list, which is what makes the order between the two
        // kinds of event visible.
        listener->actorKilled = [this](AnimalActor* a) { seen.push_back("died:" + a->get_gameObject()->get_name()); };
        listener->actorKilledFlagged = [this](AnimalActor* a) {
            seen.push_back("announced:" + a->get_gameObject()->get_name());
        };
        scheduler->AddListener(listener);
    }

    static void SetMission(const std::string& id) {
        // Changes only the id in the session; the root from SetUp must already exist.
        game::AppRoot::get_Instance()->get_MissionSession()->set_CurrentMissionId(id);
    }

    game::EventScheduler* scheduler = nullptr;
    // Shared with the scheduler, so a test can still replace a callback after the listener has
    // been registered.
    std::shared_ptr<game::GameEventListener> listener;
    std::vector<std::string> seen;
};

TEST_F(ActorDeathTest, WrongKillTable) {
    struct Case {
        const char* mission;
        const char* animal;
        bool excluded;
        std::optional<int> killCode;  // none: killed without a hit record
        bool wrong;
    };
    // A kill is wrong only if the animal is the mission's target and the hit does not fit the kill
    // type. For "chest" with target k0, code 2 or 5 is right, and code 0 or no hit record is
    // wrong. Excluding the actor turns the same code 0 into no wrong kill, since it is then no
    // target.
    const Case cases[] = {
        {"any", "k0", false, std::nullopt, false},   // kill type 100: any kill
        {"any", "k0", false, 0, false},
        {"chest", "k0", false, std::nullopt, true},  // a target killed without a record
        {"chest", "k0", false, 2, false},
        {"chest", "k0", false, 5, false},            // 5 counts for 2
        {"chest", "k0", false, 0, true},
        {"chest", "k0", true, 0, false},             // excluded: not a target
        {"chest_k1", "k1", false, std::nullopt, false},  // kind 1 is never a wrong kill
        {"chest", "k3", false, 0, false},            // kind 3 never counts for a mission
        {"", "k0", false, 0, false},                 // no current mission
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mission) + " " + c.animal + " " +
                     (c.killCode ? std::to_string(*c.killCode) : std::string("no hit")));
        SetMission(c.mission);
        // A fresh actor for each case, because the earlier one is already dead.
        AnimalActor* actor = Build(c.animal, "", c.excluded);
        game::ActorHitRecord hit(actor);
        if (c.killCode) hit.info.killCode = *c.killCode;
        // Null stands for a death without a hit, which is a different case from a hit with code 0.
        actor->Die(false, c.killCode ? &hit : nullptr);
        EXPECT_TRUE(actor->get_IsDead());
        EXPECT_EQ(actor->get_WrongKill(), c.wrong);
    }
}

TEST_F(ActorDeathTest, EveryDeathIsBroadcastAndAnAnnouncedOneReachesTheHudFirst) {
    SetMission("chest");
    auto* hud = GameObject::Create("Hud")->AddComponent<game::MissionHudController>();
    // Replaces the callback from SetUp with one that also notes the HUD's counter at the moment
    // the event arrives.
    listener->actorKilledFlagged = [this, hud](AnimalActor* a) {
        seen.push_back("announced:" + a->get_gameObject()->get_name() + " hud " + std::to_string(hud->get_KillNotices()));
    };
    AnimalActor* quiet = Build("k0");
    quiet->get_gameObject()->set_name("quiet");
    AnimalActor* loud = Build("k0");
    loud->get_gameObject()->set_name("loud");
    Step(1);
    quiet->Die(false, nullptr);
    loud->Die(true, nullptr);
    // "hud 1" shows that the HUD had counted the kill before the listener was called. The quiet
    // death is broadcast as well, but gives no announcement and no notice, so the counter stays at
    // 1.
    EXPECT_EQ(seen, (std::vector<std::string>{"died:quiet", "died:loud", "announced:loud hud 1"}));
    EXPECT_EQ(hud->get_KillNotices(), 1);
    EXPECT_FLOAT_EQ(loud->get_DeathTime(), engine::Time::get_time());
}

TEST_F(ActorDeathTest, AimPointIsTheAimChildElseTheRaisedPivotWithAModelElseThePivot) {
    AnimalActor* actor = Build("k0");
    actor->get_transform()->set_position(Vector3(1, 2, 3));
    ASSERT_NE(actor->get_Model(), nullptr);
    // The pivot is at height 2, and with a model the aim point lies one scaled height above it.
    EXPECT_TRUE(testing_math::Near(actor->get_AimPoint(), Vector3(1, 2 + actor->get_ScaledHeight(), 3), 1e-5f));
    EXPECT_GT(actor->get_ScaledHeight(), 0.0f);
    actor->set_Model(nullptr);
    EXPECT_TRUE(testing_math::Near(actor->get_AimPoint(), Vector3(1, 2, 3), 1e-5f));
    GameObject* head = GameObject::Create("Head");
    // Passing false keeps the local values, so the local position set next is a plain offset from
    // the actor: (1, 2, 3) + (0, 1, 1) = (1, 3, 4).
    head->get_transform()->SetParent(actor->get_transform(), false);
    head->get_transform()->set_localPosition(Vector3(0, 1, 1));
    actor->set_AimChild(head->get_transform());
    // The aim child decides alone; the model removed above is not needed for it.
    EXPECT_TRUE(testing_math::Near(actor->get_AimPoint(), Vector3(1, 3, 4), 1e-5f));

    actor->CollapseAimChild();
    EXPECT_FALSE(head->get_activeSelf());
    EXPECT_EQ(head->get_transform()->get_localScale(), Vector3::zero);
    // Collapsing also pulls the child 0.1 towards its parent's pivot. The offset (0, 1, 1) has
    // length sqrt(2), so y and z each shrink by 0.1 / sqrt(2), about 0.0707, and the child ends
    // near (1, 2.929, 3.929).
    const float step = 0.1f / std::sqrt(2.0f);
    EXPECT_TRUE(testing_math::Near(head->get_transform()->get_position(), Vector3(1, 3 - step, 4 - step), 1e-5f));
}

TEST_F(ActorDeathTest, TheAimPointEffectSitsOnTheAimChildTurnedAlongItAndGoesAwayAfterItsLifetime) {
    assets->Write("Resources/Effects/AimPointHit.prefab.json",
                  R"({"objects": [{"id": 1, "name": "AimPointHit", "components": [{"id": 2, "type": "engine.Transform"}]}]})");
    // The prefab is written after SetUp has loaded its assets, so what was loaded is forgotten
    // before the effect is asked for.
    TempAssets::ForgetLoaded();
    AnimalActor* actor = Build("k0");
    actor->get_transform()->set_position(Vector3(1, 2, 3));
    GameObject* head = GameObject::Create("Head");
    head->get_transform()->SetParent(actor->get_transform(), false);
    head->get_transform()->set_localPosition(Vector3(0, 1, 1));
    actor->set_AimChild(head->get_transform());
    actor->SpawnAimPointEffect();
    engine::Transform* effect = nullptr;
    // The effect is not returned, so it is looked for among the actor's children. Matching the
    // start of the name leaves room for a suffix on the clone.
    for (int i = 0; i < actor->get_transform()->get_childCount(); ++i)
        if (engine::Transform* child = actor->get_transform()->GetChild(i);
            child->get_gameObject()->get_name().starts_with("AimPointHit"))
            effect = child;
    ASSERT_NE(effect, nullptr) << "parented to the aim child's parent";
    EXPECT_TRUE(testing_math::Near(effect->get_position(), Vector3(1, 3, 4), 1e-5f));
    // The effect faces along the aim child's local offset, away from the parent's pivot.
    EXPECT_TRUE(testing_math::Near(effect->get_forward(), Vector3(0, 1, 1).get_normalized(), 1e-5f));
    const auto* timer = effect->GetComponent<game::TimedSpawnAndDestroy>();
    ASSERT_NE(timer, nullptr);
    EXPECT_FLOAT_EQ(timer->lifetime, AnimalActor::kAimPointEffectLifetime);
    // The reference reads as null once the object is destroyed; a plain pointer could not be
    // checked after that.
    const engine::Ref<GameObject> kept(effect->get_gameObject());
    // Checks 0.2 seconds before and 0.2 seconds after the end of the lifetime, so the result does
    // not hang on the exact step in which the timer fires.
    StepSeconds(AnimalActor::kAimPointEffectLifetime - 0.2f);
    EXPECT_NE(kept.get(), nullptr) << "still there before its lifetime ends";
    StepSeconds(0.4f);
    EXPECT_EQ(kept.get(), nullptr);
}

TEST_F(ActorDeathTest, DetachModelFreesTheModelWithABoxAndABodyOnceLaunchedOntoItsTarget) {
    AnimalActor* actor = Build("k0");
    auto* attachment = actor->get_gameObject()->AddComponent<game::ModelAttachment>();
    GameObject* model = GameObject::Create("Antlers");
    model->get_transform()->SetParent(actor->get_transform(), false);
    model->get_transform()->set_localPosition(Vector3(0, 1.5f, 0));
    attachment->SetModel(model);
    ASSERT_EQ(attachment->get_Model(), model);
    const Vector3 target(4, 0, 0);
    actor->DetachModel(target);
    EXPECT_EQ(model->get_transform()->get_parent(), nullptr);
    auto* box = model->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The model is a bare object without a visible shape, yet the box must not be thinner than
    // 0.25 along x.
    EXPECT_GE(box->get_size().x, 0.25f);
    auto* body = model->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // Read before a physics step runs, so this is the pure launch velocity without gravity.
    const Vector3 launch = body->get_velocity();
    EXPECT_NEAR(launch.get_magnitude(), 8.0f, 1e-3f);
    // The target lies at positive x, so a launch towards it must have a positive x part; the total
    // speed is 8.
    EXPECT_GT(launch.x, 0.0f);
    // The opposite target would turn the velocity round if the model were launched again. A second
    // call must add no body and leave the motion alone.
    actor->DetachModel(Vector3(-4, 0, 0));
    EXPECT_EQ(model->GetComponents<engine::Rigidbody>().size(), 1u) << "only once";
    EXPECT_TRUE(testing_math::Near(body->get_velocity(), launch, 1e-5f));
}

}  // namespace
