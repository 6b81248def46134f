/*
 * Checks how an attachment hangs a model on a mount and switches a cached set of renderers on and
 * off together. Each test builds on an owner with a child mount, hands the attachment a mount and
 * a model in either order, then reads the parent, the cache and the enabled flags. The cache is
 * filled when a model is set, so later changes to the hierarchy show whether the attachment copes
 * with a list that has gone stale.
 */
#include "weapons/ModelAttachment.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"

namespace {

class ModelAttachmentTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        owner = engine::GameObject::Create("Rifle");
        mount = engine::GameObject::Create("ScopeMount");
        mount->get_transform()->SetParent(owner->get_transform(), false);
        mount->get_transform()->set_localPosition({0.0f, 0.1f, 0.3f});
        attachment = owner->AddComponent<game::ModelAttachment>();
    }

    // A model whose child carries a renderer; with `ownRenderer` the model itself too.
    engine::GameObject* Model(bool ownRenderer) {
        engine::GameObject* model = engine::GameObject::Create("Scope");
        // Starts the model away from every origin, so a zero local position later proves that
        // SetModel moved it.
        model->get_transform()->set_position({5.0f, 5.0f, 5.0f});
        if (ownRenderer) model->AddComponent<engine::MeshRenderer>();
        engine::GameObject* lens = engine::GameObject::Create("Lens");
        lens->AddComponent<engine::MeshRenderer>();
        lens->get_transform()->SetParent(model->get_transform(), false);
        return model;
    }

    engine::GameObject* owner = nullptr;
    engine::GameObject* mount = nullptr;
    game::ModelAttachment* attachment = nullptr;
};

}  // namespace

TEST_F(ModelAttachmentTest, TheModelHangsOnTheMountsOriginAndHidesWithEverythingBelowTheAttachment) {
    auto* body = owner->AddComponent<engine::MeshRenderer>();
    attachment->SetMount(owner, mount->get_transform());
    engine::GameObject* model = Model(true);
    attachment->SetModel(model);
    EXPECT_EQ(model->get_transform()->get_parent(), mount->get_transform());
    EXPECT_EQ(model->get_transform()->get_localPosition(), engine::Vector3::zero);
    // The model's own renderer first, then the owner's body, the model and its lens.
    const auto& cached = attachment->get_Renderers();
    // Four entries for three renderers: one for the model's own, then three from the search below
    // the owner. The model's own renderer is therefore listed twice.
    ASSERT_EQ(cached.size(), 4u);
    EXPECT_EQ(cached[0].get(), model->GetComponent<engine::MeshRenderer>());
    EXPECT_EQ(cached[1].get(), body);
    attachment->SetVisible(false);
    EXPECT_FALSE(body->get_enabled());
    for (auto* renderer : model->GetComponentsInChildren<engine::MeshRenderer>(true)) EXPECT_FALSE(renderer->get_enabled());
    attachment->SetVisible(true);
    EXPECT_TRUE(body->get_enabled());
    for (auto* renderer : model->GetComponentsInChildren<engine::MeshRenderer>(true)) EXPECT_TRUE(renderer->get_enabled());

    // The same model again keeps the cache, even when more renderers appeared since.
    owner->AddComponent<engine::MeshRenderer>();
    // A rebuilt cache would hold five entries here: the model's own plus the four now below the
    // owner.
    attachment->SetModel(model);
    EXPECT_EQ(attachment->get_Renderers().size(), 4u);
}

TEST_F(ModelAttachmentTest, AMissingOwnRendererOrADestroyedOneIsSkipped) {
    attachment->SetMount(owner, mount->get_transform());
    engine::GameObject* model = Model(false);
    attachment->SetModel(model);
    // The owner has no body in this test, so the two entries are the empty place of the model's
    // own renderer and the lens.
    ASSERT_EQ(attachment->get_Renderers().size(), 2u);
    EXPECT_EQ(attachment->get_Renderers()[0].get(), nullptr);
    auto* lens = model->GetComponentsInChildren<engine::MeshRenderer>(true).front();
    attachment->SetVisible(false);
    EXPECT_FALSE(lens->get_enabled());
    // The lens goes without the attachment being told, so the next SetVisible works from a cache
    // built before it was destroyed.
    engine::Object::DestroyImmediate(lens);
    attachment->SetVisible(true);  // nothing left to show, and no crash
    attachment->SetModel(nullptr);
    EXPECT_TRUE(attachment->get_Renderers().empty());
}

TEST_F(ModelAttachmentTest, ANullMountFallsBackToTheOwnerThenToTheSceneRoot) {
    engine::GameObject* model = Model(true);
    // The model comes before any mount here, so each SetMount below has to move a model that is
    // already set.
    attachment->SetModel(model);
    attachment->SetMount(owner, nullptr);
    EXPECT_EQ(attachment->get_Mount(), owner->get_transform());
    EXPECT_EQ(model->get_transform()->get_parent(), owner->get_transform());
    attachment->SetMount(nullptr, nullptr);
    EXPECT_EQ(attachment->get_Mount(), nullptr);
    EXPECT_EQ(model->get_transform()->get_parent(), nullptr);
}

TEST_F(ModelAttachmentTest, ANullModelLeavesTheOldOneHangingButNoLongerTogglesIt) {
    attachment->SetMount(owner, mount->get_transform());
    engine::GameObject* model = Model(true);
    // A Ref reads null once its object is destroyed, which a raw pointer can't show.
    const engine::Ref<engine::GameObject> held(model);
    attachment->SetModel(model);
    attachment->SetModel(nullptr);
    // Destroy takes effect only at the end of a frame. Without this step the check below would
    // pass even if SetModel(nullptr) had destroyed the model.
    Step();
    ASSERT_NE(held.get(), nullptr);
    EXPECT_EQ(model->get_transform()->get_parent(), mount->get_transform());
    EXPECT_EQ(attachment->get_Model(), nullptr);
    EXPECT_TRUE(attachment->get_Renderers().empty());
    attachment->SetVisible(false);
    for (auto* renderer : model->GetComponentsInChildren<engine::MeshRenderer>(true)) EXPECT_TRUE(renderer->get_enabled());

    // A real model in its place still replaces the one before it.
    const engine::Ref<engine::GameObject> next(Model(false));
    attachment->SetModel(next.get());
    // Replacing one model with another destroys the first, unlike replacing it with null, and the
    // step lets that take effect.
    attachment->SetModel(Model(false));
    Step();
    EXPECT_EQ(next.get(), nullptr);
}
