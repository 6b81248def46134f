/*
 * Checks the hand model that follows the shooter's gun: it starts hidden, takes over the gun's
 * bones by name and shows itself once bound. MakeHand sets the prefab and steps one frame, so
 * Start has run before a test looks at the model; the test of an early skin builds the component
 * itself to get in before that. BindTo works at once, whereas a pending source waits for the next
 * frame. Further tests cover skins, the shipped assets, a model without a renderer and the thermal
 * view.
 */
#include "common/ProjectPaths.h"
#include "weapons/WeaponModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/TempDataFolder.h"
#include "engine/Material.h"
#include "engine/Resources.h"
#include "engine/Shader.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "presentation/ViewEffectsManager.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponFixture.h"

namespace {

using engine::GameObject;
using game::WeaponModel;

class WeaponModelTest : public WeaponFixture {
protected:
    static GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* child = GameObject::Create(name);
        child->get_transform()->SetParent(parent->get_transform(), false);
        return child;
    }
    // A skinned model over bones "grip" and "trigger".
    static GameObject* MakeSkinned() {
        GameObject* model = GameObject::Create("Skinned");
        auto* renderer = Child(model, "Mesh")->AddComponent<engine::SkinnedMeshRenderer>();
        // The order grip, trigger is the renderer's bone order, which binding has to keep. Both
        // bones hang directly under the model.
        renderer->set_bones({Child(model, "grip")->get_transform(), Child(model, "trigger")->get_transform()});
        return model;
    }
    // A gun skeleton with the given bone names nested one below the other.
    static GameObject* MakeSkeleton(const std::vector<std::string>& names) {
        // The names body, trigger, grip give Gun/body/trigger/grip, so the order of the list sets
        // the depth. An empty list gives just the root.
        GameObject* root = GameObject::Create("Gun");
        GameObject* parent = root;
        for (const std::string& name : names) parent = Child(parent, name);
        return root;
    }
    // The prefab has to be set before the step, because Start uses it in that frame. With null,
    // the component loads its own model.
    WeaponModel* MakeHand(GameObject* prefab) {
        auto* hand = GameObject::Create("Shooter")->AddComponent<WeaponModel>();
        hand->prefab = prefab;
        Step(1);
        return hand;
    }
};

TEST_F(WeaponModelTest, StartsHiddenAndBindsToAGunsBonesInBoneOrder) {
    GameObject* skinned = MakeSkinned();
    WeaponModel* hand = MakeHand(skinned);
    ASSERT_EQ(hand->get_Model(), skinned) << "the given prefab is used itself";
    EXPECT_EQ(skinned->get_name(), WeaponModel::kModelName);
    engine::SkinnedMeshRenderer* renderer = hand->get_Renderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->get_updateWhenOffscreen());
    EXPECT_FALSE(hand->get_Visible());
    EXPECT_FALSE(renderer->get_enabled());
    EXPECT_FALSE(skinned->get_activeSelf());
    EXPECT_EQ(skinned->get_transform()->get_parent(), hand->get_transform());
    EXPECT_EQ(skinned->get_layer(), game::RangedWeapon::kWeaponLayer);

    // Here trigger comes before grip, the reverse of the renderer's bone order, so a binding that
    // simply took the bones as it met them would fail the checks below.
    GameObject* gun = MakeSkeleton({"body", "trigger", "grip"});
    hand->BindTo(gun);
    EXPECT_TRUE(hand->get_Visible());
    EXPECT_TRUE(renderer->get_enabled());
    EXPECT_TRUE(skinned->get_activeSelf());
    ASSERT_EQ(renderer->get_bones().size(), 2u);
    EXPECT_EQ(renderer->get_bones()[0]->get_gameObject()->get_name(), "grip");
    EXPECT_EQ(renderer->get_bones()[1]->get_gameObject()->get_name(), "trigger");
    // In the skinned model the parent of grip is the model itself; in the gun it is trigger. This
    // proves that the bone belongs to the gun and is not the model's own bone of the same name.
    EXPECT_EQ(renderer->get_bones()[0]->get_parent()->get_gameObject()->get_name(), "trigger");

    // a skeleton lacking a bone keeps the binding before it, still shown
    const std::vector<engine::Ref<engine::Transform>> before = renderer->get_bones();
    // This skeleton has grip but no trigger. Binding is all or nothing: taking over grip alone
    // would leave the renderer with bones from two different guns.
    hand->BindTo(MakeSkeleton({"grip"}));
    EXPECT_EQ(renderer->get_bones(), before);
    EXPECT_TRUE(hand->get_Visible());

    // Null is the way to put the hand away: the flag, the renderer and the model object all go off
    // together.
    hand->BindTo(nullptr);
    EXPECT_FALSE(hand->get_Visible());
    EXPECT_FALSE(renderer->get_enabled());
    EXPECT_FALSE(skinned->get_activeSelf());
}

