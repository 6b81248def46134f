/*
 * Runs the shipped forest and listens for the bird sounds that its animation clip triggers. The
 * clip's events reach a SoundThemePlayer, whose own small theme falls back to the scene's theme,
 * and the sounds appear as SoundThemeCustomEffect objects in the scene. The tests let engine time
 * pass with StepSeconds and then search for a playing object by event name. The waits are tied to
 * the timing of the shipped clip, so retiming it means revisiting them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/ShippedGameData.h"
#include "engine/Animation.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "presentation/SceneSoundTheme.h"
#include "presentation/SoundThemeCustomEffect.h"
#include "presentation/SoundThemePlayer.h"

namespace {

// The forest as the boot loads it, with an engine stepping its frames.
class ShippedSceneSoundTest : public ShippedGameData {
protected:
    void SetUp() override {
        world = std::make_unique<engine::Engine>();
        ShippedGameData::SetUp();
        engine::SceneManager::LoadLevel("Forest");
        world->Step();
    }
    // The scene is reset while the engine and the data still exist, and the engine goes last
    // because SetUp made it first.
    void TearDown() override {
        engine::SceneManager::Reset();
        ShippedGameData::TearDown();
        world.reset();
    }
    void StepSeconds(float seconds) {
        // Time moves in whole frames, so the run may overshoot the request by a fraction of a
        // frame; zero seconds steps nothing.
        for (float t = 0.0f; t < seconds; t += world->get_frameStep()) world->Step();
    }
    // The sound object sounding that event, wherever it stands.
    static game::SoundThemeCustomEffect* Sounding(const std::string& name) {
        // An object may exist without an event or a source, so both are checked before they are
        // read. A matching sound that has stopped playing does not count, and null means silence.
        for (auto* sound : engine::Object::FindObjectsOfType<game::SoundThemeCustomEffect>())
            if (sound->get_Event() != nullptr && sound->get_Event()->Name == name && sound->get_Source() != nullptr &&
                sound->get_Source()->get_isPlaying())
                return sound;
        return nullptr;
    }
    std::unique_ptr<engine::Engine> world;
};

TEST_F(ShippedSceneSoundTest, TheForestsBirdSongClipCallsAndAnswersThroughItsSceneTheme) {
    engine::GameObject* birds = engine::GameObject::Find("BirdSong");
    ASSERT_NE(birds, nullptr);
    auto* player = birds->GetComponent<game::SoundThemePlayer>();
    auto* sceneTheme = birds->GetComponent<game::SoundTheme>();
    auto* animation = birds->GetComponent<engine::Animation>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(sceneTheme, nullptr);
    ASSERT_NE(animation, nullptr);
    // The player's own answer sits in a theme of its own in front of the scene's.
    ASSERT_NE(player->get_Theme(), nullptr);
    ASSERT_NE(player->get_Theme(), sceneTheme);
    EXPECT_EQ(player->get_Theme()->get_Fallback(), sceneTheme);
    ASSERT_NE(animation->GetStateAt(0), nullptr);
    EXPECT_TRUE(animation->GetStateAt(0)->get_enabled()) << "the clip plays by itself";

    // Silence at the start shows that the call found later comes from the clip reaching its event
    // and not from the scene loading.
    EXPECT_EQ(Sounding("BirdCall"), nullptr);
    StepSeconds(1.6f);
    game::SoundThemeCustomEffect* call = Sounding("BirdCall");
    ASSERT_NE(call, nullptr) << "the clip's first event calls";
    ASSERT_NE(call->get_Source()->get_clip(), nullptr);
    EXPECT_EQ(call->get_Source()->get_clip()->get_name(), "ForestCall");
    EXPECT_EQ(call->get_transform()->get_position(), birds->get_transform()->get_position());
    EXPECT_FLOAT_EQ(call->get_Source()->get_maxDistance(), 120.0f);
    EXPECT_EQ(call->get_Source()->get_rolloffMode(), engine::AudioRolloffMode::Logarithmic);
    // Worked out, 0.8 times 0.5 gives a base volume of 0.4.
    EXPECT_NEAR(call->get_BaseVolume(), 0.8f * 0.5f, 1e-5f) << "the template's volume times the event's";

    // This wait adds to the first, so the reply is looked for about 2.7 seconds into the clip,
    // early enough to catch it still fading in.
    StepSeconds(1.1f);
    game::SoundThemeCustomEffect* reply = Sounding("BirdReply");
    ASSERT_NE(reply, nullptr) << "the player's own event answers";
    EXPECT_EQ(reply->get_Source()->get_clip()->get_name(), "Call");
    EXPECT_LT(reply->get_FadeLevel(), 1.0f) << "it fades in";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(ShippedSceneSoundTest, TheBirdsFallSilentWhenTheForestIsLeft) {
    // The call must be heard first, or the silence after the level change would prove nothing.
    StepSeconds(1.6f);
    game::SoundThemeCustomEffect* call = Sounding("BirdCall");
    ASSERT_NE(call, nullptr);
    engine::SceneManager::LoadLevel("Range");
    StepSeconds(0.2f);
    EXPECT_EQ(Sounding("BirdCall"), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

}  // namespace
