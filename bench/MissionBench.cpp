// One frame of a mission on the shipped forest with 10, 50 or 200 live actors,
// entered from the menu through the game's own mission set-up: the shipped
// assets with the forest's score mission raised to three deer for every two
// boars (30 deer and 20 boars for 50). Prints the frame's cost beside the
// 1/60 s frame step, the headless mission's multiple of real time (the step
// over the frame's cost) and the frame's cost per live actor.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "common/ProjectPaths.h"
#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "app/GameSingletons.h"
#include "gamedata/AnimalDefinition.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "missions/MissionSession.h"
#include "platform/KeychainWrapper.h"
#include "services/TrustedClock.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kMissionId = "forest_high_score";
constexpr double kFrameStepMicroseconds = 1e6 / 60.0;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the one occurrence of `from`; false when it is not there.
bool ReplaceOnce(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    return true;
}

// A copy of the shipped assets whose score mission has `actors` actors, an
// empty data folder and a playing engine; everything is undone on destruction.
struct ShippedMission {
    fs::path root = fs::temp_directory_path() / ("marksman-mission-bench-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Engine> engine;
    std::string error;

    explicit ShippedMission(int actors) {
        engine::Debug::SetConsoleEnabled(false);
        const fs::path assets = root / "assets";
        fs::create_directories(root / "data");
        fs::copy(ShippedAssetsDir(), assets, fs::copy_options::recursive);
        const fs::path missions = assets / "Resources/GameData/Missions.xml";
        std::string text = ReadBytes(missions);
        if (!ReplaceOnce(text, "<amount>4</amount>\n      <spawnPointName>deer_glade</spawnPointName>",
                         "<amount>" + std::to_string(actors - actors * 2 / 5) +
                             "</amount>\n      <spawnPointName>deer_glade</spawnPointName>") ||
            !ReplaceOnce(text, "<amount>2</amount>\n      <spawnPointName>boar_thicket</spawnPointName>",
                         "<amount>" + std::to_string(actors * 2 / 5) +
                             "</amount>\n      <spawnPointName>boar_thicket</spawnPointName>")) {
            error = "the shipped score mission's target entries have changed";
            return;
        }
        std::ofstream(missions, std::ios::binary | std::ios::trunc) << text;
        // Without the catalogue copy the game reads its built-in resources, the edited missions
        // among them, instead of the game data bundle the content server serves.
        fs::remove(assets / "StreamingAssets/content.catalog");

        game::ResetGameSingletons();
        engine::Application::Reset();
        engine::ApplicationSettings settings;
        settings.dataFolder = (root / "data").string();
        settings.assetsFolder = assets.string();
        engine::Application::Configure(settings);
        engine::PlayerPrefs::Reload();
        platform::KeychainWrapper::sharedInstance().SetKey(std::array<std::uint8_t, 16>{
            0x3c, 0x1f, 0x55, 0x07, 0x9a, 0xe2, 0x41, 0x6b, 0x10, 0xd8, 0x73, 0x2e, 0xb5, 0x64, 0x0f, 0xc9});
        engine = std::make_unique<engine::Engine>();
        engine::Application::SetPlaying(true);
    }
    ~ShippedMission() {
        engine.reset();
        game::TrustedClock::Shutdown();
        engine::Application::CancelQuit();
        game::ResetGameSingletons();
        platform::KeychainWrapper::sharedInstance().SetKey(std::nullopt);
        engine::PlayerPrefs::Reload();
        engine::Application::Reset();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    bool StepUntil(const std::function<bool()>& done, int limit = 600) {
        for (int frame = 0; frame < limit && !done(); ++frame) engine->Step();
        return done();
    }

    // Boots to the menu and enters the mission as the briefing's start does.
    bool Enter() {
        engine::SceneManager::LoadLevel(0);
        game::AppRoot* app = game::AppRoot::get_Instance();
        if (app == nullptr) return Fail("the boot scene made no application root");
        if (!StepUntil([&] { return app->get_Mode() == game::AppRoot::kModeMenu; }))
            return Fail("the boot did not reach the menu");
        bool built = false;
        app->LoadPlayerWeapons([&built] { built = true; });
        if (!StepUntil([&] { return built; })) return Fail("the player's weapons were not built");
        app->get_MissionSession()->set_CurrentMissionId(kMissionId);
        app->ResetShooterAim();
        app->EnterMission(false);
        if (app->get_Mode() != game::AppRoot::kModeMission) return Fail("the mission was not entered");
        engine->Step();
        return true;
    }
    bool Fail(std::string text) {
        error = std::move(text);
        return false;
    }
};

// The live deer and boars: the actors the bench sets up. The score mission's
// other entries (the does crossing at the edge of view) come on top of them.
int LiveActors() {
    int live = 0;
    for (const engine::Ref<game::AnimalActor>& ref : game::AnimalActor::get_Instances()) {
        if (ref.get() == nullptr || ref->get_IsDead() || ref->get_Definition() == nullptr) continue;
        const std::string& id = ref->get_Definition()->get_Id();
        if (id == "deer" || id == "boar") ++live;
    }
    return live;
}

void BM_MissionFrame(benchmark::State& state) {
    const int actors = static_cast<int>(state.range(0));
    ShippedMission mission(actors);
    if (!mission.error.empty() || !mission.Enter()) {
        state.SkipWithError(mission.error.c_str());
        return;
    }
    if (LiveActors() != actors) {
        state.SkipWithError(("the mission set up " + std::to_string(LiveActors()) + " live actors").c_str());
        return;
    }
    // Some seconds into the mission, the herds are on their way.
    for (int frame = 0; frame < 300; ++frame) mission.engine->Step();
    game::MissionSession* session = game::AppRoot::get_Instance()->get_MissionSession();
    if (!session->get_IsMissionSetUp() || session->get_IsEnded() || LiveActors() != actors) {
        state.SkipWithError("the mission did not keep running with its actors");
        return;
    }

    using Clock = std::chrono::steady_clock;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        mission.engine->Step();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double frameMicroseconds = seconds / static_cast<double>(state.iterations()) * 1e6;
    state.counters["actors"] = LiveActors();
    state.counters["frame_us"] = frameMicroseconds;
    state.counters["step_us"] = kFrameStepMicroseconds;
    state.counters["realtime_x"] = frameMicroseconds > 0.0 ? kFrameStepMicroseconds / frameMicroseconds : 0.0;
    state.counters["per_actor_us"] = frameMicroseconds / actors;
}
// A fixed count keeps the mission well inside its clock.
BENCHMARK(BM_MissionFrame)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