TEST_F(WeaponModelTest, ThePendingSourceBindsOnTheNextFrameAndTheSameSourceOnlyClearsIt) {
    WeaponModel* hand = MakeHand(MakeSkinned());
    GameObject* gun = MakeSkeleton({"grip", "trigger"});
    hand->set_PendingBoneSource(gun);
    // Setting the pending source must not bind by itself; the next frame does that and then
    // empties the pending slot.
    EXPECT_EQ(hand->get_BoneSource(), nullptr);
    Step(1);
    EXPECT_EQ(hand->get_BoneSource(), gun);
    EXPECT_EQ(hand->get_PendingBoneSource(), nullptr);

    // Hidden first, because a real binding would show the hand again and so give itself away.
    hand->SetVisible(false);
    hand->BindTo(gun);  // the current source: no re-binding, no showing
    EXPECT_FALSE(hand->get_Visible());
    hand->SetVisible(true);
    // The repeated call must change nothing; the renderer stays on.
    hand->SetVisible(true);
    EXPECT_TRUE(hand->get_Renderer()->get_enabled());
}

TEST_F(WeaponModelTest, ASkinSetBeforeTheModelLoadsIsPutOnItsMaterialWhenItDoes) {
    const auto material = std::make_unique<engine::Material>(engine::Shader::Find("Diffuse"));
    const auto early = std::make_unique<engine::Texture2D>(2, 2, engine::TextureFormat::RGBA32, false);
    const auto later = std::make_unique<engine::Texture2D>(2, 2, engine::TextureFormat::RGBA32, false);
    GameObject* skinned = MakeSkinned();
    // The test keeps ownership of the material, so it can look at the texture directly without
    // going through the hand.
    skinned->GetComponentInChildren<engine::SkinnedMeshRenderer>()->set_sharedMaterials({material.get()});
    auto* hand = GameObject::Create("Shooter")->AddComponent<WeaponModel>();
    hand->prefab = skinned;
    hand->SetTexture(early.get());  // before Start: no renderer yet
    // The skin is only remembered at this point, as the hand has no renderer whose material could
    // take it.
    EXPECT_EQ(material->get_mainTexture(), nullptr);
    Step(1);
    ASSERT_NE(hand->get_Renderer(), nullptr);
    EXPECT_EQ(material->get_mainTexture(), early.get());
    hand->SetTexture(later.get());  // after Start: at once
    EXPECT_EQ(material->get_mainTexture(), later.get());
    EXPECT_EQ(hand->get_Texture(), later.get());
}

TEST_F(WeaponModelTest, AModelWithoutASkinKeepsItsOwnTexture) {
    const auto material = std::make_unique<engine::Material>(engine::Shader::Find("Diffuse"));
    const auto own = std::make_unique<engine::Texture2D>(2, 2, engine::TextureFormat::RGBA32, false);
    material->set_mainTexture(own.get());
    GameObject* skinned = MakeSkinned();
    skinned->GetComponentInChildren<engine::SkinnedMeshRenderer>()->set_sharedMaterials({material.get()});
    WeaponModel* hand = MakeHand(skinned);
    ASSERT_NE(hand->get_Renderer(), nullptr);
    // No skin was set, so Start must leave the material alone. Writing the hand's null texture to
    // it would wipe the model's own.
    EXPECT_EQ(material->get_mainTexture(), own.get());
    EXPECT_EQ(hand->get_Texture(), nullptr);
}

