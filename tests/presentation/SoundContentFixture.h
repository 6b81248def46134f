/*
 * Gives sound tests a complete small world: an index of themes, events, clips, buses and music
 * built in memory, with short wave files and sound-event records written to a temporary asset
 * folder. SetUp writes the files, loads the tables, turns the entries into a content index and
 * opens the content store with it, and then fetches the theme manager. Tests reach the content
 * through that manager or through players from MakePlayer. The database, loader, store, device
 * cache and volume settings are shared by the whole process, so TearDown shuts them down or resets
 * them.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/AssetBytes.h"
#include "common/DataAssetDocuments.h"
#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "content/ContentIndex.h"
#include "content/ContentIndexFiles.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "engine/Application.h"
#include "engine/AudioClip.h"
#include "engine/GameObject.h"
#include "gamedata/GameDatabase.h"
#include "presentation/AudioVolumeSettings.h"
#include "presentation/DeviceResourceCache.h"
#include "presentation/MusicManager.h"
#include "presentation/SoundTheme.h"
#include "presentation/TSoundThemeManager.h"
#include "presentation/TSoundThemePlayer.h"

namespace sound_fixture {

using game::ContentIndexPath;
using game::ContentPath;
using game::ContentStore;
using game::TSoundTheme;
using game::TSoundThemeManager;
using game::TSoundThemePlayer;

// A base theme with three events, a child overriding one of them, a second
// child adding nothing, and a bus table whose second bus pauses with gameplay.
inline std::vector<ContentIndexPath> Entries() {
    // Each path reads type, table, row, field, and each value is text. Tables are joined by name:
    // the Shot event in BaseEvents has Clips "BaseShot", which leads to the clip rows under
    // TSoundThemeClip.BaseShot. Tests depend on exact values here. The child's Shot has pitch 2
    // where the base gives none and reads as 1, Pick's weights are 0, 2, 2, 0 with the last row
    // redirecting to Voice, and the order of the two buses decides their indices. Check the
    // expectations in the tests before changing a row.
    return {
        ContentIndexPath("TSoundBus.SoundBuses.Ambient.Key", "Ambient"),
        ContentIndexPath("TSoundBus.SoundBuses.Gameplay.Key", "Gameplay"),
        ContentIndexPath("TSoundBus.SoundBuses.Gameplay.PauseWithGameplay", "True"),
        ContentIndexPath("TSoundTheme.Sounds.Base.Key", "Base"),
        ContentIndexPath("TSoundTheme.Sounds.Base.Events", "BaseEvents"),
        ContentIndexPath("TSoundTheme.Sounds.Child.Key", "Child"),
        ContentIndexPath("TSoundTheme.Sounds.Child.Parent", "Sounds.Base"),
        ContentIndexPath("TSoundTheme.Sounds.Child.Events", "ChildEvents"),
        ContentIndexPath("TSoundTheme.Sounds.Other.Key", "Other"),
        ContentIndexPath("TSoundTheme.Sounds.Other.Parent", "Sounds.Base"),
        ContentIndexPath("TSoundThemeEvent.BaseEvents.Shot.Key", "BaseEvents.Shot"),
        ContentIndexPath("TSoundThemeEvent.BaseEvents.Shot.Clips", "BaseShot"),
        ContentIndexPath("TSoundThemeEvent.BaseEvents.Shot.Bus", "SoundBuses.Gameplay"),
        ContentIndexPath("TSoundThemeEvent.BaseEvents.Voice.Key", "BaseEvents.Voice"),
        ContentIndexPath("TSoundThemeEvent.BaseEvents.Voice.Clips", "VoiceClips"),
        ContentIndexPath("TSoundThemeEvent.BaseEvents.Voice.Voice", "True"),
        ContentIndexPath("TSoundThemeEvent.BaseEvents.Pick.Key", "BaseEvents.Pick"),
        ContentIndexPath("TSoundThemeEvent.BaseEvents.Pick.Clips", "PickClips"),
        ContentIndexPath("TSoundThemeEvent.ChildEvents.Shot.Key", "ChildEvents.Shot"),
        ContentIndexPath("TSoundThemeEvent.ChildEvents.Shot.Clips", "ChildShot"),
        ContentIndexPath("TSoundThemeEvent.ChildEvents.Shot.Pitch", "2"),
        ContentIndexPath("TSoundThemeClip.BaseShot.A.Clip", "Audio/Short"),
        ContentIndexPath("TSoundThemeClip.BaseShot.A.Weight", "1"),
        ContentIndexPath("TSoundThemeClip.ChildShot.A.Clip", "Audio/Short"),
        ContentIndexPath("TSoundThemeClip.ChildShot.A.Weight", "1"),
        ContentIndexPath("TSoundThemeClip.VoiceClips.A.Clip", "Audio/Long"),
        ContentIndexPath("TSoundThemeClip.VoiceClips.A.Weight", "1"),
        ContentIndexPath("TSoundThemeClip.PickClips.A.Clip", "Audio/Short"),
        ContentIndexPath("TSoundThemeClip.PickClips.A.Weight", "0"),
        ContentIndexPath("TSoundThemeClip.PickClips.B.Clip", "Audio/Short"),
        ContentIndexPath("TSoundThemeClip.PickClips.B.Weight", "2"),
        ContentIndexPath("TSoundThemeClip.PickClips.C.Clip", "Audio/Long"),
        ContentIndexPath("TSoundThemeClip.PickClips.C.Weight", "2"),
        ContentIndexPath("TSoundThemeClip.PickClips.D.Redirect", "Voice"),
        ContentIndexPath("TSoundThemeClip.PickClips.D.Weight", "0"),
        ContentIndexPath("TSoundThemeEvent.BaseEvents.Demand.Key", "BaseEvents.Demand"),
        ContentIndexPath("TSoundThemeEvent.BaseEvents.Demand.Clips", "DemandClips"),
        ContentIndexPath("TSoundThemeClip.DemandClips.A.Clip", "Audio/Short"),
        ContentIndexPath("TSoundThemeClip.DemandClips.A.Weight", "1"),
        ContentIndexPath("TSoundThemeClip.DemandClips.A.LoadOnDemand", "True"),
        ContentIndexPath("TMusicEventSchema.Music.menu.Key", "Music.menu"),
        ContentIndexPath("TMusicEventSchema.Music.menu.Clip", "Audio/Music"),
        ContentIndexPath("TMusicEventSchema.Music.menu.FadeIn", "1"),
        ContentIndexPath("TMusicEventSchema.Music.menu.FadeOut", "1"),
        ContentIndexPath("TMusicEventSchema.Music.mission.Key", "Music.mission"),
        ContentIndexPath("TMusicEventSchema.Music.mission.Clip", "Audio/Music"),
        ContentIndexPath("TMusicEventSchema.Music.mission.FadeIn", "0.5"),
        ContentIndexPath("TMusicEventSchema.Music.sting.Key", "Music.sting"),
        ContentIndexPath("TMusicEventSchema.Music.sting.Clip", "Audio/Sting"),
        ContentIndexPath("TMusicEventSchema.Music.sting.Channel", "1"),
        ContentIndexPath("TMusicEventSchema.Music.sting.FadeIn", "1"),
        ContentIndexPath("TMusicEventSchema.Music.sting.FadeOut", "1"),
        ContentIndexPath("TMusicEventSchema.Music.sting2.Key", "Music.sting2"),
        ContentIndexPath("TMusicEventSchema.Music.sting2.Clip", "Audio/Sting"),
        ContentIndexPath("TMusicEventSchema.Music.sting2.Channel", "1"),
        ContentIndexPath("TMusicEventSchema.Music.layer.Key", "Music.layer"),
        ContentIndexPath("TMusicEventSchema.Music.layer.Clip", "Audio/Music"),
        ContentIndexPath("TMusicEventSchema.Music.layer.Channel", "2"),
        ContentIndexPath("TMusicEventSchema.Music.layer.Mode", "1"),
        ContentIndexPath("TMusicEventSchema.Music.layer.FadeIn", "1"),
        ContentIndexPath("TMusicEventSchema.Music.layer.FadeOut", "1"),
        ContentIndexPath("TMusicEventSchema.Music.layer2.Key", "Music.layer2"),
        ContentIndexPath("TMusicEventSchema.Music.layer2.Clip", "Audio/Sting"),
        ContentIndexPath("TMusicEventSchema.Music.layer2.Channel", "2"),
        ContentIndexPath("TMusicEventSchema.Music.layer2.Mode", "1"),
        ContentIndexPath("TMusicEventSchema.Music.layer2.FadeIn", "1"),
        ContentIndexPath("TMusicEventSchema.Music.layer2.FadeOut", "1"),
    };
}

// Test suites use this class directly through an alias or derive from it. A derived SetUp has to
// call this one before it creates components that play sounds, because the content does not exist
// until then.
class SoundContentFixture : public EngineFixture {
protected:
    // The order is fixed: engine, files, tables, index, store, manager. An ASSERT that fails here
    // leaves SetUp early; googletest then skips the test body but still runs TearDown.
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        // The sound-event records of the queue (a wait limit of 1 s for "Shot").
        assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"SoundEvents", "SoundEvents"}}));
        // Shot may wait at most 1 s in the queue, and 0 for Voice means no limit. Pick has no
        // record at all.
        assets->WriteResource("GameData/SoundEvents",
                              DataAssetDocument("SoundEventRecord", {{{"id", "Shot"}, {"maxWait", "1"}},
                                                                     {{"id", "Voice"}, {"maxWait", "0"}}}));
        // The length in seconds is the third argument divided by the second: 10000 / 1000 = 10 s,
        // and 500 / 1000 = 0.5 s. The waits in the tests are chosen around these lengths, so a
        // changed length breaks their timing.
        assets->Write("Resources/Audio/Music.wav", WaveBytes(1, 1000, 10000));  // 10 s
        assets->Write("Resources/Audio/Sting.wav", WaveBytes(1, 1000, 2000));   // 2 s
        assets->Write("Resources/Audio/Short.wav", WaveBytes(1, 1000, 500));  // 0.5 s
        assets->Write("Resources/Audio/Long.wav", WaveBytes(1, 1000, 3000));  // 3 s
        engine::Application::SetPlaying(true);
        // An instance left by an earlier test would still hold that test's tables. It is dropped
        // first, and the tables are loaded only after the files above have been written.
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        game::GameDatabase::get_Instance().LoadAllTables();
        game::DeviceResourceCache::Reset();
        // Volumes are shared settings too, and a test may leave them changed, so each test starts
        // from the defaults.
        game::AudioVolumeSettings::Reset();
        // Every type named in Entries has to be described here, because both the string table and
        // the index are built from these descriptions.
        const auto types = game::ContentIndexFiles::DescribeTypes(
            {&engine::TypeRegistry::Get<game::TSoundBus>(), &engine::TypeRegistry::Get<TSoundTheme>(),
             &engine::TypeRegistry::Get<game::TSoundThemeEvent>(), &engine::TypeRegistry::Get<game::TSoundThemeClip>(),
             &engine::TypeRegistry::Get<game::TMusicEventSchema>()});
        // The index is filled against this string table, so both calls must get the same entries
        // and types, and the store receives the two together.
        const std::vector<std::string> strings = game::ContentIndexFiles::BuildStringTable(Entries(), types);
        game::ContentIndexKeys keys;
        ASSERT_TRUE(game::ContentIndexFiles::FillIndex(keys, Entries(), types, strings));
        // The keys are moved into the index and must not be used after this line.
        ContentStore::InitializeWith({}, std::make_shared<game::ContentIndex>(strings, std::move(keys)));
        // The count is taken after the store is open but before the manager is fetched or a theme
        // is loaded. A test that releases its themes can then compare against it to find handles
        // left open.
        openAtStart = TSoundTheme::get_OpenHandleCount();
        manager = TSoundThemeManager::get_Instance();
        ASSERT_NE(manager, nullptr);
    }
    // Runs roughly backwards through SetUp. The content store closes after ShutDown, the temporary
    // files go once the database, loader and cache that may read them have been reset, and the
    // base fixture comes last.
    void TearDown() override {
        ShutDown();
        ContentStore::Shutdown();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        game::DeviceResourceCache::Reset();
        game::AudioVolumeSettings::Reset();
        assets.reset();
        EngineFixture::TearDown();
    }
    // Puts a player on a new object of its own and gives it a theme path such as "Sounds.Base". No
    // frame is stepped here, so the caller can still set other fields before the player's first
    // frame. The engine object owns the player, and the caller must not delete it.
    TSoundThemePlayer* MakePlayer(const char* theme) {
        auto* player = engine::GameObject::Create("Player")->AddComponent<TSoundThemePlayer>();
        player->Theme = ContentPath(std::string(theme));
        return player;
    }

    // Holds the temporary files for the length of one test.
    std::unique_ptr<TempAssets> assets;
    // Borrowed from the singleton and fetched anew in each SetUp.
    TSoundThemeManager* manager = nullptr;
    // The number of theme handles already open before the test loaded a theme.
    int openAtStart = 0;
};

}  // namespace sound_fixture
