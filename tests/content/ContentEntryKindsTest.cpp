/*
 * Drives texture and audio content entries through loading, failed loading and release, using real
 * files and an engine that advances frame by frame. The load tests make an entry with Make, write
 * a file at the entry's own local path, start BeginLoad and then step frames until a callback or
 * the entry's state shows the outcome. The order matters: the entry must be initialized before its
 * path is read, and the file must be on disk before the load begins. Use counts are static state
 * shared by entries, so the fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "content/AudioEntry.h"
#include "content/ContentEntry.h"
#include "content/ContentRequestManager.h"
#include "content/TextureEntry.h"
#include "engine/Application.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"
#include "services/PersistentCoroutineHost.h"

using game::AudioEntry;
using game::ContentEntry;
using game::ContentKind;
using game::TextureEntry;

namespace {

namespace fs = std::filesystem;

// A mono 16-bit PCM WAV file of the given frames at 1000 Hz.
std::vector<std::uint8_t> Wave(std::uint32_t frames) {
    // A frame is one 16-bit sample, so the result is 44 header bytes plus frames * 2. Wave(2000)
    // gives 4000 sample bytes, 4044 bytes in all, and plays for two seconds.
    std::vector<std::uint8_t> out;
    // RIFF numbers are little-endian, so the low byte goes first: put(1000, 4) appends E8 03 00
    // 00. At most four bytes are asked for, which keeps the shift below 32.
    const auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    // Copies exactly four characters and leaves out the terminator, so the text must have at least
    // four. That is why "fmt " carries a trailing space.
    const auto tag = [&out](const char* text) { out.insert(out.end(), text, text + 4); };
    tag("RIFF");
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8
    // for the data chunk's header, then the samples. Wave(500) stores 1036.
    put(36 + frames * 2, 4);
    tag("WAVE");
    tag("fmt ");
    // Size of the format body, whose fields follow in fixed order: PCM, one channel, 1000 frames a
    // second, 2000 bytes a second, 2 bytes a frame, 16 bits a sample. The byte rate is the frame
    // rate times the frame size, so they change together.
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(1000, 4);
    put(2000, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(frames * 2, 4);
    // Fills both bytes of each sample with 0x10, a constant non-zero level of 0x1010.
    out.resize(out.size() + frames * 2, 0x10);
    return out;
}

// Gives each test a running engine, a log capture and the helpers for making entries and files.
class ContentEntryKindsTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base goes up first and comes down last, so the use counts are cleared while the
        // engine fixture is in place.
        EngineFixture::SetUp();
        ContentEntry::ClearUseCounts();
    }
    void TearDown() override {
        ContentEntry::ClearUseCounts();
        EngineFixture::TearDown();
    }

    // Creates the entry by kind number and checks that it really is a T; a mismatch gives null,
    // which callers assert on before using it. Kind and name are set before Initialize, so the
    // local path can be read as soon as this returns.
    template <class T>
    static std::shared_ptr<T> Make(ContentKind kind, const std::string& name) {
        auto entry = std::dynamic_pointer_cast<T>(ContentEntry::CreateForKind(static_cast<int>(kind)));
        if (entry == nullptr) return nullptr;
        entry->set_Kind(kind);
        entry->set_Name(name);
        entry->Initialize();
        return entry;
    }
    static void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        // Names such as "images/flag.png" contain a folder, which has to exist before the stream
        // can open the file.
        fs::create_directories(fs::path(path).parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before a load starts.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Steps frames until the predicate holds or five seconds of wall time pass.
    bool StepUntil(const std::function<bool()>& predicate) {
        // The predicate is tested before the first step, so a condition that already holds costs
        // no frame. The deadline is only looked at between frames and does not interrupt a long
        // Step.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!predicate()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
        }
        return true;
    }

    LogCapture log;
};

}  // namespace

TEST_F(ContentEntryKindsTest, TheCatalogueMakesTheClassOfEachKind) {
    EXPECT_NE(std::dynamic_pointer_cast<AudioEntry>(ContentEntry::CreateForKind(2)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TextureEntry>(ContentEntry::CreateForKind(3)), nullptr);
    EXPECT_EQ(ContentEntry::CreateForKind(2)->get_TypeLabel(), "Audio");
    EXPECT_EQ(ContentEntry::CreateForKind(3)->get_TypeLabel(), "Texture");
    // Kind 5 answers with the general label, unlike audio and texture, which name themselves.
    EXPECT_EQ(ContentEntry::CreateForKind(5)->get_TypeLabel(), "Content");
}

TEST_F(ContentEntryKindsTest, AnImageEntryFetchesItsTextureAndDestroysItOnRelease) {
    const auto entry = Make<TextureEntry>(ContentKind::Texture, "images/flag.png");
    ASSERT_NE(entry, nullptr);
    // Width and height differ, so swapped axes would show. The blue pixel at (1, 2) would move to
    // row 0 if the image were flipped and to column 2 if it were mirrored.
    engine::Texture2D image(4, 3);
    image.SetPixel(1, 2, engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
    WriteFile(entry->get_LocalPath(), image.EncodeToPNG());
    // rfind with position 0 can only match at the start, which makes this a prefix test.
    ASSERT_EQ(entry->get_LocalUri().rfind("file://", 0), 0u);

    int calls = 0;
    bool loadedWhenCalled = false;
    // The texture usually arrives on a later frame; a local file read before the
    // fetch routine first checks it arrives at once, and the callers hear then.
    const bool atOnce = entry->BeginLoad([&](ContentEntry& loaded) {
        ++calls;
        loadedWhenCalled = loaded.get_IsLoaded();
    });
    // Answer, state and callback must agree: true means loaded and already heard once, false means
    // still pending with nobody called.
    EXPECT_EQ(entry->get_IsLoaded(), atOnce);
    EXPECT_EQ(calls, atOnce ? 1 : 0);
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(loadedWhenCalled);
    ASSERT_NE(entry->get_Texture(), nullptr);
    EXPECT_EQ(entry->get_Texture()->get_width(), 4);
    EXPECT_EQ(entry->get_Texture()->get_height(), 3);
    EXPECT_EQ(entry->get_Texture()->GetPixel(1, 2), engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_NE(entry->get_Details().find("'flag' 4x3"), std::string::npos) << entry->get_Details();
    EXPECT_FALSE(entry->BeginLoad({})) << "already loaded";

    // Held as a Ref because the entry's getter gives null after the release, while the Ref can
    // still tell that its object was destroyed.
    const engine::Ref<engine::Texture2D> texture = entry->get_Texture();
    // No use was ever counted for this entry, so a single release is enough to unload it.
    EXPECT_TRUE(entry->Release(false));
    EXPECT_TRUE(texture.IsMissing()) << "the texture is destroyed";
    EXPECT_EQ(entry->get_Texture(), nullptr);
    EXPECT_FALSE(entry->get_IsLoaded());
    EXPECT_EQ(entry->get_Details(), "");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ContentEntryKindsTest, ACorruptImageFailsWithoutATexture) {
    const auto entry = Make<TextureEntry>(ContentKind::Texture, "images/broken.png");
    ASSERT_NE(entry, nullptr);
    // The PNG signature is intact and only what follows is broken, so a check of the signature
    // alone would let this file through.
    WriteFile(entry->get_LocalPath(), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3});

    int calls = 0;
    // Starts as true so that the later expectation proves the callback ran and saw an unloaded
    // entry.
    bool loadedWhenCalled = true;
    // False covers both a pending and a failed load; the callback is what tells that the attempt
    // has ended.
    EXPECT_FALSE(entry->BeginLoad([&](ContentEntry& loaded) {
        ++calls;
        loadedWhenCalled = loaded.get_IsLoaded();
    }));
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    EXPECT_FALSE(loadedWhenCalled);
    EXPECT_EQ(entry->get_Texture(), nullptr);
    EXPECT_FALSE(entry->get_Asset().has_value());
    EXPECT_FALSE(entry->get_IsLoaded());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "not an image")) << log.Dump();
    EXPECT_FALSE(entry->Release(false)) << "nothing is loaded";
    // Extra frames after the failure and the release show that the caller is not told a second
    // time.
    Step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(ContentEntryKindsTest, ASoundEntryPlaysThroughItsOwnSourceAndReleaseDestroysEverything) {
    const auto entry = Make<AudioEntry>(ContentKind::Audio, "sounds/bell.wav");
    ASSERT_NE(entry, nullptr);
    WriteFile(entry->get_LocalPath(), Wave(2000));  // two seconds

    int calls = 0;
    bool loadedWhenCalled = false;
    // Unlike a texture entry, a sound entry calls back during BeginLoad even if the clip is not
    // loaded yet. The callback therefore does not mark the end of loading, and the test waits on
    // get_IsLoaded instead.
    const bool atOnce = entry->BeginLoad([&](ContentEntry& loaded) {
        ++calls;
        loadedWhenCalled = loaded.get_IsLoaded();
    });
    EXPECT_EQ(calls, 1) << "the load itself calls the loaded callbacks";
    EXPECT_EQ(loadedWhenCalled, atOnce) << "they see the clip as the load's answer does";
    ASSERT_TRUE(StepUntil([&] { return entry->get_IsLoaded(); }));
    EXPECT_EQ(calls, 1);
    ASSERT_NE(entry->get_Clip(), nullptr);
    ASSERT_NE(entry->get_Source(), nullptr);
    EXPECT_EQ(entry->get_Source()->get_clip(), entry->get_Clip()) << "the source holds the clip";
    // 2000 frames at 1000 Hz last 2.0 seconds.
    EXPECT_FLOAT_EQ(entry->get_Clip()->get_length(), 2.0f);
    ASSERT_NE(entry->get_Holder(), nullptr);
    EXPECT_EQ(entry->get_Source()->get_gameObject(), entry->get_Holder());
    EXPECT_NE(entry->get_Holder()->get_name().find("sounds/bell.wav"), std::string::npos);

    entry->get_Source()->Play();
    Step();
    EXPECT_EQ(entry->get_Details().rfind("playing at ", 0), 0u) << entry->get_Details();
    EXPECT_FALSE(entry->BeginLoad({})) << "already loaded";

    // Taken before the release, since the entry's own getters give null for clip and source
    // afterwards.
    const engine::Ref<engine::AudioSource> source = entry->get_Source();
    const engine::Ref<engine::AudioClip> clip = entry->get_Clip();
    const engine::Ref<engine::GameObject> holder = entry->get_Holder();
    EXPECT_TRUE(entry->Release(false));
    EXPECT_TRUE(clip.IsMissing());
    EXPECT_EQ(entry->get_Clip(), nullptr);
    EXPECT_EQ(entry->get_Source(), nullptr);
    EXPECT_FALSE(entry->get_IsLoaded());
    // The clip is gone right after Release, but the source and its holder are destroyed at the end
    // of the frame, so they are checked only after this step.
    Step();
    EXPECT_TRUE(source.IsMissing());
    EXPECT_TRUE(holder.IsMissing());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ContentEntryKindsTest, ReleasingAPlayingSoundMutesAndStopsItFirst) {
    const auto entry = Make<AudioEntry>(ContentKind::Audio, "sounds/long.wav");
    ASSERT_NE(entry, nullptr);
    // Ten seconds of sound, so playback stops because of the release and not because the clip ran
    // out.
    WriteFile(entry->get_LocalPath(), Wave(10000));
    entry->BeginLoad({});
    ASSERT_TRUE(StepUntil([&] { return entry->get_IsLoaded(); }));
    // A raw pointer is enough only because no frame is stepped between Release and the last read;
    // a Step in between would leave it dangling.
    engine::AudioSource* source = entry->get_Source();
    source->Play();
    ASSERT_TRUE(source->get_isPlaying());
    EXPECT_TRUE(entry->Release(false));
    // The source is only destroyed at the end of the frame, so its state is still readable.
    EXPECT_FALSE(source->get_isPlaying());
    EXPECT_TRUE(source->get_mute());
}

TEST_F(ContentEntryKindsTest, ASoundFileThatIsNotAWaveFailsCleanly) {
    const auto entry = Make<AudioEntry>(ContentKind::Audio, "sounds/theme.ogg");
    ASSERT_NE(entry, nullptr);
    // Starts with "OggS" where a wave file has "RIFF", so the contents are refused, whatever the
    // name says.
    WriteFile(entry->get_LocalPath(), {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0});

    int calls = 0;
    bool loadedWhenCalled = true;
    EXPECT_FALSE(entry->BeginLoad([&](ContentEntry& loaded) {
        ++calls;
        loadedWhenCalled = loaded.get_IsLoaded();
    }));
    EXPECT_EQ(calls, 1) << "the load itself calls the loaded callbacks";
    EXPECT_FALSE(loadedWhenCalled);
    // The callback has already reported the failure, yet the asset may be held for some frames
    // more, hence the wait.
    ASSERT_TRUE(StepUntil([&] { return !entry->get_Asset().has_value(); })) << "the asset is dropped";
    EXPECT_EQ(entry->get_Clip(), nullptr);
    EXPECT_EQ(entry->get_Source(), nullptr);
    EXPECT_NE(entry->get_Holder(), nullptr) << "the holder stays until the entry is released";
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "not a RIFF WAVE")) << log.Dump();
    // Lets the destruction of the source take effect before the scene is searched for leftover
    // audio sources.
    Step();
    EXPECT_TRUE(engine::Object::FindObjectsOfType<engine::AudioSource>().empty());
    EXPECT_FALSE(entry->Release(false));
    Step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(ContentEntryKindsTest, ASoundLoadThatFailsDropsClipAndSourceButKeepsTheHolderForTheNextLoad) {
    const auto entry = Make<AudioEntry>(ContentKind::Audio, "sounds/chime.wav");
    ASSERT_NE(entry, nullptr);
    WriteFile(entry->get_LocalPath(), Wave(500));
    // The failure below depends on there being no host yet; one left from earlier could still
    // serve the load.
    ASSERT_FALSE(game::PersistentCoroutineHost::get_Exists());

    // With the engine not playing there is no coroutine host to stream on.
    engine::Application::SetPlaying(false);
    int calls = 0;
    const bool loaded = entry->BeginLoad([&](ContentEntry&) { ++calls; });
    // Switched back on before the first check, so a failing assertion cannot leave the engine
    // stopped for later tests.
    engine::Application::SetPlaying(true);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(calls, 1) << "the callbacks hear of the failure";
    EXPECT_FALSE(entry->get_Asset().has_value());
    EXPECT_EQ(entry->get_Source(), nullptr);
    ASSERT_NE(entry->get_Holder(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no coroutine host")) << log.Dump();

    const engine::Ref<engine::GameObject> holder = entry->get_Holder();
    // The same entry and file are used again; only the playing state differs, so the failed
    // attempt must not have blocked a new one.
    entry->BeginLoad({});
    ASSERT_TRUE(StepUntil([&] { return entry->get_IsLoaded(); }));
    EXPECT_EQ(entry->get_Holder(), holder.get()) << "the next load plays on the same holder";
    EXPECT_EQ(entry->get_Source()->get_gameObject(), holder.get());
}

TEST_F(ContentEntryKindsTest, ASoundNameTakesTheFirstExtensionOfItsKind) {
    const auto entry = Make<AudioEntry>(ContentKind::Audio, "music/theme.wav");
    ASSERT_NE(entry, nullptr);
    // The .wav of the given name is replaced by .ogg. The extension is read after this call, so
    // the test says nothing about its value before it.
    EXPECT_EQ(entry->NameWithKindExtension(), "music/theme.ogg");
    EXPECT_EQ(entry->get_Extension(), ".ogg");
}

TEST_F(ContentEntryKindsTest, OfTwoOverlappingImageLoadsTheLastOneKeepsTheTexture) {
    const auto entry = Make<TextureEntry>(ContentKind::Texture, "images/tile.png");
    ASSERT_NE(entry, nullptr);
    // The height of 5 identifies this image when the texture is checked at the end.
    WriteFile(entry->get_LocalPath(), engine::Texture2D(2, 5).EncodeToPNG());

    // A local file can be read before the fetch routine first checks it: the load
    // then finishes at once, the entry is loaded and a second load is refused.
    std::vector<int> calls;
    if (entry->BeginLoad([&](ContentEntry&) { calls.push_back(1); })) {
        EXPECT_EQ(calls, std::vector<int>{1});
        EXPECT_FALSE(entry->BeginLoad([&](ContentEntry&) { calls.push_back(2); })) << "already loaded";
        EXPECT_EQ(calls, std::vector<int>{1});
        // Skipping leaves the test here, so the rest runs only while the first fetch is pending.
        GTEST_SKIP() << "the first fetch finished at once; no overlap to observe";
    }
    EXPECT_TRUE(calls.empty());
    // The second fetch may finish at once too; either way both callers hear.
    if (entry->BeginLoad([&](ContentEntry&) { calls.push_back(2); })) {
        EXPECT_EQ(calls.size(), 2u);
    }
    ASSERT_TRUE(StepUntil([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "each caller hears once, in order";
    ASSERT_NE(entry->get_Texture(), nullptr);
    EXPECT_EQ(entry->get_Texture()->get_height(), 5);
    const engine::Ref<engine::Texture2D> kept = entry->get_Texture();
    // Gives the earlier fetch time to finish; if it stored its result late, the texture pointer
    // would change.
    Step(3);
    EXPECT_EQ(entry->get_Texture(), kept.get()) << "the earlier fetch does not replace it";
    EXPECT_EQ(calls.size(), 2u);
}
