/*
 * Checks that a component holding a list of engine objects puts them into the shared registry when
 * it starts, keyed by name and run-time type. The test owns the objects and the list only refers
 * to them, so one can be destroyed before the start. The registry outlives a test and is therefore
 * reset on both sides of it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/EngineFixture.h"
#include "content/ContentUtility.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "services/ObjectRegistry.h"
#include "services/RegisteredObjectList.h"

using game::ObjectRegistry;
using game::RegisteredObjectList;

namespace {

class RegisteredObjectListTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ObjectRegistry::Reset();
    }
    void TearDown() override {
        ObjectRegistry::Reset();
        game::ContentUtility::DestroyMaterialCopies();
        EngineFixture::TearDown();
    }
};

TEST_F(RegisteredObjectListTest, StartRegistersEachObjectUnderItsOwnTypeAndMaterialsAsMaterials) {
    auto texture = std::make_unique<engine::Texture2D>(2, 2);
    texture->set_name("bark");
    auto mesh = std::make_unique<engine::Mesh>();
    mesh->set_name("stump");
    auto material = std::make_unique<engine::Material>(engine::Shader::Find("Diffuse"));
    material->set_name("wood");
    auto gone = std::make_unique<engine::Texture2D>(2, 2);
    gone->set_name("gone");

    engine::GameObject* holder = engine::GameObject::Create("Assets");
    auto* list = holder->AddComponent<RegisteredObjectList>();
    // The list has a null entry, and gone is destroyed before the start; both must be passed over
    // without stopping the entries behind them.
    list->set_Objects({texture.get(), nullptr, gone.get(), mesh.get(), material.get()});
    gone.reset();
    EXPECT_EQ(ObjectRegistry::Find<engine::Texture2D>("bark"), nullptr);  // not before start

    // The first step runs the component's start, which does the registration.
    Step();
    EXPECT_EQ(ObjectRegistry::Find<engine::Texture2D>("bark"), texture.get());
    EXPECT_EQ(ObjectRegistry::Find<engine::Mesh>("stump"), mesh.get());
    EXPECT_EQ(ObjectRegistry::Find<engine::Material>("wood"), material.get());
    EXPECT_EQ(ObjectRegistry::Find<engine::Texture2D>("gone"), nullptr);
    // The run-time type is the key: the texture is not found as a mesh.
    EXPECT_EQ(ObjectRegistry::Find("bark", typeid(engine::Mesh)), nullptr);
}

}  // namespace
