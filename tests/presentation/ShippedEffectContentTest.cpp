#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "actors/AnimalActor.h"
#include "common/ShippedGameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "presentation/ChainConductor.h"
#include "presentation/EffectContainer.h"
#include "presentation/LifetimeConductor.h"
#include "presentation/MotionPath.h"
#include "presentation/MoverConductor.h"
#include "presentation/SoundConductor.h"
#include "presentation/VromiMoverConductor.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiAgentEffectSpawner.h"
#include "vromi/VromiAgentKinds.h"
#include "vromi/VromiGlobalSoundHandler.h"

namespace {

using engine::GameObject;

// The shipped mission HUD with an engine running and the UI's sounds listened to.
class ShippedEffectContentTest : public ShippedGameData {
protected:
    void SetUp() override {
        world = std::make_unique<engine::Engine>();
        ShippedGameData::SetUp();
        auto* sounds = GameObject::Create("UI sounds")->AddComponent<game::VromiGlobalSoundHandler>();
        sounds->set_ThemePlayer([this](const std::string& name) {
            played.push_back(name);
            return std::any();
        });
        auto* prefab = engine::Resources::Load<GameObject>("UI/MissionHud");
        ASSERT_NE(prefab, nullptr);
        hud = dynamic_cast<GameObject*>(engine::Object::Instantiate(prefab));
        ASSERT_NE(hud, nullptr);
        world->Step();
    }
    void TearDown() override {
        ShippedGameData::TearDown();
        world.reset();
    }
    void StepSeconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += world->get_frameStep()) world->Step();
    }
    // The HUD's child of that name, or null.
    GameObject* Child(const GameObject& parent, const std::string& name) const {
        engine::Transform* found = parent.get_transform()->Find(name);
        return found != nullptr ? found->get_gameObject() : nullptr;
    }

    std::unique_ptr<engine::Engine> world;
    GameObject* hud = nullptr;
    std::vector<std::string> played;
};

TEST_F(ShippedEffectContentTest, TheHudAnswersASpottedActorWithAMarkerThatLivesAMomentAndChainsIntoATrailThatFliesAndSounds) {
    // The HUD's spot markers: a listener that orders their spawner, which holds no effect before the first spot.
    GameObject* markers = Child(*hud, "SpotMarkers");
    ASSERT_NE(markers, nullptr);
    auto* spawner = markers->GetComponent<game::VromiAgentEffectSpawner>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(markers->GetComponent<game::VromiListenerSendAgentOrder>(), nullptr);
    EXPECT_TRUE(spawner->effects.empty());

    // The game sends the spotted action from the HUD, as a newly spotted actor does: one marker.
    (void)game::VromiActionDispatch::SendAction(game::AnimalActor::kSpottedAction, hud, std::any());
    world->Step();
    ASSERT_EQ(spawner->effects.size(), 1U) << "the spawner spawned the marker";
    const engine::Ref<game::EffectContainer> marker(spawner->effects.front().get());
    ASSERT_NE(marker.get(), nullptr);
    GameObject* markerObject = marker->get_gameObject();
    EXPECT_EQ(markerObject->get_transform()->get_parent(), markers->get_transform());
    EXPECT_EQ(marker->get_State(), game::EffectState::Playing);
    ASSERT_NE(markerObject->GetComponent<game::LifetimeConductor>(), nullptr);
    ASSERT_NE(markerObject->GetComponent<game::ChainConductor>(), nullptr);
    ASSERT_NE(markerObject->GetComponent<game::VromiMoverConductor>(), nullptr);
    EXPECT_EQ(marker->get_Conductors().size(), 3U) << "every conductor registered with the container";
    EXPECT_EQ(Child(*markerObject, "SpotTrail(Clone)"), nullptr);

    // Its lifetime ends it; the chain spawns the trail under it.
    StepSeconds(0.85f);
    EXPECT_EQ(marker.get(), nullptr) << "the lifetime killed the marker";
    GameObject* trailObject = Child(*markerObject, "SpotTrail(Clone)");
    ASSERT_NE(trailObject, nullptr) << "the chain's follow-up";
    const engine::Ref<GameObject> trail(trailObject);
    auto* path = trailObject->GetComponent<game::MotionPath>();
    auto* sound = trailObject->GetComponent<game::SoundConductor>();
    ASSERT_NE(path, nullptr);
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(trailObject->GetComponent<game::MoverConductor>(), nullptr);
    EXPECT_TRUE(path->get_IsMoving()) << "the mover started the path as the trail played";

    // Once the mover's delay is over the trail sounds; at the path's end the mover kills it, object and all.
    StepSeconds(0.2f);
    EXPECT_EQ(played, std::vector<std::string>{"ScopeMove"});
    EXPECT_TRUE(sound->get_Playing());
    StepSeconds(0.7f);
    EXPECT_EQ(trail.get(), nullptr) << "the trail died at the end of its path";
    EXPECT_EQ(played, std::vector<std::string>{"ScopeMove"}) << "no stop sound is named";

    // A second spot spawns a new marker; the spawner forgets the dead one.
    (void)game::VromiActionDispatch::SendAction(game::AnimalActor::kSpottedAction, hud, std::any());
    world->Step();
    ASSERT_EQ(spawner->effects.size(), 1U);
    EXPECT_NE(spawner->effects.front().get(), nullptr);
}

}  // namespace
