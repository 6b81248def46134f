#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/AppRoot.h"
#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/ShippedGameFixture.h"
#include "content/AudioEntry.h"
#include "content/ContentKind.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "content/ResourceVariantTable.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/iPhone.h"
#include "presentation/DeviceResourceCache.h"
#include "presentation/MusicManager.h"
#include "storage/FileLocations.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The device classes' rename table is read on first use, from the assets of the moment: each
// test reads the shipped one, as a launch does, and leaves none behind.
class ServedMusicTest : public ShippedGameFixture {
protected:
    void SetUp() override {
        ShippedGameFixture::SetUp();
        game::ResourceVariantTable::Unload();
    }
    void TearDown() override {
        ShippedGameFixture::TearDown();
        game::ResourceVariantTable::Unload();
    }
    // Boots the shipped game to its menu; the content is the served catalogue's.
    void BootToMenuFromServedContent(const LogCapture& log) {
        engine::SceneManager::LoadLevel(0);
        game::AppRoot* root = game::AppRoot::get_Instance();
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == game::AppRoot::kModeMenu; })) << log.Dump();
        ASSERT_EQ(game::ContentLoader::get_LoadingMode(), game::ContentLoader::kAssetBundles);
    }
};

// The music manager's channel (its own or a temporary one) that plays the event's clip; none when
// none does.
game::MusicChannel* ChannelPlaying(const game::MusicManager& music, const std::string& event) {
    std::vector<game::MusicChannel*> all;
    for (int index = 0; index < game::MusicManager::kChannelCount; ++index) all.push_back(music.GetChannel(index));
    for (const auto& temporary : music.get_TemporaryChannels()) all.push_back(temporary.get());
    for (game::MusicChannel* channel : all) {
        if (channel == nullptr || !channel->get_Schema() || channel->get_Source() == nullptr) continue;
        if (channel->get_Schema()->Key.ToString() == event && channel->get_Source()->get_clip() != nullptr)
            return channel;
    }
    return nullptr;
}

}  // namespace

// The shipped game runs from the served catalogue, whose audio entries stand under the resource
// paths of the menu's and the won results' music: the boot fetches them with the required
// content, and the music channels play their clips, which are the shipped clips byte for byte.
TEST_F(ServedMusicTest, TheBootedShippedGamePlaysTheMenuAndResultsMusicFromTheirServedAudioEntries) {
    LogCapture log;
    BootToMenuFromServedContent(log);
    if (HasFatalFailure()) return;
    game::MusicManager* music = game::MusicManager::get_Instance();
    ASSERT_NE(music, nullptr);

    struct Case {
        const char* name;
        const char* event;
        bool played;  // by the test; else by the boot
        const char* clip;
    };
    const Case cases[] = {
        {"the menu's music, from the boot", game::AppRoot::kMenuMusicName, false, "Audio/Music/Menu"},
        {"the won results' music", game::AppRoot::kSuccessResultMusicName, true, "Audio/Music/ResultSuccess"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string event = game::ContentStore::MakePath(game::AppRoot::kMusicFolder, c.event);
        if (c.played) music->PlayPath(event);
        game::MusicChannel* channel = nullptr;
        ASSERT_TRUE(StepUntil([&] { return (channel = ChannelPlaying(*music, event)) != nullptr; }))
            << log.Dump();

        const auto entry = std::dynamic_pointer_cast<game::AudioEntry>(game::ContentLoader::FindEntry(c.clip));
        ASSERT_NE(entry, nullptr) << "no audio entry for " << c.clip;
        EXPECT_EQ(entry->get_Kind(), game::ContentKind::Audio);
        EXPECT_TRUE(entry->get_Required());
        // Fetched into the content cache, not shipped.
        EXPECT_TRUE(entry->get_IsAvailable());
        EXPECT_EQ(fs::path(entry->get_LocalPath()).lexically_relative(game::FileLocations::get_CachePath()).begin()->string(),
                  "Audio")
            << entry->get_LocalPath();
        ASSERT_TRUE(entry->get_IsLoaded());
        EXPECT_EQ(channel->get_Source()->get_clip(), entry->get_Clip());
        EXPECT_TRUE(channel->get_Source()->get_isPlaying());

        // What the player hears is the shipped clip.
        const fs::path shipped = fs::path(ShippedAssetsDir()) / "Resources" / (std::string(c.clip) + ".wav");
        EXPECT_EQ(ReadFile(entry->get_LocalPath()), ReadFile(shipped));
        const auto* builtIn = dynamic_cast<engine::AudioClip*>(engine::Resources::Load(c.clip));
        ASSERT_NE(builtIn, nullptr);
        const engine::AudioClip* played = entry->get_Clip();
        EXPECT_EQ(played->get_samples(), builtIn->get_samples());
        EXPECT_EQ(played->get_frequency(), builtIn->get_frequency());
        EXPECT_EQ(played->get_channels(), builtIn->get_channels());
        EXPECT_GT(played->get_length(), 0.0f);
    }
    EXPECT_FALSE(log.Contains(engine::LogType::Warning, "cannot be loaded")) << log.Dump();
}

// A device whose class names lighter clips resolves the menu's music to its Low variant, under
// which no audio entry stands: that device keeps hearing its built-in clip.
TEST_F(ServedMusicTest, ADeviceClassWithLighterClipsPlaysTheBuiltInVariantNoEntryStandsFor) {
    struct DeviceReset {
        ~DeviceReset() { engine::iPhone::Reset(); }
    } reset;
    engine::iPhoneSettings device;
    device.generation = engine::iPhoneGeneration::iPhone4;
    engine::iPhone::Configure(device);
    LogCapture log;
    BootToMenuFromServedContent(log);
    if (HasFatalFailure()) return;
    ASSERT_EQ(game::ResourceVariantLoader::ResolvePath("Audio/Music/Menu"), "Audio/Music/Low/Menu");

    const game::MusicManager* music = game::MusicManager::get_Instance();
    ASSERT_NE(music, nullptr);
    const std::string event = game::ContentStore::MakePath(game::AppRoot::kMusicFolder, game::AppRoot::kMenuMusicName);
    game::MusicChannel* channel = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (channel = ChannelPlaying(*music, event)) != nullptr; })) << log.Dump();
    EXPECT_EQ(game::ContentLoader::FindEntry("Audio/Music/Low/Menu"), nullptr);
    EXPECT_EQ(channel->get_Source()->get_clip(), engine::Resources::Load("Audio/Music/Low/Menu"));
    // The served entry of the reference path stays unloaded: nothing asked for it.
    const auto served = std::dynamic_pointer_cast<game::AudioEntry>(game::ContentLoader::FindEntry("Audio/Music/Menu"));
    ASSERT_NE(served, nullptr);
    EXPECT_FALSE(served->get_IsLoaded());
}
