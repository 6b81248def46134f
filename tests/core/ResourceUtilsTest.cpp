/*
 * Exercises static helpers that change widgets, objects and loaded assets and that tolerate
 * missing targets. The first three tests call the setters with null, destroyed and valid targets
 * and read the result back through the widget's own getters. The last one writes assets to a
 * temporary folder, loads them, unloads them through an object that uses them, and loads them
 * again to see whether the cached copies are gone.
 */
#include "core/ResourceUtils.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/AssetBytes.h"
#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationState.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiSlider.h"
#include "vromi/VromiText.h"

namespace {

using game::ResourceUtils;

class ResourceUtilsTest : public EngineFixture {
protected:
    template <class T>
    T* Make(const char* name) {
        // Gives each component an object of its own; the scene owns both, so tests do not delete
        // them.
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
};

TEST_F(ResourceUtilsTest, MissingTargetsAreLeftAloneAndDestroyedOnesCountAsMissing) {
    engine::GameObject* object = engine::GameObject::Create("Gone");
    engine::Object::DestroyImmediate(object);
    // The pointer itself is still non-null here, so a plain null check would not notice that the
    // object was destroyed.
    EXPECT_FALSE(ResourceUtils::Exists(object));
    EXPECT_FALSE(ResourceUtils::Exists(nullptr));
    // None of these may touch a missing target.
    ResourceUtils::SetActiveSafe(object, true);
    // The cast selects the overload, since a bare nullptr would fit both the object and the
    // component version. The casts below serve the same purpose.
    ResourceUtils::SetActiveSafe(static_cast<engine::Component*>(nullptr), true);
    ResourceUtils::SetTextSafe(nullptr, "x");
    ResourceUtils::SetWidgetTextSafe(nullptr, nullptr);
    ResourceUtils::SetTextKeySafe(nullptr, "Main.key");
    ResourceUtils::SetTextColorsSafe(nullptr, engine::Color::red, engine::Color::blue);
    ResourceUtils::SetColorSafe(static_cast<game::VromiWidget*>(nullptr), engine::Color::red);
    ResourceUtils::SetColorSafe(static_cast<const std::vector<game::VromiWidget*>*>(nullptr), engine::Color::red);
    ResourceUtils::SetColorKeepAlphaSafe(static_cast<game::VromiWidget*>(nullptr), 0, 0, 0);
    ResourceUtils::SetMeterValueSafe(nullptr, 1);
    ResourceUtils::SetSliderValueSafe(nullptr, 1);
    ResourceUtils::SetDisabledSafe(nullptr, true);
    ResourceUtils::DestroySafe(object);
    ResourceUtils::UnloadAnimationClips(nullptr);
    ResourceUtils::UnloadRendererAssets(object);
    EXPECT_FALSE(ResourceUtils::IsShownDisabled(nullptr));

    auto* button = Make<game::VromiButton>("Button");
    // A widget that exists but is enabled gives the same answer as a missing one, so false alone
    // does not prove that the button is there.
    EXPECT_FALSE(ResourceUtils::IsShownDisabled(button));
    ResourceUtils::SetDisabledSafe(button, true);
    EXPECT_TRUE(ResourceUtils::IsShownDisabled(button));
    ResourceUtils::SetActiveSafe(static_cast<engine::Component*>(button), false);
    // Passing a component switches the object that carries it.
    EXPECT_FALSE(button->get_gameObject()->get_activeSelf());
}

TEST_F(ResourceUtilsTest, TextSettersSkipNullTextsEmptyKeysAndHalfColourPairs) {
    auto* text = Make<game::VromiText>("Label");
    text->set_Text(std::string("kept"));
    ResourceUtils::SetTextSafe(text, nullptr);
    EXPECT_EQ(text->get_Text(), "kept");
    ResourceUtils::SetTextSafe(text, "new");
    EXPECT_EQ(text->get_Text(), "new");
    ResourceUtils::SetWidgetTextSafe(text, nullptr);  // passed on: the empty text
    EXPECT_EQ(text->get_Text(), "");

    ResourceUtils::SetTextKeySafe(text, "Main.first");
    // An empty or null key leaves the earlier key in place instead of clearing it, unlike the null
    // widget text above, which does clear the text.
    ResourceUtils::SetTextKeySafe(text, "");
    ResourceUtils::SetTextKeySafe(text, nullptr);
    EXPECT_EQ(text->get_TextKey(), "Main.first");

    const engine::Color top = text->get_Color1();
    // With one colour of the pair missing nothing is applied: the first colour is not taken over
    // on its own and the gradient stays off.
    ResourceUtils::SetTextColorsSafe(text, engine::Color::red, std::nullopt);
    EXPECT_EQ(text->get_Color1(), top);
    EXPECT_FALSE(text->get_Gradient());
    ResourceUtils::SetTextColorsSafe(text, engine::Color::red, engine::Color::blue);
    EXPECT_EQ(text->get_Color1(), engine::Color::red);
    EXPECT_EQ(text->get_Color2(), engine::Color::blue);
    EXPECT_TRUE(text->get_Gradient());

    ResourceUtils::SetTextBaseColorSafe(text, engine::Color::green);
    EXPECT_EQ(text->get_Color(), engine::Color::green);
}

TEST_F(ResourceUtilsTest, ColourAndValueSettersKeepTheAlphaWhenAsked) {
    auto* first = Make<game::VromiText>("First");
    auto* second = Make<game::VromiText>("Second");
    // An alpha other than 1 is needed here, or a setter that reset alpha to opaque would pass
    // unnoticed.
    first->set_Color(engine::Color(1, 1, 1, 0.5f));
    ResourceUtils::SetColorKeepAlphaSafe(first, 0, 0, 0);
    EXPECT_EQ(first->get_Color(), engine::Color(0, 0, 0, 0.5f));

    // The null in the middle shows that a gap is skipped and does not end the loop: the widget
    // after it must still change.
    const std::vector<game::VromiWidget*> widgets{first, nullptr, second};
    ResourceUtils::SetColorSafe(&widgets, engine::Color(0.2f, 0.4f, 0.6f, 0.8f));
    EXPECT_EQ(first->get_Color(), engine::Color(0.2f, 0.4f, 0.6f, 0.8f));
    EXPECT_EQ(second->get_Color(), engine::Color(0.2f, 0.4f, 0.6f, 0.8f));
    ResourceUtils::SetColorKeepAlphaSafe(&widgets, 1, 0, 0);
    // The alpha of 0.8 comes from the SetColorSafe call above; only red, green and blue were
    // replaced.
    EXPECT_EQ(second->get_Color(), engine::Color(1, 0, 0, 0.8f));

    auto* meter = Make<game::VromiMeter>("Meter");
    ResourceUtils::SetMeterValueSafe(meter, 0.25f);
    EXPECT_FLOAT_EQ(meter->get_Value(), 0.25f);
    auto* slider = Make<game::VromiSlider>("Slider");
    ResourceUtils::SetSliderValueSafe(slider, 0.75f);
    EXPECT_FLOAT_EQ(slider->get_Value(), 0.75f);
}

TEST_F(ResourceUtilsTest, UnloadingDropsTheObjectsTexturesAndClipsButKeepsTheObject) {
    TempAssets assets;
    assets.Write("Resources/Tex/Skin.png", PngBytes(2, 2, engine::Color32(255, 0, 0, 255), engine::Color32()));
    assets.Write("Resources/Anim/Walk.anim.json", R"({"length": 1.0})");
    // The prefab names the clip by its asset path, so its instance uses the same cached clip that
    // the test loads directly below.
    assets.Write("Resources/Anim/Walker.prefab.json", R"({"objects": [{"id": 1, "name": "Walker", "components": [
        {"id": 2, "type": "engine.Animation", "fields": {"clips": [{"asset": "Anim/Walk"}]}}]}]})");
    auto* texture = engine::Resources::Load<engine::Texture2D>("Tex/Skin");
    ASSERT_NE(texture, nullptr);
    // The ids are kept as numbers because the assets are unloaded later and their pointers must
    // not be used after that. A new id after a second Load shows that the asset was read again.
    const int textureId = texture->GetInstanceID();
    auto* clip = engine::Resources::Load<engine::AnimationClip>("Anim/Walk");
    ASSERT_NE(clip, nullptr);
    const int clipId = clip->GetInstanceID();

    engine::Material material(engine::Shader::Find("Diffuse"));
    material.set_mainTexture(texture);
    auto* object = engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>("Anim/Walker"));
    ASSERT_NE(object, nullptr);
    // Confirms that the instance really holds the clip, since UnloadAnimationClips can only find
    // clips through the object it is given.
    ASSERT_NE(object->GetComponent<engine::Animation>()->GetState("Walk"), nullptr);
    // The first slot is empty on purpose: the unloading must pass over it and still reach the
    // texture of the second material.
    object->AddComponent<engine::MeshRenderer>()->set_sharedMaterials({nullptr, &material});

    ResourceUtils::UnloadAnimationClips(object);
    auto* clipAgain = engine::Resources::Load<engine::AnimationClip>("Anim/Walk");
    ASSERT_NE(clipAgain, nullptr);
    EXPECT_NE(clipAgain->GetInstanceID(), clipId);  // read again: the cache let it go

    // Runs after the clip check so that each unload is tested by itself: this one goes from the
    // renderer through its materials to their textures.
    ResourceUtils::UnloadRendererAssets(object);
    auto* textureAgain = engine::Resources::Load<engine::Texture2D>("Tex/Skin");
    ASSERT_NE(textureAgain, nullptr);
    EXPECT_NE(textureAgain->GetInstanceID(), textureId);
    // Only the texture is dropped. The material is a local of this test and the object belongs to
    // the scene, so both must survive.
    EXPECT_TRUE(object->IsAlive());
    EXPECT_TRUE(material.IsAlive());
}

}  // namespace
