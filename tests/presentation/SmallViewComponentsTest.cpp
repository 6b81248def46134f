#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationState.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "presentation/ImpactEffectLibrary.h"
#include "presentation/TransformCopier.h"
#include "presentation/UnscaledAnimationPlayer.h"

namespace {

using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(actual[axis], expected[axis], 1e-3f) << "axis " << axis;
}

using SmallViewComponentsTest = EngineFixture;

TEST_F(SmallViewComponentsTest, TheCopierTakesOnlyTheMaskedComponentsOfTheSourcesLocalTransform) {
    engine::GameObject* source = engine::GameObject::Create("Source");
    source->get_transform()->set_localPosition(Vector3(1, 2, 3));
    source->get_transform()->set_localEulerAngles(Vector3(10, 20, 30));
    source->get_transform()->set_localScale(Vector3(4, 5, 6));
    const struct {
        int mask;
        Vector3 position, euler, scale;
    } cases[] = {
        {0, {7, 8, 9}, {0, 0, 0}, {1, 1, 1}},
        {game::TransformCopier::kDefaultMask, {1, 2, 3}, {0, 20, 0}, {1, 1, 1}},
        {511, {1, 2, 3}, {10, 20, 30}, {4, 5, 6}},
        {1 | 32 | 256, {1, 8, 9}, {0, 0, 30}, {1, 1, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        engine::GameObject* copy = engine::GameObject::Create("Copy");
        copy->get_transform()->set_localPosition(Vector3(7, 8, 9));
        auto* copier = copy->AddComponent<game::TransformCopier>();
        copier->source = source;
        copier->mask = c.mask;
        Step();
        ExpectNear(copy->get_transform()->get_localPosition(), c.position);
        ExpectNear(copy->get_transform()->get_localEulerAngles(), c.euler);
        ExpectNear(copy->get_transform()->get_localScale(), c.scale);
    }
}

TEST_F(SmallViewComponentsTest, TheLibraryFindsEntriesByNameAndWithoutEntriesBuildsNothing) {
    auto* library = engine::GameObject::Create("Library")->AddComponent<game::ImpactEffectLibrary>();
    EXPECT_EQ(library->Find("grass"), nullptr);
    EXPECT_FALSE(library->get_HasLookup());
    engine::GameObject* dust = engine::GameObject::Create("Dust");
    engine::GameObject* splinters = engine::GameObject::Create("Splinters");
    library->get_Entries() = {{"grass", dust}, {"wood", splinters}, {}};
    ASSERT_NE(library->Find("wood"), nullptr);
    EXPECT_EQ(library->Find("wood")->prefab.get(), splinters);
    EXPECT_EQ(library->Find("grass")->prefab.get(), dust);
    EXPECT_NE(library->Find(game::ImpactEffectLibrary::kDefaultEntryName), nullptr);
    EXPECT_EQ(library->Find("stone"), nullptr);
}

TEST_F(SmallViewComponentsTest, TheUnscaledPlayerRunsTheDefaultClipWhileTheGameIsPaused) {
    GetEngine().set_frameStep(1.0f / 64.0f);
    engine::GameObject* object = engine::GameObject::Create("Glow");
    auto* animation = object->AddComponent<engine::Animation>();
    animation->set_playAutomatically(false);
    animation->AddClip(engine::AnimationClip::Create("glow", 0.5f), "glow");
    animation->AddClip(engine::AnimationClip::Create("other", 0.5f), "other");
    engine::Time::set_timeScale(0.0f);
    object->AddComponent<game::UnscaledAnimationPlayer>();
    Step(17);
    const float glow = animation->GetState("glow")->get_normalizedTime();
    engine::Time::set_timeScale(1.0f);
    EXPECT_GT(glow, 0.4f);
    EXPECT_LT(glow, 0.6f);
    EXPECT_FALSE(animation->IsPlaying("other"));
    // Without an animation it does nothing.
    engine::GameObject::Create("Bare")->AddComponent<game::UnscaledAnimationPlayer>();
    Step();
}

}  // namespace
