/*
 * Follows audio clips from raw bytes to playback. Wave builds wave files in memory from a
 * WaveShape, and the tests hand them to the decoder directly or through WriteFile and a file URL,
 * then give the clips to sources. Playback and loading advance only as the tests step frames, so
 * StepUntil bounds the wait for a request. The fixture's log capture gathers messages for the
 * whole test, so the tables that expect messages clear it before they look.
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

#include <unistd.h>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Texture2D.h"
#include "engine/WWW.h"

using engine::AudioClip;
using engine::LogType;

namespace {

namespace fs = std::filesystem;

// Writes the low byte first whatever the host's byte order, as RIFF fields need: 8000 is 0x1F40
// and goes out as 0x40, 0x1F.
void PutU16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// The low half goes first, so all four bytes are little-endian: 48000 is 0x0000BB80 and gives 80
// BB 00 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// Copies exactly four characters and no terminator, so a tag must have four; the space that ends
// "fmt " is one of them.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// The tests fill this by position, so the order of the fields matters: {1, 2, 48000, 24, 12000,
// true, 0} is integer PCM in stereo at 48000 Hz with 24 bits, 12000 frames and the extra chunk.
struct WaveShape {
    // 1 is integer PCM in the wave format; one test passes 3, float samples, to see it refused.
    int format = 1;
    int channels = 1;
    int frequency = 8000;
    int bits = 16;
    // A frame holds one sample for each channel, so 12000 frames of 24-bit stereo take 12000 * 6 =
    // 72000 bytes.
    int frames = 800;
    bool extraChunk = false;   // an odd-sized chunk before the data
    int declaredExtra = 0;     // data bytes claimed beyond those present
};

// Lays out a 12-byte RIFF header, the format chunk, the optional extra chunk and the data. Without
// the extra chunk the samples start at byte 44; the tests that cut or patch the bytes count on
// these offsets.
std::vector<std::uint8_t> Wave(const WaveShape& shape) {
    // Bytes in one frame: 2 * 24 / 8 = 6 for 24-bit stereo. For 12-bit mono the division truncates
    // to 1, a layout that must be refused.
    const int blockAlign = shape.channels * shape.bits / 8;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(shape.frames * blockAlign);
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    PutU32(out, 0);  // readers do not rely on the RIFF size
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    // Size of the chunk's body, which the six fields below fill: 2 + 2 + 4 + 4 + 2 + 2.
    PutU32(out, 16);
    PutU16(out, static_cast<unsigned>(shape.format));
    PutU16(out, static_cast<unsigned>(shape.channels));
    PutU32(out, static_cast<std::uint32_t>(shape.frequency));
    PutU32(out, static_cast<std::uint32_t>(shape.frequency * blockAlign));
    PutU16(out, static_cast<unsigned>(blockAlign));
    PutU16(out, static_cast<unsigned>(shape.bits));
    if (shape.extraChunk) {
        PutTag(out, "LIST");
        // The declared size leaves out the pad byte, so a reader that skips just 3 bytes lands on
        // the zero and misses the data tag.
        PutU32(out, 3);
        out.insert(out.end(), {'a', 'b', 'c', 0});  // padded to even
    }
    PutTag(out, "data");
    // Only the claim grows with declaredExtra; the loop below still writes dataBytes, so a
    // positive value promises bytes past the end.
    PutU32(out, dataBytes + static_cast<std::uint32_t>(shape.declaredExtra));
    for (std::uint32_t i = 0; i < dataBytes; ++i) out.push_back(static_cast<std::uint8_t>(i * 7));
    return out;
}

// Makes the folders first, since an ofstream does not create them. The stream is a temporary that
// closes at the end of its statement, so the bytes are written out before a request opens the
// returned path.
std::string WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

class AudioClipTest : public EngineFixture {
protected:
    // Steps frames until the predicate holds or five seconds of wall time pass.
    bool StepUntil(const std::function<bool()>& predicate) {
        // A steady clock keeps the limit right if the system time is changed. The predicate is
        // tried before the first step, so a condition that already holds costs no frame.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!predicate()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
        }
        return true;
    }
    // The process id keeps test processes that run at the same time out of each other's files.
    fs::path Folder() const { return fs::temp_directory_path() / ("audio-clip-test-" + std::to_string(::getpid())); }
    void TearDown() override {
        // With an error code, a folder that cannot be removed does not throw and skip the base
        // teardown.
        std::error_code ignored;
        fs::remove_all(Folder(), ignored);
        EngineFixture::TearDown();
    }

    LogCapture log;
};

}  // namespace

// Length is frames / frequency whatever the channel count: 44100 / 22050 is 2 s in stereo too.
TEST_F(AudioClipTest, WaveFilesDecodeToTheirLayout) {
    const struct {
        const char* label;
        WaveShape shape;
        float length;
    } cases[] = {
        {"mono 16-bit", {1, 1, 8000, 16, 800, false, 0}, 0.1f},
        {"stereo 8-bit", {1, 2, 22050, 8, 44100, false, 0}, 2.0f},
        {"stereo 24-bit with a padded chunk", {1, 2, 48000, 24, 12000, true, 0}, 0.25f},
        {"four channels 32-bit", {1, 4, 1000, 32, 500, false, 0}, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto clip = AudioClip::FromFileBytes("tone", Wave(c.shape));
        ASSERT_TRUE(clip->get_isReadyToPlay());
        EXPECT_FALSE(clip->get_hasFailed());
        EXPECT_EQ(clip->get_samples(), c.shape.frames);
        EXPECT_EQ(clip->get_channels(), c.shape.channels);
        EXPECT_EQ(clip->get_frequency(), c.shape.frequency);
        EXPECT_FLOAT_EQ(clip->get_length(), c.length);
        EXPECT_EQ(clip->get_name(), "tone");
    }
    EXPECT_EQ(log.Count(LogType::Error), 0) << log.Dump();
}

TEST_F(AudioClipTest, BytesThatAreNotAPcmWaveGiveAClipThatIsNeverReady) {
    std::vector<std::uint8_t> ogg = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<std::uint8_t> headerOnly = Wave({});
    // The body of the format chunk starts at byte 20, so its tag and its size of 16 remain but
    // none of its fields.
    headerOnly.resize(20);
    std::vector<std::uint8_t> badAlign = Wave({});
    // Offset 32 is the low byte of the block align: 12 bytes of RIFF header, 8 of chunk header and
    // 12 of earlier fields. 16-bit mono needs 2 there.
    badAlign[32] = 3;  // block align no longer channels * bits / 8
    // The shape with declaredExtra 2 has 10 frames of 2 bytes, so it claims 22 data bytes where 20
    // follow.
    const struct {
        const char* label;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a RIFF WAVE"},
        {"an Ogg stream", ogg, "not a RIFF WAVE"},
        {"float samples", Wave({3, 1, 8000, 32, 10, false, 0}), "not integer PCM"},
        {"12-bit samples", Wave({1, 1, 8000, 12, 10, false, 0}), "inconsistent"},
        {"inconsistent block align", badAlign, "inconsistent"},
        {"more data claimed than present", Wave({1, 1, 8000, 16, 10, false, 2}), "truncated sample data"},
        {"cut inside the format chunk", headerOnly, "truncated format chunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Several cases share a reason, so a message left from the case before could pass for this
        // one's.
        log.Clear();
        const auto clip = AudioClip::FromFileBytes("noise", c.bytes);
        EXPECT_FALSE(clip->get_isReadyToPlay());
        EXPECT_TRUE(clip->get_hasFailed());
        EXPECT_EQ(clip->get_samples(), 0);
        EXPECT_FLOAT_EQ(clip->get_length(), 0.0f);
        EXPECT_TRUE(log.Contains(LogType::Error, "'noise'")) << log.Dump();
        EXPECT_TRUE(log.Contains(LogType::Error, c.reason)) << log.Dump();
    }
}

// A clip that cannot load is played again and again, by one source or by many
// made alike: the refusal is said once for each source name and clip, then once
// again in the next run.
TEST_F(AudioClipTest, ARefusedPlayIsSaidOnceForEachSourceAndClip) {
    // Makes a new object on each call, so two cases with the same name show that a refusal is
    // remembered by name and not by object.
    const auto speaker = [](const char* name, AudioClip* clip) {
        auto* source = engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
        source->set_clip(clip);
        return source;
    };
    {  // the clips go before their engine
        const auto failed = AudioClip::FromFileBytes("broken", {1, 2, 3});
        const auto other = AudioClip::FromFileBytes("broken too", {4, 5, 6});
        struct Case {
            const char* source;
            AudioClip* clip;
            int plays;
            int said;  // warnings that the plays add
        };
        const Case cases[] = {
            {"Sound_Ambience", nullptr, 50, 1},
            {"Sound_Ambience", nullptr, 50, 0},       // another source made alike
            {"Sound_Ambience", failed.get(), 50, 1},  // another clip
            {"Sound_Click", failed.get(), 50, 1},     // another source
            {"Sound_Click", other.get(), 50, 1},
            {"Sound_Click", failed.get(), 50, 0},
        };
        log.Clear();
        // A running total, as the log is not cleared between cases: the expected counts are 1, 1,
        // 2, 3, 4, 4.
        int said = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.source) + " with " + (c.clip != nullptr ? c.clip->get_name() : "no clip"));
            engine::AudioSource* source = speaker(c.source, c.clip);
            for (int play = 0; play < c.plays; ++play) {
                source->Play();
                // Spreads the 50 plays over 50 frames, so a limit that held only within one frame
                // would fail the count.
                Step();
            }
            EXPECT_FALSE(source->get_isPlaying());
            said += c.said;
            EXPECT_EQ(log.Count(LogType::Warning), said) << log.Dump();
        }
        EXPECT_TRUE(log.Contains(LogType::Warning, "Audio source 'Sound_Click' has no clip ready to play")) << log.Dump();
    }
    // The fixture's engine ends before the next one is made, and the log is cleared so that the
    // four warnings above are not counted.
    ShutDown();
    engine::Engine next;
    log.Clear();
    speaker("Sound_Ambience", nullptr)->Play();
    EXPECT_EQ(log.Count(LogType::Warning), 1) << log.Dump();
}

TEST_F(AudioClipTest, APlayingSourceStopsWhenItsClipHasPlayedInScaledTime) {
    const auto clip = AudioClip::FromFileBytes("beep", Wave({1, 1, 1000, 16, 200, false, 0}));  // 0.2 s
    engine::GameObject* holder = engine::GameObject::Create("speaker");
    auto* source = holder->AddComponent<engine::AudioSource>();

    source->Play();
    EXPECT_FALSE(source->get_isPlaying()) << "nothing to play";
    EXPECT_TRUE(log.Contains(LogType::Warning, "no clip ready")) << log.Dump();

    source->set_clip(clip.get());
    source->set_volume(1.5f);
    EXPECT_FLOAT_EQ(source->get_volume(), 1.0f);
    source->Play();
    EXPECT_TRUE(source->get_isPlaying());
    StepSeconds(0.1f);
    EXPECT_TRUE(source->get_isPlaying());
    EXPECT_GT(source->get_time(), 0.05f);
    // Brings the total to 0.25 s, past the clip's 0.2 s: the source has stopped and its time is
    // back at 0.
    StepSeconds(0.15f);
    EXPECT_FALSE(source->get_isPlaying());
    EXPECT_FLOAT_EQ(source->get_time(), 0.0f);

    source->set_loop(true);
    source->Play();
    // Two and a half rounds of the clip, so the time must wrap to stay below 0.2.
    StepSeconds(0.5f);
    EXPECT_TRUE(source->get_isPlaying()) << "a looping source plays on";
    EXPECT_LT(source->get_time(), 0.2f);

    // The local variable still holds the clip here, so a null get_clip shows that the source goes
    // by destruction, not by a cleared pointer.
    engine::Object::DestroyImmediate(clip.get());
    EXPECT_EQ(source->get_clip(), nullptr);
    EXPECT_FALSE(source->get_isPlaying()) << "a destroyed clip plays no more";
}

TEST_F(AudioClipTest, AOneShotPlaysOverTheSourceAndNeedsAClip) {
    const auto clip = AudioClip::FromFileBytes("beep", Wave({1, 1, 1000, 16, 200, false, 0}));
    const auto other = AudioClip::FromFileBytes("boop", Wave({1, 1, 1000, 16, 100, false, 0}));
    auto* source = engine::GameObject::Create("speaker")->AddComponent<engine::AudioSource>();
    EXPECT_TRUE(source->get_playOnAwake());
    source->set_clip(clip.get());
    source->Play();
    // A one-shot is counted apart from the source's own clip, which stays set and goes on playing.
    source->PlayOneShot(other.get(), 0.5f);
    EXPECT_EQ(source->get_oneShotCount(), 1);
    EXPECT_EQ(source->get_lastOneShot(), other.get());
    EXPECT_FLOAT_EQ(source->get_lastOneShotVolume(), 0.5f);
    EXPECT_EQ(source->get_clip(), clip.get());
    EXPECT_TRUE(source->get_isPlaying());

    source->PlayOneShot(nullptr);
    EXPECT_EQ(source->get_oneShotCount(), 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "null AudioClip")) << log.Dump();
}

TEST_F(AudioClipTest, ARequestGivesAClipOnceItsBytesArrive) {
    const std::string wave = WriteFile(Folder() / "tone.wav", Wave({1, 2, 4000, 16, 2000, false, 0}));
    const std::string text = WriteFile(Folder() / "notes.txt", {'h', 'i'});
    const struct {
        const char* label;
        std::string url;
        bool ready;
    } cases[] = {
        {"a wave file", "file://" + wave, true},
        {"a text file", "file://" + text, false},
        {"a missing file", "file://" + (Folder() / "missing.wav").string(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Shared, so that the clip can keep the request alive after the reset below; the request
        // on the stack at the end has no such owner to share.
        auto request = std::make_shared<engine::WWW>(c.url);
        const auto clip = request->GetAudioClip(false, true);
        request.reset();  // the clip keeps what it still needs
        // Either outcome ends the wait; waiting for readiness alone would use up the five seconds
        // in the failing cases.
        ASSERT_TRUE(StepUntil([&] { return clip->get_isReadyToPlay() || clip->get_hasFailed(); }));
        EXPECT_EQ(clip->get_isReadyToPlay(), c.ready);
        if (c.ready) {
            EXPECT_EQ(clip->get_name(), "tone");
            EXPECT_EQ(clip->get_channels(), 2);
            EXPECT_FLOAT_EQ(clip->get_length(), 0.5f);
        }
    }

    engine::WWW held("file://" + wave);  // not shared: read before the clip is made
    EXPECT_TRUE(held.GetAudioClip(true)->get_isReadyToPlay());
}

TEST_F(AudioClipTest, ARequestGivesATextureOnlyForImageBytes) {
    engine::Texture2D source(3, 2);
    // Unequal sides and a single marked corner make swapped axes or flipped rows show after the
    // trip through PNG.
    source.SetPixel(2, 1, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    const std::string png = WriteFile(Folder() / "flag.png", source.EncodeToPNG());
    const std::string text = WriteFile(Folder() / "flag.txt", {'n', 'o'});

    engine::WWW image("file://" + png);
    ASSERT_TRUE(StepUntil([&] { return image.get_isDone(); }));
    const auto texture = image.get_texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->get_name(), "flag");
    EXPECT_EQ(texture->get_width(), 3);
    EXPECT_EQ(texture->get_height(), 2);
    EXPECT_EQ(texture->GetPixel(2, 1), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(image.get_error().empty());

    engine::WWW notImage("file://" + text);
    // The request finishes although its bytes are no image; the refusal shows as a null texture
    // and a reason in the error.
    ASSERT_TRUE(StepUntil([&] { return notImage.get_isDone(); }));
    EXPECT_EQ(notImage.get_texture(), nullptr);
    EXPECT_NE(notImage.get_error().find("not an image"), std::string::npos);
}
