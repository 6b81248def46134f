/*
 * Exercises a prefab reference from its path text to a pooled instance and back. The fixture
 * writes one prefab to a temporary resource folder and selects built-in loading, so LoadAsync has
 * already called the callback when it returns. The load test then runs as one sequence in which
 * each step depends on the pool and the list of instances left by the step before it.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <vector>

#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gamedata/PrefabReference.h"
#include "services/ObjectPool.h"

namespace {

using game::PrefabReference;

class PrefabReferenceTest : public EngineFixture {
protected:
    // The base fixture comes up first, and the loader is reset before its mode is chosen so that
    // no state from an earlier test decides how the prefab is loaded.
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        engine::Application::SetPlaying(true);
        game::ContentLoader::Reset();
        game::ContentLoader::SetLoadingMode(game::ContentLoader::kBuiltInResources);
        assets->Write("Resources/UI/Badges/Star.prefab.json",
                      R"({"objects": [{"id": 1, "name": "Star", "components": [
                        {"id": 2, "type": "engine.Transform", "fields": {"localPosition": [0, 5, 0]}}]}]})");
    }
    // Runs in reverse of SetUp: the loader and the engine world are torn down while the temporary
    // files still exist, and the files go last.
    void TearDown() override {
        game::ContentLoader::Reset();
        game::ContentLoader::ResetLoadingMode();
        EngineFixture::TearDown();
        assets.reset();
    }
    std::unique_ptr<TempAssets> assets;
};

TEST_F(PrefabReferenceTest, TheNameIsTheLastPartOfThePath) {
    PrefabReference reference;
    const struct {
        const char* path;
        const char* name;
    } cases[] = {{"UI/Badges/Star", "Star"}, {"Star", "Star"}, {"", ""}, {"UI/", ""}};
    // The name is whatever follows the last slash, so "UI/" gives an empty name and a path with no
    // slash is its own name.
    for (const auto& c : cases) {
        reference.set_PrefabPath(c.path);
        EXPECT_EQ(reference.get_PrefabName(), c.name) << c.path;
    }
}

TEST_F(PrefabReferenceTest, ALoadMakesAPooledInstanceUnderTheParentAndReleaseGivesItBack) {
    PrefabReference reference;
    std::vector<std::pair<engine::GameObject*, int>> made;
    // The context travels as std::any and has to come back as the int that was passed, since
    // any_cast throws on another type.
    const auto record = [&made](engine::GameObject* instance, const std::any& context) {
        made.emplace_back(instance, std::any_cast<int>(context));
    };
    EXPECT_FALSE(reference.LoadAsync(record, nullptr, 1)) << "no path: nothing";
    EXPECT_TRUE(made.empty());

    reference.set_PrefabPath("UI/Badges/Star");
    engine::GameObject* parent = engine::GameObject::Create("Row");
    // The prefab's own local x is 0, so a world x of 100 can only come from the parent.
    parent->get_transform()->set_position(engine::Vector3(100, 0, 0));
    ASSERT_TRUE(reference.LoadAsync(record, parent, 2));
    ASSERT_EQ(made.size(), 1u) << "built-in resources load at once";
    engine::GameObject* star = made[0].first;
    EXPECT_EQ(made[0].second, 2);
    EXPECT_EQ(star->get_name(), "Star");
    EXPECT_EQ(star->get_transform()->get_parent(), parent->get_transform());
    EXPECT_FLOAT_EQ(star->get_transform()->get_position().x, 100.0f);

    PrefabReference::Release(star);
    PrefabReference::Release(nullptr);
    EXPECT_EQ(star->get_transform()->get_parent(), nullptr);
    EXPECT_FLOAT_EQ(star->get_transform()->get_position().x, 100.0f) << "detached where it was";
    EXPECT_FALSE(star->get_activeSelf());
    // The pool counts by the instance's name, here the same as the last part of the path.
    EXPECT_EQ(game::ObjectPool::get_Instance().GetPooledCount("Star"), 1);

    ASSERT_TRUE(reference.LoadAsync(record, nullptr, 3));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1].first, star) << "the pooled instance is handed out again";

    reference.set_PrefabPath("UI/Badges/Missing");
    // True only says that a load was started for a non-empty path; whether an instance was made
    // shows in the callback alone.
    EXPECT_TRUE(reference.LoadAsync(record, nullptr, 4));
    EXPECT_EQ(made.size(), 2u) << "a prefab that cannot be loaded calls nothing";
}

}  // namespace
