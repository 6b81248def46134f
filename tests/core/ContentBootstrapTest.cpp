/*
 * Tests the component that keeps a content object hidden until the game data has loaded and passes
 * show and hide actions on to receivers below that object. The holder is built inactive, given its
 * bootstrap and root, and only then activated, so the component wakes with root in place. Stepping
 * frames carries the loading; actions go straight to HandleAction or climb from a child through
 * the dispatch, and arrive at the receivers as numbers. The loader and the database are shared by
 * the whole process, so the fixture resets both before and after a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/DataAssetDocuments.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "core/ContentBootstrap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "vromi/VromiActionDispatch.h"

namespace {

using game::ContentBootstrap;
using game::ContentBootstrapReceiver;

class ContentBootstrapTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        // An index with no entries gives the load a document to read without naming further
        // assets.
        assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({}));
    }
    // The engine goes down first and the files last, so the steps before still have the documents
    // in place.
    void TearDown() override {
        EngineFixture::TearDown();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        assets.reset();
    }
    std::unique_ptr<TempAssets> assets;
    LogCapture log;  // the bare data lacks the required tables
};

TEST_F(ContentBootstrapTest, HidesItsContentUntilTheGameDataIsLoaded) {
    engine::GameObject* content = engine::GameObject::Create("Content");
    engine::GameObject* holder = engine::GameObject::Create("Bootstrap");
    holder->SetActive(false);
    holder->AddComponent<ContentBootstrap>()->root = content;
    holder->SetActive(true);
    // The loop below waits for the content to turn active, and it starts out active, so a step
    // runs first to let the bootstrap hide it.
    Step();
    // The number of frames a load takes is not fixed; the limit of 20 makes a load that never ends
    // fail the checks below instead of hanging.
    for (int frame = 0; frame < 20 && !content->get_activeSelf(); ++frame) Step();
    EXPECT_TRUE(game::ContentLoader::get_IsInitialized());
    EXPECT_TRUE(game::GameDatabase::get_Instance().get_IsLoaded());
    EXPECT_TRUE(content->get_activeSelf());
}

TEST_F(ContentBootstrapTest, ItsTwoActionsReachTheActiveReceiversAsOneAndThree) {
    engine::GameObject* content = engine::GameObject::Create("Content");
    engine::GameObject* shown = engine::GameObject::Create("Shown");
    shown->get_transform()->SetParent(content->get_transform());
    auto* active = shown->AddComponent<ContentBootstrapReceiver>();
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    hidden->get_transform()->SetParent(content->get_transform());
    auto* asleep = hidden->AddComponent<ContentBootstrapReceiver>();
    engine::GameObject* holder = engine::GameObject::Create("Bootstrap");
    holder->SetActive(false);
    auto* bootstrap = holder->AddComponent<ContentBootstrap>();
    bootstrap->root = content;
    holder->SetActive(true);
    // The list is complete once the holder is active, without a step. The hidden object is
    // switched off only after this count, so it stays listed and the sending has to skip it.
    ASSERT_EQ(bootstrap->get_Receivers().size(), 2u);
    hidden->SetActive(false);

    const std::string show = ContentBootstrap::kShowAction, hide = ContentBootstrap::kHideAction, other = "Other";
    EXPECT_TRUE(bootstrap->HandleAction(&show));
    EXPECT_EQ(active->get_LastValue(), 1);
    EXPECT_EQ(asleep->get_LastValue(), 0) << "an inactive receiver is passed over";
    EXPECT_TRUE(bootstrap->HandleAction(&hide));
    EXPECT_EQ(active->get_LastValue(), 3);
    // An unknown or null name returns false and sends nothing, so the last value stays 3.
    EXPECT_FALSE(bootstrap->HandleAction(&other));
    EXPECT_FALSE(bootstrap->HandleAction(nullptr));
    EXPECT_EQ(active->get_LastValue(), 3);
}

// The chain is button, content, holder: the dispatch climbs from the button to the bootstrap,
// which then sends the number down to the receiver on that same button. This needs the content
// parented below the holder, unlike in the tests above.
TEST_F(ContentBootstrapTest, ItsActionsSentFromBelowItReachItThroughTheDispatch) {
    engine::GameObject* holder = engine::GameObject::Create("Bootstrap");
    holder->SetActive(false);
    auto* bootstrap = holder->AddComponent<ContentBootstrap>();
    engine::GameObject* content = engine::GameObject::Create("Content");
    content->get_transform()->SetParent(holder->get_transform());
    engine::GameObject* button = engine::GameObject::Create("Button");
    button->get_transform()->SetParent(content->get_transform());
    auto* receiver = button->AddComponent<ContentBootstrapReceiver>();
    bootstrap->root = content;
    holder->SetActive(true);

    EXPECT_TRUE(game::VromiActionDispatch::SendAction(ContentBootstrap::kShowAction, button, {}));
    EXPECT_EQ(receiver->get_LastValue(), 1);
    EXPECT_TRUE(game::VromiActionDispatch::SendAction(ContentBootstrap::kHideAction, button, {}));
    EXPECT_EQ(receiver->get_LastValue(), 3);
}

}  // namespace
