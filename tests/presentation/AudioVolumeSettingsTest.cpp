/*
 * Checks how the stored user volume, an on/off switch and a factor from the global settings
 * combine into the volume that is played. AudioVolumeSettings keeps static state, so Reset is used
 * both to isolate tests and to force a fresh read of the stored values.
 */
#include "presentation/AudioVolumeSettings.h"

#include <gtest/gtest.h>

#include "common/DataAssetDocuments.h"
#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "engine/PlayerPrefs.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"

namespace {

using game::AudioVolumeSettings;

class AudioVolumeSettingsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        AudioVolumeSettings::Reset();
    }
    void TearDown() override {
        // The shared instances are cleared while the engine still runs, and the temporary assets
        // go last, after whatever may have loaded from them.
        AudioVolumeSettings::Reset();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        EngineFixture::TearDown();
        assets.reset();
    }
    std::unique_ptr<TempAssets> assets;
};

TEST_F(AudioVolumeSettingsTest, UserVolumesClampAndAreStored) {
    EXPECT_EQ(AudioVolumeSettings::get_MusicVolume(), 1.0f) << "nothing stored, default settings";
    EXPECT_EQ(AudioVolumeSettings::get_EffectsVolume(), 1.0f);
    // Values outside 0 to 1 are pulled to the nearer end, and 0.25 passes unchanged. It comes last
    // on purpose for the check after Reset, which expects 0.25.
    const struct {
        float given, stored;
    } cases[] = {{1.5f, 1.0f}, {-1.0f, 0.0f}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        AudioVolumeSettings::SetMusicVolume(c.given);
        AudioVolumeSettings::SetEffectsVolume(c.given);
        EXPECT_EQ(AudioVolumeSettings::get_MusicUserVolume(), c.stored);
        // The default of -5 lies outside the valid range, so a key that was never written cannot
        // pass for a stored volume.
        EXPECT_EQ(engine::PlayerPrefs::GetFloat(AudioVolumeSettings::kMusicVolumeKey, -5.0f), c.stored);
        EXPECT_EQ(engine::PlayerPrefs::GetFloat(AudioVolumeSettings::kEffectsVolumeKey, -5.0f), c.stored);
        EXPECT_EQ(AudioVolumeSettings::get_MusicVolume(), c.stored);
    }
    // A fresh load reads the stored volumes back.
    AudioVolumeSettings::Reset();
    EXPECT_EQ(AudioVolumeSettings::get_EffectsVolume(), 0.25f);
}

TEST_F(AudioVolumeSettingsTest, TheSwitchAndTheGlobalFactorMultiply) {
    AudioVolumeSettings::SetMusicVolume(0.8f);
    AudioVolumeSettings::SetMusicSwitch(0.0f);
    EXPECT_EQ(AudioVolumeSettings::get_MusicVolume(), 0.0f);
    EXPECT_EQ(AudioVolumeSettings::get_MusicUserVolume(), 0.8f) << "the switch leaves the user volume";
    // The switch is clamped like the volumes, so 3 becomes 1 and cannot amplify the music.
    AudioVolumeSettings::SetMusicSwitch(3.0f);
    EXPECT_EQ(AudioVolumeSettings::get_MusicSwitch(), 1.0f);

    assets->WriteResource("GameData/GlobalSettings",
                          DataAssetDocument("GlobalSettings", {{{"musicVolumeFactor", "0.5"}}}));
    // What is already loaded has to be forgotten before the tables are read again, or the new
    // settings document would not be seen. Load comes last because it takes the factor from those
    // tables.
    TempAssets::ForgetLoaded();
    game::GameDatabase::ResetInstance();
    game::ContentLoader::Initialize();
    game::GameDatabase::get_Instance().LoadAllTables();
    ASSERT_NE(game::GameDatabase::get_Instance().get_GlobalSettings(), nullptr);
    AudioVolumeSettings::Load();
    // User volume 0.8 x switch 1 x factor 0.5 = 0.4. The document sets no factor for the effects,
    // so they stay at 1.
    EXPECT_FLOAT_EQ(AudioVolumeSettings::get_MusicVolume(), 0.4f) << "a global factor of 0.5 halves the music";
    EXPECT_FLOAT_EQ(AudioVolumeSettings::get_EffectsVolume(), 1.0f);
}

}  // namespace
