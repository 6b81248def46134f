#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "presentation/SoundContentFixture.h"
#include "presentation/TSoundThemePlayer.h"
#include "presentation/ZOvudiVezidUrizuv.h"

namespace {

using game::ContentPath;
using game::SoundInstance;
using game::ZOvudiVezidUrizuv;

using SoundPlayerEventTest = sound_fixture::SoundContentFixture;

TEST_F(SoundPlayerEventTest, AnEventOfAThemePlaysOnTheObjectAndReachesTheListeners) {
    engine::GameObject* object = engine::GameObject::Create("Animal");
    auto* player = object->AddComponent<ZOvudiVezidUrizuv>();
    std::vector<engine::AudioSource*> heard;
    player->AddSoundPlayed([&heard](ZOvudiVezidUrizuv&, SoundInstance& sound) { heard.push_back(sound.get_Source()); });

    const std::shared_ptr<SoundInstance> shot = player->PlayEvent("Shot", ContentPath("Sounds", "Base"));
    ASSERT_NE(shot, nullptr);
    ASSERT_NE(shot->get_Source(), nullptr);
    EXPECT_TRUE(shot->get_Source()->get_isPlaying());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], shot->get_Source());
    EXPECT_NE(object->GetComponent<game::TSoundThemePlayer>(), nullptr) << "played through the object's theme player";

    // The text form of the theme path plays the same way.
    EXPECT_NE(player->PlayEventByPath("Pick", "Sounds.Base"), nullptr);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(SoundPlayerEventTest, NothingStartedIsNullAndTellsNoOne) {
    auto* player = engine::GameObject::Create("Animal")->AddComponent<ZOvudiVezidUrizuv>();
    int heard = 0;
    player->AddSoundPlayed([&heard](ZOvudiVezidUrizuv&, SoundInstance&) { ++heard; });
    EXPECT_EQ(player->PlayEvent("NoSuchEvent", ContentPath("Sounds", "Base")), nullptr);
    EXPECT_EQ(player->PlayEvent("Shot", ContentPath("Sounds", "NoSuchTheme")), nullptr);
    EXPECT_EQ(player->PlayEvent("Shot", ContentPath()), nullptr);
    ASSERT_NE(player->PlayEvent("Voice", ContentPath("Sounds", "Base")), nullptr);
    EXPECT_EQ(player->PlayEvent("Voice", ContentPath("Sounds", "Base")), nullptr) << "one voice at a time";
    EXPECT_EQ(heard, 1);
}

}  // namespace
