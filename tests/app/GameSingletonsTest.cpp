/*
 * Boots the shipped game to its menu and checks the state that outlives a single engine. One test
 * ends the first game, resets the game's singletons, boots again on a new engine and compares what
 * the store, list model and fonts then hold with the second game's data. The other waits for the
 * store to become ready and tries a purchase offline and online. Both go through BootToMenu, whose
 * fatal failures the caller has to check for itself.
 */
#include "app/GameSingletons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/AppRoot.h"
#include "common/LogCapture.h"
#include "common/ShippedGameFixture.h"
#include "content/ContentLoader.h"
#include "engine/Application.h"
#include "engine/AssetBundle.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/NativeMessageQueue.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/ProductDefinition.h"
#include "screens/ListModel.h"
#include "services/DeviceInfo.h"
#include "services/ReachabilityRelay.h"
#include "services/StoreController.h"
#include "vromi/VromiFont.h"
#include "vromi/VromiSettings.h"

namespace {

// The shipped game booted twice in one process, the game's state reset in between.
class GameSingletonsTest : public ShippedGameFixture {
protected:
    // An ASSERT in a helper returns from the helper alone, so callers test HasFatalFailure before
    // they go on.
    void BootToMenu() {
        engine::SceneManager::LoadLevel(0);
        game::AppRoot* root = game::AppRoot::get_Instance();
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == game::AppRoot::kModeMenu; })) << log.Dump();
    }
    // The first game ends with its engine; the next one starts on a new engine.
    void EndGame() {
        // The order matters: the old engine is shut down before the singletons are reset, and the
        // new engine exists before it is set playing and the next boot loads a level.
        ShutDown();
        game::ResetGameSingletons();
        world = std::make_unique<engine::Engine>();
        engine::Application::SetPlaying(true);
    }

    LogCapture log;
};

TEST_F(GameSingletonsTest, ASecondBootTakesItsStoreProductsMissionAdviceAndFontsFromItsOwnContent) {
    BootToMenu();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game::StoreController::get_Exists());
    ASSERT_FALSE(game::StoreController::get_Instance()->get_Products().empty());
    const game::MissionDefinition* mission = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
    ASSERT_NE(mission, nullptr);
    // Gives the shared list model a pointer into the first game's data, so the reset has something
    // to let go of.
    game::ListModel::get_Shared().set_Source(mission);

    EndGame();
    // What pointed into the first game's data went with it.
    EXPECT_FALSE(game::StoreController::get_Exists());
    EXPECT_EQ(game::ListModel::get_Shared().get_Source(), nullptr);
    EXPECT_EQ(game::ListModel::get_Shared().get_Table(), nullptr);
    EXPECT_EQ(game::ContentLoader::get_Catalog(), nullptr);
    EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty()) << "the bundles the first game opened";

    BootToMenu();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game::StoreController::get_Exists());
    // The comparison is by address, not by product id: a leftover product could carry the same id
    // and would still be caught.
    const auto own = game::GameDatabase::get_Instance().GetAllProducts();
    ASSERT_NE(own, nullptr);
    const std::vector<game::ProductDefinition*>& listed = game::StoreController::get_Instance()->get_Products();
    ASSERT_FALSE(listed.empty());
    for (const game::ProductDefinition* product : listed)
        EXPECT_NE(std::find(own->begin(), own->end(), product), own->end()) << "a product of the first game's data";
    // The fonts are made again over the second game's textures.
    ASSERT_FALSE(game::VromiSettings::get_FontEntries().empty());
    const std::shared_ptr<game::VromiFont> font = game::VromiSettings::GetFont(game::VromiSettings::get_FontEntries()[0]);
    ASSERT_NE(font, nullptr);
    // Having a font is not enough, since its texture must be present as well.
    EXPECT_NE(font->texture.get(), nullptr);
}

TEST_F(GameSingletonsTest, TheBootedGamesStoreIsSetUpAndHandsAPurchaseToThePlatformOnlyWhileOnline) {
    BootToMenu();
    if (HasFatalFailure()) return;
    game::StoreController* store = game::StoreController::get_Instance();
    ASSERT_NE(store, nullptr);
    // The platform store answers between frames, as the game's runner delivers it.
    ASSERT_TRUE(StepUntil([&] {
        (void)engine::NativeMessageQueue::Drain();
        return store->get_IsStoreReady();
    })) << "the boot started the set-up";
    ASSERT_TRUE(game::ReachabilityRelay::get_Exists());
    const std::string productId = store->get_Products().front()->get_ProductId();
    struct Case {
        game::ReachabilityStatus network;
        bool reachesThePlatform;
    };
    const Case cases[] = {{game::ReachabilityStatus::NotReachable, false},
                          {game::ReachabilityStatus::ReachableViaWWAN, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.network));
        // Cleared for each case, so a product id seen afterwards was set by this purchase.
        store->set_LastProductId({});
        game::ReachabilityRelay::get_Instance()->set_Status(c.network);
        store->BuyProduct(productId, false, std::any());
        EXPECT_EQ(store->get_LastProductId(), c.reachesThePlatform ? productId : std::string());
        // Nothing resets this flag between the cases, so the offline case has to come first: it
        // expects false, and the online purchase then sets it.
        EXPECT_EQ(game::DeviceInfo::get_IgnoreNextPause(), c.reachesThePlatform);
    }
    // The queue and both flags are static and would outlast this test, so they are put back for
    // the next one.
    engine::NativeMessageQueue::Clear();
    game::DeviceInfo::set_IgnoreNextPause(false);
    game::DeviceInfo::set_PurchaseInProgress(false);
}

}  // namespace
