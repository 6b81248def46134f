/*
 * Checks how actors take part in the thermal view: their renderers are registered with the
 * view-effects manager, a proxy object is made to follow them, and the effect's values fade after
 * death. A typical case builds an actor with a body, applies the spawn effect, enables the thermal
 * view and then reads the values from the material the renderer now shows. That order matters,
 * because before the view is enabled the renderer still carries its ordinary material. Further
 * cases call the fade callback directly, attach proxies by hand, or switch bodies to their surface
 * textures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "ActorDatabaseFixture.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Shader.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Texture2D.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "presentation/ViewEffectsManager.h"
#include "weapons/HitSurfaceSampler.h"

namespace {

using engine::GameObject;
using game::AnimalActor;
using game::ViewEffectsManager;

// Actors of the test database beside a view-effects manager whose proxy object
// is a plain object, with the thermal shader registered.
class ActorViewEffectTest : public ActorDatabaseFixture {
protected:
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        engine::Shader::Register("Shader \"Test/Thermal\" { }");
        manager = GameObject::Create("ViewEffects")->AddComponent<ViewEffectsManager>();
        // Both entries name the same shader, so the expected result does not depend on which of
        // them the manager picks.
        manager->thermalShaderNames = {"Test/Thermal", "Test/Thermal"};
        manager->proxyPrefab = GameObject::Create("Proxy");
        base = std::make_unique<engine::Material>(engine::Shader::Find("Diffuse"));
    }
    void TearDown() override {
        // Shader globals are not tied to this test's objects, so they are cleared here to keep
        // them from reaching the next test.
        engine::Shader::ClearGlobals();
        ActorDatabaseFixture::TearDown();
    }
    // An actor of kind 0 with one mesh renderer child (tagged as given).
    AnimalActor* ActorWithBody(const std::string& tag = "") {
        AnimalActor* actor = Build("k0");
        GameObject* body = GameObject::Create("Body");
        body->get_transform()->SetParent(actor->get_transform(), false);
        if (!tag.empty()) body->set_tag(tag);
        // The fixture remembers the body built last. A test that builds two actors can read only
        // the second one's material through Param.
        renderer = body->AddComponent<engine::MeshRenderer>();
        renderer->set_sharedMaterials({base.get()});
        return actor;
    }
    // Reads whatever material the renderer shows at the moment, so it gives effect values only
    // once EnableThermal has put the thermal material in place.
    [[nodiscard]] float Param(const char* name) const { return renderer->get_sharedMaterial()->GetFloat(name); }

    ViewEffectsManager* manager = nullptr;
    // Renderers receive a raw pointer to this material. As a fixture member it lives until after
    // TearDown, and so outlasts their use of it.
    std::unique_ptr<engine::Material> base;
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(ActorViewEffectTest, TheSpawnEffectRegistersTheBodyForTheThermalViewAndGivesTheActorAProxy) {
    AnimalActor* actor = ActorWithBody();
    actor->get_transform()->set_position({3.0f, 0.0f, 4.0f});
    actor->ApplySpawnViewEffect();
    manager->EnableThermal(false);
    ASSERT_NE(renderer->get_sharedMaterial(), nullptr);
    EXPECT_EQ(renderer->get_sharedMaterial()->get_shader(), engine::Shader::Find("Test/Thermal"));
    EXPECT_FLOAT_EQ(Param(ViewEffectsManager::kParamA), 0.25f);
    EXPECT_FLOAT_EQ(Param(ViewEffectsManager::kParamB), 0.7f);
    EXPECT_FLOAT_EQ(Param(ViewEffectsManager::kParamC), 0.0f);

    GameObject* proxy = actor->get_ViewProxy();
    ASSERT_NE(proxy, nullptr);
    EXPECT_NE(proxy, manager->proxyPrefab.get());
    EXPECT_EQ(proxy->get_transform()->get_parent(), manager->get_transform());
    // The proxy is parented to the manager, not to the actor, so it does not inherit this move. It
    // is at the new place only after the Step.
    actor->get_transform()->set_position({6.0f, 0.0f, 1.0f});
    Step();
    EXPECT_EQ(proxy->get_transform()->get_position(), engine::Vector3(6.0f, 0.0f, 1.0f)) << "the proxy follows";
}

TEST_F(ActorViewEffectTest, RenderersTaggedToKeepTheirLookAreLeftOut) {
    // The tag sits on the body child, not on the actor, and is enough to keep that renderer on its
    // Diffuse material.
    ActorWithBody(ViewEffectsManager::kObjectExcludeTag)->ApplySpawnViewEffect();
    manager->EnableThermal(false);
    ASSERT_NE(renderer->get_sharedMaterial(), nullptr);
    EXPECT_EQ(renderer->get_sharedMaterial()->get_shader(), engine::Shader::Find("Diffuse"));
}

TEST_F(ActorViewEffectTest, WithoutAManagerNothingIsRegisteredAndNoProxyIsMade) {
    // Destroyed immediately, because no Step runs before the spawn effect looks for a manager; a
    // deferred destroy could leave it to be found.
    engine::Object::DestroyImmediate(manager->get_gameObject());
    AnimalActor* actor = ActorWithBody();
    actor->ApplySpawnViewEffect();
    EXPECT_EQ(actor->get_ViewProxy(), nullptr);
    EXPECT_EQ(renderer->get_sharedMaterial(), base.get());
}

TEST_F(ActorViewEffectTest, ADeadActorsEffectFadesToItsFloorsAndALiveOnesStays) {
    AnimalActor* actor = ActorWithBody();
    // A second renderer shares the actor's effect: the fade runs once a frame, not once a renderer.
    GameObject* legs = GameObject::Create("Legs");
    legs->get_transform()->SetParent(actor->get_transform(), false);
    auto* legsRenderer = legs->AddComponent<engine::MeshRenderer>();
    legsRenderer->set_sharedMaterials({base.get()});
    actor->ApplySpawnViewEffect();
    manager->EnableThermal(false);
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(Param(ViewEffectsManager::kParamA), 0.25f) << "alive: unchanged";

    actor->set_IsDead(true);
    // 2.5 s at 0.05 a second takes off 0.125, which leaves A at 0.125 and B at 0.575. If the fade
    // ran once for each of the two renderers, 0.25 would be taken off and A would already sit at
    // its floor of 0.1.
    StepSeconds(2.5f);
    EXPECT_GT(Param(ViewEffectsManager::kParamA), 0.1f + 1e-3f) << "0.05 a second from 0.25 takes 3 s";
    EXPECT_NEAR(Param(ViewEffectsManager::kParamB), 0.7f - 0.125f, 0.01f);
    // 3.1 s since death would bring A to 0.095, so the floor of 0.1 takes over.
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(Param(ViewEffectsManager::kParamA), 0.1f);
    // 11.1 s since death take off 0.555: B would be 0.145 and is held at 0.15, while D, counted
    // down from 1.0, is at 0.445 and still falling.
    StepSeconds(8.0f);
    EXPECT_FLOAT_EQ(Param(ViewEffectsManager::kParamB), 0.15f) << "0.7 falls to 0.15 in 11 s";
    EXPECT_FLOAT_EQ(Param(ViewEffectsManager::kParamA), 0.1f) << "held at its floor";
    EXPECT_NEAR(Param(ViewEffectsManager::kParamD), 1.0f - 0.05f * 11.1f, 0.01f) << "its floor 0.3 not reached yet";
    EXPECT_FLOAT_EQ(legsRenderer->get_sharedMaterial()->GetFloat(ViewEffectsManager::kParamB), 0.15f);
}

TEST_F(ActorViewEffectTest, TheFadeCallbackStepsOnlyADeadActorsValuesTowardTheirFloors) {
    AnimalActor* actor = ActorWithBody();
    ViewEffectsManager::EffectAttributes attributes;
    attributes.target = actor->get_gameObject();
    attributes.paramA = 0.25f;
    attributes.paramB = 0.7f;
    attributes.objectParamC = 0.5f;
    // Starts just above the floor of 0.3, so one step may or may not reach it, depending on the
    // frame time; the check below uses max to cover both.
    attributes.objectParamD = 0.31f;
    Step();  // a frame step to fade by
    const float step = engine::Time::get_deltaTime() * 0.05f;
    ASSERT_GT(step, 0.0f);
    // The return value says whether the values were stepped: false for a living actor, whose
    // attributes stay untouched.
    EXPECT_FALSE(AnimalActor::FadeWhenDead(attributes)) << "alive";
    EXPECT_FLOAT_EQ(attributes.paramA, 0.25f);
    EXPECT_FLOAT_EQ(attributes.objectParamC, 0.5f);

    actor->set_IsDead(true);
    EXPECT_TRUE(AnimalActor::FadeWhenDead(attributes));
    EXPECT_FLOAT_EQ(attributes.paramA, 0.25f - step);
    EXPECT_FLOAT_EQ(attributes.paramB, 0.7f - step);
    // C does not fade like the others: one call takes it from 0.5 straight to 0.
    EXPECT_FLOAT_EQ(attributes.objectParamC, 0.0f);
    EXPECT_FLOAT_EQ(attributes.objectParamD, std::max(0.31f - step, 0.3f));
    attributes.paramA = 0.1f;
    // Still true with A at its floor, so the result does not signal that the fade is finished.
    EXPECT_TRUE(AnimalActor::FadeWhenDead(attributes));
    EXPECT_FLOAT_EQ(attributes.paramA, 0.1f) << "held at its floor";

    ViewEffectsManager::EffectAttributes bare;
    bare.target = GameObject::Create("NoActor");
    bare.paramA = 0.25f;
    // A target without an actor component counts as not dead and is left unchanged.
    EXPECT_FALSE(AnimalActor::FadeWhenDead(bare));
    EXPECT_FLOAT_EQ(bare.paramA, 0.25f);
}

TEST_F(ActorViewEffectTest, TheFadeEffectRegistersAnyTargetAndAPlainObjectNeverFades) {
    GameObject* prop = GameObject::Create("Prop");
    renderer = prop->AddComponent<engine::MeshRenderer>();
    renderer->set_sharedMaterials({base.get()});
    // The three numbers land in A, B and C in that order.
    AnimalActor::ApplyFadeEffect(prop, 0.4f, 0.6f, 0.2f);
    manager->EnableThermal(false);
    ASSERT_NE(renderer->get_sharedMaterial(), nullptr);
    EXPECT_EQ(renderer->get_sharedMaterial()->get_shader(), engine::Shader::Find("Test/Thermal"));
    EXPECT_FLOAT_EQ(Param(ViewEffectsManager::kParamA), 0.4f);
    EXPECT_FLOAT_EQ(Param(ViewEffectsManager::kParamB), 0.6f);
    EXPECT_FLOAT_EQ(Param(ViewEffectsManager::kParamC), 0.2f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(Param(ViewEffectsManager::kParamA), 0.4f) << "no actor, no death: no fade";
    // There is nothing to compare here: the case holds if the call returns without throwing or
    // crashing.
    AnimalActor::ApplyFadeEffect(nullptr, 0.4f, 0.6f, 0.2f);  // nothing to register
}

TEST_F(ActorViewEffectTest, AProxyIsReplacedAtSpawnAndKeptOnAKill) {
    AnimalActor* actor = ActorWithBody();
    manager->AttachProxy(actor, false);
    // Held as a Ref and not a raw pointer, so that it reads null once the proxy is destroyed, as
    // checked below.
    const engine::Ref<GameObject> first = actor->get_ViewProxy();
    ASSERT_NE(first.get(), nullptr);
    manager->AttachProxy(actor, false);
    EXPECT_EQ(actor->get_ViewProxy(), first.get());
    // The flag decides what happens to an existing proxy: false keeps it, true makes a new one. An
    // actor without a proxy gets one even with false, as the first call shows.
    manager->AttachProxy(actor, true);
    EXPECT_NE(actor->get_ViewProxy(), first.get());
    Step();
    EXPECT_EQ(first.get(), nullptr) << "the replaced proxy is destroyed";
    // With no prefab to copy, even a forced replacement leaves the actor without a proxy.
    manager->proxyPrefab = nullptr;
    AnimalActor* other = ActorWithBody();
    manager->AttachProxy(other, true);
    EXPECT_EQ(other->get_ViewProxy(), nullptr);
}

TEST_F(ActorViewEffectTest, TheSurfaceTextureSwitchShowsEachBodysFirstSurfaceMap) {
    AnimalActor* actor = Build("k0");
    auto map = std::make_unique<engine::Texture2D>(2, 2);
    auto own = std::make_unique<engine::Texture2D>(2, 2);
    engine::SkinnedMeshRenderer* skins[2] = {};
    const char* names[2] = {"Body", "Body_LOD1"};
    for (int i = 0; i < 2; ++i) {
        GameObject* object = GameObject::Create(names[i]);
        object->get_transform()->SetParent(actor->get_transform(), false);
        skins[i] = object->AddComponent<engine::SkinnedMeshRenderer>();
        skins[i]->set_sharedMaterials({base.get()});
        // Written through get_material so that the two bodies do not share the texture slot.
        // Through the common base material, a swap on the first body would also show on the
        // second.
        skins[i]->get_material()->set_mainTexture(own.get());
        game::HitSurfaceSampler::SurfaceMaterial entry;
        entry.map = map.get();
        object->AddComponent<game::HitSurfaceSampler>()->set_MaterialEntries({entry});
    }
    AnimalActor::SwapToSurfaceTextures(false);
    EXPECT_EQ(skins[0]->get_material()->get_mainTexture(), own.get()) << "off changes nothing";
    // Changing the option's value is enough to trigger the swap; SwapToSurfaceTextures is not
    // called again.
    AnimalActor::DebugSurfaceTextures().SetValue(true, true);
    EXPECT_EQ(skins[0]->get_material()->get_mainTexture(), map.get());
    EXPECT_EQ(skins[1]->get_material()->get_mainTexture(), own.get()) << "the alternate renderer keeps its own";
    // The option is reached through the class and outlives this actor, so it is switched off again
    // for later tests.
    AnimalActor::DebugSurfaceTextures().SetValue(false, false);
}

}  // namespace
