/*
 * Drives a VromiTextureRef through path lookup, direct records, reload and clear, and checks after
 * each step that its texture, record, rectangle and size still agree. A path goes to the
 * ContentStore for a frame record, and the atlas texture then comes from a PNG through the
 * DeviceResourceCache. Both are reached through static calls and outlive a single test, so the
 * fixture rebuilds them before each test and empties them afterwards. The load callback is counted
 * to tell a finished change from a lookup that found nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/TempAssets.h"
#include "content/ContentStore.h"
#include "engine/Exceptions.h"
#include "engine/Texture2D.h"
#include "presentation/DeviceResourceCache.h"
#include "vromi/VromiAtlasFrame.h"
#include "vromi/VromiTextureRef.h"

namespace {

using engine::Rect;
using engine::Texture2D;
using engine::Vector2;
using game::ContentStore;
using game::VromiAtlasFrame;
using game::VromiTextureRef;

// The first four values are fractions of the atlas and the last two are pixels, so they must match
// by hand: 0.125 * 512 = 64 and 0.0625 * 512 = 32. The atlas texture stays unset here, which lets
// a test see the load fill it in.
std::shared_ptr<VromiAtlasFrame> Frame(float x, float y, float width, float height, float pixelWidth,
                                       float pixelHeight) {
    auto frame = std::make_shared<VromiAtlasFrame>();
    frame->frameX = x;
    frame->frameY = y;
    frame->frameWidth = width;
    frame->frameHeight = height;
    frame->pixelWidth = pixelWidth;
    frame->pixelHeight = pixelHeight;
    return frame;
}

// The string is built from an iterator pair because PNG data contains zero bytes, which would end
// a C string early.
std::string Png(int width, int height) {
    const auto bytes = Texture2D(width, height).EncodeToPNG();
    return {bytes.begin(), bytes.end()};
}

// A content store holding the atlas frames "Atlas.Button" (64 x 32 pixels of a
// 512 x 512 atlas) and "Atlas.NoTexture", with the atlas texture of the first
// shipped beside it.
class VromiTextureRefTest : public ::testing::Test {
protected:
    // The records are made anew for each test, since some tests write to them.
    void SetUp() override {
        button = Frame(0.5f, 0.25f, 0.125f, 0.0625f, 64.0f, 32.0f);
        noTexture = Frame(0.0f, 0.0f, 0.5f, 0.5f, 256.0f, 256.0f);
        // Use counts must start from nothing, or the exact counts of 1 and 2 expected below would
        // depend on earlier tests.
        game::DeviceResourceCache::Reset();
        ContentStore::InitializeWith({});
        // Records and names pair up by position, so "Atlas.Button" finds the first record.
        ContentStore::get_Instance()->SetTypedFolder("VromiAtlasFrame", "Atlas", {button, noTexture},
                                                     {"Button", "NoTexture"});
        assets.Write("Resources/Atlas.Button" + std::string(VromiTextureRef::TextureSuffix) + ".png", Png(512, 512));
    }
    // Shutdown must accept a store that is already shut down, because one test does that itself
    // before this runs.
    void TearDown() override {
        ContentStore::Shutdown();
        game::DeviceResourceCache::Reset();
    }

    TempAssets assets;
    // Shared with the store, so a change made through this pointer is also seen by a reference
    // that loaded the record.
    std::shared_ptr<VromiAtlasFrame> button;
    std::shared_ptr<VromiAtlasFrame> noTexture;
    int loadedCalls = 0;
    std::function<void()> onLoaded = [this] { ++loadedCalls; };
};

TEST_F(VromiTextureRefTest, PathLoadsTheFrameRecordAndItsAtlasTexture) {
    VromiTextureRef ref;
    ref.SetPath("Atlas.Button", onLoaded);
    EXPECT_EQ(loadedCalls, 1);
    ASSERT_NE(ref.texture.get(), nullptr);
    EXPECT_EQ(ref.texture->get_width(), 512);
    // The load also writes the texture back into the shared record.
    EXPECT_EQ(button->atlasTexture.get(), ref.texture.get());
    EXPECT_EQ(ref.frameRecord, button);
    EXPECT_EQ(ref.uvRect, Rect(0.5f, 0.25f, 0.125f, 0.0625f));
    EXPECT_EQ(ref.path, "Atlas.Button");
    // The frame's pixel size, not the atlas size.
    EXPECT_EQ(ref.get_Size(), Vector2(64.0f, 32.0f));
    // The device resource cache owns the atlas: each load holds one more use, none is given back.
    const std::string atlasName = "Atlas.Button" + std::string(VromiTextureRef::TextureSuffix) + ".png";
    const game::DeviceResourceEntry* entry = game::DeviceResourceCache::Get(atlasName);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->get_Asset(), ref.texture.get());
    EXPECT_EQ(entry->get_UseCount(), 1);
    VromiTextureRef second;
    second.SetPath("Atlas.Button", {});
    // Both references point at one texture, yet the count goes from 1 to 2 in the entry fetched
    // earlier.
    EXPECT_EQ(second.texture.get(), ref.texture.get());
    EXPECT_EQ(entry->get_UseCount(), 2);
}

TEST_F(VromiTextureRefTest, PathBeforeTheContentStoreKeepsTheOldTextureAndCallsNothing) {
    ContentStore::Shutdown();
    Texture2D old(16, 8);
    VromiTextureRef ref(&old);
    ref.SetPath("Atlas.Button", onLoaded);
    EXPECT_EQ(loadedCalls, 0);
    EXPECT_EQ(ref.texture.get(), &old);
    // Without a record the rectangle covers the whole texture.
    EXPECT_EQ(ref.uvRect, Rect(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(ref.get_Size(), Vector2(16.0f, 8.0f));  // no record: the texture's size
}

TEST_F(VromiTextureRefTest, PathsWithoutARecordChangeNothing) {
    // In order: an unknown name in a known folder, a path without a dot, an empty path, and an
    // unknown folder. The checks after the branch also run for the throwing case, so a failed
    // lookup must leave the reference as it was.
    for (const char* path : {"Atlas.Missing", "NoFolder", "", "Other.Button"}) {
        SCOPED_TRACE(path);
        Texture2D old(4, 4);
        VromiTextureRef ref(&old);
        loadedCalls = 0;
        if (std::string(path) == "Other.Button") {
            // A folder the frame type does not have is a lookup failure of the data.
            EXPECT_THROW(ref.SetPath(path, onLoaded), engine::KeyNotFoundException);
        } else {
            ref.SetPath(path, onLoaded);
        }
        EXPECT_EQ(loadedCalls, 0);
        EXPECT_EQ(ref.texture.get(), &old);
        EXPECT_EQ(ref.frameRecord, nullptr);
    }
}

// The callback means that the record was taken, not that a texture exists, so a caller has to test
// the texture itself. The old texture is dropped, and the size still comes from the record.
TEST_F(VromiTextureRefTest, ARecordWhoseAtlasIsMissingIsTakenWithoutATexture) {
    Texture2D old(4, 4);
    VromiTextureRef ref(&old);
    ref.SetPath("Atlas.NoTexture", onLoaded);
    EXPECT_EQ(loadedCalls, 1);
    EXPECT_EQ(ref.frameRecord, noTexture);
    EXPECT_EQ(ref.texture.get(), nullptr);
    EXPECT_EQ(ref.uvRect, Rect(0.0f, 0.0f, 0.5f, 0.5f));
    EXPECT_EQ(ref.get_Size(), Vector2(256.0f, 256.0f));
}

TEST_F(VromiTextureRefTest, RecordOrNoRecordReplacesEverything) {
    Texture2D atlas(512, 512);
    auto frameObject = std::make_unique<Texture2D>(1, 1);
    button->atlasTexture = &atlas;
    button->frameObject = frameObject.get();

    VromiTextureRef ref;
    ref.SetFromRecord(button, "Atlas.Button", onLoaded);
    EXPECT_EQ(ref.texture.get(), &atlas);
    EXPECT_EQ(ref.get_FrameObject(), frameObject.get());
    EXPECT_EQ(ref.uvRect, button->get_FrameRect());
    EXPECT_EQ(loadedCalls, 1);

    // A null record wins over the path passed with it: the path ends up empty, and the callback
    // still runs.
    ref.SetFromRecord(nullptr, "Atlas.Button", onLoaded);
    EXPECT_EQ(ref.texture.get(), nullptr);
    EXPECT_EQ(ref.uvRect, Rect(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(ref.get_FrameObject(), nullptr);
    EXPECT_TRUE(ref.path.empty());
    EXPECT_EQ(ref.get_Size(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(loadedCalls, 2);
    ref.SetFromRecord(nullptr, "", {});  // no callback given: nothing to call
    EXPECT_EQ(loadedCalls, 2);
}

// Reload copies in two directions: the rectangle goes from record to reference, where x moves from
// 0.5 to 0.75, and the texture goes from reference to record.
TEST_F(VromiTextureRefTest, ReloadTakesTheRecordsRectangleAndGivesItTheTextureHeld) {
    VromiTextureRef ref;
    ref.SetPath("Atlas.Button", onLoaded);
    Texture2D replacement(256, 256);
    ref.texture = &replacement;
    button->frameX = 0.75f;
    ref.Reload();
    EXPECT_FLOAT_EQ(ref.uvRect.x, 0.75f);
    EXPECT_EQ(button->atlasTexture.get(), &replacement);
    EXPECT_EQ(ref.texture.get(), &replacement);

    ref.Clear();
    EXPECT_EQ(ref.texture.get(), nullptr);
    EXPECT_TRUE(ref.path.empty());
    EXPECT_EQ(ref.frameRecord, nullptr);
    EXPECT_EQ(ref.uvRect, Rect(0.0f, 0.0f, 1.0f, 1.0f));
}

}  // namespace
