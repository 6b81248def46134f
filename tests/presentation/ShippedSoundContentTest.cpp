/*
 * Proves that the sounds, music and screen records named in code or in prefabs really exist in the
 * shipped content and can be played. The first test rebuilds the content index from its source and
 * compares files; the rest use a fixture that starts the content store and loads the game's tables
 * as the boot does. Sounds are then played through a theme player, the global UI sound handler or
 * the sound event queue, and judged by a playing source, a log line or the handler's answer. The
 * store, database, loader and dependency table are process-wide, so the fixture clears them around
 * each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "actors/ActorKindComponents.h"
#include "actors/ActorStates.h"
#include "actors/AnimalActor.h"
#include "actors/ExplosiveActor.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "content/AssetBundleLoader.h"
#include "content/BundleDependencyBuilder.h"
#include "content/BundleDependencyTable.h"
#include "content/ContentIndexSource.h"
#include "content/ContentAsset.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/SoundEventDefinition.h"
#include "missions/MissionCountdown.h"
#include "presentation/BulletCamera.h"
#include "weapons/AimTargetDetector.h"
#include "presentation/MusicManager.h"
#include "screens/MissionEndFlow.h"
#include "screens/MissionHudController.h"
#include "screens/NotificationToast.h"
#include "screens/PopupStack.h"
#include "screens/RefillMeterPanel.h"
#include "screens/UiFrame.h"
#include "screens/menus/RewardFlyEffect.h"
#include "screens/menus/TitleScreen.h"
#include "screens/menus/MissionRewardSequence.h"
#include "screens/menus/LoadoutScreen.h"
#include "store/CarrouselScreen.h"
#include "store/CarrouselUpgrades.h"
#include "store/WeaponPurchaseScreen.h"
#include "engine/Resources.h"
#include "presentation/SoundConductor.h"
#include "presentation/SoundEventQueue.h"
#include "presentation/TSoundThemeEventClip.h"
#include "presentation/TSoundThemeManager.h"
#include "presentation/TSoundThemePlayer.h"
#include "vromi/VromiActionListener.h"
#include "vromi/VromiGlobalSoundHandler.h"
#include "vromi/VromiStateAssetBundleReference.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so that line endings are compared as they stand. A file that cannot be opened
// gives an empty string and no error, which is why callers check for existence or content
// themselves.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The last folder is the language, matching the "en" that the rebuild below is given.
const fs::path kShipped = fs::path(ShippedAssetsDir()) / "StreamingAssets" / "Content" / "en";

TEST(ShippedSoundContent, TheShippedIndexIsBuiltFromItsSource) {
    TempDataFolder scratch;
    // The dependency table is shared by the whole process, so entries left by an earlier test
    // would otherwise end up in the rebuilt files.
    game::BundleDependencyTable::get_Instance().Clear();
    const std::string source = ReadFile(fs::path(ShippedAssetsDir()) / "ContentSources" / "content.txt");
    ASSERT_FALSE(source.empty());
    const fs::path out = fs::path(scratch.get_path()) / "built";
    // As bundletool index does: the served bundle's assets and load orders first.
    game::BundleDependencyBuilder::Fill(game::BundleDependencyTable::get_Instance(),
                                        {std::string(BuiltBundlesDir()) + "/Sample.bundle"});
    // The output folder is the parent: the builder adds the language folder itself, so the results
    // are read back from built/en.
    ASSERT_TRUE(game::ContentIndexSource::BuildFiles(game::ContentIndexSource::Parse(source), out.string(), "en"));
    // Cleared again at once, as the files are written by now and the filled table must not reach
    // later tests.
    game::BundleDependencyTable::get_Instance().Clear();
    for (const char* file : {"content.strings", "content.keys", "bundle.names", "bundle.deps"}) {
        SCOPED_TRACE(file);
        // Without this check a file missing on both sides would read as two empty strings and
        // compare as equal.
        ASSERT_TRUE(fs::exists(kShipped / file)) << "rebuild with bundletool index (see the source's header)";
        EXPECT_EQ(ReadFile(out / "en" / file), ReadFile(kShipped / file))
            << "the shipped index is stale: rebuild it from assets/ContentSources/content.txt";
    }
}

// The shipped content store and game data, as the boot has them.
class ShippedSoundContentTest : public EngineFixture {
protected:
    // The order matters: the data folder and the play state are set first, then the store starts,
    // then the old database is dropped, and the tables are loaded last, when the content they draw
    // on can be reached.
    void SetUp() override {
        EngineFixture::SetUp();
        data = std::make_unique<TempDataFolder>(ShippedAssetsDir());
        engine::Application::SetPlaying(true);
        game::BundleDependencyTable::get_Instance().Clear();
        ContentStoreStart();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        game::GameDatabase::get_Instance().LoadAllTables();
    }
    // Sounds and objects are shut down while the store they loaded from still stands. The data
    // folder goes only after everything that reads from it.
    void TearDown() override {
        ShutDown();
        game::ContentStore::Shutdown();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        game::BundleDependencyTable::get_Instance().Clear();
        data.reset();
        EngineFixture::TearDown();
    }
    static void ContentStoreStart() { game::ContentStore::Init(true, false); }
    // An object holding the global UI sound handler, its player on the shipped UI theme.
    static engine::GameObject* MakeUiSoundObject() {
        // The theme player is looked up and not added, since it comes with the handler. The object
        // stays inactive while the theme is set, so it becomes active with its theme already in
        // place.
        engine::GameObject* ui = engine::GameObject::Create("UISound");
        ui->SetActive(false);
        ui->AddComponent<game::VromiGlobalSoundHandler>();
        if (auto* player = ui->GetComponent<game::TSoundThemePlayer>())
            player->Theme = game::ContentPath(std::string("Sounds.UI"));
        ui->SetActive(true);
        return ui;
    }

    // The refill meter's drop sound the shipped frame names.
    static std::string FrameRefillDropSound() {
        // A missing frame prefab or component gives an empty name instead of a crash; the test
        // that uses this asserts that the name is not empty.
        auto* frame = engine::Resources::Load<engine::GameObject>("UI/UiFrame");
        const game::UiFrame* component = frame != nullptr ? frame->GetComponentInChildren<game::UiFrame>(true) : nullptr;
        return component != nullptr ? component->refillDropSound : std::string();
    }

    std::unique_ptr<TempDataFolder> data;
    // Captures what the engine logs during a test. The tests use it both to find expected lines
    // and to show that nothing complained.
    LogCapture log;
};

TEST_F(ShippedSoundContentTest, TheSampleThemesInheritPreloadAndSound) {
    ASSERT_NE(game::ContentStore::get_Instance(), nullptr);
    game::TSoundThemeManager* manager = game::TSoundThemeManager::get_Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->get_PausedBusMask(), 5) << "two buses, the second pausing with gameplay";

    // Preloading is asked for explicitly, and what it leaves out is checked before GetTheme below
    // can bring in further themes.
    manager->PreloadThemes();
    EXPECT_EQ(manager->get_Themes().count("Announcer"), 1u);
    EXPECT_EQ(manager->get_Themes().count("UI"), 1u);
    EXPECT_EQ(manager->get_Themes().count("Animals"), 0u) << "only persistent themes are preloaded";

    game::TSoundTheme* forest = manager->GetTheme(game::ContentPath("Sounds.ForestAnimals"));
    ASSERT_NE(forest, nullptr);
    ASSERT_NE(forest->get_ParentTheme(), nullptr);
    // The child theme and its parent both offer the event Call; the delay of 0.2 identifies the
    // child's version.
    EXPECT_EQ(forest->get_EventsByName().at("Call")->get_Record()->Delay, 0.2f) << "the child's own event wins";
    // The two handles are compared by identity: an event the child does not define is the parent's
    // own object, not a copy of it.
    EXPECT_EQ(forest->get_EventsByName().at("Step"), forest->get_ParentTheme()->get_EventsByName().at("Step"));

    // The announcer's queued lines sound one after another.
    auto* queue = engine::GameObject::Create("Queue")->AddComponent<game::SoundEventQueue>();
    // Both lines are queued before any frame runs, and the empty path leaves the choice of theme
    // to the queue.
    queue->Enqueue("mission_hint", false, std::string(), 0.0f);
    queue->Enqueue("MissionWin", false, std::string(), 0.0f);
    Step();
    ASSERT_NE(queue->get_Current(), nullptr);
    ASSERT_NE(queue->get_Current()->get_Source(), nullptr);
    EXPECT_TRUE(queue->get_Current()->get_Source()->get_isPlaying()) << "the line's clip loaded";
    // Long enough for the first line to end and the second to start. The second is proved by its
    // log line, which stays even if the sound is already over.
    StepSeconds(1.2f);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Sound: 'MissionWin'"));
    // The database hands back a more general record type, so the cast also confirms that this
    // entry is a sound event definition.
    const auto* hint =
        dynamic_cast<const game::SoundEventDefinition*>(game::GameDatabase::get_Instance().GetSoundEvent("mission_hint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->get_MaxWait(), 3.0f);

    // The menu music plays on channel 0.
    game::MusicManager* music = game::MusicManager::get_Instance();
    music->PlayPath("Music.menu");
    Step();
    EXPECT_TRUE(music->GetChannel(0)->IsPlaying());
    music->PlayPath("Music.action");
    // The switch from menu to action music is given over a second before the log is read, so the
    // change need not happen in the first frame.
    StepSeconds(1.1f);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Music: channel 0 plays 'Music.action'"));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// An effect's sound conductor left with its default names sounds the shipped
// UI theme's start, loop and stop events through the global sound handler.
TEST_F(ShippedSoundContentTest, AnEffectsDefaultSoundsAreInTheShippedUserInterfaceTheme) {
    engine::GameObject* ui = MakeUiSoundObject();
    auto* player = ui->GetComponent<game::TSoundThemePlayer>();
    ASSERT_NE(player, nullptr);
    // Names the player's sounding events in the order the player holds them. The comparisons below
    // take whole lists, so order, extras and omissions all count.
    auto sounding = [player] {
        std::vector<std::string> names;
        for (const auto& instance : player->get_Instances())
            if (instance->get_IsPlaying()) names.push_back(instance->get_Event()->Key.get_Name());
        return names;
    };

    auto* effect = engine::GameObject::Create("Effect")->AddComponent<game::SoundConductor>();
    // No names are set on the conductor, so it has to fall back on its defaults. One call yields
    // two voices, and the loop stands ahead of the start sound in the player's list.
    effect->StartSound();
    EXPECT_EQ(sounding(), (std::vector<std::string>{game::SoundConductor::kDefaultLoopSound,
                                                    game::SoundConductor::kDefaultStartSound}));
    effect->StopSound();
    // The frame lets the stopped loop drop out of the playing voices. The start sound is short of
    // its end and is still listed.
    Step();
    EXPECT_EQ(sounding(), (std::vector<std::string>{game::SoundConductor::kDefaultStartSound,
                                                    game::SoundConductor::kDefaultStopSound}))
        << "the loop ends as the stop sounds";
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ShippedSoundContentTest, TheActorsHitImpactAndDeathSoundsAreInTheShippedThemes) {
    struct Case {
        const char* theme;
        const char* event;
    };
    // The theme and event names come from the constants the actors use, so changing a constant
    // without shipping the matching event fails here.
    const Case cases[] = {
        {game::DefaultActorCompanion::kHitSoundTheme, game::DefaultActorCompanion::kHitSoundEvent},
        {game::DefaultActorCompanion::kImpactSoundTheme, game::DefaultActorCompanion::kImpactSoundEvent},
        {game::DeathState::kDeathCallTheme, game::DeathState::kDeathCallEvent},
        {game::DeathState::kBodyFallTheme, game::DeathState::kBodyFallEvent},
    };
    auto* player = engine::GameObject::Create("Deer")->AddComponent<game::TSoundThemePlayer>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.theme) + " " + c.event);
        // One player serves all the cases. That works because each sound is checked right after it
        // is asked for, before the next one can take its place.
        const std::shared_ptr<game::TSoundThemeEventClip> sound =
            player->PlayEvent(c.event, game::ContentPath(game::AnimalActor::kSoundThemeFolder, c.theme));
        ASSERT_NE(sound, nullptr);
        ASSERT_NE(sound->get_Source(), nullptr);
        EXPECT_TRUE(sound->get_Source()->get_isPlaying()) << "the event's clip loaded";
    }
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// A vehicle's blast queues its explosion sound on the helper queue's default
// (announcer) theme; the shipped theme sounds it.
TEST_F(ShippedSoundContentTest, TheVehiclesExplosionSoundIsInTheShippedAnnouncerTheme) {
    auto* queue = engine::GameObject::Create("Queue")->AddComponent<game::SoundEventQueue>();
    // The default path is passed by name here, where other tests leave it empty.
    queue->Enqueue(game::ExplosiveActor::kExplosionSound, false, game::SoundEventQueue::kDefaultPath, 0.0f);
    Step();
    ASSERT_NE(queue->get_Current(), nullptr) << log.Dump();
    ASSERT_NE(queue->get_Current()->get_Source(), nullptr);
    EXPECT_TRUE(queue->get_Current()->get_Source()->get_isPlaying()) << "the blast's clip loaded";
    // The log line is checked as well as the source, since it names the event that was sounded and
    // not merely that something plays.
    EXPECT_TRUE(log.Contains(engine::LogType::Log, std::string("Sound: '") + game::ExplosiveActor::kExplosionSound + "'"));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The animals' second step clip is load-on-demand: the theme leaves it unloaded,
// a step that picks it loads it, and its last instance's end releases it.
TEST_F(ShippedSoundContentTest, TheLoadOnDemandStepClipIsLoadedToSoundAndReleasedAfterIt) {
    const game::ContentPath themePath(game::AnimalActor::kSoundThemeFolder, "Animals");
    game::TSoundTheme* theme = game::TSoundThemeManager::get_Instance()->GetTheme(themePath);
    ASSERT_NE(theme, nullptr);
    // A reference into the theme's own table, so the handles examined here are the same ones the
    // player will pick from.
    const std::vector<game::SoundClipHandle>& clips = theme->get_ClipsByName().at("Step");
    ASSERT_EQ(clips.size(), 2u);
    game::SoundClipHandle onDemand;
    // The loop sorts the two clips. A second load-on-demand clip would trip the null check inside,
    // and none at all trips the assertion after the loop, so exactly one of each kind is left.
    for (const game::SoundClipHandle& clip : clips) {
        ASSERT_NE(clip->get_Record(), nullptr);
        if (clip->get_Record()->LoadOnDemand) {
            EXPECT_EQ(onDemand, nullptr) << "one load-on-demand clip";
            onDemand = clip;
        } else {
            EXPECT_NE(clip->get_Record()->Clip.get(), nullptr) << "the other is loaded with the theme";
        }
    }
    ASSERT_NE(onDemand, nullptr);
    // The state before any playing: no clip object and no group holding it. The end of the test
    // must come back to precisely this.
    EXPECT_EQ(onDemand->get_Record()->Clip.get(), nullptr);
    EXPECT_EQ(onDemand->get_LoadedGroups(), 0);

    auto* player = engine::GameObject::Create("Deer")->AddComponent<game::TSoundThemePlayer>();
    std::shared_ptr<game::TSoundThemeEventClip> sound;
    // The clip is picked by weight, so the wanted one may take several tries. With independent
    // picks, even a weight of one in twenty would miss 200 times in a row only about 0.0035
    // percent of the time.
    for (int tries = 0; tries < 200 && sound == nullptr; ++tries) {
        std::shared_ptr<game::TSoundThemeEventClip> step = player->PlayEvent("Step", themePath);
        ASSERT_NE(step, nullptr);
        // An unwanted step is stopped before the next try, so the only voice left afterwards is
        // the one on the load-on-demand clip.
        if (step->get_ClipHandle() == onDemand) sound = step;
        else step->Stop();
    }
    ASSERT_NE(sound, nullptr) << "the weighted pick never chose the second clip";
    ASSERT_NE(sound->get_Source(), nullptr);
    EXPECT_TRUE(sound->get_Source()->get_isPlaying());
    EXPECT_NE(onDemand->get_Record()->Clip.get(), nullptr) << "loaded to sound";
    // The source must play the very clip object the record now holds, not another one loaded under
    // the same name.
    EXPECT_EQ(sound->get_Source()->get_clip(), onDemand->get_Record()->Clip.get());
    EXPECT_NE(onDemand->get_LoadedGroups(), 0);

    // The release is checked one frame after the stop, as the player needs a step to let go of the
    // finished instance.
    sound->Stop();
    Step();
    EXPECT_EQ(onDemand->get_Record()->Clip.get(), nullptr) << "released after its last instance";
    EXPECT_EQ(onDemand->get_LoadedGroups(), 0);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ShippedSoundContentTest, TheAlertMusicCrossFadesAndTheSuccessStingerLaysItselfOverTheMusic) {
    game::MusicManager* music = game::MusicManager::get_Instance();
    ASSERT_NE(music, nullptr);
    music->PlayPath("Music.calm");
    // The wait lets the calm track settle, so that the fades seen next belong to the change of
    // music and not to its start.
    StepSeconds(2.5f);
    // Kept for comparison with the channel that replaces it. It should not be read through once
    // the temporary channels have emptied, as the channel is gone by then.
    game::MusicChannel* calm = music->GetChannel(0);
    ASSERT_TRUE(calm->IsPlaying());
    ASSERT_EQ(calm->get_Schema()->Key.ToString(), "Music.calm");

    // The alert takes over at once: the calm channel fades out beside the new one.
    music->PlayPath("Music.action");
    // A single frame is enough to see the handover in progress: the new channel already sits in
    // slot 0 and the old one has moved to the temporary list.
    Step();
    game::MusicChannel* action = music->GetChannel(0);
    EXPECT_NE(action, calm) << "a cross-fade puts a new channel in place";
    EXPECT_EQ(action->get_Schema()->Key.ToString(), "Music.action");
    ASSERT_EQ(music->get_TemporaryChannels().size(), 1u);
    EXPECT_TRUE(music->get_TemporaryChannels().front()->IsFadingOut());
    EXPECT_TRUE(action->IsFadingIn());
    // After the same wait both halves of the cross-fade must be over: the old channel has left the
    // list and the new one is at full level.
    StepSeconds(2.5f);
    EXPECT_TRUE(music->get_TemporaryChannels().empty()) << "the faded channel is gone";
    EXPECT_TRUE(action->IsPlaying());
    EXPECT_FALSE(action->IsFadingIn());

    // The success stinger plays on a channel of its own while the music goes on.
    music->PlayPath("Music.result_success");
    Step();
    // Channel 1 is where the failure stinger plays in the next test. The success stinger goes to
    // the temporary list instead, and that difference is the point of this test.
    EXPECT_TRUE(music->GetChannel(1)->IsStopped()) << "an overlay leaves the stinger channel free";
    ASSERT_EQ(music->get_TemporaryChannels().size(), 1u);
    EXPECT_EQ(music->get_TemporaryChannels().front()->get_Schema()->Key.ToString(), "Music.result_success");
    EXPECT_TRUE(action->IsPlaying());
    EXPECT_FALSE(action->IsPaused()) << "the music is not held for the stinger";
    // The length is read while the channel still exists; it cannot be asked once the stinger has
    // ended and the channel is dropped.
    const float length = music->get_TemporaryChannels().front()->get_ClipLength();
    ASSERT_GT(length, 0.0f);
    // The extra second and a half leaves room for the channel to be cleared after the clip has run
    // out.
    StepSeconds(length + 1.5f);
    EXPECT_TRUE(music->get_TemporaryChannels().empty()) << "the stinger's channel goes when it ends";
    EXPECT_TRUE(action->IsPlaying());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ShippedSoundContentTest, TheFailureStingerCrossFadesWithTheMusicWhichComesBackWhenItEnds) {
    game::MusicManager* music = game::MusicManager::get_Instance();
    ASSERT_NE(music, nullptr);
    music->PlayPath("Music.action");
    StepSeconds(2.5f);
    game::MusicChannel* action = music->GetChannel(0);
    ASSERT_TRUE(action->IsPlaying());
    ASSERT_EQ(action->get_Schema()->Key.ToString(), "Music.action");

    music->PlayPath("Music.result_failure");
    // After one frame three channels are in play: a paused one in slot 0, the old music fading in
    // the temporary list, and the stinger in slot 1.
    Step();
    game::MusicChannel* held = music->GetChannel(0);
    EXPECT_NE(held, action) << "the music hands over to a new channel";
    EXPECT_TRUE(held->IsPaused()) << "the new channel waits with the music's clip";
    // Reading through the old channel is possible here because it is still fading out; the name
    // shows that the waiting channel took over the same track.
    EXPECT_EQ(held->get_ClipName(), action->get_ClipName()) << "with the music's clip";
    // A null event tells the waiting channel apart from one started by PlayPath, which carries the
    // event it was asked for.
    EXPECT_EQ(held->get_Schema(), nullptr) << "but not its event";
    ASSERT_EQ(music->get_TemporaryChannels().size(), 1u) << "the old channel fades out beside the stinger";
    EXPECT_TRUE(music->get_TemporaryChannels().front()->IsFadingOut());
    game::MusicChannel* stinger = music->GetChannel(1);
    EXPECT_EQ(stinger->get_Schema()->Key.ToString(), "Music.result_failure");
    EXPECT_TRUE(stinger->IsPlaying());
    EXPECT_TRUE(stinger->IsFadingIn());

    const float length = stinger->get_ClipLength();
    ASSERT_GT(length, 0.0f);
    // Two seconds beyond the clip cover the stinger's end and the return of the music.
    StepSeconds(length + 2.0f);
    EXPECT_TRUE(music->get_TemporaryChannels().empty()) << "the faded channel is gone";
    EXPECT_TRUE(stinger->IsStopped()) << "the stinger played once";
    // The pointer from the handover is still the one in use: the music resumes on the channel that
    // was held, so no further channel is made for it.
    EXPECT_FALSE(held->IsPaused()) << "the music comes back when the stinger ends";
    EXPECT_TRUE(held->IsPlaying());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The rewards screen's state names a record whose prefab lives in the shipped
// sample bundle: its content asset takes it through the bundle loader, which
// counts the asset and its bundle, and gives both back when the handle goes.
TEST_F(ShippedSoundContentTest, TheRewardsScreenRecordLoadsItsPrefabFromTheShippedBundle) {
    // The reference counts below are exact, so the loader has to start from nothing.
    game::AssetBundleLoader::Reset();
    const std::string prefab = "UI/RewardSummary.prefab";
    auto handle = std::make_unique<game::ContentAsset<game::VromiStateBundleAsset>>("Screens.RewardSummary");
    ASSERT_NE(handle->get_Record(), nullptr);
    // Since the record does not ask to keep its assets, disposing of the last handle must really
    // unload the prefab.
    EXPECT_FALSE(handle->get_Record()->keepAssetsLoaded);
    std::shared_ptr<game::VromiStateBundleAsset> loaded;
    int calls = 0;
    // The callback writes to locals of this test, so it has to run before the test returns. The 7
    // is the group value that get_LoadedGroups reports back below.
    handle->Request(7, false, [&](const std::shared_ptr<game::VromiStateBundleAsset>& record) {
        loaded = record;
        ++calls;
    });
    // The load may take several frames. The wait ends as soon as the callback has run and gives up
    // after ten, in which case the next assertion fails with a count of 0.
    for (int frame = 0; frame < 10 && calls == 0; ++frame) Step();
    ASSERT_EQ(calls, 1);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->prefab.get(), nullptr) << log.Dump();
    EXPECT_EQ(loaded->prefab->get_name(), "RewardSummary");
    EXPECT_NE(loaded->prefab->GetComponent<game::MissionRewardSequence>(), nullptr);
    // One handle means one reference at each level: one bundle needed, one use of the asset and
    // one use of the bundle.
    EXPECT_EQ(handle->get_Handle().get_BundleDependencyCount(), 1);
    EXPECT_EQ(handle->get_LoadedGroups(), 7);
    EXPECT_EQ(game::AssetBundleLoader::GetAssetReferenceCount(prefab), 1);
    EXPECT_EQ(game::AssetBundleLoader::GetBundleReferenceCount("Sample.bundle"), 1);
    // The loader's asset and the record's prefab are the same object, so the record has been
    // filled in and not given a copy.
    EXPECT_EQ(game::AssetBundleLoader::GetAsset(prefab), loaded->prefab.get());

    // A second handle shares the loaded asset.
    game::ContentAsset<game::VromiStateBundleAsset> second("Screens.RewardSummary");
    // An empty callback is accepted. No frame is stepped before the count is read, because an
    // asset that is already loaded is shared at once.
    second.Load(game::ContentAsset<game::VromiStateBundleAsset>::Callback());
    EXPECT_EQ(game::AssetBundleLoader::GetAssetReferenceCount(prefab), 2);
    // The count goes from 1 to 2 and back to 1: disposing of one handle gives up its own reference
    // and leaves the first handle's prefab loaded.
    second.Dispose();
    EXPECT_EQ(game::AssetBundleLoader::GetAssetReferenceCount(prefab), 1);

    // The last reference frees the asset immediately, while the bundle only joins a waiting list.
    // The step that follows empties the list, so the count goes from 1 to 0.
    handle->Dispose();
    EXPECT_FALSE(game::AssetBundleLoader::IsAssetLoaded(prefab));
    EXPECT_EQ(game::AssetBundleLoader::get_PendingUnloadCount(), 1) << "the bundle goes at the next quiet frame";
    Step();
    EXPECT_FALSE(game::AssetBundleLoader::IsBundleLoaded("Sample.bundle"));
    EXPECT_EQ(game::AssetBundleLoader::get_PendingUnloadCount(), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    // The handle is destroyed before the loader is reset, so that it does not outlive the loader's
    // records of it.
    handle.reset();
    game::AssetBundleLoader::Reset();
}

// A gun bought on the purchase screen sounds the shipped UI theme's purchase
// event at once and the announcer's bought line from the sound queue; the
// loadout's slot change sounds in the UI theme.
TEST_F(ShippedSoundContentTest, TheWeaponPurchaseSoundsAreInTheShippedThemes) {
    engine::GameObject* ui = MakeUiSoundObject();
    auto* player = ui->GetComponent<game::TSoundThemePlayer>();
    ASSERT_NE(player, nullptr);
    // The handler answers true when it has sounded the name, so the result alone shows that the
    // event is there.
    EXPECT_TRUE(game::VromiGlobalSoundHandler::get_Instance()->PlaySound(game::WeaponPurchaseScreen::PurchaseSound, ui));
    // the loadout's slot change, named in its shipped prefab, is a UI sound too
    auto* loadout = engine::Resources::Load<engine::GameObject>("UI/LoadoutScreen");
    ASSERT_NE(loadout, nullptr);
    ASSERT_NE(loadout->GetComponent<game::LoadoutScreen>(), nullptr);
    // The name is read from the prefab and not from a constant, so an edit to the screen's data is
    // covered as well.
    const std::string slotSound = loadout->GetComponent<game::LoadoutScreen>()->slotChangeSound;
    ASSERT_FALSE(slotSound.empty());
    EXPECT_TRUE(game::VromiGlobalSoundHandler::get_Instance()->PlaySound(slotSound, ui)) << slotSound;

    auto* queue = engine::GameObject::Create("Queue")->AddComponent<game::SoundEventQueue>();
    queue->Enqueue(game::WeaponPurchaseScreen::WeaponBoughtSound, false, std::string(),
                   game::WeaponPurchaseScreen::WeaponBoughtSoundDelay);
    // The wait has to be longer than the delay the line is queued with; a WeaponBoughtSoundDelay
    // raised to 0.7 seconds or more would need a longer wait here.
    StepSeconds(0.7f);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, std::string("Sound: '") + game::WeaponPurchaseScreen::WeaponBoughtSound + "'"))
        << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The sounds the screens play by name through the global sound handler are events of the
// shipped UI theme.
TEST_F(ShippedSoundContentTest, TheSoundsTheScreensPlayByNameAreInTheShippedUiTheme) {
    engine::GameObject* ui = MakeUiSoundObject();
    // Most of these names are constants of the screens. The refill drop sound comes from the
    // shipped frame prefab, and it is the one that may turn out empty.
    const std::vector<std::string> sounds = {
        game::MissionHudController::TimerTickSound,
        game::PopupView::CancelSound,
        game::RewardFlyEffect::RewardFlySound,
        game::RefillMeterPanel::RefillBoughtSound,
        game::NotificationToast::ToastSoundName,
        FrameRefillDropSound(),
        game::CarrouselScreen::kPurchaseSound,
        game::CarrouselUpgrades::UpgradePurchaseSound,
        game::CarrouselUpgrades::ClaimSound,
        game::CarrouselUpgrades::UpgradeSound,
    };
    // An empty name stops the test, since it means the list itself is broken. A name the theme
    // lacks is only recorded, so one run reports every missing sound.
    for (const std::string& sound : sounds) {
        ASSERT_FALSE(sound.empty());
        EXPECT_TRUE(game::VromiGlobalSoundHandler::get_Instance()->PlaySound(sound, ui)) << sound;
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The title's play button carries a sound listener on its action: the tap it answers sounds
// an event of the shipped UI theme, through the global sound handler.
TEST_F(ShippedSoundContentTest, TheTitleScreensTapSoundIsInTheShippedUiTheme) {
    engine::GameObject* ui = MakeUiSoundObject();
    auto* player = ui->GetComponent<game::TSoundThemePlayer>();
    ASSERT_NE(player, nullptr);
    auto* title = engine::Resources::Load<engine::GameObject>("UI/TitleScreen");
    ASSERT_NE(title, nullptr);
    game::VromiSoundListener* listener = nullptr;
    // The loaded prefab is searched directly, without making an instance. A screen may hold
    // several sound listeners, so the action picks out the play button's.
    for (game::VromiSoundListener* each : title->GetComponentsInChildren<game::VromiSoundListener>(true))
        if (each->action == game::TitleScreen::GoToGameFlowAction) listener = each;
    ASSERT_NE(listener, nullptr) << "the play button's action has a sound listener";
    ASSERT_FALSE(listener->soundName.empty());

    // The listener is called by hand in place of a tap. It returns false, meaning that it has not
    // used the action up and other listeners may still answer.
    EXPECT_FALSE(listener->HandleAction(game::TitleScreen::GoToGameFlowAction, nullptr, std::any()))
        << "the listener lets the action go on";
    std::vector<std::string> sounding;
    for (const auto& instance : player->get_Instances())
        if (instance->get_IsPlaying()) sounding.push_back(instance->get_Event()->Key.get_Name());
    // Exactly one voice is expected, so a listener that sounded twice or set off another event
    // would fail.
    EXPECT_EQ(sounding, std::vector<std::string>{listener->soundName});
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The lines the code queues on the sound event queue without a theme are events of the shipped
// announcer theme, the queue's own.
TEST_F(ShippedSoundContentTest, TheLinesQueuedWithoutAThemeAreInTheShippedAnnouncerTheme) {
    // Collected from the classes that queue them. A new line queued without a theme belongs in
    // this list, or nothing here will notice that its event is missing.
    const std::vector<std::string> lines = {
        game::TitleScreen::StartSound,
        game::AimTargetDetector::kTargetSpottedVoice,
        game::AimTargetDetector::kLastTargetVoice,
        game::MissionCountdown::kStartCue,
        game::MissionCountdown::kSecondStartCue,
        game::MissionCountdown::kFiveSecondCue,
        game::MissionCountdown::kClosingCue,
        game::CarrouselScreen::kSaleEvent,
        game::CarrouselScreen::kSaleSpecialPriceEvent,
    };
    for (const std::string& line : lines) {
        // a player of its own for each line: a player sounds one voice at a time
        auto* player = engine::GameObject::Create("Announcer " + line)->AddComponent<game::TSoundThemePlayer>();
        // The event is asked of the player directly on the queue's default theme, which skips the
        // queue's waiting and checks each line without stepping a frame.
        const std::shared_ptr<game::TSoundThemeEventClip> sound =
            player->PlayEvent(line, game::ContentPath(std::string(game::SoundEventQueue::kDefaultPath)));
        ASSERT_NE(sound, nullptr) << line;
        EXPECT_TRUE(sound->get_Source() != nullptr && sound->get_Source()->get_isPlaying()) << line;
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The briefing queues its voice line, named by the mission, for every mission but the counted
// kind: the shipped announcer theme holds one for each such shipped mission.
TEST_F(ShippedSoundContentTest, EachBriefedMissionsVoiceLineIsInTheShippedAnnouncerTheme) {
    // Counts the missions actually tried, so that the loop cannot pass by skipping them all.
    std::size_t briefed = 0;
    for (const game::MissionDefinition* mission : game::GameDatabase::get_Instance().GetAllMissions()) {
        if (mission->get_IsCountedMode()) continue;
        ++briefed;
        // The event name is the briefing prefix followed by the mission's id, so a mission with
        // the id canyon_pistol_hunt needs an event ending in that id. A mission without an id uses
        // the default text key instead.
        const std::string line = std::string(game::MissionEndFlow::kMissionBriefingSoundPrefix) +
                                 (mission->get_Id().empty() ? game::MissionEndFlow::kDefaultMissionTextKey : mission->get_Id());
        auto* player = engine::GameObject::Create("Announcer " + line)->AddComponent<game::TSoundThemePlayer>();
        const std::shared_ptr<game::TSoundThemeEventClip> sound =
            player->PlayEvent(line, game::ContentPath(std::string(game::SoundEventQueue::kDefaultPath)));
        ASSERT_NE(sound, nullptr) << line;
        EXPECT_TRUE(sound->get_Source() != nullptr && sound->get_Source()->get_isPlaying()) << line;
    }
    // At least two missions must have been checked.
    EXPECT_GT(briefed, 1u);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The kill camera's start and flight sounds are events of the shipped themes it names, played on
// the shooter's sound player; the flight sound goes on until it is stopped.
TEST_F(ShippedSoundContentTest, TheKillCamerasStartAndFlightSoundsAreInTheShippedThemes) {
    using Camera = game::BulletCamera;
    auto* shooter = engine::GameObject::Create("Shooter")->AddComponent<game::TSoundThemePlayer>();
    // Each pair holds the event first and its theme second, the order in which PlayEvent takes
    // them.
    const std::pair<const char*, const char*> sounds[] = {{Camera::kStartSoundEvent, Camera::kStartSoundTheme},
                                                          {Camera::kFlightSoundEvent, Camera::kFlightSoundTheme}};
    for (const auto& [event, theme] : sounds) {
        SCOPED_TRACE(std::string(theme) + " " + event);
        // The theme's path is made from the camera's folder and the theme name. Both sounds use
        // the shooter's one player, and each is checked before the next is played.
        const std::shared_ptr<game::TSoundThemeEventClip> sound =
            shooter->PlayEvent(event, game::ContentPath(std::string(Camera::kSoundThemeFolder), std::string(theme)));
        ASSERT_NE(sound, nullptr);
        ASSERT_NE(sound->get_Source(), nullptr);
        EXPECT_TRUE(sound->get_Source()->get_isPlaying()) << "the event's clip loaded";
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The mission countdown's beep over its last seconds is an event of its own
// theme, sounded on the shooter's player.
TEST_F(ShippedSoundContentTest, TheMissionCountdownsBeepIsInTheShippedThemes) {
    using Countdown = game::MissionCountdown;
    // A plain object with a theme player stands in for the shooter, as the beep needs nothing else
    // from it.
    auto* shooter = engine::GameObject::Create("Shooter")->AddComponent<game::TSoundThemePlayer>();
    // The folder and theme name are passed separately, unlike the spoken cues above, which use the
    // queue's single default path.
    const std::shared_ptr<game::TSoundThemeEventClip> beep = shooter->PlayEvent(
        Countdown::kBeepEvent,
        game::ContentPath(std::string(Countdown::kBeepThemeFolder), std::string(Countdown::kBeepThemeName)));
    ASSERT_NE(beep, nullptr);
    ASSERT_NE(beep->get_Source(), nullptr);
    // Checked without stepping a frame, so the clip has to be loaded and playing as soon as
    // PlayEvent returns.
    EXPECT_TRUE(beep->get_Source()->get_isPlaying()) << "the beep's clip loaded";
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
