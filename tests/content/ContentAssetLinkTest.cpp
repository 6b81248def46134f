/*
 * Checks that an asset link loads its asset when first asked, returns the same object while it
 * lives and loads again once it is gone. The fixture supplies a temporary resource folder, and
 * tests change the text behind one path to tell a fresh load from an old object.
 */
#include "content/ContentAssetLink.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "engine/Material.h"
#include "engine/TextAsset.h"

using game::ContentAssetLink;

namespace {

class ContentAssetLinkTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
    }
    void TearDown() override {
        // Loaded assets are dropped while the engine still runs, and the temporary files go last.
        TempAssets::ForgetLoaded();
        EngineFixture::TearDown();
        assets.reset();
    }
    std::unique_ptr<TempAssets> assets;
};

TEST_F(ContentAssetLinkTest, LoadsOnDemandAndAMissedLoadIsTriedAgain) {
    ContentAssetLink link("Notes/Hint");
    link.set_KeepLoaded(true);
    // Asked before the resource exists. The miss must not be remembered, or the Get after the
    // write would give null as well.
    EXPECT_EQ(link.Get<engine::TextAsset>(), nullptr) << "nothing there yet";

    assets->WriteResource("Notes/Hint", "one");
    auto* first = link.Get<engine::TextAsset>();
    ASSERT_NE(first, nullptr) << "a stored null is no held asset";
    EXPECT_EQ(first->get_text(), "one");
    EXPECT_EQ(link.Get<engine::TextAsset>(), first);
    EXPECT_EQ(link.Get<engine::Material>(), nullptr) << "held, but not a material";
}

TEST_F(ContentAssetLinkTest, ADestroyedOrDroppedAssetIsLoadedAgain) {
    assets->WriteResource("Notes/Hint", "one");
    ContentAssetLink link("Notes/Hint");
    link.set_KeepLoaded(true);
    ASSERT_NE(link.Get<engine::TextAsset>(), nullptr);

    TempAssets::ForgetLoaded();  // destroys the loaded asset
    // The path stays the same and only the text changes, so reading "two" proves a new load.
    assets->WriteResource("Notes/Hint", "two");
    auto* again = link.Get<engine::TextAsset>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->get_text(), "two");

    link.set_KeepLoaded(false);
    link.Unload();
    EXPECT_FALSE(link.get_KeepLoaded());
    EXPECT_EQ(link.Get<engine::TextAsset>(), again) << "the loader's own copy";
}

}  // namespace
