#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "core/RootMotionPlayer.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using game::RootMotionPlayer;

// A model whose root bone walks 2 m along its own z over one second while
// turning 90 degrees about y, and a clip in which it stands still.
constexpr const char* kModel = R"({"objects": [{"id": 1, "name": "DeerMotion",
    "components": [{"id": 2, "type": "engine.Transform"},
                   {"id": 3, "type": "engine.Animation", "fields": {"playAutomatically": false,
                    "clips": [{"asset": "Motion/Walk"}, {"asset": "Motion/Stand"}]}}],
    "children": [{"id": 4, "name": "Root", "components": [{"id": 5, "type": "engine.Transform"}]}]}]})";

class RootMotionPlayerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        assets->Write("Resources/Motion/Walk.anim.json", R"({"length": 1, "curves": [
            {"path": "Root", "property": "localPosition.z", "keys": [[0, 0], [1, 2]]},
            {"path": "Root", "property": "localEulerAngles.y", "keys": [[0, 0], [1, 90]]}]})");
        assets->Write("Resources/Motion/Stand.anim.json", R"({"length": 1, "curves": [
            {"path": "Root", "property": "localPosition.z", "keys": [[0, 1], [1, 1]]}]})");
        assets->Write("Resources/Motion/Deer_Motion.prefab.json", kModel);
        assets->Write("Resources/Motion/Boneless_Motion.prefab.json",
                      R"({"objects": [{"id": 1, "name": "Boneless", "components": [{"id": 2, "type": "engine.Transform"}]}]})");
        game::ContentLoader::Initialize();
        owner = GameObject::Create("Deer");
    }
    void TearDown() override {
        game::ContentLoader::Reset();
        assets.reset();
        EngineFixture::TearDown();
    }

    std::unique_ptr<TempAssets> assets;
    GameObject* owner = nullptr;
};

TEST_F(RootMotionPlayerTest, TheModelPathTakesOneSeparator) {
    struct Case {
        const char* folder;
        const char* expected;
    };
    const Case cases[] = {
        {"Motion", "Motion/Deer_Motion"},
        {"Motion/", "Motion/Deer_Motion"},
        {"Motion\\", "Motion\\Deer_Motion"},
        {"", "/Deer_Motion"},  // an empty folder does not end in a separator either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(RootMotionPlayer(owner, c.folder, "Deer").get_ModelPath(), c.expected);
    }
}

TEST_F(RootMotionPlayerTest, StepsReportTheBonesMotionInTheOwnersOrientation) {
    owner->get_transform()->set_rotation(Quaternion::Euler(0, 90, 0));  // the owner faces +x
    RootMotionPlayer player(owner, "Motion", "Deer");
    ASSERT_TRUE(player.Play("Walk"));
    EXPECT_EQ(player.Step(), nullptr);  // the first step only takes the start
    Step();
    const std::unique_ptr<game::RootMotionDelta> delta = player.Step();
    ASSERT_NE(delta, nullptr);
    // The bone moved forward along its own (turned) z; undoing its turn and
    // taking the owner's gives a move along the owner's forward, +x.
    EXPECT_GT(delta->position.x, 0.0f);
    EXPECT_NEAR(delta->position.y, 0.0f, 1e-4f);
    float angle = 0.0f;
    Vector3 axis;
    delta->rotation.ToAngleAxis(angle, axis);
    EXPECT_GT(angle, 0.0f);
    EXPECT_NEAR(std::abs(axis.y), 1.0f, 1e-3f);
    // A second clip starts counting again.
    ASSERT_TRUE(player.Play("Stand"));
    EXPECT_EQ(player.Step(), nullptr);
    Step();
    EXPECT_EQ(player.Step(), nullptr);  // the bone stands still
    player.Unload();
    EXPECT_EQ(player.get_Instance(), nullptr);
    EXPECT_EQ(player.Step(), nullptr);
}

TEST_F(RootMotionPlayerTest, AModelThatCannotBeUsedFailsOnceAndForGood) {
    RootMotionPlayer missing(owner, "Motion", "Elk");
    EXPECT_FALSE(missing.Load());
    assets->Write("Resources/Motion/Elk_Motion.prefab.json", kModel);  // there now
    EXPECT_FALSE(missing.Play("Walk"));  // not tried again
    EXPECT_EQ(missing.Step(), nullptr);

    RootMotionPlayer boneless(owner, "Motion", "Boneless");
    EXPECT_FALSE(boneless.Play("Walk"));
    Step();
    EXPECT_EQ(GameObject::Find("Boneless(Clone)"), nullptr);  // the instance without a bone is destroyed

    RootMotionPlayer deer(owner, "Motion", "Deer");
    EXPECT_FALSE(deer.Play("Run"));  // no such clip
    EXPECT_EQ(deer.Step(), nullptr);
    EXPECT_TRUE(deer.Load());
}

}  // namespace
