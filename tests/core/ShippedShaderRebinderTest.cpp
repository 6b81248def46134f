#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "common/ShippedGameData.h"
#include "core/ShaderRebinder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/SceneManager.h"
#include "engine/Shader.h"
#include "engine/Transform.h"

namespace {

// The forest scene, loaded as the boot loads a level.
class ShippedShaderRebinderTest : public ShippedLevelData {
protected:

    static engine::Material* SharedMaterialOf(const char* object) {
        engine::GameObject* found = engine::GameObject::Find(object);
        if (found == nullptr) return nullptr;
        const auto* renderer = found->GetComponent<engine::MeshRenderer>();
        return renderer != nullptr ? renderer->get_sharedMaterial() : nullptr;
    }

};

}  // namespace

TEST_F(ShippedShaderRebinderTest, TheForestsMaterialsTakeThePlayersShaderOfTheirNameAsTheSceneStarts) {
    engine::SceneManager::LoadLevel("Forest");
    engine::GameObject* root = engine::GameObject::Find("Forest");
    ASSERT_NE(root, nullptr) << log.Dump();
    auto* rebinder = root->GetComponent<game::ShaderRebinder>();
    ASSERT_NE(rebinder, nullptr) << "the forest scene's root carries no shader rebinder";

    // Content built against another player: the terrain's and the brook's
    // materials arrive with copies of their shaders that the running player
    // does not know, each under the name of one it has.
    struct Case {
        const char* object;
        const char* shaderName;
        const char* copySource;
    };
    const Case cases[] = {
        {"Terrain", "Level/Terrain", R"(Shader "Level/Terrain" { })"},
        {"BrookTile1", "Marksman/Water/Tiled", R"(Shader "Marksman/Water/Tiled" { })"},
    };
    std::vector<std::unique_ptr<engine::Material>> copies;
    // Whatever happens below, the shared materials end with the player's shaders.
    struct Restore {
        std::vector<std::pair<engine::Material*, engine::Shader*>> saved;
        ~Restore() {
            for (auto& [material, shader] : saved) material->set_shader(shader);
        }
    } restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        engine::Material* material = SharedMaterialOf(c.object);
        ASSERT_NE(material, nullptr);
        engine::Shader* player = engine::Shader::Find(c.shaderName);
        ASSERT_NE(player, nullptr);
        ASSERT_EQ(material->get_shader(), player);
        restore.saved.emplace_back(material, player);
        copies.push_back(std::make_unique<engine::Material>(c.copySource));
        material->set_shader(copies.back()->get_shader());
        ASSERT_NE(material->get_shader(), player);
        ASSERT_EQ(material->get_shader()->get_name(), c.shaderName);
    }

    world->Step();  // the scene's components start

    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        engine::Material* material = SharedMaterialOf(c.object);
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->get_shader(), engine::Shader::Find(c.shaderName));
    }
    // It kept the renderers active under the root, the variant's scenery among them.
    const engine::Renderer* terrain = engine::GameObject::Find("Terrain")->GetComponent<engine::MeshRenderer>();
    bool listed = false;
    for (const auto& renderer : rebinder->renderers) listed = listed || renderer.get() == terrain;
    EXPECT_TRUE(listed);
    EXPECT_GE(rebinder->renderers.size(), 5u);
    // Every shader the scene's materials name is one the player has.
    EXPECT_FALSE(log.Contains(engine::LogType::Warning, "Shader rebinding")) << log.Dump();
}
