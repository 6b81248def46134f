/*
 * Checks asset bundles obtained through web requests on local files. Each test puts a file in the
 * fixture's data folder or names an absent one, polls the request until it is done, then asks it
 * for the bundle.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "common/ByteFiles.h"
#include "common/EngineFixture.h"
#include "engine/AssetBundle.h"
#include "engine/AssetBundleWriter.h"
#include "engine/Caching.h"
#include "engine/TextAsset.h"
#include "engine/WWW.h"

namespace engine {
namespace {

// Polls up to 2000 times with sleeps of at least 1 ms, so a stuck request fails the test after
// some seconds instead of hanging it.
bool Finish(WWW& request) {
    for (int i = 0; i < 2000 && !request.get_isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return request.get_isDone();
}

class WWWAssetBundleTest : public EngineFixture {
protected:
    void TearDown() override {
        // Bundles are unloaded while the fixture is still up, before the base class tears it down.
        AssetBundle::UnloadAllAssetBundles(true);
        EngineFixture::TearDown();
    }
    std::string WriteBundle(const std::string& name) const {
        const std::string path = dataFolder->get_path() + "/" + name;
        AssetBundleWriter::Write(path, {{"Notes/Hello", "engine.TextAsset", "hello"}}, true);
        return path;
    }
};

TEST_F(WWWAssetBundleTest, AFetchedBundleOpensOnceAndServesItsAssets) {
    WWW request("file://" + WriteBundle("notes.bundle"));
    ASSERT_TRUE(Finish(request));
    AssetBundle* bundle = request.get_assetBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(request.get_assetBundle(), bundle);
    const auto* hello = dynamic_cast<TextAsset*>(bundle->Load("Notes/Hello"));
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->get_text(), "hello");
    // The old bundle and its text asset must not be used from here on. The new pointer isn't
    // compared with the old one, since a new object may reuse the address.
    bundle->Unload(true);
    AssetBundle* again = request.get_assetBundle();
    ASSERT_NE(again, nullptr) << "an unloaded bundle is opened again";
    EXPECT_TRUE(again->Contains("Notes/Hello"));
}

TEST_F(WWWAssetBundleTest, ACachedLoadOpensTheCachesFile) {
    const std::string url = "file://" + WriteBundle("cached.bundle");
    const std::shared_ptr<WWW> request = WWW::LoadFromCacheOrDownload(url, 7);
    ASSERT_TRUE(Finish(*request));
    AssetBundle* bundle = request->get_assetBundle();
    ASSERT_NE(bundle, nullptr);
    // The same URL and number 7 must be used in both calls. The path shows that the bundle was
    // opened from the cache entry and not from the source file.
    EXPECT_EQ(bundle->get_path(), Caching::EntryFile(url, 7));
}

TEST_F(WWWAssetBundleTest, BytesThatAreNoBundleGiveNoneAndSaySo) {
    const std::string path = dataFolder->get_path() + "/plain.txt";
    WriteFile(path, {'t', 'e', 'x', 't'});
    WWW request("file://" + path);
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request.get_assetBundle(), nullptr);
    // The request itself finishes normally; the error is read after the bundle was asked for, as
    // the bytes are rejected when opened as a bundle.
    EXPECT_NE(request.get_error().find("not an asset bundle"), std::string::npos) << request.get_error();

    WWW missing("file://" + dataFolder->get_path() + "/absent.bundle");
    ASSERT_TRUE(Finish(missing));
    EXPECT_EQ(missing.get_assetBundle(), nullptr);
}

}  // namespace
}  // namespace engine
