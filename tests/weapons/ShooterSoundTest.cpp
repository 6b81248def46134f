/*
 * Checks when the player's shooter makes its hurt and zoom-tick sounds. The fixture builds a small
 * sound theme in memory and writes one short wave file for its clips. The tests count the sound
 * player's instances before and after a hit or a frame, and a rise in the count means a sound was
 * started. Zoom ticks are driven through the aim controller while a long camera shot gives the
 * zoom room to run, at a rate taken from the global settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/AssetBytes.h"
#include "common/DataAssetDocuments.h"
#include "common/TempAssets.h"
#include "content/ContentIndex.h"
#include "content/ContentIndexFiles.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "presentation/AudioVolumeSettings.h"
#include "presentation/DeviceResourceCache.h"
#include "presentation/SoundTheme.h"
#include "presentation/TSoundThemePlayer.h"
#include "weapons/AimStates.h"
#include "weapons/TrackCameraShot.h"
#include "weapons/WeaponFixture.h"

namespace {

using game::ContentIndexPath;
using game::PlayerShooter;

// The theme named after the shooter's object, with its hurt and zoom-tick events.
std::vector<ContentIndexPath> ShooterTheme() {
    // The entries form a chain: the Shooter theme names the ShooterEvents group, each event in it
    // names a clip group, and the clip there names the audio file with its weight.
    return {
        ContentIndexPath("TSoundTheme.Sounds.Shooter.Key", "Shooter"),
        ContentIndexPath("TSoundTheme.Sounds.Shooter.Events", "ShooterEvents"),
        ContentIndexPath("TSoundThemeEvent.ShooterEvents.PlayerHurt.Key", "ShooterEvents.PlayerHurt"),
        ContentIndexPath("TSoundThemeEvent.ShooterEvents.PlayerHurt.Clips", "HurtClips"),
        ContentIndexPath("TSoundThemeClip.HurtClips.A.Clip", "Audio/Short"),
        ContentIndexPath("TSoundThemeClip.HurtClips.A.Weight", "1"),
        ContentIndexPath("TSoundThemeEvent.ShooterEvents.ZoomTick.Key", "ShooterEvents.ZoomTick"),
        ContentIndexPath("TSoundThemeEvent.ShooterEvents.ZoomTick.Clips", "TickClips"),
        ContentIndexPath("TSoundThemeClip.TickClips.A.Clip", "Audio/Short"),
        ContentIndexPath("TSoundThemeClip.TickClips.A.Weight", "1"),
    };
}

class ShooterSoundTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        assets->Write("Resources/Audio/Short.wav", WaveBytes(1, 1000, 100));  // 0.1 s
        engine::Application::SetPlaying(true);
        // Earlier tests may have left these process-wide services filled, so they are cleared
        // before the content is set up.
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        game::DeviceResourceCache::Reset();
        game::AudioVolumeSettings::Reset();
        game::ZoomingState::ResetTickSettings();
        const auto types = game::ContentIndexFiles::DescribeTypes(
            {&engine::TypeRegistry::Get<game::TSoundTheme>(), &engine::TypeRegistry::Get<game::TSoundThemeEvent>(),
             &engine::TypeRegistry::Get<game::TSoundThemeClip>()});
        const std::vector<std::string> strings = game::ContentIndexFiles::BuildStringTable(ShooterTheme(), types);
        game::ContentIndexKeys keys;
        ASSERT_TRUE(game::ContentIndexFiles::FillIndex(keys, ShooterTheme(), types, strings));
        // The keys were filled against this same string table, so the two go into the index
        // together. The store has to be ready before the shooter is made and plays from it.
        game::ContentStore::InitializeWith({}, std::make_shared<game::ContentIndex>(strings, std::move(keys)));
        rig = MakeRig();
        shooter = MakeShooter({MakeGun(MakeRecord(MakeGunDefinition("rifle")))});
        // The theme's key is the object's name; under another name the shooter would not match
        // this theme.
        ASSERT_EQ(shooter->get_gameObject()->get_name(), "Shooter");
        ASSERT_NE(shooter->get_SoundPlayer(), nullptr);
        Step(1);
    }
    void TearDown() override {
        ShutDown();
        game::ContentStore::Shutdown();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        game::DeviceResourceCache::Reset();
        game::AudioVolumeSettings::Reset();
        game::ZoomingState::ResetTickSettings();
        // The temporary files go after the services that could still read from them.
        assets.reset();
        WeaponFixture::TearDown();
    }
    [[nodiscard]] std::size_t Sounds() const { return shooter->get_SoundPlayer()->get_Instances().size(); }

    std::unique_ptr<TempAssets> assets;
    game::ShooterRig* rig = nullptr;
    PlayerShooter* shooter = nullptr;
};

TEST_F(ShooterSoundTest, EveryHitThatHurtsPlaysTheHurtSoundAndNoOtherDoes) {
    // A hit of zero or less is no hurt, so the count stays at 0.
    shooter->TakeDamage(nullptr, 0.0f);
    shooter->TakeDamage(nullptr, -3.0f);
    EXPECT_EQ(Sounds(), 0u);
    shooter->TakeDamage(nullptr, 30.0f);
    EXPECT_EQ(Sounds(), 1u);
    shooter->TakeDamage(nullptr, 500.0f);  // the hit that kills still hurts
    EXPECT_EQ(Sounds(), 2u);
    shooter->TakeDamage(nullptr, 10.0f);  // nothing after death
    EXPECT_EQ(Sounds(), 2u);
}

TEST_F(ShooterSoundTest, HeldZoomTicksAtOnceThenAtTheSettingsRate) {
    struct Case {
        const char* name;
        float rate;
        float jitter;
        float interval;  // nominal seconds between ticks
    };
    // The interval is one over the rate: 2 gives 0.5 s and 4 gives 0.25 s, while a rate of 0 falls
    // back to 0.5 s.
    const Case cases[] = {
        {"two a second", 2.0f, 0.0f, 0.5f},
        {"four a second", 4.0f, 0.0f, 0.25f},
        {"no rate: every half second, varied by the jitter", 0.0f, 0.2f, 0.5f},
    };
    TrackCameraShot shot(1000.0f);  // long: the zoom never reaches its end
    rig->SetCameraShot(&shot, false);
    game::AimController* aim = shooter->get_AimController();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::ZoomingState::ResetTickSettings();
        auto settings = engine::ScriptableObject::CreateInstance<game::GlobalSettings>();
        settings->set_ZoomTickRate(c.rate);
        settings->set_ZoomTickJitter(c.jitter);
        game::GameDatabase::get_Instance().set_GlobalSettings(settings);
        // A next tick at time 0 is already past, so the first frame of zooming ticks.
        aim->zoomNextTick = 0.0f;
        std::vector<float> times;
        std::size_t before = Sounds();
        aim->set_ZoomInput(1.0f);
        const float start = engine::Time::get_realtimeSinceStartup();
        for (int frame = 0; frame < 120; ++frame) {  // two seconds
            Step(1);
            const std::size_t now = Sounds();
            if (now > before) times.push_back(engine::Time::get_realtimeSinceStartup() - start);
            // Follows the count down as well, so instances dropped after their clip ends would not
            // hide the next tick.
            before = now;
        }
        aim->set_ZoomInput(0.0f);
        Step(2);
        // Also keeps times.front() from being read on an empty list.
        ASSERT_GE(times.size(), 3u);
        EXPECT_LT(times.front(), 0.05f);  // the first zooming frame ticks
        for (std::size_t i = 1; i < times.size(); ++i) {
            const float gap = times[i] - times[i - 1];
            // With a jitter of 0.2 around 0.5 s the gap may run from 0.4 to 0.6 s; the 0.02 s on
            // either side covers a tick landing on a whole frame.
            EXPECT_GE(gap, c.interval * (1.0f - c.jitter) - 0.02f) << i;
            EXPECT_LE(gap, c.interval * (1.0f + c.jitter) + 0.02f) << i;
        }
    }
}

TEST_F(ShooterSoundTest, TheFrameTheZoomStopsStillTicksWhenATickIsDue) {
    TrackCameraShot shot(1000.0f);
    rig->SetCameraShot(&shot, false);
    game::AimController* aim = shooter->get_AimController();
    aim->set_ZoomInput(1.0f);
    Step(3);
    aim->zoomNextTick = 0.0f;  // due now
    aim->set_ZoomInput(0.0f);
    const std::size_t before = Sounds();
    Step(1);
    EXPECT_EQ(Sounds(), before + 1) << "the zoom stops after this frame's tick";
    aim->zoomNextTick = 0.0f;
    Step(3);
    EXPECT_EQ(Sounds(), before + 1) << "no tick once the zoom has stopped";
}

}  // namespace
