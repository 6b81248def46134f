/*
 * Checks that a component, once started, plays the sound it names through the SoundSet on the same
 * object, and that without a set it logs an error and creates no audio source. The set adds
 * AudioSource components to the object as sounds play, so the tests count those to see what
 * happened.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/AssetBytes.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "core/PlaySoundOnStart.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "presentation/SoundSet.h"

namespace {

std::shared_ptr<engine::AudioClip> Clip(const char* name) {
    const std::string bytes = WaveBytes(1, 8000, 8000);
    return engine::AudioClip::FromFileBytes(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

class PlaySoundOnStartTest : public EngineFixture {};

TEST_F(PlaySoundOnStartTest, PlaysItsNamedSoundFromTheObjectsSet) {
    engine::GameObject* object = engine::GameObject::Create("Horn");
    auto* sounds = object->AddComponent<game::SoundSet>();
    const auto horn = Clip("horn");
    sounds->Add("horn", horn);
    sounds->Add("bell", Clip("bell"));
    // The name is assigned after AddComponent and still counts, because nothing is played until
    // the component starts during Step.
    object->AddComponent<game::PlaySoundOnStart>()->soundName = "horn";
    Step();
    const auto playing = object->GetComponents<engine::AudioSource>();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]->get_clip(), horn.get());
    EXPECT_TRUE(playing[0]->get_isPlaying());
    // Another sound while the first plays takes a second source; an unknown one plays nothing.
    EXPECT_NE(sounds->Play("bell"), playing[0]);
    EXPECT_EQ(sounds->Play("drum"), nullptr);
    // Still two: the unknown name did not add a source.
    EXPECT_EQ(object->GetComponents<engine::AudioSource>().size(), 2u);
}

TEST_F(PlaySoundOnStartTest, WithoutASoundSetItSaysSoAndPlaysNothing) {
    // Created before Step so that it is listening when the error is logged.
    LogCapture log;
    engine::GameObject* object = engine::GameObject::Create("Mute");
    object->AddComponent<game::PlaySoundOnStart>()->soundName = "horn";
    Step();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "has no SoundSet to play 'horn'")) << log.Dump();
    EXPECT_EQ(object->GetComponent<engine::AudioSource>(), nullptr);
}

}  // namespace
