/*
 * Checks how materials are shared, by reference count, between users that ask for the same
 * texture, shader, render queue and, where the shader has one, colour. Acquiring an equal look
 * again returns the same record with a higher count, and the release that brings the count to zero
 * destroys the material. The records live in static state, so the fixture resets it before and
 * after each test. The built-in shaders that such looks are made from are checked to be distinct.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "common/EngineFixture.h"
#include "engine/Material.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "vromi/VromiCore.h"

namespace {

using engine::Color;
using game::VromiCore;

class VromiCoreMaterialTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        VromiCore::Reset();
        texture = std::make_unique<engine::Texture2D>(4, 4);
    }
    void TearDown() override {
        VromiCore::Reset();
        EngineFixture::TearDown();
    }
    // Destroyed with the fixture object, after TearDown has run, so the texture still exists while
    // the records that refer to it are being reset.
    std::unique_ptr<engine::Texture2D> texture;
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
};

TEST_F(VromiCoreMaterialTest, EqualLooksShareOneRecordUntilTheLastHolderReleasesIt) {
    engine::Shader* shader = VromiCore::GetShaderMode1();
    ASSERT_NE(shader, nullptr);
    auto first = VromiCore::AcquireMaterial(texture.get(), shader, -1, white);
    auto second = VromiCore::AcquireMaterial(texture.get(), shader, -1, white);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->refCount, 2);
    EXPECT_EQ(first->material->get_mainTexture(), texture.get());
    // A Ref reads as null once its object has been destroyed, so it can watch the material without
    // keeping it alive.
    engine::Ref<engine::Material> material(first->material.get());

    // The count goes from 2 to 1 here, which keeps the material and its record. The second release
    // takes it to 0, and both go.
    VromiCore::ReleaseMaterial(first);
    EXPECT_NE(material.get(), nullptr);
    EXPECT_EQ(VromiCore::GetMaterials(texture.get()).size(), 1u);
    VromiCore::ReleaseMaterial(second);
    EXPECT_EQ(material.get(), nullptr);
    EXPECT_TRUE(VromiCore::GetMaterials(texture.get()).empty());
}

TEST_F(VromiCoreMaterialTest, TheMatchLooksAtColourOnlyWhenTheShaderHasOne) {
    struct Case {
        const char* name;
        engine::Shader* (*shader)();
        bool shared;
    };
    const Case cases[] = {
        {"a coloured shader keeps colours apart", &VromiCore::GetShaderMode1, false},
        {"the vertex-coloured shader ignores the colour", &VromiCore::GetShaderMode6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Shader* shader = c.shader();
        ASSERT_NE(shader, nullptr);
        auto plain = VromiCore::AcquireMaterial(texture.get(), shader, -1, white);
        auto tinted = VromiCore::AcquireMaterial(texture.get(), shader, -1, red);
        // Equal handles mean one common record. With the vertex-coloured shader the red request
        // gets back the record made for white.
        EXPECT_EQ(plain == tinted, c.shared);
        VromiCore::ReleaseMaterial(plain);
        VromiCore::ReleaseMaterial(tinted);
    }
}

TEST_F(VromiCoreMaterialTest, QueueMinusOneMatchesTheShadersOwnQueueAndOthersAreKeptApart) {
    engine::Shader* shader = VromiCore::GetShaderMode1();
    auto own = VromiCore::AcquireMaterial(nullptr, shader, -1, white);
    // Minus one stands for the shader's own queue, so spelling that queue out must find the
    // existing record rather than add another.
    auto explicitOwn = VromiCore::AcquireMaterial(nullptr, shader, shader->get_renderQueue(), white);
    auto later = VromiCore::AcquireMaterial(nullptr, shader, 3001, white);
    EXPECT_EQ(own, explicitOwn);
    EXPECT_NE(own, later);
    EXPECT_EQ(later->material->get_renderQueue(), 3001);
    // Three requests leave two records, because the first two share one.
    EXPECT_EQ(VromiCore::GetMaterials(nullptr).size(), 2u);
}

TEST_F(VromiCoreMaterialTest, ANullShaderGivesNoRecordAndExtraReleasesOnlyCountDown) {
    EXPECT_EQ(VromiCore::AcquireMaterial(texture.get(), nullptr, -1, white), nullptr);
    auto record = VromiCore::AcquireMaterial(nullptr, VromiCore::GetShaderMode4(), -1, white);
    VromiCore::ReleaseMaterial(record);
    // The count runs 1, 0, -1: it is not clamped at zero, and the record can still be read through
    // the handle after its release.
    VromiCore::ReleaseMaterial(record);
    EXPECT_EQ(record->refCount, -1);
}

TEST_F(VromiCoreMaterialTest, EveryDisplayModeHasItsOwnBuiltInShader) {
    engine::Shader* (*const getters[])() = {
        &VromiCore::GetShaderMode1,    &VromiCore::GetShaderMode2,  &VromiCore::GetShaderMode3,
        &VromiCore::GetShaderMode4,    &VromiCore::GetShaderMode5,  &VromiCore::GetShaderMode6,
        &VromiCore::GetShaderMode7,    &VromiCore::GetShaderMode8,  &VromiCore::GetShaderMode9,
        &VromiCore::GetShaderMode10,   &VromiCore::GetShaderMode11, &VromiCore::GetShaderMode12,
        &VromiCore::GetShaderAlphaOnly};
    // A set drops duplicates, so a size equal to the number of getters proves that no two of them
    // return the same shader.
    std::set<engine::Shader*> seen;
    for (auto getter : getters) {
        engine::Shader* shader = getter();
        ASSERT_NE(shader, nullptr);
        seen.insert(shader);
    }
    EXPECT_EQ(seen.size(), 13u);
    EXPECT_EQ(VromiCore::GetShaderMode1(), engine::Shader::Find("Vromi/Transparent Colored"));
}

}  // namespace