TEST_F(WeaponModelTest, TheShippedHandModelFollowsTheShippedRifle) {
    // Makes the shipped assets the data folder for this test. Unloading on the next line keeps
    // resources loaded by earlier tests from being used in their place.
    TempDataFolder shipped{ShippedAssetsDir()};
    engine::Resources::UnloadAll();
    WeaponModel* hand = MakeHand(nullptr);
    ASSERT_NE(hand->get_Model(), nullptr);
    ASSERT_NE(hand->get_Renderer(), nullptr);
    // The cast gives null if the loaded asset is missing or is not a game object, which the next
    // line catches.
    auto* rifle = dynamic_cast<GameObject*>(engine::Object::Instantiate(engine::Resources::Load("Weapons/Rifle")));
    ASSERT_NE(rifle, nullptr);
    hand->BindTo(rifle);
    ASSERT_EQ(hand->get_Renderer()->get_bones().size(), 2u);
    // Climbs from each bone to the topmost object. It must be the rifle instance; a bone left
    // unbound would lead to the shooter that carries the hand instead.
    for (const engine::Ref<engine::Transform>& bone : hand->get_Renderer()->get_bones()) {
        ASSERT_NE(bone.get(), nullptr);
        GameObject* root = bone->get_gameObject();
        while (root->get_transform()->get_parent() != nullptr) root = root->get_transform()->get_parent()->get_gameObject();
        EXPECT_EQ(root, rifle);
    }
    // Drops the shipped resources so that later tests do not find them loaded.
    engine::Resources::UnloadAll();
}

TEST_F(WeaponModelTest, AFailedLoadLeavesNothingToShowAndLaterCallsAreSafe) {
    GameObject* bare = GameObject::Create("NoRenderer");
    WeaponModel* hand = MakeHand(bare);  // assertion logged: no skinned renderer
    EXPECT_EQ(hand->get_Renderer(), nullptr);
    hand->BindTo(MakeSkeleton({"grip"}));
    hand->SetVisible(true);
    hand->SetTexture(nullptr);
    // The visible flag is kept even though there is no renderer to switch on, so it tells what was
    // asked for and not what can be seen.
    EXPECT_TRUE(hand->get_Visible());
}

TEST_F(WeaponModelTest, TheHandsViewEffectKeepsTheHiddenHandHiddenInTheThermalView) {
    engine::Shader::Register("Shader \"Test/Thermal\" { }");
    // The manager has to exist before MakeHand, because the hand registers its renderer while it
    // starts and the test never does so itself.
    auto* effects = GameObject::Create("Effects")->AddComponent<game::ViewEffectsManager>();
    effects->thermalShaderNames = {"Test/Thermal"};
    const auto base = std::make_unique<engine::Material>(engine::Shader::Find("Diffuse"));
    GameObject* skinned = MakeSkinned();
    skinned->GetComponentInChildren<engine::SkinnedMeshRenderer>()->set_sharedMaterials({base.get()});
    WeaponModel* hand = MakeHand(skinned);
    engine::SkinnedMeshRenderer* renderer = hand->get_Renderer();
    ASSERT_NE(renderer, nullptr);
    const game::ViewEffectsManager::EffectAttributes* attributes = effects->GetAttributes(renderer);
    ASSERT_NE(attributes, nullptr);
    // The registered target is the model, not the shooter object that carries the component.
    EXPECT_EQ(attributes->target, skinned);
    effects->EnableThermal(false);
    // The swap gives the hidden renderer its thermal material but must not turn it on, or the hand
    // would appear without a gun. Clearing the effect further down must not do so either.
    EXPECT_FALSE(renderer->get_enabled());
    const engine::Material* look = renderer->get_sharedMaterial();
    EXPECT_EQ(look->get_shader(), engine::Shader::Find("Test/Thermal"));
    EXPECT_FLOAT_EQ(look->GetFloat(game::ViewEffectsManager::kParamA), WeaponModel::kViewEffectParamA);
    EXPECT_FLOAT_EQ(look->GetFloat(game::ViewEffectsManager::kParamB), WeaponModel::kViewEffectParamB);
    effects->ClearEffect(false);
    EXPECT_FALSE(renderer->get_enabled());
    EXPECT_EQ(renderer->get_sharedMaterial()->get_shader(), base->get_shader());
    engine::Shader::ClearGlobals();
}

}  // namespace
