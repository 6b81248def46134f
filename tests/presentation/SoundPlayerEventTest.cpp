/*
 * Checks what a theme player reports about the sounds it starts, and how long such a sound lives.
 * PlayEvent hands back a shared instance, or null when nothing started, and calls the listeners in
 * the order they were added, only for sounds that did start. The instance plays on an audio source
 * whose object does not depend on the player's object, so it can finish after the player is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "presentation/SoundContentFixture.h"
#include "presentation/TSoundThemeEventClip.h"
#include "presentation/TSoundThemePlayer.h"

namespace {

using game::ContentPath;
using game::TSoundThemeEventClip;
using game::TSoundThemePlayer;

using SoundPlayerEventTest = sound_fixture::SoundContentFixture;

TEST_F(SoundPlayerEventTest, EverySoundThePlayerStartsReachesItsListenersInOrder) {
    engine::GameObject* object = engine::GameObject::Create("Animal");
    auto* player = object->AddComponent<TSoundThemePlayer>();
    std::vector<engine::AudioSource*> heard;
    // The listener receives the same instance that PlayEvent returns, so the source it records can
    // be compared with the returned one. It captures a local vector by reference and is valid only
    // while this test body runs.
    player->AddSoundPlayed([&heard](TSoundThemePlayer&, TSoundThemeEventClip& sound) { heard.push_back(sound.get_Source()); });

    const std::shared_ptr<TSoundThemeEventClip> shot = player->PlayEvent("Shot", ContentPath("Sounds", "Base"));
    ASSERT_NE(shot, nullptr);
    ASSERT_NE(shot->get_Source(), nullptr);
    EXPECT_TRUE(shot->get_Source()->get_isPlaying());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], shot->get_Source());

    // The text form of the theme path plays the same way; a removed listener hears nothing more.
    std::vector<int> order;
    // The returned number is the handle for removing this listener later. The second listener's
    // number is not needed.
    const int first = player->AddSoundPlayed([&order](TSoundThemePlayer&, TSoundThemeEventClip&) { order.push_back(1); });
    player->AddSoundPlayed([&order](TSoundThemePlayer&, TSoundThemeEventClip&) { order.push_back(2); });
    EXPECT_NE(player->PlayEventByPath("Pick", "Sounds.Base"), nullptr);
    // The first listener is still registered, so it hears this sound as well.
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    player->RemoveSoundPlayed(first);
    player->RemoveSoundPlayed(99);  // not listening: nothing
    EXPECT_NE(player->PlayEvent("Shot", ContentPath("Sounds", "Base")), nullptr);
    // The first play added 1 and 2. After the removal only the second listener answers, which adds
    // one more 2.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}

TEST_F(SoundPlayerEventTest, NothingStartedIsNullAndTellsNoOne) {
    auto* player = engine::GameObject::Create("Animal")->AddComponent<TSoundThemePlayer>();
    int heard = 0;
    player->AddSoundPlayed([&heard](TSoundThemePlayer&, TSoundThemeEventClip&) { ++heard; });
    EXPECT_EQ(player->PlayEvent("NoSuchEvent", ContentPath("Sounds", "Base")), nullptr);
    EXPECT_EQ(player->PlayEvent("Shot", ContentPath("Sounds", "NoSuchTheme")), nullptr);
    // The path is empty and the player has no theme of its own to use instead.
    EXPECT_EQ(player->PlayEvent("Shot", ContentPath()), nullptr);
    ASSERT_NE(player->PlayEvent("Voice", ContentPath("Sounds", "Base")), nullptr);
    // No frame has passed since the first Voice started, so it is still sounding and blocks this
    // one. The listener count of 1 belongs to that first sound.
    EXPECT_EQ(player->PlayEvent("Voice", ContentPath("Sounds", "Base")), nullptr) << "one voice at a time";
    EXPECT_EQ(heard, 1);
}

TEST_F(SoundPlayerEventTest, ASoundThatOutlivesItsPlayerStillFinishes) {
    engine::GameObject* object = engine::GameObject::Create("Screen");
    auto* player = object->AddComponent<TSoundThemePlayer>();
    const std::shared_ptr<TSoundThemeEventClip> shot = player->PlayEvent("Shot", ContentPath("Sounds", "Base"));
    ASSERT_NE(shot, nullptr);
    ASSERT_NE(shot->get_Source(), nullptr);
    // Refers to the object that carries the sound, taken while the player still exists. It turns
    // null once that object is released.
    const engine::Ref<engine::GameObject> sounding(shot->get_Source()->get_gameObject());
    engine::Object::DestroyImmediate(object);
    shot->Stop();
    // The limit of 120 frames turns a sound that does not stop into a failed test instead of an
    // endless loop.
    for (int frame = 0; frame < 120 && shot->get_IsPlaying(); ++frame) Step();
    EXPECT_FALSE(shot->get_IsPlaying());
    Step();
    EXPECT_EQ(sounding.get(), nullptr) << "the finished sound's object is released without its player";
}

}  // namespace
